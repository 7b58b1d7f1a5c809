#pragma once

#include "core/totals/TotalsWork.h"

#include <QStringList>

namespace kumiai::totals {

// Fund receipts and payments totals (資金収支計算): the fund chart's figures,
// derived from the same vouchers and from the fund accounts of the finished
// work chart.
class TCalc2 {
public:
    explicit TCalc2(TotalsWork& work) : work_(work) {}

    // Recomputes the fund chart for work.period; TCalc1::CalcA must have run.
    // Returns a warning for each fixed fund line that is missing, so the
    // fund balances it would collect are not silently lost.
    QStringList CalcA();
    // Every empty amount becomes 0; headings (FlgA 9) and lines without a
    // level carry no amounts, except the fund difference line (FlgG 215).
    void CalcC();

    // The fixed lines: closing fund balance on the payment side, opening
    // fund balance on the receipt side.
    static constexpr const char* ClosingFundsCode = "#0020";
    static constexpr const char* OpeningFundsCode = "#1020";

private:
    void resetFunds();
    void postJournal();
    QStringList collectFundBalances();
    void computeBalances();
    void sumTotals();
    void fillFundDifference();

    TotalsWork& work_;
};

} // namespace kumiai::totals
