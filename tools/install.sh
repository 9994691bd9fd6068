#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds and installs the program under a prefix, /usr/local unless given.
#   tools/install.sh [PREFIX]
set -eu
prefix=${1:-/usr/local}
tools/build.sh build
meson configure build -Dprefix="$prefix"
meson install -C build
