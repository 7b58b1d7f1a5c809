#pragma once

#include "core/books/RegisteredAccounting.h"
#include "core/entry/EntryChart.h"
#include "core/entry/Voucher.h"

namespace kumiai::entry {

// The voucher date from the year, month and day fields: a year above 3000,
// a month outside 1..12 and an impossible day (2月30日) are refused with
// their messages.
QDate voucherDate(int year, int month, int day);

// A common voucher (自動按分) is split line by line, so each of its lines
// must carry one amount on both sides: refused with "自動按分仕訳では複合仕訳は
// 出来ません。単一仕訳にしてください。" as soon as the credit amount is typed.
void requireSimpleCommonLine(int accounting, const VoucherLine& line);

// What a voucher is checked against: the chart of its accounting, the
// register's entry for the accounting and the fiscal year. Savers read it
// inside their write transaction, so a change another user made meanwhile
// counts.
struct SavingRules {
    EntryChart chart;
    books::RegisteredAccounting accounting;
    QDate fiscalStart;

    // Vouchers of the following year may be entered before the year-end
    // update, which carries them into the new folder; anything later is a
    // mistyped year that no report of either year would ever show.
    QDate latestDate() const { return fiscalStart.addYears(2).addDays(-1); }
    static SavingRules load(const QSqlDatabase& ledger, int accounting, const QDate& fiscalStart);
};

// The checks of saving, in the order the user meets them, each refusing
// with its message:
// 1. an accounting other than 0 (common vouchers) that the register does
//    not name, or a subtotal column;
// 2. the date lies before the fiscal start or after the end of the
//    following fiscal year;
// 3. an account code that is unknown or not postable (the entry window
//    never lets one through; other callers may);
// 4. a sub-account missing where the account needs one (the last found is
//    named), then one that is not among those the chart lists for the
//    account (an account with none listed takes any code);
// 5. a side with a code but no amount, or an amount but no code, or no
//    line at all;
// 6. an amount beyond money::MaxAmount (naming the line's position), then
//    a voucher whose every amount is 0;
// 7. on a common voucher: a line whose accounts are both unapportioned,
//    then a compound line (each naming the line's position);
// 8. debits and credits that do not balance;
// 9. texts wider than their columns.
// Returns the voucher as it is stored: sub-account codes and names are
// dropped where the account has no sub-accounts.
Voucher checkedForSaving(Voucher voucher, const SavingRules& rules);

} // namespace kumiai::entry
