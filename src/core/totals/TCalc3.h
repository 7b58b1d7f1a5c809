#pragma once

#include "core/totals/TotalsWork.h"

namespace kumiai::totals {

// Balance sheet table (正味財産計算): the finished work chart laid out as the
// rows of the three-column balance sheet, numbered in print order.
class TCalc3 {
public:
    explicit TCalc3(TotalsWork& work) : work_(work) {}

    // Builds work.balanceSheet from the balance-sheet lines of the chart.
    // Throws when two lines would need the same print position (a section
    // of more than 989 lines).
    void CalcC();

private:
    TotalsWork& work_;
};

} // namespace kumiai::totals
