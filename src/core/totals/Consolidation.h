#pragma once

#include "core/books/ConsolidationChoice.h"
#include "core/data/Progress.h"

namespace kumiai {
class TDM;
}

namespace kumiai::totals {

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
