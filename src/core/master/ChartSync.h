#pragma once

#include "core/data/Progress.h"
#include "core/master/ChartDatabase.h"

namespace kumiai::master {

// "部門別の科目名称": whether an accounting may keep a sub-account name of
// its own when the charts are synchronised.
enum class SubAccountNaming { PerAccounting, Common };

// Brings the per-accounting copies of every named accounting into line with
// the shared charts, in one transaction of the ledger:
//  - Mkamoku (by code) and Mkamoku2 (by SNo) get a row for every chart line,
//    with the line's code, name and FlgA … FlgI; amounts stay as they are;
//    rows of lines that no longer exist go;
//  - Mhojokamoku gets every sub-account; an existing name is overwritten
//    with the common name unless naming is PerAccounting, the name is not
//    empty and the code is below "900" (codes 900 and above are common to
//    all accountings); rows of sub-accounts that no longer exist go;
//  - then sub-accounts of accounts without FlgD = 1 are deleted (their
//    per-accounting rows go at the next synchronisation).
// Accountings without a name are left alone. Progress runs over the
// accounting numbers 0 … 20.
void SynchroniseAccountingCharts(const QSqlDatabase& ledger, SubAccountNaming naming, Progress& progress = Progress::none());

// Which existing per-accounting sub-account names take the common name.
enum class CommonNameRule { EmptyNames, EmptyNamesAndCommonCodes, AllNames };

// Accounting n's Mhojokamoku rows follow hojokamoku: a row for every
// sub-account, the common name where the rule says. Runs inside the
// caller's transaction.
void followSubAccounts(const QSqlDatabase& ledger, int accounting, CommonNameRule rule);

// The accountings 0 … 20 that have a name, in order.
QList<int> namedAccountings(const QSqlDatabase& ledger);

// What closing the chart editor does: nothing more for a model chart; for
// the data folder's charts, the synchronisation above and a fresh work copy
// of the charts for the selected accounting (1 … 20), so that lists and
// reports show the edited lines at once.
void FinishChartEditing(const ChartDatabase& chart, SubAccountNaming naming, Progress& progress = Progress::none());

} // namespace kumiai::master
