#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
set -eu
tools/build.sh build >/dev/null
# Without the desktop's session bus the program still runs, in a bus of its own.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ]; then
    exec dbus-run-session -- build/vacillon
fi
exec build/vacillon
