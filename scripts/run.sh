#!/usr/bin/env bash
# Builds kumiai (installing what it needs) and starts it. Arguments go to the
# program, e.g. a data folder to open.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build"
exec "$root/build/src/ui/kumiai" "$@"
