#pragma once

#include "core/reports/GeneralLedger.h"

#include "ui/totals/PeriodDialog.h"

#include <QMainWindow>

#include <array>
#include <optional>
#include <functional>
#include <memory>

class QButtonGroup;
class QDialog;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace kumiai {

class HeaderEditLock;
class TDM;

namespace ui {
class Session;
}

// The main window: the accounting list and the three menus. Every function
// opens from here as a modal dialog and returns here. It owns the session:
// the accounting chosen and the report query the windows it opens run on.
class Tmain : public QMainWindow {
    Q_OBJECT
public:
    explicit Tmain(TDM& dm, QWidget* parent = nullptr);

    // Opens the data folder of the run state (Init): tables, register,
    // list. Ends with no accounting selected. False when the folder is
    // unusable.
    bool openDataFolder();
    // Disables everything that changes data, for a view-only login.
    void applyViewOnly();
    void showSetupMenu();

    QTabWidget* tabs() const { return tabs_; }
    QRadioButton* accountingItem(int i) const { return items_[size_t(i)]; }
    QPushButton* button(const QString& caption) const;
    ui::Session& session() const { return *session_; }

private:
    void buildLayout();
    QWidget* buildSetupTab();
    QWidget* buildMainTab();
    QWidget* buildAuxiliaryTab();
    QPushButton* menuButton(const QString& caption, const QString& hint = {});

    void chooseAccount(int item);      // RadioGroup1Click
    void followAccounting(int accounting);
    void tabChanged();                 // PageControl1Change
    void applyCashButtonOption();
    void applyAccountingLayout(int checkedItem);
    void refreshAccountingList();
    void showAccountingName(int item);
    void refreshLabels();
    // Accounting-bound actions: false, with the Part's message, when none
    // is selected.
    bool requireAccounting();

    void editHeader();
    std::unique_ptr<HeaderEditLock> lockForAccountingSetup(const QString& operation);
    void editBudget(); // 予算設定
    void editPreviousYear(); // 前年度事業実績
    void editCarryForward(); // 繰越金設定
    void startNewYear();     // 新年度更新処理
    void chooseDataPath();
    void openPathRecords();
    void editRegister();
    void backUp();
    void enterCashBook();
    void enterVouchers();
    void consolidate(); // 合計処理
    void openBreakdown(); // 内　訳　表
    // An entry window shown instead of the menu until it closes.
    void runInPlaceOfMenu(QDialog& window);
    void openTrialBalance();
    void openGeneralLedger();
    void openFundLedger();
    void openStatements();
    void openMonthlyTotals();
    void openConsumptionTax(); // 消費税計算 by the books' tax method
    void openPeriodReport(PeriodDialog::Kind kind, bool resetsAdjusting, const std::function<void()>& openWindow);
    void repairFiles();

    TDM& dm_;
    ui::Session* session_ = nullptr;
    // The ledger the general ledger showed last, offered at its next
    // opening within the run.
    report::LedgerKey lastLedger_{QStringLiteral("00000"), {}};
    std::optional<int> lastFundLine_; // the fund ledger shown last
    QTabWidget* tabs_ = nullptr;
    QLabel* organisationLabel_ = nullptr;
    QLabel* dataPathLabel_ = nullptr;
    QButtonGroup* accountingList_ = nullptr;
    std::array<QRadioButton*, 21> items_{};
    QStringList names_;
    QWidget* reportPanel_ = nullptr;
    QWidget* exchangePanel_ = nullptr;
    QPushButton* consolidateButton_ = nullptr;
    QPushButton* breakdownButton_ = nullptr;
    QPushButton* voucherButton_ = nullptr;
    QPushButton* cashButton_ = nullptr;
    QList<QPushButton*> changingButtons_;
};

} // namespace kumiai
