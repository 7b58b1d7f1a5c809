#pragma once

#include "core/books/ReportQuery.h"

#include <QStringList>

namespace kumiai {
class TDM;
}

namespace kumiai::totals {

// The date of the dialog's year, month and day boxes; an impossible date
// (30 February) is refused with a message.
QDate periodDate(int year, int month, int day);

// The dialogs that run the totals (Tkikan, Tkikan1B): the query's period is
// stored in the report header (自期日, 至期日), where the next period dialog
// finds it again, then the whole chain runs for the query. Returns the
// chain's warnings.
QStringList runPeriodTotals(TDM& dm, const books::ReportQuery& query);

// The monthly totals' dialog (TkikanD): the period always starts at the
// fiscal start; it is stored, and the monthly totals compute themselves.
// Returns the query as stored.
books::ReportQuery storeMonthlyPeriod(TDM& dm, const books::ReportQuery& query);

} // namespace kumiai::totals
