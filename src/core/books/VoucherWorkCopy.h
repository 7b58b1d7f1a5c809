#pragma once

#include "core/books/ConsolidationChoice.h"
#include "core/data/Progress.h"

namespace kumiai {
class TDM;
}

namespace kumiai::books {

// Work denpyou1 := an accounting's view of the journal. Accounting
// n sees its own lines and its share of every common line (FlgT 0), all with
// FlgT n; a common line whose share is 0 on both sides is left out, one whose
// accounts are both unapportioned counts in full. Accounting 0 sees every
// line with FlgT 0, except common lines whose two amounts are 0. Reports its
// progress over the common lines it splits.
void BuildVoucherWorkCopy(TDM& dm, int accounting, Progress& progress = Progress::none());
// The same for the accounting selected for the work tables.
void BuildVoucherWorkCopy(TDM& dm, Progress& progress = Progress::none());

// Work denpyou1 := the consolidated journal of accounting 0: the chosen
// accountings' own lines and their shares of every common line, each with
// FlgT its accounting's position in the choice. A common line is split
// once, so the total counts it exactly once; one whose accounts are both
// unapportioned (balance-sheet accounts, say) is there once in full, with
// FlgT 0. Lines without an amount are left out; the generated lines are
// vouchers of their own, numbered from 990001. Rebuilt from empty each time.
void MergeVouchers(TDM& dm, const ConsolidationChoice& choice, Progress& progress = Progress::none());

// Work denpyou1 emptied, for a run that sums the journal elsewhere: no
// stale copy of another accounting or choice is left for a report to list.
void ClearVoucherWorkCopy(TDM& dm);

} // namespace kumiai::books
