#pragma once

#include <QDate>

namespace kumiai::totals {

// What one totals run covers: the vouchers from the fiscal start up to the
// period end, those before the period start forming the opening balances,
// and the two voucher filters of the period dialog. Passed to every
// computation, so no run depends on what an earlier window left behind.
struct TotalsPeriod {
    QDate fiscalStart;
    QDate periodStart;
    QDate periodEnd;
    // 0 include adjusting vouchers (整理伝票), 1 leave them out, 2 count only
    // them in the period: every other voucher goes to the opening balance.
    int adjustingMode = 0;
    // 0 include unsettled vouchers (未決済伝票), 1 leave them out.
    int unsettledMode = 0;

    // The whole fiscal year that starts on `fiscalStart`.
    static TotalsPeriod fiscalYear(const QDate& fiscalStart);

    // Whether a voucher line of the period counts only as opening balance.
    bool openingOnly(bool adjustingVoucher) const { return adjustingMode == 2 && !adjustingVoucher; }
};

} // namespace kumiai::totals
