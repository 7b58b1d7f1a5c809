// Times the new fiscal year update of books with N journal lines over 20
// accountings: the checked copy, the roll-over of accountings 0 to 20, the
// purge and renumbering, the switch; prints how the progress moved (the
// share of the time between successive gauge steps) and the size of the
// folders.
#include "BenchSupport.h"
#include "UnionBooks.h"

#include "core/app/NewYear.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

using namespace kumiai;

namespace {

constexpr int AllAccountings = bench::TwentyAccountingBooks::AllAccountings;

// Records when each gauge step came.
class Steps : public Progress {
public:
    explicit Steps(const QElapsedTimer& timer) : timer_(timer) {}
    void setRange(qint64 maximum) override { maximum_ = maximum; }
    void setPosition(qint64) override { at_ << bench::seconds(timer_); }

    qint64 maximum_ = 0;
    QList<double> at_;

private:
    const QElapsedTimer& timer_;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int lines = bench::lineCount(argc, argv);
    QTextStream out(stdout);

    bench::TwentyAccountingBooks books(lines, out);
    TDM& dm = books.dm;
    // A tenth of the journal dated in the next year stays and is renumbered.
    sql::exec(dm.ledger(), QStringLiteral("UPDATE denpyou1 SET hizuke = '2027-04-01' WHERE SNo % 10 = 0"));
    out << "ledger " << QFileInfo(TDM::ledgerFile(dm.state().DataPath)).size() / 1'000'000 << " MB\n";

    QElapsedTimer timer;
    timer.start();
    Steps steps(timer);
    const newyear::Result result = newyear::run(dm, books.root.filePath(QStringLiteral("2027")), QDate(2027, 3, 31), steps);
    const double total = bench::seconds(timer);
    out << "new-year update: " << total << " s; " << result.vouchersRemoved << " lines removed, " << result.vouchersKept
        << " kept and renumbered\n";
    // Gauge steps: the copy, one per plain file, the check, accountings 0 …
    // 20, the renumbering, the switch, the end.
    const QList<double>& at = steps.at_;
    const qsizetype files = at.size() - (AllAccountings + 6);
    const auto span = [&](qsizetype from) { return at.value(from + 1) - at.value(from); };
    double others = 0, longest = 0;
    for (int a = 1; a <= AllAccountings; ++a)
        others += span(files + 2 + a);
    for (qsizetype i = 1; i < at.size(); ++i)
        longest = std::max(longest, at[i] - at[i - 1]);
    out << "  copy " << at.value(files + 1) << " s, check " << span(files + 1) << " s, roll-over of accounting 0 " << span(files + 2)
        << " s, of accountings 1-20 " << others << " s, purge and renumbering " << span(files + AllAccountings + 3) << " s, switch "
        << span(files + AllAccountings + 4) << " s\n";
    out << "progress: " << at.size() << " of " << steps.maximum_ + 1 << " gauge steps, longest wait between two " << longest << " s\n";
    return 0;
}
