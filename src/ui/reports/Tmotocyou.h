#pragma once

#include "core/reports/GeneralLedger.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QStandardItemModel;
class QWidget;

namespace kumiai {

class TDM;
class TLibXGrid;

// "勘定元帳": the ledger of one account or sub-account over the period of
// the last totals run, with its line count and totals; from here the
// ledgers are printed, handed to the spreadsheet or written as CSV, and a
// voucher of the ledger is corrected. The ledger on screen is remembered
// for the next opening within the run.
class Tmotocyou : public QDialog {
    Q_OBJECT
public:
    explicit Tmotocyou(TDM& dm, QWidget* parent = nullptr);

    // Builds and shows the ledger of an account (no sub-account) or of a
    // sub-account, as the pickers do.
    void showLedger(const report::LedgerKey& key);
    const report::LedgerKey& currentLedger() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Button1Click();  // 科目選択
    void Button3Click();  // 補助科目
    void Button2Click();  // 期間変更
    void Button4Click();  // 伝票の訂正
    void Button7Click();  // 印刷
    void Button10Click(); // 全科目エクセル
    void Button9Click();  // CSV出力

    report::LedgerRequest displayedRequest() const;
    bool rebuild(int sno = 0);
    void fillGrid();
    void showSummary(const report::LedgerSummary& summary);
    void showPeriod();

    TDM& dm_;
    QLabel* nameLabel_;
    QLabel* periodLabel_;
    QLabel* countLabel_;
    QLabel* totalsLabel_;
    QWidget* correctionPanel_;
    QPushButton* csvButton_;
    TLibXGrid* grid_;
    QStandardItemModel* rows_;
    bool activated_ = false;
};

} // namespace kumiai
