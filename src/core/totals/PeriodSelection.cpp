/*
 * Handles the period dialogs: checks a typed date, stores the chosen period in the work database
 * in its own transaction, then either runs the totals chain or returns the stored query for the
 * monthly totals.
 */
#include "core/totals/PeriodSelection.h"

#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/totals/TotalsChain.h"

namespace kumiai::totals {

namespace {

void store(TDM& dm, const books::ReportQuery& query)
{
    // The period is committed before the chain runs.
    sql::Transaction transaction(dm.work());
    books::storePeriod(dm, query);
    transaction.commit();
}

} // namespace

QDate periodDate(int year, int month, int day)
{
    const QDate date(year, month, day);
    if (!date.isValid())
        throw KumiaiError(QStringLiteral("%1年%2月%3日は正しい日付ではありません。").arg(year).arg(month).arg(day));
    return date;
}

QStringList runPeriodTotals(TDM& dm, const books::ReportQuery& query)
{
    store(dm, query);
    return RunTotalsChain(dm, query);
}

books::ReportQuery storeMonthlyPeriod(TDM& dm, const books::ReportQuery& query)
{
    books::ReportQuery stored = query;
    // Only the start moves; the fiscal start, period end and modes stay as given.
    stored.periodStart = query.fiscalStart;
    store(dm, stored);
    return stored;
}

} // namespace kumiai::totals
