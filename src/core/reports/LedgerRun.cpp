/*
 * Keeps a date-ordered ledger's running balance, month sums and ledger sums. Month sums are reset
 * only by closeMonth, so a month's total must be taken before the first line of the next month is
 * listed.
 */
#include "core/reports/LedgerRun.h"

#include "core/data/Money.h"

#include <QDate>

namespace kumiai::report {

bool LedgerRun::monthEndsBefore(const QString& isoDate) const
{
    // Compares the yyyy-MM prefixes of the ISO dates. Before any line is listed, no month ends.
    return !lastDate_.isEmpty() && lastDate_.left(7) != isoDate.left(7);
}

LedgerRun::MonthTotal LedgerRun::closeMonth()
{
    // The month comes from the last listed date, zero-padded to two digits. The balance is carried
    // over, not reset.
    const int month = lastDate_.isEmpty() ? 0 : QDate::fromString(lastDate_, Qt::ISODate).month();
    MonthTotal total{QStringLiteral(" ＊＊ %1 月　計　＊＊").arg(month, 2, 10, QLatin1Char('0')), monthDebit_, monthCredit_, summary_.balance};
    monthDebit_ = monthCredit_ = 0;
    return total;
}

qint64 LedgerRun::list(const QString& isoDate, qint64 debit, qint64 credit, bool creditSide)
{
    // On a credit-side ledger, a credit of 500 raises the balance by 500; on any other ledger it
    // lowers the balance by 500.
    money::add(summary_.balance, creditSide ? credit - debit : debit - credit);
    money::add(monthDebit_, debit);
    money::add(monthCredit_, credit);
    money::add(summary_.debit, debit);
    money::add(summary_.credit, credit);
    ++summary_.lines;
    lastDate_ = isoDate;
    return summary_.balance;
}

std::optional<qint64> ledgerAmountAt(const QSqlQuery& row, int column)
{
    return row.isNull(column) ? std::nullopt : std::optional<qint64>(row.value(column).toLongLong());
}

QString joinedSummary(const QString& summary1, const QString& summary2)
{
    return summary2.isEmpty() ? summary1 : summary1 + QStringLiteral("　") + summary2;
}

} // namespace kumiai::report
