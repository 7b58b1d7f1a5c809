#pragma once

#include "core/books/AccountLine.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QLabel;
class QTableWidget;
class QTableWidgetItem;

namespace kumiai {

class TDM;
namespace ui {
class AccountingBox;
}

// 前年度損益実績: the previous year's result of each income and expenditure
// account of one accounting, typed or corrected on the account lines, with
// the headings, totals and the debit and credit sums computed from them.
// What was typed is computed and stored on 再計算, accounting change and
// close. The total (accounting 0) is the sum of the chosen accountings,
// rebuilt by its 再計算, and takes no typing.
class Tzenjitu : public QDialog {
    Q_OBJECT
public:
    Tzenjitu(TDM& dm, int accounting, QWidget* parent = nullptr);

    int accounting() const { return accounting_; }
    QTableWidget* grid() const { return grid_; }

    void done(int result) override;

signals:
    // The accounting was changed in this window; the main window follows.
    void accountingChosen(int accounting);

private:
    void chooseAccounting(int accounting);
    void load();
    bool store();
    void recompute();
    void fillGrid();
    void showTotals();
    void applySideFilter();
    void resultEdited(QTableWidgetItem* item);
    void moveAfterEnter(const QModelIndex& cell);
    void toSpreadsheet();

    TDM& dm_;
    int accounting_;
    QList<books::AccountLine> lines_;
    bool filling_ = false;
    ui::AccountingBox* accountings_;
    QButtonGroup* side_;
    QTableWidget* grid_;
    QLabel* debitTotal_;
    QLabel* creditTotal_;
    QLabel* totalNote_;
};

} // namespace kumiai
