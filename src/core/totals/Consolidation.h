#pragma once

#include "core/books/AccountChart.h"
#include "core/books/ConsolidationChoice.h"
#include "core/books/FundChart.h"
#include "core/books/SubAccounts.h"
#include "core/data/Progress.h"

namespace kumiai {
class TDM;
}

namespace kumiai::totals {

// Accounting 0's charts with the budgets and opening balances of some of
// the chosen accountings added up.
struct MergedCharts {
    books::AccountChart chart;
    books::FundChart funds;
    books::SubAccountIndex subAccounts;
};

// Accounting 0's work charts as loaded, without amounts of their own.
MergedCharts blankMergedCharts(const QSqlDatabase& work);
// Adds one chosen accounting's charts from the ledger: its account lines
// only when it is an ordinary accounting, its sub-accounts and fund lines
// always. Lines accounting 0 lacks are skipped.
void addAccounting(MergedCharts& total, const QSqlDatabase& ledger, const books::ConsolidatedAccounting& entry);

// The work charts of accounting 0 := its own chart lines and notes with the
// budgets and opening balances of the chosen accountings added up (its own
// amounts are not part of it): account lines from the ordinary accountings
// only, sub-accounts and fund lines from every chosen one. The department
// tables Bumonbetu and Bumonbetu2 are rebuilt with each accounting's
// figures in the columns of its position. Lines a chosen accounting has
// but accounting 0 lacks are skipped. Rebuilt from empty each time.
void MergeCharts(TDM& dm, const books::ConsolidationChoice& choice);

// Accounting 0's work tables made from the choice: the chart merge, then
// the voucher merge (books::MergeVouchers), whose progress is reported.
void Consolidate(TDM& dm, const books::ConsolidationChoice& choice, Progress& progress = Progress::none());

} // namespace kumiai::totals
