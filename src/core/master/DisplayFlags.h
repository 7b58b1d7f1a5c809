#pragma once

#include "core/data/TableCsv.h"
#include "core/books/AccountLine.h"

#include <QList>
#include <QSqlDatabase>

#include <array>

namespace kumiai {

class TDM;

namespace master {

// "科目表示選択": which accounts each accounting offers in the pickers (the
// display flags B00 … B20 of kamoku; B00 = common vouchers, Bnn =
// accounting nn). A flag is 1 or empty.
constexpr int DisplayFlagCount = 21;

static_assert(DisplayFlagCount == books::AccountingColumnCount);

// Every kamoku line in code order with its flags B00 … B20 (offeredIn) and
// percentages. Typing may change flag n of a line only where
// AccountLine::mayBeOfferedIn(n); a double-click may change any flag.
QList<books::AccountLine> displayFlagLines(const QSqlDatabase& ledger);

// Sets (1) or empties flag n of one line.
void setDisplayFlag(TDM& dm, const QString& code, int n, bool shown);

// "[全] 一括設定" over the flags 0 … the last named accounting: setting
// gives 1 where AccountLine::mayBeOfferedIn, else empties the flag;
// clearing empties them all. One transaction.
void setAllDisplayFlags(TDM& dm, bool shown);
// "[列] 一括設定": flag n of every line, in one transaction.
void setDisplayFlagColumn(TDM& dm, int n, bool shown);

// Voucher entry offers in its pickers the accounts the accounting flags:
// flag n (0 = common vouchers) becomes FlgJ of the work chart.
void offerAccountsInWorkChart(TDM& dm, int n);

// The flags as CSV: code, 科目名, FlgA, FlgB, FlgC, B00 … B20.
bool ExportDisplayFlagsCsv(const QSqlDatabase& ledger, const QString& fileName, const OverwriteQuestion& overwrite);
// Reads such a file back, matching lines by code (codes the chart does not
// have are skipped); only the flags change. The whole file is checked
// first. Returns the number of lines matched.
int ImportDisplayFlagsCsv(TDM& dm, const QString& fileName);

} // namespace master
} // namespace kumiai
