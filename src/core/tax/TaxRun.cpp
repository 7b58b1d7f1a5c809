/*
 * Prepares every tax run. It settles the single rate in force, stores the query's period,
 * refreshes the work copy and reads the period's tax lines from it. runGeneralTax then builds the
 * general method's tables from those lines, the work copy's account chart and the rate schedule.
 */
#include "core/tax/TaxRun.h"

#include "core/books/AccountChart.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/totals/TotalsChain.h"

namespace kumiai::tax {

TaxRate rateForPeriod(const TaxRateSchedule& rates, const QDate& from, const QDate& to)
{
    const QDate change = rates.changeWithin(from, to);
    // Any valid change date inside the period stops the run before anything is stored or
    // refreshed.
    if (change.isValid())
        throw KumiaiError(QStringLiteral("期間の途中の %1 に消費税率が変わります。期間をその前と後に分けて計算してください。")
                              .arg(change.toString(QStringLiteral("yyyy/MM/dd"))));
    // No change falls inside the period, so the rate on its first day holds for every day of it.
    return rates.on(from);
}

TaxPeriod readTaxPeriod(TDM& dm, const books::ReportQuery& query, Progress& progress)
{
    TaxRateSchedule rates = TaxRateSchedule::read(dm.ledger());
    const TaxRate rate = rateForPeriod(rates, query.periodStart, query.periodEnd);
    {
        // The period is committed in its own transaction before the refresh starts, so it stays
        // stored even if the refresh throws afterwards.
        sql::Transaction transaction(dm.work());
        books::storePeriod(dm, query);
        transaction.commit();
    }
    totals::refreshWorkCopy(dm, query, progress);
    // The lines are read only after the refresh, so they come from the refreshed work copy.
    return {std::move(rates), rate, readTaxLines(dm.work(), query.periodStart, query.periodEnd)};
}

GeneralTax runGeneralTax(TDM& dm, const books::ReportQuery& query, Progress& progress)
{
    const TaxPeriod period = readTaxPeriod(dm, query, progress);
    return {period.rate, buildGeneralTaxTables(period.lines, books::AccountChart::read(dm.work()), period.rates)};
}

} // namespace kumiai::tax
