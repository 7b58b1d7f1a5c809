/*
 * Builds one data folder in initTestCase with three vouchers over two accountings, then checks the
 * journal search, its input checks and the journal check through the tool's CSV output and stderr.
 * Every slot reads that same folder; none of them adds vouchers.
 */
#include "tests/cli/CliRunner.h"

#include <QtTest>

using namespace kumiai::test;

class TestJournalCli : public QObject {
    Q_OBJECT

    QTemporaryDir root;
    QString data;

    // Every command runs under the shared temporary root.
    CliRun run(const QStringList& args) { return runCli(root, args); }

private slots:
    void initTestCase()
    {
        data = root.filePath(QStringLiteral("data"));
        QCOMPARE(run({"init", data, "--model", "1"}).exitCode, 0);
        QCOMPARE(run({"accounting", "set", data, "1", "一般会計"}).exitCode, 0);
        QCOMPARE(run({"accounting", "set", data, "2", "特別会計"}).exitCode, 0);
        // The first summary holds a quote, a percent sign and an underscore for the literal-match
        // row. Per the expected results, the vouchers come out numbered 10001 and 10002 in
        // accounting 1 and 20001 in accounting 2.
        for (const QStringList& voucher : {QStringList{"--accounting", "1", "--date", "2026-05-01", "10100,43200,3000,O'Brien 50%_off"},
                                           QStringList{"--accounting", "1", "--date", "2026-05-02", "10100,43200,8000,行事"},
                                           QStringList{"--accounting", "2", "--date", "2026-05-03", "10100,43200,3000,他会計"}})
            QCOMPARE(run(QStringList{"voucher", "add", data} + voucher).exitCode, 0);
    }

    // Each search option narrows the CSV; a summary with a quote, % and _
    // is matched literally.
    void searchOptions_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("all") << QStringList{} << QStringList{"10001 - 1", "10002 - 1", "20001 - 1"};
        QTest::newRow("accounting") << QStringList{"--accounting", "2"} << QStringList{"20001 - 1"};
        QTest::newRow("quote, percent and underscore") << QStringList{"--text", "'Brien 50%_"} << QStringList{"10001 - 1"};
        // The two 3000 vouchers fall within 2,000 to 5000 and the 8000 one does not; the thousands
        // comma in the minimum is accepted.
        QTest::newRow("amount range") << QStringList{"--amount-min", "2,000", "--amount-max", "5000"} << QStringList{"10001 - 1", "20001 - 1"};
        // Account 10100 is on all three vouchers, so only the period narrows the result: the
        // 2026-05-01 voucher drops out.
        QTest::newRow("account on either side, period")
            << QStringList{"--account", "10100", "--from", "2026-05-02", "--to", "2026-05-31"} << QStringList{"10002 - 1", "20001 - 1"};
    }
    void searchOptions()
    {
        QFETCH(QStringList, options);
        QFETCH(QStringList, numbers);
        const CliRun r = run(QStringList{"journal", "search", data, "--format", "csv"} + options);
        QCOMPARE(r.exitCode, 0);
        QStringList found;
        // The voucher number is the second CSV field with its quotes removed; the heading line is
        // skipped.
        for (const QString& line : r.lines().mid(1))
            found << line.section(QLatin1Char(','), 1, 1).remove(QLatin1Char('"'));
        QCOMPARE(found, numbers);
    }

    void malformedValuesAreRefused_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("message");
        QTest::newRow("amount") << QStringList{"--amount-min", "1 OR 1=1"} << "--amount-minは円単位の整数で入力してください。";
        QTest::newRow("date") << QStringList{"--to", "2026-02-30"} << "--toは正しい日付（年-月-日）で入力してください。";
    }
    void malformedValuesAreRefused()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, message);
        const CliRun r = run(QStringList{"journal", "search", data, "--format", "csv"} + options);
        // A refusal exits with exactly 1, and stderr holds nothing but the message.
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.err.trimmed(), message);
    }

    void checkOfACleanJournalSaysSo()
    {
        const CliRun r = run({"journal", "check", data, "--format", "csv"});
        QCOMPARE(r.exitCode, 0);
        // A clean journal gives only the heading line, and the verdict goes to stderr.
        QCOMPARE(r.lines().size(), 1);
        QVERIFY(r.err.contains(QStringLiteral("点検の結果、不正な伝票はありませんでした。")));
    }
};

QTEST_GUILESS_MAIN(TestJournalCli)
#include "TestJournalCli.moc"
