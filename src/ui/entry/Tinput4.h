#pragma once

#include "core/entry/CashBook.h"
#include "core/entry/CashBookEntry.h"
#include "core/entry/EntryChart.h"

#include <QDialog>

class QComboBox;
class QLabel;

namespace kumiai {

class TDM;
class TDateEdit;
class TLibXGrid;
class CashBookRowsModel;
class EntryCellDelegate;

// 現金・預金入力: the journal kept as the book of one cash or deposit
// account (and sub-account) over a period, a row per receipt or payment,
// typed from the keyboard alone. Rows typed are written when the account,
// the sub-account, the period or the accounting changes, on "データ書込"
// and "閉じる"; leaving the window otherwise asks first.
class Tinput4 : public QDialog {
    Q_OBJECT
public:
    Tinput4(TDM& dm, int accounting, QWidget* parent = nullptr, const QDate& today = QDate::currentDate());
    ~Tinput4() override;

    const entry::CashBook& book() const { return book_; }

    void reject() override;

signals:
    // Another accounting was chosen in the window (not a subtotal).
    void accountingChosen(int accounting, const QString& name);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildSelectors();
    QWidget* buildGrid();
    QWidget* buildButtons();
    QWidget* buildFooter();

    void fillAccountings();
    void fillCashAccounts();
    void fillSubAccounts();
    void chooseAccounting(int index);
    void chooseCashAccount(int index);
    void chooseSubAccount(int index);
    void choosePeriod();
    void restoreSelectors();
    // Writes the typed rows before the book changes; when they cannot be
    // written, the selectors go back to the book shown.
    bool writeBeforeChange();
    void rememberSelectors();
    void loadChart();
    void load();
    void showFooter();

    bool writeRows();
    void startNewVoucher();
    void addLine();
    // Enter on an empty new row answered 枝番追加: a line of the voucher above instead.
    void addLineInsteadOf(int row);
    void showAddedRow(const entry::AddedRow& added);
    void deleteRow();
    void openVoucherEntry();
    void printBook();
    void exportGrid();
    void recalculate();
    void closeBook();
    bool mayLeave();

    void goTo(int row, int column);
    void enterOn(const QModelIndex& cell);
    void acceptCounter(int row, const QString& typed);
    QString chooseCounter(const QString& typed);
    void acceptSubAccount(int row);
    void choosePhrase(int row);
    void postRow(int row);
    int amountColumnFor(int row) const;

    TDM& dm_;
    entry::CashBook book_;
    entry::EntryChart chart_;
    int accounting_ = 1;
    QString lastCounter_;
    // The selectors as they were when the book was loaded: a write that
    // fails puts them back.
    int shownAccounting_ = -1, shownCashAccount_ = -1, shownSubAccount_ = -1;
    QDate shownFrom_, shownTo_;

    QComboBox* accountings_ = nullptr;
    QComboBox* cashAccounts_ = nullptr;
    QLabel* cashCode_ = nullptr;
    QComboBox* subAccounts_ = nullptr;
    TDateEdit* from_ = nullptr;
    TDateEdit* to_ = nullptr;
    TLibXGrid* grid_ = nullptr;
    CashBookRowsModel* model_ = nullptr;
    EntryCellDelegate* delegate_ = nullptr;
    QLabel* receipts_ = nullptr;
    QLabel* payments_ = nullptr;
    QLabel* carried_ = nullptr;
    QLabel* balance_ = nullptr;
    QLabel* count_ = nullptr;
};

} // namespace kumiai
