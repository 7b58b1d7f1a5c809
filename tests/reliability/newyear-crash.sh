#!/usr/bin/env bash
# The new fiscal year under SIGKILL: kills kumiai-cli new-year at a random
# moment, N times. After every run the old folder must be as it was (every
# file but the header lock, which a killed run leaves stale) and open, and
# the new folder must either not exist or be complete: a ledger that passes
# integrity_check, starts the next fiscal year and holds only the vouchers
# after the closing date.
#   tests/reliability/newyear-crash.sh CLI [RUNS] [SEED]
here=$(dirname "$0")
source "$here/common.sh" "$1"
runs=${2:-50}
RANDOM=${3:-$$}
export TMPDIR=$scratch/tmp
mkdir -p "$TMPDIR"

make_books 300
fiscal_start=$(ledger_sql "SELECT \"会計期首\" FROM head")
next_start=$(date -d "$fiscal_start +1 year" +%F)
later=$(ledger_sql "SELECT count(*) FROM denpyou1 WHERE hizuke >= '$next_start'")

# Every file of the old folder but the header lock, with its digest.
folder_digest() { (cd "$data" && find . -type f ! -name head.lock -print0 | sort -z | xargs -0 md5sum) | md5sum | cut -d' ' -f1; }
before=$(folder_digest)

# A new folder is complete when its ledger is whole and rolled over.
require_complete() {
  local target=$1 sql
  sql() { sqlite3 -bail "$target/ledger.sqlite3" "$@"; }
  [ "$(sql "PRAGMA integrity_check")" = ok ] || violation "$2: the new folder's ledger fails integrity_check"
  [ "$(sql "SELECT \"会計期首\" FROM head")" = "$next_start" ] || violation "$2: the new folder does not start on $next_start"
  [ "$(sql "SELECT count(*) FROM denpyou1")" = "$later" ] || violation "$2: the new folder keeps vouchers of the closed year"
  kumiai tables "$target" >/dev/null || violation "$2: the new folder does not open"
}

start=$(now_ms)
kumiai new-year "$data" "$scratch/timed" >/dev/null
duration=$(($(now_ms) - start))
require_complete "$scratch/timed" "the run without a kill"
rm -rf "$scratch/timed"

killed=0
for ((run = 1; run <= runs; run++)); do
  target=$scratch/next-$run
  "$cli" --home "$home" new-year "$data" "$target" >"$scratch/out" 2>"$scratch/err" &
  pid=$!
  random_sleep "$duration"
  kill -KILL "$pid" 2>/dev/null || true
  rc=0
  { wait "$pid"; } 2>/dev/null || rc=$?
  [ "$rc" = 137 ] && killed=$((killed + 1))

  [ "$(folder_digest)" = "$before" ] || violation "run $run: the old folder changed"
  require_integrity "run $run"
  kumiai tables "$data" >/dev/null || violation "run $run: the old folder does not open"
  if [ -e "$target" ]; then
    require_complete "$target" "run $run"
  elif [ "$rc" = 0 ]; then
    violation "run $run: new-year reported success without the new folder"
  fi
  if [ "$rc" != 0 ] && [ "$rc" != 137 ]; then
    violation "run $run: new-year failed without a kill: $(head -c 300 "$scratch/err")"
  fi
  rm -rf "$target"
done

# The stale lock of a killed run does not keep the next update out.
kumiai new-year "$data" "$scratch/after" >/dev/null || violation "new-year after the kills failed"
staging=$(find "$scratch" -maxdepth 1 -name '.*.kumiai-new-*' | wc -l)

echo "new-year crash consistency: $runs runs, $killed killed, $staging temporary folders of killed runs left beside the targets, $violations violations"
[ "$violations" = 0 ]
