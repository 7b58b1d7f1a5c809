// Times the department totals over 20 accountings (the merges, then one
// column per accounting, the subtotal columns and the net-assets
// statements) against the totals chain of one accounting and of the
// consolidated accounting 0 on the same journal of N lines.
#include "BenchSupport.h"
#include "UnionBooks.h"

#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/totals/DepartmentTotals.h"
#include "core/totals/TotalsChain.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

using namespace kumiai;

namespace {

template <class Run>
double timed(TDM& dm, const books::ReportQuery& query, QTextStream& out, const char* label, Run run)
{
    dm.state().CurrentAccountingNo = query.accounting;
    QElapsedTimer timer;
    timer.start();
    const double cpu = bench::cpuSeconds();
    run(dm, query);
    const double elapsed = bench::seconds(timer);
    out << label << ": " << elapsed << " s (CPU " << bench::cpuSeconds() - cpu << " s)\n";
    out.flush();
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
    const auto [one, total] = bench::oneAndAllQueries(QDate(2026, 4, 1), books.AllAccountings);

    const auto chain = [](TDM& d, const books::ReportQuery& q) { totals::RunTotalsChain(d, q); };
    const auto departments = [](TDM& d, const books::ReportQuery& q) { totals::RunDepartmentTotals(d, q); };
    const double single = timed(dm, one, out, "totals of accounting 1", chain);
    const double consolidated = timed(dm, total, out, "totals of accounting 0 over 20 accountings", chain);
    const double columns = timed(dm, total, out, "department totals over 20 accountings", departments);
    out << "department totals, 部門合計 of 99920: "
        << sql::scalar(dm.work(), QStringLiteral("SELECT \"部門合計\" FROM \"Bumonbetu\" WHERE \"code\" = '99920'")).toLongLong() << "\n";
    out << "ratio department totals / accounting 1: " << columns / single << "\n";
    out << "ratio department totals / accounting 0: " << columns / consolidated << "\n";
    return 0;
}
