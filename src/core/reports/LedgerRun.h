#pragma once

#include <QSqlQuery>
#include <QString>

#include <optional>

namespace kumiai::report {

// 件数 and 累計合計 of a ledger: the lines listed, the debit and credit
// sums and the closing balance.
struct LedgerSummary {
    int lines = 0;
    qint64 debit = 0;
    qint64 credit = 0;
    qint64 balance = 0;
};

// The running figures of one ledger while its lines are listed in date
// order: the balance, the sums of the month and of the whole ledger, and
// where a month ends. Both ledgers (accounts and fund lines) list through it.
class LedgerRun {
public:
    explicit LedgerRun(qint64 opening) { summary_.balance = opening; }

    // A month-total row: its caption and figures.
    struct MonthTotal {
        QString caption;
        qint64 debit = 0;
        qint64 credit = 0;
        qint64 balance = 0;
    };

    // Whether a line of this date (ISO) closes the month of the line listed
    // before it. Months break by year and month, so a period longer than a
    // year never runs two Aprils together.
    bool monthEndsBefore(const QString& isoDate) const;
    // The total of the month listed last (month 00 when no line was), its
    // sums then cleared.
    MonthTotal closeMonth();
    // Whether a line of this date follows a line of the same date: the date
    // is shown once.
    bool continuesDate(const QString& isoDate) const { return isoDate == lastDate_; }
    // Lists a line: the balance moves by debit minus credit, or by credit
    // minus debit on a credit-side (receipt) ledger. Returns the balance.
    qint64 list(const QString& isoDate, qint64 debit, qint64 credit, bool creditSide);

    const LedgerSummary& summary() const { return summary_; }
    qint64 balance() const { return summary_.balance; }

    static QString openingCaption() { return QStringLiteral("繰り越し"); }
    static QString totalCaption() { return QStringLiteral("　　　　合　　　計"); }

private:
    LedgerSummary summary_;
    qint64 monthDebit_ = 0;
    qint64 monthCredit_ = 0;
    QString lastDate_;
};

// An amount column of a ledger table's row; none for an empty cell.
std::optional<qint64> ledgerAmountAt(const QSqlQuery& row, int column);

// The two summaries of a voucher line in one text, a full-width space
// between them.
QString joinedSummary(const QString& summary1, const QString& summary2);

} // namespace kumiai::report
