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

// WTBL2 as the general ledger fills it from the work copy of the journal:
// the rows of each ledger (Bumonmei: the account code, or the account code
// followed by the sub-account code) in print order (SNo, 0 on the opening
// row). Month-total rows carry Flg 1.
const TableLayout& generalLedgerLayout();

enum class LedgerKind { Account, SubAccount };

// The ledger of an account, or of one sub-account of it.
struct LedgerKey {
    QString account;
    QString subAccount; // sub-account ledgers only
};

// The ledgers one build makes: the ledger of `from`, or with `to` every
// ledger of the kind from one to the other, both included: the posting
// accounts whose code lies between them, or the sub-accounts whose account
// code followed by their own code does.
struct LedgerRequest {
    LedgerKind kind = LedgerKind::Account;
    LedgerKey from;
    std::optional<LedgerKey> to;

    // Every posting account, or every sub-account.
    static LedgerRequest all(LedgerKind kind);
    bool isRange() const { return to.has_value(); }
};

// Rebuilds WTBL2 with the ledgers of the request over the query's period
// and voucher filters (those of the last totals run: the opening balances
// are the totals'): the opening row with the balance the totals computed (no
// opening row and a balance of 0 for an account missing from the chart),
// the lines in date and voucher order with the running balance, a total
// row for each month and the ledger's total row. A single account of
// mirror group 12 or 13 lists the lines of its group's accounts the other
// way round. Returns the summary of the last ledger built.
LedgerSummary BuildGeneralLedger(TDM& dm, const books::ReportQuery& query, const LedgerRequest& request);

// Leaves out of WTBL2 the ledgers a print of many does not show: ledgers
// without a line, when ledgers without transactions are not printed; else
// those of them that also close at zero, and the carried-in and
// carried-forward lines (FlgG 118 … 120). The surplus account (FlgG 110)
// and the balance-sheet accounts of FlgG 901 … 919 never print.
void PruneGeneralLedgers(const QSqlDatabase& work, LedgerKind kind, bool printWithoutTransactions);

// One row of WTBL2, as the ledger window shows it and the print prints it.
struct LedgerRow {
    QString ledger;                // Bumonmei: account code, or account and sub-account code
    int position = 0;              // SNo, the print order within the ledger
    std::optional<int> voucher;    // none on opening, month and total rows
    int voucherLine = 0;
    QDate date;
    QString counterAccount;        // aitekamoku
    QString counterSubAccount;     // Bhojokamoku
    QString taxClass;              // zei
    QString summary1, summary2;
    std::optional<qint64> debit, credit, balance; // none: an empty cell
    bool monthTotal = false;       // Flg 1

    bool isCaption() const { return !voucher && summary2.isEmpty(); }
};

// The rows WTBL2 holds, ledger by ledger in print order.
QList<LedgerRow> readGeneralLedger(const QSqlDatabase& work);

// The name of a ledger for its window: the account name without spaces,
// then "・" and the sub-account's name for a sub-account ledger.
QString ledgerName(const QSqlDatabase& work, const LedgerKey& key);

// The name of a sub-account of an account; empty when it has none.
QString subAccountName(const QSqlDatabase& work, const QString& account, const QString& subAccount);

} // namespace kumiai::report
