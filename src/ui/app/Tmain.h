#pragma once

#include <QMainWindow>

#include <array>
#include <functional>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QWidget;

namespace kumiai {

class TDM;

// The main window: the accounting list and the three menus. Every function
// opens from here as a modal dialog and returns here.
class Tmain : public QMainWindow {
    Q_OBJECT
public:
    explicit Tmain(TDM& dm, QWidget* parent = nullptr);

    // Opens the data folder of the run state: tables, register, list. Ends
    // with no accounting selected. False when the folder is unusable.
    bool Init();
    // Disables everything that changes data, for a view-only login.
    void applyViewOnly();
    void showSetupMenu();
    // Says in the title and the status bar that these are sample books.
    void markSampleBooks();

    QTabWidget* tabs() const { return tabs_; }
    QRadioButton* accountingItem(int i) const { return items_[size_t(i)]; }
    QPushButton* button(const QString& caption) const;

private:
    void buildLayout();
    QWidget* buildSetupTab();
    QWidget* buildMainTab();
    QWidget* buildAuxiliaryTab();
    QPushButton* menuButton(const QString& caption, const QString& hint = {});
    // A button whose window comes with a later version: shown, disabled.
    QPushButton* comingButton(const QString& caption, const QString& hint = {});

    void RadioGroup1Click(int item);
    void PageControl1Change();
    void ApplyCashButtonOption();
    void applyAccountingLayout(int checkedItem);
    void refreshAccountingList();
    void refreshLabels();

    void HeaderButtonClick();
    void DataPathButtonClick();
    void PathRecordsButtonClick();
    void RegisterButtonClick();
    void BackupButtonClick();
    void VoucherButtonClick();
    void TrialBalanceButtonClick();
    void LedgerButtonClick();
    void openPeriodReport(const std::function<void()>& openWindow);
    void RepairButtonClick();

    TDM& dm_;
    QTabWidget* tabs_ = nullptr;
    QLabel* L1_ = nullptr;
    QLabel* LabelPath_ = nullptr;
    QButtonGroup* RadioGroup1_ = nullptr;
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
