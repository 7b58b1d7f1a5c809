/*
 * Gives the one column list the journal list, search and check select from denpyou1, and reads a
 * result row by position into a JournalRow. The SELECT in journalRowSelect and the indexes in
 * readJournalRow must stay in the same order. nameJournalLine then fills the account and
 * sub-account names from an EntryChart.
 */
#include "core/entry/JournalRows.h"

#include "core/entry/NullableValue.h"

namespace kumiai::entry {

QString journalRowSelect()
{
    return QStringLiteral("SELECT \"SNo\", \"Sub_No\", \"hizuke\", \"Lcode\", \"Rcode\", \"LHcode\", \"RHcode\", \"Lkingaku\", \"Rkingaku\", "
                          "\"tekiyou1\", \"tekiyou2\", \"LflgS\", \"RflgS\", \"FlgT\", \"FlgU\", \"FlgV\", \"FlgW\" FROM \"denpyou1\"");
}

JournalRow readJournalRow(const QSqlQuery& q)
{
    JournalRow row;
    // Indexes follow the column order of journalRowSelect: 0 SNo, 1 Sub_No, 2 hizuke, and so on.
    row.SNo = q.value(0).toInt();
    row.Sub_No = q.value(1).toInt();
    // hizuke is stored as ISO text; text in any other form leaves the date invalid.
    row.hizuke = QDate::fromString(q.value(2).toString(), Qt::ISODate);
    VoucherLine& l = row.line;
    l.Lcode = q.value(3).toString();
    l.Rcode = q.value(4).toString();
    l.LHcode = q.value(5).toString();
    l.RHcode = q.value(6).toString();
    l.Lkingaku = optionalValue<qint64>(q.value(7));
    l.Rkingaku = optionalValue<qint64>(q.value(8));
    l.tekiyou1 = q.value(9).toString();
    l.tekiyou2 = q.value(10).toString();
    l.LflgS = optionalValue<int>(q.value(11));
    l.RflgS = optionalValue<int>(q.value(12));
    row.FlgT = q.value(13).toInt();
    // Only the value 1 counts as set.
    row.FlgU = q.value(14).toInt() == 1;
    row.FlgV = q.value(15).toInt() == 1;
    l.FlgW = optionalValue<int>(q.value(16));
    return row;
}

void nameJournalLine(const EntryChart& chart, VoucherLine& line)
{
    const books::AccountLine* debit = chart.find(line.Lcode);
    const books::AccountLine* credit = chart.find(line.Rcode);
    // An unknown code gets an empty name rather than a message.
    line.Lkamoku = debit ? debit->shownName() : QString();
    line.Rkamoku = credit ? credit->shownName() : QString();
    line.LHkamoku = chart.subAccountName(line.Lcode, line.LHcode);
    line.RHkamoku = chart.subAccountName(line.Rcode, line.RHcode);
}

} // namespace kumiai::entry
