#pragma once

#include "core/books/ChartFlags.h"
#include "core/master/ChartDatabase.h"

namespace kumiai::master {

// "勘定科目の複写": the income and expenditure lines of the main chart
// (FlgB 2, codes before "90000") give their names and levels to the fund
// lines of the same code, in one transaction. The payment line (FlgC 0;
// skipped for FlgH 13) gets the name without spaces, without anything up to
// "／" and without "収益"/"益", indented by level (FlgA 2 one full-width
// space, 1 and 0 two, a sub-item one more) and ending in "支出"; the
// receipt line (FlgC 1; skipped for FlgH 11) likewise, keeping "収益"/"益"
// and ending in "収入". Both take FlgA and FlgE of the account and FlgB 2.
void CopyIncomeNamesToFundChart(const ChartDatabase& chart);

// The fund line name made from an account name and flags, as above.
QString fundLineName(const QString& accountName, const books::ChartFlags& flags, int side);

} // namespace kumiai::master
