// Times the whole totals chain of one accounting (work copy, income and
// expenditure, fund and balance-sheet totals) on a data folder of N journal
// lines against a bare aggregate scan of the same journal (SUM … GROUP BY on
// the debit and the credit codes), and reports the peak memory.
#include "BenchSupport.h"
#include "UnionBooks.h"

#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/totals/TCalc1.h"
#include "core/totals/TCalc2.h"
#include "core/totals/TCalc3.h"
#include "core/totals/TotalsChain.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <sys/resource.h>


using namespace kumiai;

namespace {

// On Linux ru_maxrss is the peak resident size in kilobytes, so dividing by 1024 gives megabytes.
// It is a peak since process start, so the reading at the end can never be lower than the one
// taken after building.
double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// The reference: what SQLite itself needs to total the journal by account.
double bareScan(const QSqlDatabase& db, QTextStream& out, const char* label)
{
    QElapsedTimer timer;
    timer.start();
    qint64 debit = 0, credit = 0;
    // One grouped query for each side of the journal. The per-code sums are added up again so that
    // the printed debit and credit totals act as a check that the scan really read every amount.
    QSqlQuery debits = sql::exec(db, QStringLiteral("SELECT Lcode, SUM(Lkingaku) FROM denpyou1 GROUP BY Lcode"));
    while (debits.next())
        debit += debits.value(1).toLongLong();
    QSqlQuery credits = sql::exec(db, QStringLiteral("SELECT Rcode, SUM(Rkingaku) FROM denpyou1 GROUP BY Rcode"));
    while (credits.next())
        credit += credits.value(1).toLongLong();
    const double elapsed = bench::seconds(timer);
    out << "bare aggregate scan (" << label << "): " << elapsed << " s (debits " << debit << ", credits " << credit << " yen)\n";
    return elapsed;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int lines = bench::lineCount(argc, argv);
    QTextStream out(stdout);

    bench::ScratchBooks books;
    TDM& dm = books.dm;

    QElapsedTimer timer;
    timer.start();
    // The timer covers only building the chart and the journal, before the home and data folder
    // are used by any totals.
    const QList<bench::Account> chart = bench::fillUnionBooks(dm.ledger(), lines);
    out << "data folder: " << lines << " journal lines, " << chart.size() << " chart lines, built in " << bench::seconds(timer) << " s\n";
    out << "peak memory after building: " << peakMegabytes() << " MB\n";

    const double ledgerScan = bareScan(dm.ledger(), out, "ledger journal");

    // The state's accounting and fiscal start are set to match the query, since the chain runs on
    // the TDM's state as well as on the query passed to it.
    dm.state().CurrentAccountingNo = 1;
    dm.state().FiscalStart = QDate(2026, 4, 1);
    books::ReportQuery period{QDate(2026, 4, 1), QDate(2026, 10, 1), QDate(2027, 3, 31)};
    period.accounting = 1;
    timer.restart();
    const QStringList warnings = totals::RunTotalsChain(dm, period);
    const double chain = bench::seconds(timer);
    // Counting the work copy shows how many lines the chain copied for accounting 1, against the
    // lines of the whole ledger.
    const int copied = sql::scalar(dm.work(), QStringLiteral("SELECT count(*) FROM denpyou1")).toInt();
    out << "whole chain (work copy + totals), accounting 1: " << chain << " s, " << copied << " lines in its work copy, "
        << warnings.size() << " warnings\n";

    // The work-copy scan is the reference for the totals-only step, just as the ledger scan is for
    // the whole chain.
    const double workScan = bareScan(dm.work(), out, "work copy");
    timer.restart();
    // The timer is not restarted after reading, so totalsOnly includes the read time as well as
    // the calculations and the write-back.
    totals::TotalsWork work = totals::TotalsWork::read(dm.work(), period);
    const double read = bench::seconds(timer);
    // The three calculators all work on the same TotalsWork, and write then stores the result back
    // into the work copy within the timed span.
    totals::TCalc1 incomeAndExpenditure(work);
    totals::TCalc2 funds(work);
    incomeAndExpenditure.CalcA();
    funds.CalcA();
    incomeAndExpenditure.CalcC();
    funds.CalcC();
    totals::TCalc3(work).CalcC();
    work.write(dm.work());
    const double totalsOnly = bench::seconds(timer);
    out << "totals on the work copy (read " << read << " s, " << work.journal.groups.size() << " groups): " << totalsOnly << " s\n";
    // These closing totals are read after the totals-only pass has written to kamoku, so they show
    // what that second pass left there.
    out << "check: 99920 closing " << sql::scalar(dm.work(), QStringLiteral("SELECT 残高合計 FROM kamoku WHERE code = '99920'")).toLongLong()
        << ", 19990 closing " << sql::scalar(dm.work(), QStringLiteral("SELECT 残高合計 FROM kamoku WHERE code = '19990'")).toLongLong()
        << "\n";

    // Each ratio says how many bare scans a step costs; for example, a 6 s chain against a 2 s
    // ledger scan prints 3.
    out << "ratio whole chain / bare scan of the ledger journal: " << chain / ledgerScan << "\n"
        << "ratio totals on the work copy / bare scan of the work copy: " << totalsOnly / workScan << "\n"
        << "peak memory: " << peakMegabytes() << " MB\n";
    return 0;
}
