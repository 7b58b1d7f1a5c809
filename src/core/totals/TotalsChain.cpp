/*
 * Prepares the work tables for a totals run and runs it. Each entry point first checks that the
 * query's accounting is the one selected for the work tables. Accounting 0 is then merged from the
 * query's consolidation choice; any other accounting reloads its work charts and voucher work
 * copy. RunTotalsChain reads the charts and the summed journal into one TotalsWork, runs the
 * calculations on it in a fixed order, and writes it back once.
 */
#include "core/totals/TotalsChain.h"

#include "core/books/AccountingSelection.h"
#include "core/books/VoucherWorkCopy.h"
#include "core/books/WorkCharts.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/totals/Consolidation.h"
#include "core/totals/TCalc1.h"
#include "core/totals/TCalc2.h"
#include "core/totals/TCalc3.h"

namespace kumiai::totals {

namespace {

void requireSelectedAccounting(const TDM& dm, const books::ReportQuery& query)
{
    selection::requireAccounting(query);
    // Only the accounting numbers are compared; on a mismatch the run is refused before anything
    // is read or written.
    if (query.accounting != dm.state().CurrentAccountingNo)
        throw KumiaiError(QStringLiteral("集計する会計（%1）が、作業テーブルに選択されている会計（%2）と違います。")
                              .arg(query.accounting)
                              .arg(dm.state().CurrentAccountingNo));
}

} // namespace

void refreshWorkCopy(TDM& dm, const books::ReportQuery& query, Progress& progress)
{
    requireSelectedAccounting(dm, query);
    if (query.accounting == 0) {
        Consolidate(dm, query.consolidated, progress);
    } else {
        books::LoadWorkCharts(dm, query.accounting);
        books::BuildVoucherWorkCopy(dm, query.accounting, progress);
    }
}

void mergeChartsOnly(TDM& dm, const books::ReportQuery& query)
{
    // Writing the merged journal is most of a merge's time: one line per
    // chosen accounting's share of every common line.
    requireSelectedAccounting(dm, query);
    MergeCharts(dm, query.consolidated);
    books::ClearVoucherWorkCopy(dm);
}

JournalSummary readTotalsJournal(TDM& dm, const books::ReportQuery& query, const TotalsPeriod& period,
                                 JournalSummary::Months months, JournalSummary::Columns columns, Progress& progress)
{
    // Accounting 0 never builds a voucher work copy here: its summary is summed from the ledger
    // with the consolidation choice, and denpyou1 stays empty until provideWorkJournal fills it.
    if (query.accounting != 0) {
        refreshWorkCopy(dm, query, progress);
        return JournalSummary::read(dm.work(), period, months, columns);
    }
    mergeChartsOnly(dm, query);
    return JournalSummary::readConsolidated(dm.ledger(), query.consolidated, period, months, columns);
}

TotalsWork readTotalsInput(TDM& dm, const books::ReportQuery& query, Progress& progress)
{
    JournalSummary journal =
        readTotalsJournal(dm, query, query, JournalSummary::Months::Together, JournalSummary::Columns::Together, progress);
    return TotalsWork::read(dm.work(), query, std::move(journal));
}

void provideWorkJournal(TDM& dm, const books::ReportQuery& query, Progress& progress)
{
    // An empty denpyou1 means mergeChartsOnly left it that way; a journal that is already filled
    // is kept as it is.
    if (query.accounting == 0 && !sql::scalar(dm.work(), QStringLiteral("SELECT EXISTS (SELECT 1 FROM \"denpyou1\")")).toBool())
        books::MergeVouchers(dm, query.consolidated, progress);
}

QStringList RunTotalsChain(TDM& dm, const books::ReportQuery& query, Progress& progress)
{
    TotalsWork work = readTotalsInput(dm, query, progress);
    TCalc1 incomeAndExpenditure(work);
    TCalc2 funds(work);
    // Both CalcA steps run before either CalcC. Only the fund CalcA's warnings are returned, and
    // TCalc3 goes last because it lays out the finished chart.
    incomeAndExpenditure.CalcA();
    const QStringList warnings = funds.CalcA();
    incomeAndExpenditure.CalcC();
    funds.CalcC();
    TCalc3(work).CalcC();
    work.write(dm.work());
    return warnings;
}

} // namespace kumiai::totals
