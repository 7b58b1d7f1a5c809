// Times the work copy of one accounting (charts and journal) on a data
// folder of N journal lines, about 15 % of them common lines over several
// apportioned accounts, against a bare scan of the same journal.
#include "BenchSupport.h"

#include "core/books/VoucherWorkCopy.h"
#include "core/books/WorkCharts.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <random>

using namespace kumiai;

namespace {

// Journal lines are spread over accountings 1 to 5, while the chart rows below also cover
// accounting 0, so each account gets six main and six fund lines.
constexpr int Accountings = 5;
constexpr int BalanceAccounts = 20;
constexpr int IncomeAccounts = 40;

// Codes are zero-padded to four digits after the leading digit: balanceCode(3) gives "10003" and
// incomeCode(3) gives "50003", so balance codes sort before income codes.
QString balanceCode(int i) { return QStringLiteral("1%1").arg(i, 4, 10, QLatin1Char('0')); }
QString incomeCode(int i) { return QStringLiteral("5%1").arg(i, 4, 10, QLatin1Char('0')); }

// Each of the 60 accounts gets one kamoku row with five percentage columns A00 to A04, plus one
// Mkamoku and one Mkamoku2 row for each accounting 0 to 5. That makes 360 rows in each of those
// two tables, all in one transaction.
void buildCharts(const QSqlDatabase& db)
{
    sql::Transaction transaction(db);
    sql::Statement account(db, QStringLiteral("INSERT INTO kamoku (code, 科目名, FlgA, FlgB, A00, A01, A02, A03, A04, A05) "
                                              "VALUES (?, ?, 0, ?, ?, ?, ?, ?, ?, ?)"));
    sql::Statement mainLine(db, QStringLiteral("INSERT INTO Mkamoku (B_ID, code, 科目名, FlgA, FlgB, 期首繰越) VALUES (?, ?, ?, 0, ?, ?)"));
    sql::Statement fundLine(db, QStringLiteral("INSERT INTO Mkamoku2 (B_ID, SNo, 科目名, FlgA, 当初予算, code) VALUES (?, ?, ?, 0, ?, ?)"));
    const int ratios[Accountings] = {30, 25, 20, 15, 10};
    for (int i = 0; i < BalanceAccounts + IncomeAccounts; ++i) {
        const bool income = i >= BalanceAccounts;
        const QString code = income ? incomeCode(i - BalanceAccounts) : balanceCode(i);
        QVariantList values{code, QStringLiteral("科目%1").arg(i), income ? 2 : 1, income ? 100 : 0};
        // Income accounts take a rotation of 30/25/20/15/10 that always sums to 100. For example,
        // the first income account (i = 20) gets ratios[0..4], i.e. 30, 25, 20, 15, 10, while i =
        // 21 starts at 25 and ends with 30. Balance accounts get 0 everywhere.
        for (int k = 0; k < Accountings; ++k)
            values << (income ? ratios[(k + i) % Accountings] : 0);
        account.exec(values);
        for (int accounting = 0; accounting <= Accountings; ++accounting) {
            mainLine.exec({accounting, code, QStringLiteral("科目%1").arg(i), income ? 2 : 1, 1000 * i});
            fundLine.exec({accounting, 100 * (i + 1), QStringLiteral("資金%1").arg(i), 500 * i, code});
        }
    }
    transaction.commit();
}

void buildJournal(const QSqlDatabase& db, int lines)
{
    // The fixed seed makes every run build the same journal, so timings for the same N compare.
    std::mt19937 random(20260601);
    std::uniform_int_distribution<int> percent(0, 99), balance(0, BalanceAccounts - 1), income(0, IncomeAccounts - 1),
        day(0, 364), yen(1, 500'000);
    sql::Transaction transaction(db);
    sql::Statement line(db, QStringLiteral("INSERT INTO denpyou1 (SNo, Sub_No, hizuke, Lcode, Rcode, Lkingaku, Rkingaku, "
                                           "tekiyou1, FlgT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const QDate start(2026, 4, 1);
    int voucher = 0;
    // The outer loop advances the voucher and the inner loop advances the line count, so each
    // voucher gets two lines except possibly the last. For example, lines = 5 gives vouchers 1 and
    // 2 with two lines each and voucher 3 with one.
    for (int i = 0; i < lines; ++voucher) {
        // About 15 % of vouchers are common (FlgT 0); the rest cycle by voucher index, so index 0
        // goes to accounting 1, index 4 to 5, and index 5 back to 1.
        const bool common = percent(random) < 15;
        const int accounting = common ? 0 : 1 + voucher % Accountings;
        const QString date = start.addDays(day(random)).toString(Qt::ISODate);
        for (int subNo = 1; subNo <= 2 && i < lines; ++subNo, ++i) {
            const qint64 amount = yen(random);
            // Each line debits a random income account and credits a random balance account for
            // the same amount, so every voucher balances.
            line.exec({voucher + 1, subNo, date, incomeCode(income(random)), balanceCode(balance(random)), amount, amount,
                       QStringLiteral("摘要%1").arg(i % 1000), accounting});
        }
    }
    transaction.commit();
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
    buildCharts(dm.ledger());
    buildJournal(dm.ledger(), lines);
    // Common lines are those with FlgT = 0, the value buildJournal gives to the 15 % share.
    out << "data folder: " << lines << " journal lines, "
        << sql::scalar(dm.ledger(), QStringLiteral("SELECT count(*) FROM denpyou1 WHERE FlgT = 0")).toInt()
        << " common, built in " << bench::seconds(timer) << " s\n";

    timer.restart();
    // A single query both counts and sums the whole journal, giving a floor to compare the work
    // copy against; the result is one concatenated text.
    const QVariant scanned = sql::scalar(dm.ledger(), QStringLiteral("SELECT count(*) || ' lines, ' || sum(Lkingaku) FROM denpyou1"));
    const double scan = bench::seconds(timer);
    out << "reference scan: " << scan << " s (" << scanned.toString() << " yen)\n";

    // The copy is timed for accounting 1, so the current accounting is set before both timed
    // calls.
    dm.state().CurrentAccountingNo = 1;
    timer.restart();
    kumiai::books::LoadWorkCharts(dm);
    const double charts = bench::seconds(timer);
    timer.restart();
    kumiai::books::BuildVoucherWorkCopy(dm);
    const double vouchers = bench::seconds(timer);
    // The count is read from the work database, not the ledger, so it shows how many lines the
    // copy actually holds.
    const int copied = sql::scalar(dm.work(), QStringLiteral("SELECT count(*) FROM denpyou1")).toInt();
    out << "LoadWorkCharts: " << charts << " s\n"
        << "BuildVoucherWorkCopy (accounting 1): " << vouchers << " s, " << copied << " lines copied\n"
        << "total: " << charts + vouchers << " s, " << qRound64(lines / (charts + vouchers)) << " journal lines/s, "
        << "reference scan " << qRound64(lines / scan) << " lines/s\n";
    return 0;
}
