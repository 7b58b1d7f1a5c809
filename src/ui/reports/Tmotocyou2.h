#pragma once

#include "core/books/ReportQuery.h"
#include "core/reports/FundLedger.h"

#include <QDialog>

#include <optional>

class QLabel;
class QPushButton;
class QStandardItemModel;

namespace kumiai {

class TDM;
class LedgerSummaryBar;
class TLibXGrid;

// "勘定元帳" of the fund chart: the ledger of one fund line over the period
// of the query whose totals ran, with its line count and totals, and the
// count of voucher sides no fund line takes with their list. From here
// the ledgers are printed (資金収支元帳) or handed to the spreadsheet. The
// window starts at the line its opener gives (the one shown last) and
// tells which line it shows and which query it ran when the period
// changes.
class Tmotocyou2 : public QDialog {
    Q_OBJECT
public:
    Tmotocyou2(TDM& dm, const books::ReportQuery& query, std::optional<int> start = {}, QWidget* parent = nullptr);

    // Builds the postings and shows the ledger of a fund line, as the
    // picker does.
    void showLine(int sNo);
    std::optional<int> currentLine() const { return line_; }
    const QList<report::UnlinkedSide>& unlinkedSides() const { return unlinked_; }

signals:
    void lineShown(int sNo);
    // The period changed here ran the totals for this query.
    void queryChanged(const kumiai::books::ReportQuery& query);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void chooseLine();   // 科目選択
    void changePeriod(); // 期間変更
    void print();        // 印刷
    void listUnlinked(); // the sides no fund line takes

    bool rebuild();
    void fillGrid();

    TDM& dm_;
    books::ReportQuery query_;
    std::optional<int> line_;
    QList<report::UnlinkedSide> unlinked_;
    QLabel* nameLabel_;
    QLabel* periodLabel_;
    LedgerSummaryBar* summary_;
    QLabel* unlinkedLabel_;
    QPushButton* unlinkedButton_;
    TLibXGrid* grid_;
    QStandardItemModel* rows_;
    bool activated_ = false;
};

} // namespace kumiai
