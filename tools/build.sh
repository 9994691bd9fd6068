#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Configures (once) and builds the build folder given, with extra meson options.
#   tools/build.sh FOLDER [MESON OPTION...]
set -eu
dir=$1
shift
# The set-up's log stays inside the folder it makes.
if [ ! -f "$dir/build.ninja" ]; then
    mkdir -p "$dir"
    meson setup "$dir" "$@" >"$dir/setup.log" 2>&1 || { cat "$dir/setup.log"; exit 1; }
fi
meson compile -C "$dir"
