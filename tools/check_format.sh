#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a C++ file of the tree is not laid out as .clang-format says,
# and shows where.
#   tools/check_format.sh SOURCE_ROOT
set -eu
cd "$1"
find src tests bench fuzz \( -name '*.cpp' -o -name '*.hpp' \) \
    -exec clang-format --dry-run -Werror {} +
