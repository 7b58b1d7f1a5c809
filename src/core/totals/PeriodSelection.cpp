#include "core/totals/PeriodSelection.h"

#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/totals/TotalsChain.h"

namespace kumiai::totals {

namespace {

QDate dateOf(const QVariant& value) { return QDate::fromString(value.toString(), Qt::ISODate); }

QDate bookFiscalStart(const TDM& dm)
{
    return dateOf(sql::scalar(dm.ledger(), QStringLiteral("SELECT \"会計期首\" FROM \"head\" ORDER BY rowid LIMIT 1")));
}

void storePeriod(TDM& dm, const QDate& start, const QDate& end, int adjustingMode, int unsettledMode)
{
    const QSqlDatabase work = dm.work();
    sql::Transaction transaction(work);
    sql::exec(work, QStringLiteral("INSERT INTO \"Head\" (\"法人名\") SELECT ? WHERE NOT EXISTS (SELECT 1 FROM \"Head\")"),
              {dm.state().OrganisationName});
    sql::exec(work, QStringLiteral("UPDATE \"Head\" SET \"自期日\" = ?, \"至期日\" = ?"),
              {start.toString(Qt::ISODate), end.toString(Qt::ISODate)});
    transaction.commit();
    dm.state().AdjustingVoucherMode = adjustingMode;
    dm.state().UnsettledVoucherMode = unsettledMode;
}

} // namespace

QString StoredPeriod::shownRange() const
{
    return periodStart.toString(QStringLiteral("yyyy/MM/dd")) + QStringLiteral(" ～ ") + periodEnd.toString(QStringLiteral("yyyy/MM/dd"));
}

StoredPeriod readStoredPeriod(const TDM& dm)
{
    StoredPeriod stored{bookFiscalStart(dm), {}, {}};
    QSqlQuery head = sql::exec(dm.work(), QStringLiteral("SELECT \"自期日\", \"至期日\" FROM \"Head\" ORDER BY rowid LIMIT 1"));
    if (head.next()) {
        stored.periodStart = dateOf(head.value(0));
        stored.periodEnd = dateOf(head.value(1));
    }
    return stored;
}

QDate periodDate(int year, int month, int day)
{
    const QDate date(year, month, day);
    if (!date.isValid())
        throw KumiaiError(QStringLiteral("%1年%2月%3日は正しい日付ではありません。").arg(year).arg(month).arg(day));
    return date;
}

QStringList runPeriodTotals(TDM& dm, const QDate& periodStart, const QDate& periodEnd, int adjustingMode, int unsettledMode)
{
    storePeriod(dm, periodStart, periodEnd, adjustingMode, unsettledMode);
    return RunTotalsChain(dm, {bookFiscalStart(dm), periodStart, periodEnd, adjustingMode, unsettledMode});
}

void storeMonthlyPeriod(TDM& dm, const QDate& periodEnd, int adjustingMode, int unsettledMode)
{
    storePeriod(dm, bookFiscalStart(dm), periodEnd, adjustingMode, unsettledMode);
}

} // namespace kumiai::totals
