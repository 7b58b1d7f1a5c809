#!/usr/bin/env bash
# Renders the sample reports of docs/samples from fresh demo books, so the
# samples always show what the current program prints:
#
#   scripts/make-samples.sh
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh" "$root/build" > /dev/null
cli=$root/build/src/cli/kumiai-cli
out=$root/docs/samples
books=$(mktemp -d)
trap 'rm -rf "$books"' EXIT

"$cli" demo "$books/data" > /dev/null
# The samples are replaced on purpose.
report() { "$cli" report "$1" "$books/data" --accounting 1 "${@:2}" --force; }

for statement in bs pl; do
  for form in A B C; do
    report trial-balance --statement $statement --form $form --format pdf --out "$out/trial-balance-$statement-$form.pdf"
  done
done
report trial-balance --statement cf --form A --format pdf --out "$out/trial-balance-cf-A.pdf"
for form in A-prime A B C; do
  report statement --statement bs --form $form --format pdf --out "$out/statement-bs-$form.pdf"
done
for statement in pl cf; do
  for form in A B C; do
    report statement --statement $statement --form $form --format pdf --out "$out/statement-$statement-$form.pdf"
  done
done
report inventory --format pdf --out "$out/inventory.pdf"
report subaccount-totals --format pdf --out "$out/subaccount-totals.pdf"
report phrase-totals --account 10100 --format pdf --out "$out/phrase-totals-cash.pdf"
report phrase-totals --account 10100 --phrase 交通費 --format pdf --out "$out/phrase-detail-cash.pdf"
report general-ledger --account 10200 --to-account 29999 --format pdf --out "$out/general-ledger.pdf"
report fund-ledger --line 1 --to-line 99999 --without-transactions skip --format pdf --out "$out/fund-ledger.pdf"
report monthly --chart accounts --format pdf --out "$out/monthly-accounts.pdf"
report monthly --chart fund --cumulative --format pdf --out "$out/monthly-fund-cumulative.pdf"
report vouchers --from-no 10014 --to-no 10018 --mark --format pdf --out "$out/vouchers.pdf"
report daybook --format pdf --out "$out/daybook.pdf"
# The cash book of the demo books' first month (their fiscal year starts on 1 April).
year=$(date +%Y); [ "$(date +%m)" -lt 4 ] && year=$((year - 1))
"$cli" cashbook "$books/data" --accounting 1 --account 10100 --from "$year-04-01" --to "$year-04-30" --format pdf --out "$out/cashbook-cash.pdf" --force
report budget --kind budget --format pdf --out "$out/budget.pdf"
report budget --kind budget --form B --format pdf --out "$out/budget-B.pdf"
report budget --kind budget --year next --format pdf --out "$out/budget-next.pdf"
report budget --kind supplementary --revision 1 --print-date 2026-06-01 --format pdf --out "$out/budget-supplementary-1.pdf"
report opening-balance-sheet --format pdf --out "$out/opening-balance-sheet.pdf"

# The total of the accountings the register chooses (accounting 0).
total() { "$cli" report "$1" "$books/data" --accounting 0 "${@:2}"; }
total trial-balance --statement bs --form A --format pdf --out "$out/total-trial-balance-bs-A.pdf"
total statement --statement pl --form A --format pdf --out "$out/total-statement-pl-A.pdf"
# The breakdown of the total, one column per accounting (内訳表): every
# accounting on one page, or four a page in page groups numbered each on its
# own, and the net-assets statements.
departments() { "$cli" report departments "$books/data" --format pdf --out "$out/departments-$1.pdf" --force "${@:2}"; }
departments pl --statement pl
departments bs-4 --statement bs --columns 4
departments net-assets-flow --statement net-assets-flow
departments net-assets-stock --statement net-assets-stock

# Consumption tax under the general method: the worksheet and its lists.
tax() { "$cli" tax "$books/data" --accounting 1 "$@" --force; }
for table in worksheet by-account by-side taxable; do
  tax --table "$table" --format pdf --out "$out/tax-$table.pdf"
done
# … and under the simplified method: the same books with the header's tax
# method (PM3) switched through the table exchange.
"$cli" table export "$books/data" head "$books/head.csv" --encoding utf8 > /dev/null
awk -F, -v OFS=, 'NR == 1 { for (i = 1; i <= NF; i++) if ($i == "\"PM3\"") pm3 = i } NR > 1 { $pm3 = 1 } { print }' \
  "$books/head.csv" > "$books/head-simplified.csv"
"$cli" table import "$books/data" head "$books/head-simplified.csv" > /dev/null
for table in summary detail; do
  tax --table "$table" --format pdf --out "$out/tax-simplified-$table.pdf"
done

# The breakdown statements of the first vouchers in every format, with the
# texts of docs/samples/breakdown-settings.csv.
"$cli" breakdown settings import "$books/data" "$out/breakdown-settings.csv" > /dev/null
breakdown() { "$cli" breakdown "$books/data" --accounting 1 --format-no "$1" --format pdf --out "$out/breakdown-$1.pdf" --force "${@:2}"; }
for format in 1 2 3 4 5 6 7 8 11; do
  breakdown $format --from-voucher 10001 --to-voucher 10003
done
# The refund and receipt forms print receipts only: the first receipt voucher.
for format in 9 10; do
  breakdown $format --from-voucher 10014 --to-voucher 10014
done

# One page of each kind as a picture for the README.
pdftoppm -png -r 80 -f 1 -l 1 -singlefile "$out/trial-balance-pl-B.pdf" "$out/trial-balance-pl-B"
pdftoppm -png -r 80 -f 2 -l 2 -singlefile "$out/general-ledger.pdf" "$out/general-ledger"
pdftoppm -png -r 80 -f 1 -l 1 -singlefile "$out/statement-bs-A-prime.pdf" "$out/statement-bs-A-prime"
echo "Samples written to $out"
