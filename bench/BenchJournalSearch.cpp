// The journal search of the entry window over a large journal: the first
// screen of lines (what the search grid shows first) and the totals line
// (件数, 借方合計, 貸方合計) for typical criteria, medians of repeated runs.
//
//   build/bench/bench_journal_search [LINES]
#include "BenchSupport.h"
#include "VoucherJournal.h"

#include "core/entry/JournalSearch.h"

#include <QCoreApplication>
#include <QTextStream>

#include <algorithm>
#include <functional>

using namespace kumiai;

namespace {

// Seven runs give a true middle: after sorting, index Runs / 2 = 3 is the fourth of seven times,
// with three runs on each side.
constexpr int Runs = 7;
constexpr int ScreenRows = 200; // the search grid's first read

// Runs the step Runs times, timing each on its own, and returns the median in seconds, so a single
// slow run on a busy machine does not move the figure.
double median(const std::function<void()>& run)
{
    QList<double> times;
    for (int i = 0; i < Runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        times << bench::seconds(timer);
    }
    std::sort(times.begin(), times.end());
    return times[Runs / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int lines = bench::lineCount(argc, argv);
    bench::ScratchBooks books(QDate(2026, 6, 1));
    bench::buildChart(books.dm.ledger());
    bench::buildJournal(books.dm.ledger(), lines);

    struct Case {
        const char* name;
        entry::JournalCriteria criteria;
    };
    QList<Case> cases;
    // One criteria object is reused for every case, but each Case stores its own copy, so `c = {}`
    // clears it for the next case without touching the cases already listed.
    entry::JournalCriteria c;
    cases << Case{"nothing filled", c};
    c.text = QStringLiteral("摘要999");
    cases << Case{"summary text (1 line in 1,000)", c};
    c = {};
    c.debitCode = bench::expenseCode(7);
    c.amountMin = 100'000;
    c.amountMax = 200'000;
    cases << Case{"debit account and amount range", c};
    c = {};
    c.accounting = 3;
    c.from = QDate(2026, 10, 1);
    c.to = QDate(2026, 10, 31);
    c.order = entry::JournalOrder::ByDate;
    cases << Case{"accounting and one month, by date", c};
    c = {};
    // Setting the same balance code as both the debit and the credit criterion.
    c.debitCode = c.creditCode = bench::balanceCode(3);
    cases << Case{"account on either side", c};
    c = {};
    c.text = QStringLiteral("どこにもない摘要");
    cases << Case{"summary found nowhere (whole journal read)", c};

    QTextStream out(stdout);
    out << "journal lines: " << lines << "\n| criteria | first screen (" << ScreenRows << " lines) | totals line | lines found |\n|---|---|---|---|\n";
    for (const Case& k : cases) {
        int shown = 0;
        // The first-screen timing reads at most ScreenRows lines, as the grid's first read does,
        // so it can stay small even when many lines match.
        const double first = median([&] { shown = int(entry::searchJournal(books.dm, k.criteria, ScreenRows).size()); });
        entry::JournalTotals totals;
        // Timed apart from the screen read; the count from its last run fills the "lines found"
        // column, which covers every matching line, not just the first screen.
        const double sums = median([&] { totals = entry::journalTotals(books.dm, k.criteria); });
        // Seconds are printed as milliseconds with one decimal, so 0.01234 s shows as "12.3 ms".
        out << "| " << k.name << " | " << QString::number(first * 1000, 'f', 1) << " ms | " << QString::number(sums * 1000, 'f', 1) << " ms | "
            << totals.count << " |\n";
        Q_UNUSED(shown);
    }
    return 0;
}
