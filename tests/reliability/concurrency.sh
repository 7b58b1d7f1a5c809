#!/usr/bin/env bash
# Concurrency: several processes at once on one data folder.
#  1. WRITERS processes each save VOUCHERS vouchers while readers run the
#     totals and read the journal: no voucher lost or numbered twice, and no
#     reader ever sees half a voucher.
#  2. PAIRS times two chart imports of different files at once: the chart is
#     then exactly one of the files, the one of an import that succeeded.
#  3. PAIRS times a chart import that drops an account against a voucher
#     saved on that account: never a journal line on a deleted account.
# A refusal because the other process held the books is allowed; any other
# failure is a violation.
#   tests/reliability/concurrency.sh CLI [WRITERS] [VOUCHERS] [PAIRS] [SEED]
here=$(dirname "$0")
source "$here/common.sh" "$1"
writers=${2:-4}
vouchers=${3:-25}
pairs=${4:-10}
RANDOM=${5:-$$}
busy_message='他のユーザーがデータを使用中'
# The second process of a race starts up to this many milliseconds after the
# first: both spend most of their time starting, so their writes meet.
jitter=${JITTER_MS:-25}

make_books 300
fiscal_start=$(ledger_sql "SELECT \"会計期首\" FROM head")

# A violation unless the run succeeded, was kept out by the other process,
# or refused to drop an account in use.
check_refusal() { # what, exit code, stderr file
  if [ "$2" != 0 ] && ! grep -q "$busy_message\|使われているため" "$3"; then
    violation "$1 failed: $(head -c 300 "$3")"
  fi
}

# 1. Writers and readers.
writer() {
  local w=$1 v rc
  for ((v = 1; v <= vouchers; v++)); do
    rc=0
    kumiai voucher add "$data" --accounting 1 --date "$fiscal_start" \
      "$expense,10100,1000,conc-$w-$v" "$expense,10100,2000,conc-$w-$v" >>"$scratch/saved-$w" 2>"$scratch/err-$w-$v" || rc=$?
    [ "$rc" = 0 ] || echo "$rc" >"$scratch/refused-$w-$v"
  done
}
reader() {
  local r=$1
  while [ ! -e "$scratch/writers-done" ]; do
    kumiai totals "$data" --accounting 1 >/dev/null 2>"$scratch/reader-err-$r" || echo x >>"$scratch/reader-failed-$r"
    half=$(ledger_sql "BEGIN; SELECT count(*) FROM (SELECT SNo FROM denpyou1 WHERE tekiyou1 LIKE 'conc-%'
                                                    GROUP BY SNo HAVING count(*) <> 2); COMMIT;" | head -n 1)
    [ "$half" = 0 ] || echo "$half" >>"$scratch/half-seen"
  done
}
start=$(now_ms)
for ((r = 1; r <= 2; r++)); do reader "$r" & done
readers=$(jobs -p)
writer_pids=()
for ((w = 1; w <= writers; w++)); do writer "$w" & writer_pids+=($!); done
wait "${writer_pids[@]}"
touch "$scratch/writers-done"
wait $readers
writing_ms=$(($(now_ms) - start))

for f in "$scratch"/refused-*; do
  [ -e "$f" ] || continue
  check_refusal "voucher ${f##*/refused-}" "$(cat "$f")" "$scratch/err-${f##*/refused-}"
done
refused=$(find "$scratch" -name 'refused-*' | wc -l)
reported=$(cat "$scratch"/saved-* | wc -l)
distinct=$(cat "$scratch"/saved-* | sort -u | wc -l)
stored=$(ledger_sql "SELECT count(DISTINCT SNo) FROM denpyou1 WHERE tekiyou1 LIKE 'conc-%'")
[ "$reported" = $((writers * vouchers - refused)) ] || violation "$reported vouchers reported saved, $((writers * vouchers - refused)) expected"
[ "$distinct" = "$reported" ] || violation "$((reported - distinct)) voucher numbers reported twice"
[ "$stored" = "$reported" ] || violation "$stored vouchers stored, $reported reported saved"
require_whole_vouchers conc- 2
[ ! -e "$scratch/half-seen" ] || violation "readers saw half a voucher $(wc -l <"$scratch/half-seen") times"
reader_failures=$(find "$scratch" -name 'reader-failed-*' -exec cat {} + | wc -l)
for f in "$scratch"/reader-err-*; do
  if [ -s "$f" ] && ! grep -q "$busy_message" "$f"; then violation "a reader failed: $(head -c 300 "$f")"; fi
done

# 2. Two chart imports at once.
kumiai chart export "$data" "$scratch/chart-a.csv" >/dev/null
chart_without "$scratch/chart-a.csv" "${free[0]}" >"$scratch/chart-b.csv"
declare -A chart
for file in chart-b chart-a; do
  kumiai chart import "$data" "$scratch/$file.csv" >/dev/null
  chart[$file]=$(digest kamoku)
done
import_pair() {
  local a=$1 b=$2 rc_a=0 rc_b=0 after
  kumiai chart import "$data" "$scratch/$a.csv" >/dev/null 2>"$scratch/err-a" &
  local pid_a=$!
  random_sleep "$jitter"
  kumiai chart import "$data" "$scratch/$b.csv" >/dev/null 2>"$scratch/err-b" || rc_b=$?
  wait "$pid_a" || rc_a=$?
  check_refusal "chart import of $a" "$rc_a" "$scratch/err-a"
  check_refusal "chart import of $b" "$rc_b" "$scratch/err-b"
  after=$(digest kamoku)
  if [ "$after" != "${chart[$a]}" ] && [ "$after" != "${chart[$b]}" ]; then
    violation "two chart imports left a chart that is neither file"
  elif [ "$rc_a" = 0 ] && [ "$rc_b" != 0 ] && [ "$after" != "${chart[$a]}" ] ||
    [ "$rc_b" = 0 ] && [ "$rc_a" != 0 ] && [ "$after" != "${chart[$b]}" ]; then
    violation "a chart import reported success but its file did not win"
  fi
  [ "$(ledger_sql 'SELECT count(*) FROM kamoku')" != 0 ] || violation "two chart imports emptied the chart"
  require_no_staging_tables
}
for ((p = 1; p <= pairs; p++)); do
  if [ $((RANDOM % 2)) = 0 ]; then import_pair chart-a chart-b; else import_pair chart-b chart-a; fi
done

# 3. A chart import dropping free[1] against a voucher on free[1].
chart_without "$scratch/chart-a.csv" "${free[1]}" >"$scratch/chart-c.csv"
saved_on_dropped=0
for ((p = 1; p <= pairs; p++)); do
  kumiai chart import "$data" "$scratch/chart-a.csv" >/dev/null
  ledger_sql "DELETE FROM denpyou1 WHERE Lcode = '${free[1]}'"
  rc_i=0 rc_v=0
  kumiai chart import "$data" "$scratch/chart-c.csv" >/dev/null 2>"$scratch/err-i" &
  pid=$!
  random_sleep "$jitter"
  kumiai voucher add "$data" --accounting 1 --date "$fiscal_start" "${free[1]},10100,500,race-$p" >/dev/null 2>"$scratch/err-v" || rc_v=$?
  wait "$pid" || rc_i=$?
  check_refusal "chart import against a voucher" "$rc_i" "$scratch/err-i"
  if [ "$rc_v" = 0 ]; then
    saved_on_dropped=$((saved_on_dropped + 1))
  elif ! grep -q "$busy_message\|${free[1]}" "$scratch/err-v"; then
    violation "voucher against a chart import failed: $(head -c 300 "$scratch/err-v")"
  fi
  require_no_dangling_accounts
  require_integrity "chart import against a voucher"
done

echo "concurrency: $writers writers x $vouchers vouchers in ${writing_ms} ms ($refused refused as busy, $reader_failures busy readers)," \
  "$pairs chart import pairs, $pairs chart imports against vouchers ($saved_on_dropped saved first), $violations violations"
[ "$violations" = 0 ]
