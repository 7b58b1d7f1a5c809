/*
 * Builds report query values and moves the period between the queries and the databases.
 * fiscalYear and withPeriod make values, and listsVoucher and the text helpers read their filters.
 * storedQuery takes the fiscal start from the ledger's head and the period from the work
 * database's Head. storePeriod writes that period back as ISO text.
 */
#include "core/books/ReportQuery.h"

#include "core/data/Sql.h"
#include "core/data/TDM.h"

namespace kumiai::books {

namespace {

// Null or unparseable text gives an invalid QDate rather than an error.
QDate dateOf(const QVariant& value) { return QDate::fromString(value.toString(), Qt::ISODate); }

} // namespace

ReportQuery ReportQuery::fiscalYear(const QDate& fiscalStart, int accounting)
{
    ReportQuery query;
    query.fiscalStart = fiscalStart;
    query.periodStart = fiscalStart;
    // The end is the day before the same calendar day one year later, so a year starting on the
    // 1st of a month ends on the last day of the previous month.
    query.periodEnd = fiscalStart.addYears(1).addDays(-1);
    query.accounting = accounting;
    return query;
}

ReportQuery ReportQuery::withPeriod(const QDate& start, const QDate& end, int adjusting, int unsettled) const
{
    ReportQuery query = *this;
    query.periodStart = start;
    query.periodEnd = end;
    query.adjustingMode = adjusting;
    query.unsettledMode = unsettled;
    return query;
}

// Worked cases: with adjustingMode 2, a non-adjusting line gives false and an adjusting one gives
// true; with unsettledMode 1, an unsettled line gives false before the adjusting mode is checked.
bool ReportQuery::listsVoucher(bool adjustingVoucher, bool unsettledVoucher) const
{
    if (unsettledMode == 1 && unsettledVoucher)
        return false;
    if (adjustingMode == 1 && adjustingVoucher)
        return false;
    return adjustingMode != 2 || adjustingVoucher;
}

QString ReportQuery::adjustingTitleSuffix() const
{
    return adjustingMode == 1 ? QStringLiteral(" 【整理伝票を除く】") : adjustingMode == 2 ? QStringLiteral(" 【整理伝票のみ】") : QString();
}

QString ReportQuery::shownRange() const
{
    return periodStart.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" ～ ") + periodEnd.toString(QStringLiteral("yyyy/MM/dd"));
}

ReportQuery storedQuery(const TDM& dm, int accounting)
{
    ReportQuery query;
    query.accounting = accounting;
    // An empty head table gives an invalid fiscal start.
    query.fiscalStart = dateOf(sql::scalar(dm.ledger(), QStringLiteral("SELECT \"会計期首\" FROM \"head\" ORDER BY rowid LIMIT 1")));
    QSqlQuery head = sql::exec(dm.work(), QStringLiteral("SELECT \"自期日\", \"至期日\" FROM \"Head\" ORDER BY rowid LIMIT 1"));
    // With no Head row, both period dates stay invalid.
    if (head.next()) {
        query.periodStart = dateOf(head.value(0));
        query.periodEnd = dateOf(head.value(1));
    }
    return query;
}

void storePeriod(const TDM& dm, const ReportQuery& query)
{
    const QSqlDatabase work = dm.work();
    // Makes sure at least one row exists, so that the UPDATE below has a row to set.
    sql::exec(work, QStringLiteral("INSERT INTO \"Head\" (\"法人名\") SELECT ? WHERE NOT EXISTS (SELECT 1 FROM \"Head\")"),
              {dm.state().OrganisationName});
    sql::exec(work, QStringLiteral("UPDATE \"Head\" SET \"自期日\" = ?, \"至期日\" = ?"),
              {query.periodStart.toString(Qt::ISODate), query.periodEnd.toString(Qt::ISODate)});
}

} // namespace kumiai::books
