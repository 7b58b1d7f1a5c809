#!/usr/bin/env bash
# Builds kumiai (installing what it needs) and runs the whole test suite
# headless, twice: a normal build, then one under AddressSanitizer and
# UndefinedBehaviorSanitizer, where any report fails the run. Between them
# the reliability scripts run on the normal build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"

export QT_QPA_PLATFORM=offscreen
# Tests wait on the disk and on child processes, so two per core keep the
# cores busy.
jobs=$(( $(nproc) * 2 ))
# Each phase's heading gives the seconds since the start, to see where the
# time goes.
phase() { echo "== $1 == (at ${SECONDS} s)"; }

phase "tests"
"$root/scripts/build.sh" "$root/build"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

# Kills at random moments, racing processes and fuzzed parsers, bounded in
# runs and seconds (larger numbers by hand: see the README).
phase "reliability"
"$root/tests/reliability/crash.sh" "$root/build/src/cli/kumiai-cli" 30
"$root/tests/reliability/newyear-crash.sh" "$root/build/src/cli/kumiai-cli" 10
"$root/tests/reliability/concurrency.sh" "$root/build/src/cli/kumiai-cli" 4 25 10
"$root/tests/fuzz/run.sh" 20 "$root/build-fuzz"

phase "tests under AddressSanitizer + UndefinedBehaviorSanitizer"
"$root/scripts/build.sh" "$root/build-asan" -DKUMIAI_SANITIZE=ON
ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1" \
LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0" \
UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
  ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs"
phase "done"
