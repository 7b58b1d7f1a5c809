# Shared by the reliability scripts: demo books in a scratch folder, the CLI
# on them, and digests of tables read straight from the ledger.
#   source common.sh CLI
set -euo pipefail

cli=$(realpath "$1")
scratch=$(mktemp -d "${TMPDIR:-/tmp}/kumiai-reliability-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
home=$scratch/home
data=$scratch/books
ledger=$data/ledger.sqlite3
violations=0

kumiai() { "$cli" --home "$home" "$@"; }

# SQL on the ledger; a busy ledger is waited for as the program waits.
ledger_sql() { sqlite3 -bail -cmd ".timeout 5000" "$ledger" "$@"; }

# A digest of a table's rows in key order.
digest() { ledger_sql "SELECT * FROM \"$1\" ORDER BY 1, 2" | md5sum | cut -d' ' -f1; }

violation() {
  echo "VIOLATION: $*" >&2
  violations=$((violations + 1))
}

require_integrity() {
  local result
  result=$(ledger_sql "PRAGMA integrity_check")
  [ "$result" = ok ] || violation "integrity_check after $1: $result"
}

# Vouchers of the given summary prefix whose line count is not $2.
require_whole_vouchers() {
  local broken
  broken=$(ledger_sql "SELECT SNo FROM denpyou1 WHERE tekiyou1 LIKE '$1%' GROUP BY SNo HAVING count(*) <> $2")
  [ -z "$broken" ] || violation "vouchers with missing lines: $broken"
}

# Journal lines on accounts the chart no longer has.
require_no_dangling_accounts() {
  local dangling
  dangling=$(ledger_sql "SELECT count(*) FROM denpyou1 WHERE coalesce(Lcode, '') <> '' AND Lcode NOT IN (SELECT code FROM kamoku)
                         OR coalesce(Rcode, '') <> '' AND Rcode NOT IN (SELECT code FROM kamoku)")
  [ "$dangling" = 0 ] || violation "$dangling journal lines on deleted accounts"
}

require_no_staging_tables() {
  local left
  left=$(ledger_sql "SELECT group_concat(name) FROM sqlite_master WHERE name LIKE '%\$csv'")
  [ -z "$left" ] || violation "staging tables left in the ledger: $left"
}

# Demo books with a journal; `expense` is an expense account to post on, and
# free[0] and free[1] are two more that no voucher uses.
make_books() {
  kumiai demo "$data" --lines "${1:-300}" >/dev/null
  local postings="SELECT code FROM kamoku WHERE FlgA = 0 AND FlgB = 2 AND FlgC = 0"
  expense=$(ledger_sql "$postings ORDER BY code LIMIT 1")
  mapfile -t free < <(ledger_sql "$postings AND code <> '$expense'
                                  AND code NOT IN (SELECT Lcode FROM denpyou1 WHERE Lcode IS NOT NULL
                                                   UNION SELECT Rcode FROM denpyou1 WHERE Rcode IS NOT NULL)
                                  ORDER BY code LIMIT 2")
  [ -n "$expense" ] && [ "${#free[@]}" -eq 2 ] || { echo "the demo books have no three expense accounts" >&2; exit 1; }
}

# The chart as exported, and the same without the line of account $2.
chart_without() { grep -av "^\"$2\"," "$1"; }

# Sleeps a random time of 0 .. $1 milliseconds.
random_sleep() {
  local ms=$(( (RANDOM * 32768 + RANDOM) % ($1 + 1) ))
  sleep "$(printf '%d.%03d' $((ms / 1000)) $((ms % 1000)))"
}

# Milliseconds since the epoch.
now_ms() { date +%s%3N; }
