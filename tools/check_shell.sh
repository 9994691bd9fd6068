#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs shellcheck over every shell script of the tree.
#   tools/check_shell.sh SOURCE_ROOT
set -eu
cd "$1"
find tools tests fuzz .ci -type f \( -name '*.sh' -o -name run \) -exec shellcheck {} +
