#pragma once

#include "core/data/Progress.h"
#include "core/totals/TotalsPeriod.h"

#include <QStringList>

namespace kumiai {
class TDM;
}

namespace kumiai::totals {

// The totals chain of the selected accounting for one period: the work copy
// refreshed from the books (accounting 0 keeps what the consolidation put
// there), then income and expenditure totals, fund totals, the closing of
// empty amounts and the balance sheet table, all computed in memory and
// written to the work tables in one transaction. Returns the warnings of the
// fund totals (missing fixed lines); an empty list when all went as it
// should.
QStringList RunTotalsChain(TDM& dm, const TotalsPeriod& period, Progress& progress = Progress::none());

} // namespace kumiai::totals
