#pragma once

#include "core/books/ReportQuery.h"
#include "core/reports/DepartmentReport.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QTabWidget;

namespace kumiai {

class ReportGridModel;
class TDM;
class TLibXGrid;

// "部門別集計": the department totals side by side, one tab per breakdown,
// one column per chosen accounting; 集計期間 recomputes them for another
// period, 印　刷 prints the active tab a few columns at a time.
class Tbumonbetu : public QDialog {
    Q_OBJECT
public:
    // `query`: the period the department totals last ran for.
    Tbumonbetu(TDM& dm, const books::ReportQuery& query, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    TLibXGrid* grid(report::Breakdown kind) const { return grids_[size_t(kind)]; }
    const report::BreakdownView& view(report::Breakdown kind) const { return views_[size_t(kind)]; }

signals:
    void queryChanged(const books::ReportQuery& query);

private:
    report::Breakdown activeBreakdown() const;
    void readViews();
    void showTabs();
    void changePeriod();
    void print();

    TDM& dm_;
    books::ReportQuery query_;
    QButtonGroup* zeroRows_;
    QTabWidget* tabs_;
    std::array<report::BreakdownView, report::BreakdownCount> views_;
    std::array<ReportGridModel*, report::BreakdownCount> models_{};
    std::array<TLibXGrid*, report::BreakdownCount> grids_{};
};

} // namespace kumiai
