#pragma once

#include "core/totals/TotalsPeriod.h"

#include <QStringList>

namespace kumiai {
class TDM;
}

namespace kumiai::totals {

// What the period dialogs show when they open: the fiscal start of the books
// and the period last stored in the report header by any of them.
struct StoredPeriod {
    QDate fiscalStart;
    QDate periodStart;
    QDate periodEnd;

    // "yyyy/MM/dd ～ yyyy/MM/dd", as the report windows show it.
    QString shownRange() const;
};
StoredPeriod readStoredPeriod(const TDM& dm);

// The date of the dialog's year, month and day boxes; an impossible date
// (30 February) is refused with a message.
QDate periodDate(int year, int month, int day);

// The dialogs that run the totals: the period goes into the report header
// (自期日, 至期日) for every report heading, the voucher filters into the run
// state for the ledgers and report titles, then the whole chain runs. The
// period's fiscal start is the books' own. Returns the chain's warnings.
QStringList runPeriodTotals(TDM& dm, const QDate& periodStart, const QDate& periodEnd, int adjustingMode, int unsettledMode);

// The monthly totals' dialog: the period always starts at the fiscal start;
// it is stored with the filters, and the monthly totals compute themselves.
void storeMonthlyPeriod(TDM& dm, const QDate& periodEnd, int adjustingMode, int unsettledMode);

} // namespace kumiai::totals
