#pragma once

#include "core/books/ReportQuery.h"
#include "core/reports/TrialBalanceStatement.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QLabel;
class QTabWidget;

namespace kumiai {

class ReportGridModel;
class TDM;
class TLibXGrid;

// "決算書": the three statements of the totals run for the query in tabs
// (balance sheet, income statement, fund statement). From here the period
// is changed, the statements printed, a tab handed to a spreadsheet, the
// balance sheet's footnote edited and the property inventory opened.
class Tkessansyo1 : public QDialog {
    Q_OBJECT
public:
    Tkessansyo1(TDM& dm, const books::ReportQuery& query, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    TLibXGrid* grid(report::Statement statement) const { return grids_[size_t(statement)]; }
    const books::ReportQuery& query() const { return query_; }

signals:
    // The period changed here ran the totals for this query.
    void queryChanged(const kumiai::books::ReportQuery& query);

private:
    report::Statement activeStatement() const;
    void reload();
    void changePeriod();
    void print();
    void editFootnote();
    void openInventory();

    TDM& dm_;
    books::ReportQuery query_;
    QLabel* period_;
    QButtonGroup* zeroRows_;
    QTabWidget* tabs_;
    std::array<ReportGridModel*, 3> models_{};
    std::array<TLibXGrid*, 3> grids_{};
};

} // namespace kumiai
