#!/usr/bin/env bash
# Times kumiai on demo books of 10,000, 100,000 and 1,000,000 journal lines
# beside public tools on the same data, and records the figures:
#
#   bench/run.sh [--seed S] [--sizes "10000 100000 1000000"] [--no-record]
#
# - builds kumiai-cli and bench_startup in $BUILD_DIR (build/ by default);
# - builds the demo books once per seed, size and version of the generator
#   under ${XDG_CACHE_HOME:-~/.cache}/kumiai-bench/<seed>-<lines>-<generator>,
#   with accounting 1's journal exported for ledger;
# - times with hyperfine (installed when missing) and takes the peak memory
#   of one more run with /usr/bin/time -v;
# - prints medians and the ratios kumiai / SQLite scan and ledger / kumiai,
#   and replaces its own section of bench/RESULTS.md (unless --no-record).
#
# Commands that change books (voucher add, table import) run on a scratch
# copy, so the cached books stay as built.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
seed=1
sizes=(10000 100000 1000000)
record=yes
while [ $# -gt 0 ]; do
  case $1 in
    --seed) seed=$2; shift 2 ;;
    --sizes) read -r -a sizes <<< "$2"; shift 2 ;;
    --no-record) record=no; shift ;;
    *) sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
  esac
done
largest=${sizes[-1]}
fiscal_start=2026-04-01
accounting=1

# --- tools -----------------------------------------------------------------
need=()
command -v hyperfine > /dev/null || need+=(hyperfine)
[ -x /usr/bin/time ] || need+=(time)
command -v sqlite3 > /dev/null || need+=(sqlite3)
command -v ledger > /dev/null || need+=(ledger)
if [ ${#need[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  echo "Installing: ${need[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

if [ ! -f "$build/build.ninja" ]; then
  "$root/scripts/setup.sh"
  CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1 cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache > /dev/null
fi
CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1 cmake --build "$build" --target kumiai-cli bench_startup > /dev/null
cli=$build/src/cli/kumiai-cli
startup=$build/bench/bench_startup

# --- books -----------------------------------------------------------------
cache=${XDG_CACHE_HOME:-$HOME/.cache}/kumiai-bench
# Books depend on the generator: its sources' tree in git names the version.
generator=$(git -C "$root" rev-parse --short HEAD:src/core/demo 2> /dev/null || echo unversioned)
[ -z "$(git -C "$root" status --porcelain -- src/core/demo 2> /dev/null)" ] || generator=$generator-dirty
books_of() { echo "$cache/$seed-$1-$generator"; }

for lines in "${sizes[@]}"; do
  books=$(books_of "$lines")
  [ -f "$books/journal-$accounting.ledger" ] && continue
  echo "Building demo books of $lines lines (seed $seed) in $books"
  partial=$books.partial
  rm -rf "$partial"
  mkdir -p "$partial"
  "$cli" --home "$partial/home" demo "$partial/data" --lines "$lines" --seed "$seed" --fiscal-start "$fiscal_start" > /dev/null 2>&1
  "$cli" --home "$partial/home" export-ledger "$partial/data" --accounting "$accounting" "$partial/journal-$accounting.ledger" 2> /dev/null
  rm -rf "$books"
  mv "$partial" "$books"
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# --- measuring -------------------------------------------------------------
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$scratch}
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
declare -A median peak
names=()

# measure NAME COMMAND: median seconds by hyperfine, peak RSS (MB) of one run.
measure() {
  local name=$1 command=$2
  echo "== $name"
  hyperfine --style basic --warmup 1 --min-runs 3 --max-runs 10 --export-csv "$scratch/h.csv" -n "$name" -- "$command" |
    grep -E 'Time|Range'
  # Columns: command, mean, stddev, median, user, system, min, max.
  median[$name]=$(awk -F, 'NR == 2 { printf "%.6f", $(NF - 4) }' "$scratch/h.csv")
  peak[$name]=$(/usr/bin/time -v bash -c "$command" 2>&1 > /dev/null | awk -F': ' '/Maximum resident/ { printf "%.0f", $2 / 1024 }')
  names+=("$name")
}

for lines in "${sizes[@]}"; do
  books=$(books_of "$lines")
  measure "totals $lines" "'$cli' --home '$books/home' totals '$books/data' --accounting $accounting > /dev/null"
  measure "sqlite $lines" "sqlite3 '$books/data/ledger.sqlite3' 'SELECT Lcode, SUM(Lkingaku) FROM denpyou1 GROUP BY Lcode; SELECT Rcode, SUM(Rkingaku) FROM denpyou1 GROUP BY Rcode;' > /dev/null"
  measure "ledger $lines" "ledger -f '$books/journal-$accounting.ledger' balance > /dev/null"
done

books=$(books_of "$largest")
measure "workcopy $largest" "'$cli' --home '$books/home' workcopy '$books/data' --accounting $accounting > /dev/null"
measure "startup $largest" "'$startup' '$books/home' '$books/data'"

# Saves go into a copy of the largest books; every run adds one voucher.
cp -r "$books" "$scratch/save"
measure "voucher add $largest" "'$cli' --home '$scratch/save/home' voucher add '$scratch/save/data' --accounting $accounting --date 2026-05-01 '52100,10100,1000,電話代' > /dev/null"

# The journal of the 100,000-line books as CSV, imported in place of the
# journal of a copy (key mode 0: the table is emptied, every row added).
import_lines=100000
if [ -d "$(books_of $import_lines)" ]; then
  cp -r "$(books_of $import_lines)" "$scratch/import"
  "$cli" --home "$scratch/import/home" table export "$scratch/import/data" denpyou1 "$scratch/journal.csv" --encoding utf8 2> /dev/null
  measure "table import $import_lines" "'$cli' --home '$scratch/import/home' table import '$scratch/import/data' denpyou1 '$scratch/journal.csv' --key-mode 0 > /dev/null 2>&1"
fi
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

# --- report ----------------------------------------------------------------
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f×", a / b }'; }
seconds() { awk -v t="$1" 'BEGIN { if (t < 1) printf "%.1f ms", t * 1000; else printf "%.2f s", t }'; }
thousands() { echo "$1" | sed ':a; s/\B[0-9]\{3\}\>/,&/; ta'; }
cpu=$(awk -F': ' '/model name/ { print $2; exit }' /proc/cpuinfo)
ram=$(awk '/MemTotal/ { printf "%.1f GB", $2 / 1048576 }' /proc/meminfo)
report=$scratch/section.md
{
  echo "## bench/run.sh — kumiai beside SQLite and ledger on demo books"
  echo
  echo "Run $(date -u '+%Y-%m-%d %H:%M UTC') at commit $(git -C "$root" rev-parse --short HEAD) on $cpu, $(nproc) cores, $ram RAM;"
  echo "load average $load_before before, $load_after after. Demo books of seed $seed (\`kumiai-cli demo --lines N\`),"
  echo "accounting $accounting; medians of hyperfine runs (whole processes), peak RSS of one run by \`/usr/bin/time -v\`."
  echo "The SQLite scan is \`SELECT Lcode, SUM(Lkingaku) … GROUP BY Lcode\` and the same for Rcode on the ledger's"
  echo "\`denpyou1\` by the \`sqlite3\` CLI; ledger is \`ledger -f FILE balance\` over \`kumiai-cli export-ledger\`'s journal"
  echo "of the same accounting."
  echo
  echo "| journal lines | kumiai \`totals\` | SQLite scan | ledger \`balance\` | kumiai / SQLite | ledger / kumiai | peak RSS kumiai / ledger |"
  echo "|---|---|---|---|---|---|---|"
  for lines in "${sizes[@]}"; do
    k=${median["totals $lines"]} s=${median["sqlite $lines"]} l=${median["ledger $lines"]}
    echo "| $(thousands "$lines") | $(seconds "$k") | $(seconds "$s") | $(seconds "$l") | $(ratio "$k" "$s") | $(ratio "$l" "$k") | ${peak["totals $lines"]} MB / ${peak["ledger $lines"]} MB |"
  done
  echo
  echo "| operation | median | peak RSS |"
  echo "|---|---|---|"
  for name in "${names[@]}"; do
    case $name in totals*|sqlite*|ledger*) continue ;; esac
    echo "| $name | $(seconds "${median[$name]}") | ${peak[$name]} MB |"
  done
  echo
  echo "\`workcopy\` is \`kumiai-cli workcopy\`: the copy (\`BuildVoucherWorkCopy\`) and its CSV to /dev/null; \`startup\` is"
  echo "\`bench_startup\` (home, session, main window opened on the books and drawn; no login dialog); \`voucher add\` saves"
  echo "a one-line voucher into a copy of the books; \`table import\` replaces the journal of a copy of the 100,000-line"
  echo "books from its own CSV. Every kumiai figure includes starting the process and opening the data folder."
} > "$report"

cat "$report"
if [ "$record" = yes ]; then
  results=$root/bench/RESULTS.md
  # Everything but this script's old section, the new section where it was
  # (at the end the first time).
  awk -v section="$report" '
    function emit() { while ((getline line < section) > 0) print line; close(section); done = 1 }
    /^## bench\/run\.sh/ { skipping = 1; emit(); next }
    skipping && /^## / { skipping = 0; print "" }
    !skipping { print }
    END { if (!done) { print ""; emit() } }
  ' "$results" > "$scratch/RESULTS.md"
  cp "$scratch/RESULTS.md" "$results"
  echo "Recorded in $results"
fi
