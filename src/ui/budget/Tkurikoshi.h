#pragma once

#include "core/totals/CarryForward.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

namespace kumiai {

class TDM;

// 繰越金設定: the opening balances of one accounting's balance-sheet
// accounts. Typed balances are stored and the headings and totals computed
// on 再計算, print, accounting change and close; an account with
// sub-accounts takes the sum of what Tkurikoshi2 holds. The debit and credit
// totals are shown, and their difference in red when the opening balance
// sheet does not balance. The total (accounting 0) is summed from the chosen
// accountings and takes no typing.
class Tkurikoshi : public QDialog {
    Q_OBJECT
public:
    Tkurikoshi(TDM& dm, int accounting, QWidget* parent = nullptr);

    int accounting() const { return accounting_; }
    QTableWidget* grid() const { return grid_; }
    QLabel* differenceLabel() const { return difference_; }
    // Opens Tkurikoshi2 for the account of a row with sub-accounts.
    void editSubAccounts(int row);

    void done(int result) override;

signals:
    // The accounting was changed in this window; the main window follows.
    void accountingChosen(int accounting);

private:
    void chooseAccounting(int item);
    void load();
    bool store();
    void recompute();
    void fillGrid();
    void cellEdited(QTableWidgetItem* item);
    void showTotals();
    void currentRowChanged();
    void openPrint();
    void toSpreadsheet();
    bool typingAllowed() const;

    TDM& dm_;
    int accounting_;
    totals::CarryForward books_;
    bool filling_ = false;
    QComboBox* accountings_;
    QTableWidget* grid_;
    QLabel* debitTotal_;
    QLabel* creditTotal_;
    QLabel* difference_;
    QLabel* totalNote_;
    QPushButton* subAccountsButton_;
};

} // namespace kumiai
