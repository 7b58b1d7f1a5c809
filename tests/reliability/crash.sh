#!/usr/bin/env bash
# Crash consistency: kills kumiai-cli with SIGKILL at a random moment while
# it saves a voucher, imports the journal or the chart, imports vouchers from
# CSV, renumbers the vouchers, converts account codes or imports an
# accounting from another data folder, N times.
# After every run the ledger must pass integrity_check, a voucher the CLI
# reported saved must be there whole, no voucher may be half there, and an
# import must have left its table as it was or as its file says, never
# between; an accounting import must have replaced that accounting's
# vouchers whole or not at all, and never touched the other folder. Work
# folders of killed runs must be gone after the next start.
#   tests/reliability/crash.sh CLI [RUNS] [SEED]
here=$(dirname "$0")
source "$here/common.sh" "$1"
runs=${2:-20}
RANDOM=${3:-$$}
export TMPDIR=$scratch/tmp
mkdir -p "$TMPDIR"

make_books 300
fiscal_start=$(ledger_sql "SELECT \"会計期首\" FROM head")
kumiai table export "$data" denpyou1 "$scratch/journal-a.csv" --encoding utf8 >/dev/null
head -n 201 "$scratch/journal-a.csv" >"$scratch/journal-b.csv"
kumiai chart export "$data" "$scratch/chart-a.csv" >/dev/null
chart_without "$scratch/chart-a.csv" "${free[0]}" >"$scratch/chart-b.csv"

kumiai voucher export "$data" "$scratch/vouchers.csv" --from-no 10001 --to-no 10060 --encoding utf8 >/dev/null
printf 'OldCode,NewCode\n%s,%s\n' "$expense" "${free[1]}" >"$scratch/recode-a.csv"
printf 'OldCode,NewCode\n%s,%s\n' "${free[1]}" "$expense" >"$scratch/recode-b.csv"

# The voucher tools of run $2 on the data folder $1 (variant $3).
tool_args() {
  case $2 in
    csv) echo voucher import "$1" "$scratch/vouchers.csv" --mode append --accounting 1 --again ;;
    renumber) echo voucher renumber "$1" --mode "$([ "$3" = a ] && echo running || echo blocks)" ;;
    recode) echo voucher recode "$1" "$scratch/recode-$3.csv" ;;
  esac
}

# Another data folder whose accounting 1 is imported.
other=$scratch/other
kumiai demo "$other" --lines 300 --seed 9 >/dev/null
other_sql() { sqlite3 -bail -cmd ".timeout 5000" "$other/ledger.sqlite3" "$@"; }
accounting_1="SELECT * FROM denpyou1 WHERE FlgT = 1 ORDER BY SNo, Sub_No"
other_accounting_1=$(other_sql "$accounting_1" | md5sum | cut -d' ' -f1)
other_file=$(md5sum <"$other/ledger.sqlite3")
vouchers_of() { ledger_sql "SELECT * FROM denpyou1 WHERE FlgT $1 ORDER BY SNo, Sub_No" | md5sum | cut -d' ' -f1; }

voucher_args() { # the voucher of run $1: two lines
  echo voucher add "$data" --accounting 1 --date "$fiscal_start" "$expense,10100,1000,reliab-$1" "$expense,10100,2000,reliab-$1"
}

# Each operation once without a kill: how long it takes, and the table each
# import file leaves behind.
declare -A duration target
timed() {
  local start
  start=$(now_ms)
  kumiai "$@" >/dev/null
  echo $(($(now_ms) - start))
}
duration[voucher]=$(timed $(voucher_args 0))
timed table import "$data" denpyou1 "$scratch/journal-b.csv" >/dev/null
target[journal-b]=$(digest denpyou1)
duration[journal]=$(timed table import "$data" denpyou1 "$scratch/journal-a.csv")
target[journal-a]=$(digest denpyou1)
timed chart import "$data" "$scratch/chart-b.csv" >/dev/null
target[chart-b]=$(digest kamoku)
duration[chart]=$(timed chart import "$data" "$scratch/chart-a.csv")
target[chart-a]=$(digest kamoku)
for tool in csv renumber recode; do
  duration[$tool]=$(timed $(tool_args "$data" $tool a))
done
# Moving an accounting needs vouchers numbered per accounting, which a
# renumbering into one running sequence ends.
per_accounting() { kumiai voucher renumber "$data" --mode blocks >/dev/null; }
per_accounting
duration[exchange]=$(timed accounting import "$data" "$other" --accountings 1)

killed=0
for ((run = 1; run <= runs; run++)); do
  variant=$([ $((RANDOM % 2)) = 0 ] && echo a || echo b)
  case $((RANDOM % 7)) in
    0) op=voucher table=denpyou1 args=($(voucher_args "$run")) ;;
    1) op=journal table=denpyou1 file=journal-$variant args=(table import "$data" denpyou1 "$scratch/$file.csv") ;;
    2) op=chart table=kamoku file=chart-$variant args=(chart import "$data" "$scratch/$file.csv") ;;
    3) op=csv table=denpyou1 ;;
    4) op=renumber table=denpyou1 ;;
    5) op=recode table=denpyou1 ;;
    6) op=exchange table=denpyou1 args=(accounting import "$data" "$other" --accountings 1) ;;
  esac
  [ "$op" = exchange ] && per_accounting
  before=$(digest "$table")
  case $op in
    csv | renumber | recode)
      # What the tool leaves when it runs to the end, on a copy of the books.
      file=tool-$run
      rm -rf "$scratch/expect"
      cp -r "$data" "$scratch/expect"
      "$cli" --home "$home" $(tool_args "$scratch/expect" $op $variant) >/dev/null 2>&1 || true
      target[$file]=$(sqlite3 "$scratch/expect/ledger.sqlite3" "SELECT * FROM denpyou1 ORDER BY 1, 2" | md5sum | cut -d' ' -f1)
      args=($(tool_args "$data" $op $variant))
      ;;
  esac
  before_1=$(vouchers_of "= 1")
  before_rest=$(vouchers_of "<> 1")
  "$cli" --home "$home" "${args[@]}" >"$scratch/out" 2>"$scratch/err" &
  pid=$!
  random_sleep "${duration[$op]}"
  kill -KILL "$pid" 2>/dev/null || true
  rc=0
  { wait "$pid"; } 2>/dev/null || rc=$?
  [ "$rc" = 137 ] && killed=$((killed + 1))

  require_integrity "run $run ($op)"
  require_no_staging_tables
  require_whole_vouchers reliab- 2
  if [ "$op" = exchange ]; then
    after_1=$(vouchers_of "= 1")
    if [ "$after_1" != "$other_accounting_1" ] && { [ "$rc" = 0 ] || [ "$after_1" != "$before_1" ]; }; then
      violation "run $run: accounting import (exit $rc) left accounting 1's vouchers neither as they were nor as the other folder's"
    fi
    [ "$(vouchers_of "<> 1")" = "$before_rest" ] || violation "run $run: accounting import changed other accountings' vouchers"
    [ "$(md5sum <"$other/ledger.sqlite3")" = "$other_file" ] || violation "run $run: accounting import changed the other folder"
  elif [ "$op" = voucher ]; then
    if grep -qE '^[0-9]+$' "$scratch/out"; then
      saved=$(ledger_sql "SELECT count(*) FROM denpyou1 WHERE SNo = $(head -n 1 "$scratch/out") AND tekiyou1 = 'reliab-$run'")
      [ "$saved" = 2 ] || violation "run $run: voucher $(head -n 1 "$scratch/out") was reported saved but has $saved lines"
    fi
  else
    after=$(digest "$table")
    if [ "$after" != "${target[$file]}" ] && { [ "$rc" = 0 ] || [ "$after" != "$before" ]; }; then
      violation "run $run: $op of $file (exit $rc) left $table neither as it was nor as it should be"
    fi
  fi
  if [ "$rc" != 0 ] && [ "$rc" != 137 ]; then
    violation "run $run: $op failed without a kill: $(head -c 300 "$scratch/err")"
  fi
done

kumiai tables "$data" >/dev/null
left=$(find "$TMPDIR" -maxdepth 1 -name 'kumiai-cli-work-*' | wc -l)
[ "$left" = 0 ] || violation "$left work folders of killed runs left in the temp folder"

echo "crash consistency: $runs runs, $killed killed, $violations violations"
[ "$violations" = 0 ]
