/*
 * Builds the account-to-fund link list. It reads the whole fund chart once and matches each kamoku
 * line against it in memory. Only accounts whose FlgA is 0 or empty get links; all others appear
 * with both links empty.
 */
#include "core/master/AccountLinks.h"

#include "core/data/Sql.h"
#include "core/master/AccountChart.h"

namespace kumiai::master {

namespace {

struct FundEntry {
    int side; // FlgC
    LinkedFundLine line;
};

// The fund chart in (FlgC, code) order; lines of equal code keep SNo order.
QList<FundEntry> fundEntries(const QSqlDatabase& db)
{
    // A null FlgC reads as 0, so such lines count as payment lines. Within one code the lowest SNo
    // comes first, and lineOf, which returns the first match, picks that line.
    QSqlQuery rows = sql::exec(db, QStringLiteral("SELECT coalesce(\"FlgC\", 0), \"code\", \"科目名\", %1 FROM \"kamoku2\" "
                                                  "ORDER BY coalesce(\"FlgC\", 0), \"code\", \"SNo\"")
                                       .arg(sql::quoteList(ChartFlags::columnNames())));
    QList<FundEntry> entries;
    while (rows.next())
        entries << FundEntry{rows.value(0).toInt(), {rows.value(1).toString(), rows.value(2).toString(), ChartFlags::read(rows, 3)}};
    return entries;
}

std::optional<LinkedFundLine> lineOf(const QList<FundEntry>& entries, int side, const QString& code)
{
    for (const FundEntry& entry : entries)
        if (entry.side == side && entry.line.code == code)
            return entry.line;
    return std::nullopt;
}

} // namespace

QList<AccountLink> TCalcM::CalcLinks(const QSqlDatabase& chartDb)
{
    const QList<FundEntry> entries = fundEntries(chartDb);
    QList<AccountLink> links;
    for (const AccountLine& account : accountLines(chartDb)) {
        AccountLink link{account.code, account.name, account.flags, std::nullopt, std::nullopt};
        if (account.flags.valueOr0(ChartFlags::A) == 0) {
            link.debit = lineOf(entries, 0, account.code);
            link.credit = lineOf(entries, 1, account.code);
            const int linkNo = account.flags.valueOr0(ChartFlags::H);
            // This scan ignores FlgC and keeps overwriting, so the last match in (FlgC, code, SNo)
            // order wins. If nothing matches, the receipt line found above stays.
            if (linkNo > 20)
                for (const FundEntry& entry : entries)
                    if (entry.line.flags.valueOr0(ChartFlags::H) == linkNo)
                        link.credit = entry.line;
        }
        links << link;
    }
    return links;
}

} // namespace kumiai::master
