#pragma once

#include "core/books/ReportQuery.h"
#include "core/data/TableLayout.h"
#include "core/reports/LedgerRun.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>

#include <optional>

namespace kumiai {
class TDM;
}

namespace kumiai::report {

// WTBL2 as the fund ledger fills it: the postings of every fund line
// (Code: the line's SNo), an opening row (SNo 0) with the line's opening
// balance first, then the postings numbered across all lines. FlgC is the
// side the posting counts on: 0 payment, 1 receipt.
const TableLayout& fundPostingLayout();
// WTBL2B: the ledgers of the fund lines shown or printed, with month-total
// rows (Flg 1), numbered per line (SNo) in print order.
const TableLayout& fundLedgerLayout();

// A voucher side the posting rule sends to the fund chart but that no fund
// line takes (its account has none, nor the line it would be redirected
// to): the fund statement and every fund ledger leave it out.
struct UnlinkedSide {
    int voucher = 0;
    int voucherLine = 0;
    QDate date;
    bool debitSide = false;
    QString account;
    QString accountName;
    qint64 amount = 0;
    QString summary;
};

// Rebuilds WTBL2 from the voucher lines of the query's period with its
// voucher filters, every side posted by the fund ledger's rule
// (FundLedgerPosting). Returns the sides that reach no fund line, in
// journal order.
QList<UnlinkedSide> BuildFundPostings(TDM& dm, const books::ReportQuery& query);

// The fund lines one ledger build covers: the line numbered `from`, or
// with `to` every line whose SNo lies between them, both included.
struct FundLedgerRequest {
    int from = 0;
    std::optional<int> to;

    static FundLedgerRequest all() { return {0, 99999}; }
    bool isRange() const { return to.has_value(); }
};

// Rebuilds WTBL2B from the postings of WTBL2: per line the opening row,
// the postings in posting order with the running balance (moving by the
// side of each posting), a total row for each month and the total row.
// Returns the summary of the last ledger built.
LedgerSummary BuildFundLedger(TDM& dm, const FundLedgerRequest& request);

// Leaves out of WTBL2B the ledgers a print of many does not show: those of
// total lines, and those without postings (with printWithoutTransactions,
// only when they also close at zero).
void PruneFundLedgers(const QSqlDatabase& work, bool printWithoutTransactions);

// One row of WTBL2B.
struct FundLedgerRow {
    int line = 0;     // Code: the fund line's SNo
    int position = 0; // SNo
    std::optional<int> voucher;
    int voucherLine = 0;
    QDate date;
    QString summary1, summary2;
    std::optional<qint64> debit, credit, balance; // none: an empty cell
    bool monthTotal = false;
};
QList<FundLedgerRow> readFundLedger(const QSqlDatabase& work);

// The name of a fund line as the window shows it, spaces removed.
QString fundLineName(const QSqlDatabase& work, int sNo);

} // namespace kumiai::report
