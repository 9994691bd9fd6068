#!/bin/sh
# The whole test suite, headless: every display test runs in one Xvfb
# server inside one D-Bus session.
set -u
status=0
tools/build.sh build || exit 1
xvfb-run -a -s "-screen 0 1280x1024x24" dbus-run-session -- \
    meson test -C build --print-errorlogs || status=1
python3 tools/test_summary.py build/meson-logs/testlog.json || status=1
exit $status
