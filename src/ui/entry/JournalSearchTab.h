#pragma once

#include "core/entry/JournalSearch.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kumiai {

class TDM;
class JournalLinesModel;
class TLibXGrid;

// 仕訳検索: journal lines by period, accounts, sub-accounts, summary text,
// amounts, accounting and voucher kind; single-entry lines are corrected
// in the grid and written back with 変更確定.
class JournalSearchTab : public QWidget {
    Q_OBJECT
public:
    // `accounting` reads the accounting chosen in the entry tab (部門別).
    JournalSearchTab(TDM& dm, std::function<int()> accounting, QWidget* parent = nullptr);

    // Before the tab is left: pending edits are offered for saving; false
    // when saving failed and the user should stay.
    bool mayLeave();
    // The criteria as typed; a malformed amount or date is refused.
    entry::JournalCriteria criteria() const;

signals:
    void voucherRequested(int number, int accounting);
    // A double click: open the voucher in the entry tab.
    void voucherOpened(int number, int accounting);

private:
    QLineEdit* field(const QString& name, int width);
    void runSearch();
    bool saveEdits();
    bool offerSave();
    void printResult();
    void handToSpreadsheet();
    void showTotals(const entry::JournalTotals& totals);

    TDM& dm_;
    std::function<int()> accounting_;
    JournalLinesModel* model_ = nullptr;
    TLibXGrid* grid_ = nullptr;
    QLineEdit* from_ = nullptr;
    QLineEdit* to_ = nullptr;
    QLineEdit* debitCode_ = nullptr;
    QLineEdit* creditCode_ = nullptr;
    QLineEdit* debitSub_ = nullptr;
    QLineEdit* creditSub_ = nullptr;
    QLineEdit* text_ = nullptr;
    QLineEdit* amountMin_ = nullptr;
    QLineEdit* amountMax_ = nullptr;
    QComboBox* accountings_ = nullptr;
    QComboBox* kind_ = nullptr;
    QComboBox* order_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QLabel* debitTotal_ = nullptr;
    QLabel* creditTotal_ = nullptr;
    QLabel* count_ = nullptr;
};

} // namespace kumiai
