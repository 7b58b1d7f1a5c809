/*
 * Builds text keys that compare vouchers by content rather than by number. It also collects the
 * keys of the stored vouchers in a date range. storedVoucherSignatures regroups journal rows by
 * SNo into Voucher objects and passes each one to voucherSignature, so stored and incoming
 * vouchers produce keys the same way.
 */
#include "core/entry/VoucherSignature.h"

#include "core/data/Sql.h"
#include "core/entry/JournalRows.h"

namespace kumiai::entry {

QString voucherSignature(const Voucher& v)
{
    QStringList parts{v.hizuke.toString(Qt::ISODate), QString::number(v.FlgT)};
    // Lines without an amount are skipped, so blank positions do not change the key. Fields and
    // lines get distinct separator characters, so text cannot run from one field into the next.
    for (const VoucherLine& l : v.lines)
        if (l.hasAmount())
            parts << QStringList{l.Lcode, l.LHcode, l.Rcode, l.RHcode, l.Lkingaku ? QString::number(*l.Lkingaku) : QString(),
                                 l.Rkingaku ? QString::number(*l.Rkingaku) : QString(), l.tekiyou1, l.tekiyou2}
                         .join(QChar(0x1f));
    return parts.join(QChar(0x1e));
}

QSet<QString> storedVoucherSignatures(const QSqlDatabase& ledger, const QDate& from, const QDate& to)
{
    QSqlQuery q = sql::exec(ledger, journalRowSelect() + QStringLiteral(" WHERE \"hizuke\" >= ? AND \"hizuke\" <= ? ORDER BY \"SNo\", \"Sub_No\""),
                            {from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
    QSet<QString> stored;
    Voucher current;
    int position = 0;
    const auto finish = [&] {
        // SNo 0 marks the empty Voucher before the first row, so an empty range inserts nothing.
        if (current.SNo != 0)
            stored.insert(voucherSignature(current));
    };
    while (q.next()) {
        const JournalRow row = readJournalRow(q);
        if (row.SNo != current.SNo) {
            finish();
            current = Voucher();
            current.SNo = row.SNo;
            current.hizuke = row.hizuke;
            current.FlgT = row.FlgT;
            position = 0;
        }
        // Rows fill positions 1, 2, … in Sub_No order; rows beyond MaxLines do not enter the key.
        if (++position <= Voucher::MaxLines)
            current.line(position) = row.line;
    }
    finish();
    return stored;
}

} // namespace kumiai::entry
