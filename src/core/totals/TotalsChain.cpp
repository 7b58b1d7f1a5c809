#include "core/totals/TotalsChain.h"

#include "core/books/AccountingSelection.h"
#include "core/books/VoucherWorkCopy.h"
#include "core/books/WorkCharts.h"
#include "core/data/KumiaiError.h"
#include "core/data/TDM.h"
#include "core/totals/Consolidation.h"
#include "core/totals/TCalc1.h"
#include "core/totals/TCalc2.h"
#include "core/totals/TCalc3.h"
#include "core/totals/TotalsWork.h"

namespace kumiai::totals {

void refreshWorkCopy(TDM& dm, const books::ReportQuery& query, Progress& progress)
{
    selection::requireAccounting(query);
    if (query.accounting != dm.state().CurrentAccountingNo)
        throw KumiaiError(QStringLiteral("集計する会計（%1）が、作業テーブルに選択されている会計（%2）と違います。")
                              .arg(query.accounting)
                              .arg(dm.state().CurrentAccountingNo));
    if (query.accounting == 0) {
        Consolidate(dm, query.consolidated, progress);
    } else {
        books::LoadWorkCharts(dm, query.accounting);
        books::BuildVoucherWorkCopy(dm, query.accounting, progress);
    }
}

QStringList RunTotalsChain(TDM& dm, const books::ReportQuery& query, Progress& progress)
{
    refreshWorkCopy(dm, query, progress);
    TotalsWork work = TotalsWork::read(dm.work(), query);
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
