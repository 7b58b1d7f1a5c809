/*
 * Reads the work journal's voucher lines for the tax lists. It also gives the signing rule the tax
 * builders share: a side counts plus on its account's own side and minus on the opposite side.
 */
#include "core/tax/TaxLines.h"

#include "core/books/AccountLine.h"
#include "core/data/Sql.h"

namespace kumiai::tax {

QString TaxLine::voucherLine() const
{
    // The voucher is padded to five digits and the line to two, so 123 and 1 give "00123-01".
    // Padding only widens, so a six-digit voucher stays whole.
    return QStringLiteral("%1-%2").arg(voucher, 5, 10, QLatin1Char('0')).arg(subNo, 2, 10, QLatin1Char('0'));
}

QList<TaxLine> readTaxLines(const QSqlDatabase& work, const QDate& from, const QDate& to)
{
    // The dates are bound as ISO text. The sort by date, voucher and line fixes the row numbers of
    // the lists built from these lines.
    QSqlQuery q = sql::exec(work,
                            QStringLiteral("SELECT \"SNo\", \"Sub_No\", \"hizuke\", \"tekiyou1\", \"tekiyou2\", \"Lcode\", \"Lkingaku\", "
                                           "\"LflgS\", \"Rcode\", \"Rkingaku\", \"RflgS\" FROM \"denpyou1\" "
                                           "WHERE \"FlgT\" > 0 AND \"hizuke\" >= ? AND \"hizuke\" <= ? "
                                           "ORDER BY \"hizuke\", \"SNo\", \"Sub_No\""),
                            {from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
    // A null class column becomes an empty optional, while a stored 0 stays class 0.
    const auto taxClass = [&q](int column) { return q.isNull(column) ? std::nullopt : std::optional<int>(q.value(column).toInt()); };
    QList<TaxLine> lines;
    while (q.next())
        lines << TaxLine{q.value(0).toInt(),
                         q.value(1).toInt(),
                         q.value(2).toDate(),
                         q.value(3).toString(),
                         q.value(4).toString(),
                         {q.value(5).toString(), q.value(6).toLongLong(), taxClass(7)},
                         {q.value(8).toString(), q.value(9).toLongLong(), taxClass(10)}};
    return lines;
}

qint64 signedAmount(const books::AccountLine* account, bool debitSide, qint64 amount)
{
    return account ? signedAmount(account->flags.side(), debitSide, amount) : 0;
}

qint64 signedAmount(int nature, bool debitSide, qint64 amount)
{
    // For example, 500 on the credit side of a debit-natured account gives −500.
    if (nature == books::ChartFlags::DebitSide)
        return debitSide ? amount : -amount;
    if (nature == books::ChartFlags::CreditSide)
        return debitSide ? -amount : amount;
    // Any other nature counts for nothing.
    return 0;
}

} // namespace kumiai::tax
