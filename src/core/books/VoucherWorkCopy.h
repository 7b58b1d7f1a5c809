#pragma once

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

} // namespace kumiai::books
