#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one fuzz target over a scratch corpus in the build folder, with the
# committed seeds as a second corpus: libFuzzer writes new inputs into the
# first folder only, and its crash artifacts go to the build folder too, so
# the source tree is never written. libFuzzer's report is kept in
# WORKDIR/last_run.log as well.
#   run_fuzzer.sh TARGET SEEDS WORKDIR [LIBFUZZER OPTION...]
set -u
target=$1
seeds=$2
work=$3
shift 3
mkdir -p "$work/corpus" "$work/artifacts" || exit 1
"$target" -artifact_prefix="$work/artifacts/" "$@" "$work/corpus" "$seeds" \
    2>"$work/last_run.log"
status=$?
cat "$work/last_run.log" >&2
# libFuzzer ends a run that found a fault with 77, which the test runner
# would count as skipped.
[ "$status" -eq 0 ] || exit 1
