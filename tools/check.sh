#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# The whole test suite, headless: every display test runs on one virtual
# display with a window manager, inside one D-Bus session
# (tools/headless.sh). The unit and window tests run twice: in the normal
# build, then in build-asan under AddressSanitizer (with its leak checker,
# but for the tests of the largest texts) and UndefinedBehaviorSanitizer.
# Then every fuzz target runs for 30 seconds. Last, the Debian package is
# built, checked by lintian, and installed, started and purged as a user
# would.
set -u
status=0
tools/build.sh build || exit 1
tools/headless.sh meson test -C build --print-errorlogs || status=1

# GCC leaves float-to-integer overflow out of "undefined"; a NaN or an
# infinity turned into an integer is one of the faults this pass is for.
# At -O1, as the sanitizers' own guides advise: its build took 30 % less
# time than at -O2, and its tests about as long; at -O0 the window tests
# outran their time limits.
tools/build.sh build-asan -Doptimization=1 -Db_sanitize=address,undefined -Db_lundef=false \
    -Dcpp_args=-fsanitize=float-cast-overflow -Dcpp_link_args=-fsanitize=float-cast-overflow \
    -Dbenchmarks=false || exit 1
. tools/sanitizer_env.sh
meson test -C build-asan --suite unit --print-errorlogs || status=1
# The toolkit's libraries keep no frame pointers: only the slow unwinder
# gives their leaks the whole stack that the suppressions recognise. It
# slows every allocation down, hence the longer time limits.
ASAN_OPTIONS=$ASAN_OPTIONS:fast_unwind_on_malloc=0 \
    tools/headless.sh meson test -C build-asan --suite window --no-suite large-texts \
    --logbase window-testlog --timeout-multiplier=2 --print-errorlogs || status=1
# The tests of the largest texts make millions of allocations: with the
# slow unwinder they took 280 of this pass's 560 s on two cores, and 20 s
# without it. They run without the leak checker, which without whole
# stacks cannot tell the toolkit's leaks from ours; their code runs on
# small texts in the tests above, leaks checked.
ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 \
    tools/headless.sh meson test -C build-asan --suite large-texts --logbase large-texts-testlog \
    --timeout-multiplier=2 --print-errorlogs || status=1

tools/fuzz.sh 30 || status=1

# Without a package its tests are skipped: the failed build counts instead.
tools/deb.sh || status=1
tools/headless.sh meson test -C build --suite package --logbase package-testlog --print-errorlogs || status=1

python3 tools/test_summary.py build/meson-logs/testlog.json \
    build-asan/meson-logs/testlog.json build-asan/meson-logs/window-testlog.json \
    build-asan/meson-logs/large-texts-testlog.json \
    build-fuzz/meson-logs/testlog.json build/meson-logs/package-testlog.json || status=1
exit $status
