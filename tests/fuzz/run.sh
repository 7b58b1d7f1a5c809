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
# Each target for SECONDS on a core of its own: as many at once as there
# are cores. A failure shows its log's end and fails the run.
fuzz() {
  local target=$1 work status=0
  work=$(mktemp -d)
  cp "$here/corpus/$target/"* "$work/"
  "$build/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 "$work" 2>"$build/$target.log" || status=$?
  rm -rf "$work"
  echo $status >"$build/$target.status"
}
export -f fuzz
export here build seconds
targets=(csv_reader voucher_line column_date voucher_csv)
printf '%s\n' "${targets[@]}" | xargs -P "$(nproc)" -I{} bash -c 'fuzz {}'
for target in "${targets[@]}"; do
  if [ "$(cat "$build/$target.status")" != 0 ]; then
    tail -n 40 "$build/$target.log"
    exit 1
  fi
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/$target.log" | grep -o '[0-9]*$')
  echo "fuzz $target: $runs executions in $seconds s, no failure"
done
