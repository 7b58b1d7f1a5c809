#pragma once

#include "core/entry/EntryChart.h"
#include "core/entry/Voucher.h"

#include "ui/entry/VoucherLinesModel.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QTabWidget;

namespace kumiai {

class TDM;
class EntryCellDelegate;
class JournalCheckTab;
class JournalListTab;
class JournalSearchTab;
class TEditEx;
class TLibXGrid;

// 伝票入力: the transfer voucher of up to twenty lines, entered from the
// keyboard alone. New vouchers (新規登録モード) are numbered when saved;
// stored ones (訂正モード) are reached by number or paged through.
class TInput3 : public QDialog {
    Q_OBJECT
public:
    enum class Mode { NewEntry, Correction };

    // `accounting`: the accounting the window starts on (the main menu's,
    // or the ledger's); `number` is the voucher to correct, a new entry
    // ignores it.
    TInput3(TDM& dm, Mode mode, int accounting, int number = 0, QWidget* parent = nullptr);
    ~TInput3() override;

    Mode mode() const { return mode_; }
    const entry::Voucher& voucher() const { return voucher_; }

    void reject() override;

signals:
    // Another accounting was chosen in the window (not a subtotal).
    void accountingChosen(int accounting, const QString& name);

protected:
    bool eventFilter(QObject* object, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum Tab { EntryTab, ListTab, SearchTab, CheckTab };
    void buildJournalTabs();
    void requestVoucher(int number, int accounting);
    void changeTab(int index);
    void openRequestedVoucher();
    // 伝票印刷, or 単票印刷 of the voucher on screen; 日記帳印刷.
    void printVoucherForms(std::optional<int> single);
    void printDaybook();
    // 調　書: the breakdown statements of the voucher on screen.
    void openBreakdown();
    void openAuxiliaryWork();
    void showBudgetInformation(const QString& code);
    // A double-click on an accepted account: its budget box; false (the
    // cell is edited) elsewhere.
    bool showBudgetOfAccountAt(const QModelIndex& cell);

    QWidget* buildEntryTab();
    QWidget* buildHeader();
    QWidget* buildGrid();
    QWidget* buildButtons();

    void fillAccountings();
    void pickAccounting(int index);
    void switchAccounting(int accounting);
    void readNumbers();
    void load();
    void showVoucher();
    void showMode();
    void showTotals();
    void markEdited();

    void startNewVoucher();
    bool saveVoucher();
    void deleteVoucher();
    void copyVoucher();
    void revertVoucher();
    void insertLine();
    void deleteLine();
    void loadOrStoreTemplate();
    void navigate(int position);
    void step(int delta);
    void findVoucherByNumber();
    bool offerSave();
    bool mayLeave();

    void goTo(int row, int column);
    void focusDay();
    bool dateFieldKey(QLineEdit* field, int key);
    bool gridKey(QKeyEvent* key, bool inEditor);
    void enterOn(const QModelIndex& cell);
    void acceptCode(int row, bool debit, const QString& typed);
    // The code an empty code field takes: from the learned accounts when
    // there are any, else from the account picker; empty when cancelled.
    QString chooseForEmptyCode(bool debit);
    QString pickAccount(const QString& start);
    void acceptSubAccount(int row, bool debit);
    void choosePhrase(int row);
    void acceptAmount(int row, bool debit);
    void copyLineAbove(int row);

    TDM& dm_;
    Mode mode_;
    entry::Voucher voucher_;
    entry::EntryChart chart_;
    int accounting_ = 1;
    QList<int> numbers_;
    int position_ = -1;
    std::optional<QDate> rememberedDate_;
    bool edited_ = false;
    QString codeAtEntry_;
    // The codes accepted last: the credit accounts learned and proposed
    // belong to the last debit account, the phrases to the pair.
    QString lastDebitCode_;
    QString lastCreditCode_;

    // The voucher the list, search and check tabs point at, opened when
    // the entry tab is shown again.
    int requestedNumber_ = 0;
    int requestedAccounting_ = -1;
    int shownTab_ = EntryTab;

    QTabWidget* tabs_ = nullptr;
    JournalListTab* listTab_ = nullptr;
    JournalSearchTab* searchTab_ = nullptr;
    JournalCheckTab* checkTab_ = nullptr;
    QComboBox* accountings_ = nullptr;
    QLabel* modeLabel_ = nullptr;
    QLabel* savedLabel_ = nullptr;
    QLineEdit* numberShown_ = nullptr;
    QLineEdit* voucherCount_ = nullptr;
    QLineEdit* numberSearch_ = nullptr;
    QLineEdit* year_ = nullptr;
    QLineEdit* month_ = nullptr;
    QLineEdit* day_ = nullptr;
    QCheckBox* adjustingBox_ = nullptr;
    QCheckBox* budgetPopupBox_ = nullptr; // 予算差異等のポップアップ
    QCheckBox* unsettledBox_ = nullptr;
    TLibXGrid* grid_ = nullptr;
    EntryCellDelegate* delegate_ = nullptr;
    VoucherLinesModel* model_ = nullptr;
    TEditEx* debitTotal_ = nullptr;
    TEditEx* creditTotal_ = nullptr;
    QPushButton* newButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* copyButton_ = nullptr;
    QPushButton* revertButton_ = nullptr;
    QPushButton* templateButton_ = nullptr;
};

} // namespace kumiai
