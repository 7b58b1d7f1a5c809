#pragma once

#include "core/books/AccountLine.h"
#include "core/books/ConsolidationChoice.h"
#include "core/data/Progress.h"
#include "core/data/TableCsv.h"

#include <QList>
#include <QSqlDatabase>

#include <functional>

namespace kumiai {
class TDM;
}

// The previous year's results of an accounting's income and expenditure
// lines (FlgB 2 of its chart Mkamoku), kept in 当初予算 and printed by the
// statements as 前年実績 (予算).
namespace kumiai::totals {

// The accounting's income and expenditure lines, in code order.
QList<books::AccountLine> previousYearLines(const QSqlDatabase& ledger, int accounting);

// 予算 := 当初予算 + 補正額１ … ５ on every line, 前年度予算 and
// 予算増減額 emptied, then the headings and totals through the level
// totals (the carried-in surplus line counting negatively); captions keep
// no amounts. Only lines of level 0 are accounts.
void computePreviousYear(QList<books::AccountLine>& lines);

// Whether a line's result is typed: an account line not marked as computed
// (FlgG 110, FlgE 10).
bool takesTypedResult(const books::AccountLine& line);

// The debit (expenditure) and credit (income) sums of the account lines'
// results, the carried-in surplus line counting negatively.
struct PreviousYearTotals {
    qint64 debit = 0, credit = 0;
    bool operator==(const PreviousYearTotals&) const = default;
};
PreviousYearTotals previousYearTotals(const QList<books::AccountLine>& lines);

// Reads the lines, lets `edit` change them, computes and stores the nine
// budget columns, in one transaction. Refused to a view-only login and
// for an accounting the login may not open.
void changePreviousYear(TDM& dm, int accounting, const std::function<void(QList<books::AccountLine>&)>& edit = {});

// Accounting 0's results := the sums by code of the chosen ordinary
// accountings' results, computed and stored in one transaction.
void consolidatePreviousYear(TDM& dm, const books::ConsolidationChoice& choice, Progress& progress = Progress::none());

// The CSV exchange: code, 科目名, 前年度実績 (当初予算). The import checks
// the whole file first (unknown codes and amounts that are not numbers are
// refused with the line), takes the results of the typed lines only, then
// computes and stores in one transaction. Accounting 0 is refused.
bool exportPreviousYearCsv(const TDM& dm, int accounting, const QString& fileName, const OverwriteQuestion& overwrite,
                           csv::Encoding encoding = csv::Encoding::Cp932);
int importPreviousYearCsv(TDM& dm, int accounting, const QString& fileName);

} // namespace kumiai::totals
