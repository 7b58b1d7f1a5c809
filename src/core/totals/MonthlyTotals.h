#pragma once

#include "core/books/AccountChart.h"
#include "core/books/FundChart.h"
#include "core/books/ReportQuery.h"
#include "core/data/Progress.h"
#include "core/totals/JournalSummary.h"

#include <QDate>
#include <QStringList>

#include <array>
#include <vector>

namespace kumiai {
class TDM;
}

namespace kumiai::totals {

using books::Amount;

// "当月増減": each month's own movement; "累　計": the running balance.
enum class MonthlyView { Movements, Cumulative };

// The money columns of tukibetu and tukibetu2, in table order.
enum MonthlyColumn {
    MonthlyBudget,   // 予算
    MonthlyOpening,  // 前残高
    MonthlyTotal,    // 月合計
    MonthlyVariance, // 予算差異
    FirstMonth,      // M1; M1 … M12 the fiscal months, M15 their sum
    MonthlyColumnCount = FirstMonth + 15
};
constexpr int FiscalMonths = 12;
// The column of month m (1 … 15).
constexpr int monthColumn(int m) { return FirstMonth + m - 1; }
const std::array<QString, MonthlyColumnCount>& monthlyColumnNames();

using MonthlyAmounts = std::array<Amount, MonthlyColumnCount>;

template <class Line>
struct MonthlyLine {
    Line line;
    books::ChartFlags flags; // the line's, for the level-total walks
    MonthlyAmounts amounts{};
};
using MonthlyAccount = MonthlyLine<books::AccountLine>;
using MonthlyFund = MonthlyLine<books::FundLine>;

// The months of every line of both charts from the fiscal start to the
// period end, the total and difference lines summed like the period totals
// so that, in the movements view, M15 of every line is its movement (残高)
// in the period totals of the same months.
struct MonthlyTotals {
    books::ReportQuery query; // from the fiscal start
    MonthlyView view = MonthlyView::Movements;
    std::vector<MonthlyAccount> accounts; // code order
    std::vector<MonthlyFund> funds;       // SNo order

    // Months from the fiscal start month to the period end's month (1 … 12).
    int monthsInPeriod() const;
    // " yy年mm月" of each of the twelve months.
    QStringList monthCaptions() const;
};

// The monthly totals from a work chart and fund chart (with their budgets
// and carried-in amounts) and the journal read by month for `query`.
MonthlyTotals computeMonthlyTotals(const books::AccountChart& chart, const books::FundChart& funds, const JournalSummary& journal,
                                   const books::ReportQuery& query, MonthlyView view);

// The monthly totals of the query's accounting from the fiscal start to its
// period end, with its voucher filters: the work copy refreshed, the
// figures computed and written to tukibetu and tukibetu2 in one transaction.
MonthlyTotals RunMonthlyTotals(TDM& dm, const books::ReportQuery& query, MonthlyView view, Progress& progress = Progress::none());

} // namespace kumiai::totals
