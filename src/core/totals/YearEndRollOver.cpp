/*
 * Rolls one accounting's year over. It selects the accounting for the work tables, reads the
 * totals from the fiscal start to the closing date, runs CalcA and CalcB1, and writes the work
 * charts before storing them back.
 */
#include "core/totals/YearEndRollOver.h"

#include "core/books/AccountingSelection.h"
#include "core/books/ConsolidationChoice.h"
#include "core/books/ReportQuery.h"
#include "core/books/WorkCharts.h"
#include "core/data/TDM.h"
#include "core/totals/TCalc1.h"
#include "core/totals/TotalsChain.h"
#include "core/totals/TotalsWork.h"

namespace kumiai::totals {

void RollOverAccounting(TDM& dm, int accounting, const QDate& fiscalStart, const QDate& closingDate)
{
    // Selection must come first, because readTotalsInput refuses a query for any accounting other
    // than the selected one.
    selection::commitSelection(dm, accounting, selection::accountingNames(dm).value(accounting));
    books::ReportQuery query = books::ReportQuery::fiscalYear(fiscalStart, accounting).withPeriod(fiscalStart, closingDate, 0, 0);
    if (accounting == 0)
        query.consolidated = books::storedConsolidation(dm);
    TotalsWork work = readTotalsInput(dm, query, Progress::none());
    TCalc1 calc(work);
    calc.CalcA();
    calc.CalcB1();
    work.write(dm.work());
    books::StoreWorkCharts(dm);
}

} // namespace kumiai::totals
