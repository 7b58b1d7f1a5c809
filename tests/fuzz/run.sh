#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs each for SECONDS on a copy of its
# corpus here, so CI leaves the corpus as it is. By hand, give more seconds;
# inputs worth keeping go into corpus/TARGET (libFuzzer's -merge=1 picks them).
#   tests/fuzz/run.sh [SECONDS] [BUILD_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
seconds=${1:-20}
build=${2:-$here/../../build-fuzz}
export CCACHE_BASEDIR=$(cd "$here/../.." && pwd)
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build "$build" >/dev/null
for target in csv_reader voucher_line column_date voucher_csv; do
  work=$(mktemp -d)
  cp "$here/corpus/$target/"* "$work/"
  if ! "$build/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 "$work" 2>"$build/$target.log"; then
    tail -n 40 "$build/$target.log"
    exit 1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/$target.log" | grep -o '[0-9]*$')
  echo "fuzz $target: $runs executions in $seconds s, no failure"
  rm -rf "$work"
done
