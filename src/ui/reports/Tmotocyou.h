#pragma once

#include "core/books/ReportQuery.h"
#include "core/reports/GeneralLedger.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QStandardItemModel;
class QWidget;

namespace kumiai {

class TDM;
class LedgerSummaryBar;
class TLibXGrid;

// "勘定元帳": the ledger of one account or sub-account over the period of
// the query whose totals ran, with its line count and totals; from here the
// ledgers are printed, handed to the spreadsheet or written as CSV, and a
// voucher of the ledger is corrected. The window starts at the ledger its
// opener gives (the one shown last) and tells which ledger it shows and
// which query it ran when the period changes.
class Tmotocyou : public QDialog {
    Q_OBJECT
public:
    Tmotocyou(TDM& dm, const books::ReportQuery& query, const report::LedgerKey& start = {QStringLiteral("00000"), {}},
              QWidget* parent = nullptr);

    // Builds and shows the ledger of an account (no sub-account) or of a
    // sub-account, as the pickers do.
    void showLedger(const report::LedgerKey& key);
    const report::LedgerKey& currentLedger() const { return ledger_; }
    const books::ReportQuery& query() const { return query_; }

signals:
    void ledgerShown(const kumiai::report::LedgerKey& key);
    // The period changed here ran the totals for this query.
    void queryChanged(const kumiai::books::ReportQuery& query);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void chooseAccount();     // 科目選択
    void chooseSubAccount();  // 補助科目
    void changePeriod();      // 期間変更
    void correctVoucher();    // 伝票の訂正
    void print();             // 印刷
    void exportAllAccounts(); // 全科目エクセル
    void exportCsv();         // CSV出力

    report::LedgerRequest displayedRequest() const;
    bool rebuild(int sno = 0);
    void fillGrid();
    void showPeriod();

    TDM& dm_;
    books::ReportQuery query_;
    report::LedgerKey ledger_;
    QLabel* nameLabel_;
    QLabel* periodLabel_;
    LedgerSummaryBar* summary_;
    QWidget* correctionPanel_;
    QPushButton* csvButton_;
    TLibXGrid* grid_;
    QStandardItemModel* rows_;
    bool activated_ = false;
};

} // namespace kumiai
