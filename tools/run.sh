#!/bin/sh
set -eu
tools/build.sh build >/dev/null
exec build/vacillon
