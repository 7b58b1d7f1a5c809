/*
 * Fills the work table WTBL with one row per account of the charts: the account's code, name and
 * seven flags, then the same nine values for the fund line its debit side reaches and for the one
 * its credit side reaches. The table is dropped and rebuilt inside one transaction, so WTBL only
 * ever shows the charts as read by this call.
 */
#include "core/totals/TCalcM.h"

#include "core/books/FundLinks.h"
#include "core/data/Sql.h"
#include "core/totals/TotalsTables.h"

namespace kumiai::totals {

namespace {

using books::ChartFlags;

// code, 科目名 and the flags in WTBL's order (A B C E D G H); all empty for
// no line.
QVariantList lineValues(const QString& code, const QString& name, const ChartFlags& flags)
{
    // Nine values per line, in the column order of one prefix block of fundLinkLayout.
    QVariantList values{code, name};
    for (const ChartFlags::Flag flag : {ChartFlags::A, ChartFlags::B, ChartFlags::C, ChartFlags::E, ChartFlags::D, ChartFlags::G, ChartFlags::H})
        values << books::bound(flags[flag]);
    return values;
}

QVariantList fundLineValues(const std::optional<books::FundLine>& line)
{
    // Nine nulls keep the row at 27 values when a side reaches no fund line, so the count still
    // matches the insert's placeholders.
    if (!line)
        return QVariantList(9, QVariant());
    return lineValues(line->code, line->name, line->flags);
}

} // namespace

void TCalcM::Calc(const QSqlDatabase& charts, const QSqlDatabase& work)
{
    const QList<books::AccountFundLinks> links = books::fundLinks(charts);
    sql::Transaction transaction(work);
    recreateTable(work, fundLinkLayout());
    sql::Statement insert(work, insertAllSql(fundLinkLayout()));
    for (const books::AccountFundLinks& link : links)
        insert.exec(lineValues(link.account.code, link.account.name, link.account.flags) + fundLineValues(link.debit)
                    + fundLineValues(link.credit));
    transaction.commit();
}

} // namespace kumiai::totals
