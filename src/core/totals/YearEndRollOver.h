#pragma once

#include <QDate>

namespace kumiai {
class TDM;
}

namespace kumiai::totals {

// One accounting's year-end roll-over in the books `dm` has open: the
// accounting selected for the work tables, its work copy refreshed from its
// own rows (accounting 0's merged afresh from the stored consolidation
// choice), the totals from the fiscal start to the closing date, CalcB1,
// and the rolled charts written back to the accounting's Mkamoku, Mkamoku2
// and Mhojokamoku rows.
void RollOverAccounting(TDM& dm, int accounting, const QDate& fiscalStart, const QDate& closingDate);

} // namespace kumiai::totals
