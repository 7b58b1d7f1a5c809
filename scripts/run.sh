#!/usr/bin/env bash
# Builds kumiai (installing what it needs) and starts it. Arguments go to the
# program, e.g. a data folder to open.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build"
# A first start opens sample books, so there is something to look at.
exec "$root/build/src/ui/kumiai" --sample-books "$@"
