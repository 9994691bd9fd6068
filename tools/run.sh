#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
set -eu
# The build's output shows, so that a failed build says why.
tools/build.sh build
# Without the desktop's session bus the program still runs, in a bus of its own.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    exec dbus-run-session -- build/vacillon
fi
exec build/vacillon
