#pragma once

#include "core/books/FundLine.h"
#include "core/books/ReportQuery.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTableWidgetItem;

namespace kumiai {

class TDM;
namespace ui {
class AccountingBox;
}

// 予算設定: the budget of one accounting on its fund chart, this year's
// (initial budget, revisions, last year's budget, notes) and next year's,
// with the switches that say which revisions count, the debit and credit
// totals, the copies to next year and the two budget prints. Every change
// is computed and stored on 再計算, tab or accounting change, print and
// close; the total (accounting 0) is the sum of the chosen accountings and
// takes no typing but its notes.
class Tyosan : public QDialog {
    Q_OBJECT
public:
    Tyosan(TDM& dm, const books::ReportQuery& query, QWidget* parent = nullptr);

    int accounting() const { return query_.accounting; }
    QTableWidget* grid(int tab) const { return grids_[tab]; }

    void done(int result) override;

signals:
    // The accounting was changed in this window; the main window follows.
    void accountingChosen(int accounting);

private:
    void chooseAccounting(int accounting);
    void load();
    bool recompute();
    void recomputeAll();
    void fillGrids();
    void applySideFilter();
    void cellEdited(QTableWidgetItem* item);
    void showTotals();
    void storeSwitches();
    void openBudgetPrint();
    void openSupplementaryPrint();
    void toSpreadsheet();
    void copyToNextYear(bool notes);

    TDM& dm_;
    books::ReportQuery query_;
    QList<books::FundLine> lines_;
    bool filling_ = false;
    ui::AccountingBox* accountings_;
    QButtonGroup* side_;
    std::array<QCheckBox*, 4> switches_{};
    QTabWidget* tabs_;
    std::array<QTableWidget*, 2> grids_{};
    std::array<QLabel*, 2> debitTotal_{};
    std::array<QLabel*, 2> creditTotal_{};
    QLabel* totalNote_;
    QPushButton* supplementaryButton_;
    QPushButton* copyNotes_;
    QPushButton* copyAmounts_;
};

} // namespace kumiai
