#include "core/totals/TotalsChain.h"

#include "core/books/AccountingSelection.h"
#include "core/books/VoucherWorkCopy.h"
#include "core/books/WorkCharts.h"
#include "core/data/TDM.h"
#include "core/totals/TCalc1.h"
#include "core/totals/TCalc2.h"
#include "core/totals/TCalc3.h"

namespace kumiai::totals {

QStringList RunTotalsChain(TDM& dm, const TotalsPeriod& period, Progress& progress)
{
    selection::requireAccounting(dm.state());
    if (dm.state().CurrentAccountingNo > 0) {
        books::LoadWorkCharts(dm);
        books::BuildVoucherWorkCopy(dm, progress);
    }
    TotalsWork work = TotalsWork::read(dm.work(), period);
    TCalc1 incomeAndExpenditure(work);
    TCalc2 funds(work);
    incomeAndExpenditure.CalcA();
    const QStringList warnings = funds.CalcA();
    incomeAndExpenditure.CalcC();
    funds.CalcC();
    TCalc3(work).CalcC();
    work.write(dm.work());
    return warnings;
}

} // namespace kumiai::totals
