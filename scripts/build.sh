#!/usr/bin/env bash
# Configures and builds one build tree, every target unless some are named:
#   scripts/build.sh BUILD_DIR [cmake args...] [-- TARGET...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$1
shift
cmake_args=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  cmake_args+=("$1")
  shift
done
[ $# -eq 0 ] || shift

# ccache keys on paths relative to the checkout, so a fresh clone reuses it.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
# Lets ccache cache compilations that use the shared precompiled headers.
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime

cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER_LAUNCHER=ccache "${cmake_args[@]}" > /dev/null
if [ $# -gt 0 ]; then
  cmake --build "$build_dir" --target "$@"
else
  cmake --build "$build_dir"
fi
