/*
 * Runs the command-line tool as a child process on throwaway data folders and checks the totals
 * command's CSV work tables, then the consolidated accounting 0 across reports. The first test
 * writes accounts and vouchers straight into the ledger through the data layer and closes it.
 * After that it reads every result only through the tool's output and exit code. The second test
 * builds demo books and compares one account's debit movement in accounting 0 with the accountings
 * it merges, before and after one of them is taken out of the choice. PDF output is read back with
 * pdftotext, which must be on the path.
 */
#include "CliRunner.h"
#include "tests/TestSupport.h"

#include "core/data/Sql.h"
#include "core/data/TDM.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace kumiai;

using kumiai::test::CliRun;
using kumiai::test::runCli;

class TestCliTotals : public QObject {
    Q_OBJECT

private slots:
    // A data folder with two accounts and two vouchers, one before the
    // chosen period; the chain's tables as CSV.
    void totalsPrintsTheWorkTables()
    {
        // Each test gets its own temporary root, removed when it goes out of scope, so nothing
        // written here reaches the next test.
        QTemporaryDir root;
        const QString data = root.filePath(QStringLiteral("books"));
        QCOMPARE(runCli(root, {QStringLiteral("init"), data}).exitCode, 0);
        {
            // The inner block ends dm's lifetime, so the ledger opened here is closed before any
            // later runCli call reads the folder.
            const auto dm = test::openBooksAt(root.filePath(QStringLiteral("scratch")), data);
            const QSqlDatabase db = dm->ledger();
            // A period start of 2026-04-01 puts the May voucher before the --from date used below
            // and the November one inside it.
            sql::exec(db, QStringLiteral("UPDATE \"head\" SET \"会計期首\" = '2026-04-01'"));
            // Only cash has an opening balance (500) and only dues a budget (3000); the 99800 row,
            // with FlgA 9, is the one whose amount fields all come out empty below.
            sql::exec(db, QStringLiteral("INSERT INTO \"Mkamoku\" (\"B_ID\", \"code\", \"科目名\", \"FlgA\", \"FlgB\", \"FlgC\", \"FlgG\", \"期首繰越\", "
                                         "\"予算\") VALUES (1, '10100', '現金', 0, 1, 0, 1, 500, NULL), "
                                         "(1, '50100', '組合費', 0, 2, 1, 0, NULL, 3000), (1, '99800', '見出し', 9, 2, 1, 0, NULL, NULL)"));
            // Voucher 1 (1000, 2026-05-01) carries the summary 会費／5月, which the phrase table
            // counts under 会費; voucher 2 (250) has an empty summary and lands under その他.
            sql::exec(db, QStringLiteral("INSERT INTO \"denpyou1\" (\"SNo\", \"Sub_No\", \"hizuke\", \"Lcode\", \"Rcode\", \"Lkingaku\", \"Rkingaku\", "
                                         "\"tekiyou1\", \"FlgT\") VALUES (1, 1, '2026-05-01', '10100', '50100', 1000, 1000, '会費／5月', 1), "
                                         "(2, 1, '2026-11-01', '10100', '50100', 250, 250, '', 1)"));
        }
        // Every run below starts from these four arguments and appends its own options.
        const QStringList base{QStringLiteral("totals"), data, QStringLiteral("--accounting"), QStringLiteral("1")};

        const CliRun chart = runCli(root, base + QStringList{QStringLiteral("--from"), QStringLiteral("2026-10-01")});
        QVERIFY2(chart.exitCode == 0, qPrintable(chart.err));
        QVERIFY(chart.lines().first().startsWith(QStringLiteral("\"code\",\"科目名\",\"FlgA\"")));
        QVERIFY(chart.lines().first().endsWith(QStringLiteral("\"残高合計\",\"差異\",\"比\"")));
        // Cash: opening 500, then 500 + 1000 = 1500 before 2026-10-01, the 250 debit inside the
        // period, and 1500 + 250 = 1750 at the end; it has no budget, so the last field is empty.
        QCOMPARE(chart.lines().at(1), QStringLiteral("\"10100\",\"現金\",0,1,0,,1,,0,0,0,0,0,0,0,0,0,500,1500,250,0,250,1750,250,"));
        // Dues: budget 3000, 1000 before the period plus 250 inside gives 1250; 1250 - 3000 =
        // -1750, and 1250 / 3000 = 41.67 percent, printed to one place as 41.7.
        QCOMPARE(chart.lines().at(2), QStringLiteral("\"50100\",\"組合費\",0,2,1,,0,,0,0,0,0,0,0,3000,0,0,0,1000,0,250,250,1250,-1750,41.7"));
        QCOMPARE(chart.lines().at(3), QStringLiteral("\"99800\",\"見出し\",9,2,1,,0,,,,,,,,,,,,,,,,,,"));

        // Without --from the phrase table covers both vouchers, so each account gets one row per
        // phrase: 1000 under 会費 and 250 under その他.
        const CliRun phrases = runCli(root, base + QStringList{QStringLiteral("--table"), QStringLiteral("WTBL7")});
        QVERIFY2(phrases.exitCode == 0, qPrintable(phrases.err));
        QCOMPARE(phrases.lines().mid(1), (QStringList{"\"10100\",0,,\"その他\",0,250,0,250,250,1", "\"10100\",0,,\"会費\",0,1000,0,1000,1000,1",
                                                    "\"50100\",1,,\"その他\",0,0,250,250,250,1", "\"50100\",1,,\"会費\",0,0,1000,1000,1000,1"}));

        // Ending the balance sheet at 2026-06-30 leaves out the November voucher, so cash stands
        // at 500 + 1000 = 1500.
        const CliRun bs = runCli(root, base + QStringList{QStringLiteral("--table"), QStringLiteral("BS"), QStringLiteral("--to"),
                                                          QStringLiteral("2026-06-30")});
        QVERIFY2(bs.exitCode == 0, qPrintable(bs.err));
        QVERIFY(bs.lines().contains(QStringLiteral("1,\"　現金\",,1500,,,,,,,,0")));
        QVERIFY(bs.err.contains(QStringLiteral("#0020"))); // the data folder has no fund chart

        // An --adjusting value of 3 is refused with a non-zero exit, and stderr names the option.
        const CliRun wrong = runCli(root, base + QStringList{QStringLiteral("--adjusting"), QStringLiteral("3")});
        QVERIFY(wrong.exitCode != 0);
        QVERIFY(wrong.err.contains(QStringLiteral("--adjusting")));

        // A --from later than --to is refused, and the message echoes both dates in the order
        // given.
        const CliRun backwards = runCli(root, base + QStringList{QStringLiteral("--from"), QStringLiteral("2026-06-30"), QStringLiteral("--to"),
                                                                 QStringLiteral("2026-04-01")});
        QVERIFY(backwards.exitCode != 0);
        QVERIFY2(backwards.err.contains(QStringLiteral("期間の開始日（2026-06-30）が終了日（2026-04-01）より後になっています。")), qPrintable(backwards.err));
    }

    // Accounting 0 of demo books: the accountings the register chooses,
    // merged, named as register row 0 names the total. Its movement of a
    // shared cost is what the accountings move together; taking one
    // accounting out of the choice takes its share out. Every report and
    // the journal work copy take it.
    void consolidatedAccounting()
    {
        QTemporaryDir root;
        const QString data = root.filePath(QStringLiteral("books"));
        // Demo books of four accountings; accounting 0 is then named through accounting set, and
        // the trial balance PDF at the end must show that name.
        const CliRun demo = runCli(root, {"demo", data, "--lines", "300", "--accountings", "4", "--fiscal-start", "2026-04-01"});
        QVERIFY2(demo.exitCode == 0, qPrintable(demo.err));
        QCOMPARE(runCli(root, {"accounting", "set", data, "0", "組合全体"}).exitCode, 0);
        // The debit movement of the shared rent (52410) in the chart totals.
        const auto rent = [&](const QString& accounting) {
            const CliRun chart = runCli(root, {"totals", data, "--accounting", accounting});
            const QStringList rows = chart.lines();
            // The debit column is found by its heading in the first row. An index of 0 or -1, or a
            // failed run, makes rent return -1, so the sum check fails. A missing 52410 row yields
            // an empty field, which reads as 0.
            const qsizetype debit = rows.value(0).split(u',').indexOf(QStringLiteral("\"借方\""));
            const QStringList line = rows.filter(QRegularExpression(QStringLiteral("^\"52410\""))).value(0).split(u',');
            return chart.exitCode == 0 && debit > 0 ? line.value(debit).toLongLong() : -1;
        };
        const qint64 total = rent(QStringLiteral("0"));
        // Accounting 0's rent movement must equal the sum over accountings 1 to 4, and it must be
        // above zero so that the equality is not trivially met by zeros.
        QCOMPARE(total, rent("1") + rent("2") + rent("3") + rent("4"));
        QVERIFY(total > 0);
        const qint64 second = rent("2");
        // Setting accounting 2 again with an empty --class takes it out of the merge, so
        // accounting 0 then moves the earlier total minus accounting 2's share.
        QCOMPARE(runCli(root, {"accounting", "set", data, "2", "闘争積立金特別会計", "--class", ""}).exitCode, 0);
        QCOMPARE(rent("0"), total - second);

        const CliRun journal = runCli(root, {"workcopy", data, "--accounting", "0"});
        QVERIFY2(journal.exitCode == 0, qPrintable(journal.err));
        // The journal work copy of accounting 0 must hold at least one row whose first field is
        // 99000 followed by one digit.
        QVERIFY(journal.lines().filter(QRegularExpression(QStringLiteral("^99000\\d,"))).size() > 0);

        const QList<QStringList> reports{{"trial-balance"}, {"general-ledger", "--account", "52410"}, {"subaccount-totals"}, {"phrase-totals", "--account", "52410"},
                                         {"monthly"}, {"statement", "--statement", "bs", "--form", "A"}, {"inventory"}};
        // Each report is printed as CSV for accounting 0 and must succeed with more than its
        // heading line; on failure the report name leads the message.
        for (const QStringList& report : reports) {
            const CliRun printed = runCli(root, QStringList{"report", report.first(), data, "--accounting", "0", "--format", "csv"} + report.mid(1));
            QVERIFY2(printed.exitCode == 0 && printed.lines().size() > 1, qPrintable(report.first() + printed.err));
        }
        const QString pdf = root.filePath(QStringLiteral("tb.pdf"));
        QCOMPARE(runCli(root, {"report", "trial-balance", data, "--accounting", "0", "--format", "pdf", "--out", pdf}).exitCode, 0);
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        text.waitForFinished();
        QVERIFY(QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("組合全体")));
    }
};

QTEST_GUILESS_MAIN(TestCliTotals)
#include "TestCliTotals.moc"
