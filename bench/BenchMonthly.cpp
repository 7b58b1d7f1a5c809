// Times the monthly totals of one accounting against the totals chain of
// the same period, on a data folder of N journal lines: both refresh the
// work copy and total the whole journal, so the ratio monthly / chain says
// what splitting the totals by month costs. Each step runs three times and
// the fastest run counts, since the machine is shared.
#include "BenchSupport.h"
#include "UnionBooks.h"

#include "core/data/TDM.h"
#include "core/totals/MonthlyTotals.h"

#include <QCoreApplication>
#include <QTextStream>


using namespace kumiai;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int lines = bench::lineCount(argc, argv);
    QTextStream out(stdout);

    // The monthly totals always run from the fiscal start: the chain is
    // timed over the same twelve months.
    bench::UnionScratchBooks books(lines);
    const double chain = books.fastestChain();
    out << lines << " journal lines; totals chain of accounting 1 over the fiscal year: " << chain << " s\n";
    double worst = 0;
    for (const auto view : {totals::MonthlyView::Movements, totals::MonthlyView::Cumulative}) {
        std::size_t rows = 0;
        const double monthly = bench::fastestOfThree([&] {
            const totals::MonthlyTotals months = totals::RunMonthlyTotals(books.dm, books.query, view);
            rows = months.accounts.size() + months.funds.size();
        });
        worst = std::max(worst, monthly / chain);
        out << (view == totals::MonthlyView::Movements ? "movements" : "cumulative") << ": " << monthly << " s for " << rows
            << " lines of both charts, ratio monthly / chain " << monthly / chain << "\n";
    }
    out << "worst ratio: " << worst << " (goal: at most 1.5)\n";
    return 0;
}
