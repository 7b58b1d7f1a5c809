#pragma once

#include "core/books/ReportQuery.h"
#include "core/reports/TrialBalanceCheck.h"
#include "core/reports/TrialBalanceStatement.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace kumiai {

class ReportGridModel;
class TDM;
class TLibXGrid;

// "試算表": the work chart and the fund chart of the totals run for the
// query in three tabs, with the pair of control figures under each tab that agree
// when the chart and the vouchers are consistent. From here the period is
// changed, the statements printed, a tab handed to a spreadsheet and the
// income and fund statements checked against each other.
class Tshisanhyou1 : public QDialog {
    Q_OBJECT
public:
    Tshisanhyou1(TDM& dm, const books::ReportQuery& query, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return tabs_; }
    TLibXGrid* grid(report::Statement statement) const { return grids_[size_t(statement)]; }
    const books::ReportQuery& query() const { return query_; }

signals:
    // The period changed here ran the totals for this query.
    void queryChanged(const kumiai::books::ReportQuery& query);

private:
    report::Statement activeStatement() const;
    void addBreakdownButtons(QHBoxLayout* buttons);
    void reload();
    void showControlPair();
    void changePeriod();
    void print();
    void checkAgainstFunds();
    void showSubAccountTotals();
    void showPhraseTotals();
    QString currentCode() const;

    TDM& dm_;
    books::ReportQuery query_;
    QLineEdit* period_;
    QButtonGroup* zeroRows_;
    QTabWidget* tabs_;
    std::array<ReportGridModel*, 3> models_{};
    std::array<TLibXGrid*, 3> grids_{};
    QLabel* firstLabel_;
    QLineEdit* firstValue_;
    QLabel* secondLabel_;
    QLineEdit* secondValue_;
    report::ControlFigures figures_;
};

} // namespace kumiai
