#pragma once

#include "core/books/ReportQuery.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace kumiai {
class TDM;
}

namespace kumiai::entry {

class EntryChart;

// What a cash and deposit book (現金出納帳, 預金出納帳) shows: one fund
// account of an accounting, or one of its sub-accounts, over a period.
struct CashBookQuery {
    books::ReportQuery period; // accounting, fiscal start, from and to
    QString account;
    QString subAccount; // empty: every line of the account
};

// Why a row of the book cannot be edited there.
enum class ReadOnlyReason {
    None,
    Compound,      // one side of a compound entry (複合仕訳)
    Common,        // the accounting's share of a common voucher (自動按分)
    WithinAccount, // a move between two sub-accounts of the account itself
};
// The reason as the book shows it on the row; empty for None.
QString readOnlyReasonText(ReadOnlyReason reason);

// One journal line that moves money into (Ikingaku) or out of (Okingaku)
// the book's account, with its counter account (BCode, BHcode).
struct CashBookRow {
    int SNo = 0;
    int Sub_No = 0;
    QDate hizuke;
    QString BCode, BHcode;
    std::optional<qint64> Ikingaku, Okingaku;
    QString tekiyou1, tekiyou2;
    ReadOnlyReason readOnly = ReadOnlyReason::None;
    bool isNew = false;      // the line is not in the journal yet
    bool newVoucher = false; // … nor is its voucher: SNo is the number shown
    bool changed = false;    // typed since the book was loaded
    // The counter account has sub-accounts and BHcode is none of them.
    bool subAccountInvalid = false;
    qint64 balance = 0; // 残高 after the row
    QString kamokumei, hojomei; // names of the counter account and sub-account, without spaces
    // Not read yet (a book opened for the window reads its rows a page at
    // a time): only hizuke is known. The first unread row of a day carries
    // the day's receipts and payments, so the totals and the balances of
    // the rows read stay exact.
    bool unread = false;
    qint64 unreadReceipts = 0, unreadPayments = 0;

    bool isEditable() const { return readOnly == ReadOnlyReason::None; }
    bool isReceipt() const { return Ikingaku.has_value(); }
    // "SNo-Sub_No", as the book's messages name a row.
    QString key() const { return QStringLiteral("%1-%2").arg(SNo).arg(Sub_No); }
};

// The book: the rows in date and voucher order, and its footer.
struct CashBook {
    CashBookQuery query;
    QString accountName, subAccountName;
    qint64 carriedForward = 0; // 繰越金: the balance before the period
    qint64 receipts = 0;       // 収入 of the period
    qint64 payments = 0;       // 支出 of the period
    QList<CashBookRow> rows;

    qint64 balance() const { return carriedForward + receipts - payments; } // 残高
    int count() const { return int(rows.size()); }                           // 件数
    // Running balances and totals again, after rows were typed.
    void recompute();
    // Rows typed or added that are not in the journal yet.
    bool hasUnsavedRows() const;
};

// Loads the book. Every movement of the period is a row, so the footer
// adds up to what the general ledger shows for the same account: the
// accounting's single-entry lines (editable), its compound lines and, for
// accountings 1 … 20, its shares of the common vouchers (both read-only).
// Refused under the permission mode for another user's accounting.
CashBook loadCashBook(const TDM& dm, const CashBookQuery& query);

// The same book with every row unread: its 繰越金 and footer come from
// sums over the journal's indexes (common lines split one by one), so
// opening it costs little however many rows the period holds.
CashBook openCashBook(const TDM& dm, const CashBookQuery& query);

// The rows the window reads at a time: a few screens of its grid.
inline constexpr int CashBookPageRows = 200;

// Reads the unread rows around row `index` of an opened book: whole days,
// the day of the row and then the unread days after and before it, until
// at least `pageSize` rows are read. The rows and balances read are those
// loadCashBook gives. Returns how many rows the days hold more than the
// book expected (not 0 only when the journal changed since it was opened).
int readCashBookPage(const TDM& dm, const EntryChart& chart, CashBook& book, int index, int pageSize);

} // namespace kumiai::entry
