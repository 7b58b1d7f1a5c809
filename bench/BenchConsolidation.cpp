// Times the totals of the consolidated accounting 0 over 20 accountings
// (chart merge, voucher merge, income and expenditure, fund and
// balance-sheet totals) against the totals of one accounting on the same
// journal of N lines, side by side.
#include "BenchSupport.h"
#include "UnionBooks.h"

#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/totals/TotalsChain.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

using namespace kumiai;

namespace {

// The run of one query, with the size of its work copy and the balance
// sheet's closing total as a check.
double timeTotals(TDM& dm, books::ReportQuery query, QTextStream& out, const char* label)
{
    dm.state().CurrentAccountingNo = query.accounting;
    QElapsedTimer timer;
    timer.start();
    const double cpu = bench::cpuSeconds();
    totals::RunTotalsChain(dm, query);
    const double elapsed = bench::seconds(timer);
    out << label << ": " << elapsed << " s (CPU " << bench::cpuSeconds() - cpu << " s), "
        << sql::scalar(dm.work(), QStringLiteral("SELECT count(*) FROM denpyou1")).toLongLong() << " lines in its work copy, 99920 closing "
        << sql::scalar(dm.work(), QStringLiteral("SELECT 残高合計 FROM kamoku WHERE code = '99920'")).toLongLong() << "\n";
    return elapsed;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int lines = bench::lineCount(argc, argv);
    QTextStream out(stdout);

    bench::TwentyAccountingBooks books(lines, out);
    TDM& dm = books.dm;
    const auto [one, total] = bench::oneAndAllQueries(QDate(2026, 10, 1), books.AllAccountings);

    const double single = timeTotals(dm, one, out, "totals of accounting 1");
    const double consolidated = timeTotals(dm, total, out, "totals of accounting 0 over 20 accountings");
    const double again = timeTotals(dm, one, out, "totals of accounting 1 again");
    out << "ratio accounting 0 / accounting 1: " << consolidated / ((single + again) / 2) << "\n";
    return 0;
}
