#!/usr/bin/env bash
# Builds the Debian package (installing what the build needs), with only the
# programs it holds compiled, not the tests:
#   scripts/package.sh        → build/package/kumiai_<version>_amd64.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build" -- deb
