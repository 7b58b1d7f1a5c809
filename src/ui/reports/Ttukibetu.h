#pragma once

#include "core/books/ReportQuery.h"
#include "core/reports/TrialBalanceStatement.h"
#include "core/totals/MonthlyTotals.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QTabWidget;

namespace kumiai {

class ReportGridModel;
class TDM;
class TLibXGrid;

// "月別集計": the month-by-month figures of the balance-sheet accounts, the
// income and expenditure accounts and the fund lines from the fiscal start
// to the query's period end, as each month's movement or as the running
// balance; printed from the active tab or handed to a spreadsheet.
class Ttukibetu : public QDialog {
    Q_OBJECT
public:
    Ttukibetu(TDM& dm, const books::ReportQuery& query, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    TLibXGrid* grid(report::Statement statement) const { return grids_[size_t(statement)]; }
    const totals::MonthlyTotals& totals() const { return totals_; }
    // Recomputes both tables in the view (0 movements, 1 running balance).
    void chooseView(int view);

private:
    report::Statement activeStatement() const;
    void recompute();
    void showTabs();
    void print();

    TDM& dm_;
    books::ReportQuery query_;
    totals::MonthlyTotals totals_;
    QButtonGroup* view_;
    QButtonGroup* zeroLines_;
    QTabWidget* tabs_;
    std::array<ReportGridModel*, 3> models_{};
    std::array<TLibXGrid*, 3> grids_{};
};

} // namespace kumiai
