#include "TotalsChain.h"

#include "TCalc1.h"
#include "TCalc2.h"
#include "TCalc3.h"
#include "app/AccountingSelection.h"
#include "data/TDM.h"

namespace kumiai::totals {

QStringList RunTotalsChain(TDM& dm, const TotalsPeriod& period, Progress& progress)
{
    selection::requireAccounting(dm.state());
    if (dm.state().CurrentAccountingNo > 0) {
        dm.LoadWorkCharts();
        dm.BuildVoucherWorkCopy(progress);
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
