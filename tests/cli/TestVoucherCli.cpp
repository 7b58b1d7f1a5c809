/*
 * Drives the voucher subcommands of the command-line tool end to end, each time against a fresh
 * data folder in a temporary directory. The helpers in the anonymous namespace build the books and
 * wrap the add and show calls. Each slot makes its own folder, so no state passes between slots.
 * The first slot takes one folder through add, show, delete and relearn, and each step relies on
 * the vouchers the step before left behind. The data-driven slot checks that each kind of bad
 * voucher is refused and that nothing is stored.
 */
#include "CliRunner.h"

#include "core/data/TDM.h"

#include <QtTest>

using kumiai::test::CliRun;
using kumiai::test::runCli;

namespace {

// Evaluated once when the test binary starts, so every row and slot uses the same date even if a
// run crosses midnight.
const QDate Today = QDate::currentDate();
const QString FiscalStart = kumiai::TDM::defaultFiscalStart(Today).toString(Qt::ISODate);

// A data folder (numbered per accounting) with cash, a deposit with
// sub-accounts, an apportioned and a plain expense, and accounting 3.
QString books(const QTemporaryDir& root)
{
    // `init` has to create the folder before the chart import and the accounting setting below can
    // target it.
    const QString data = root.filePath(QStringLiteral("books"));
    runCli(root, {QStringLiteral("init"), data});
    // Only 10300 has a value under FlgD and only 50100 under A00. The missing sub-account refusal
    // and the accepted and refused accounting-0 vouchers below depend on exactly these rows. The
    // CSV uses CRLF line endings and is written as UTF-8.
    const QString chart = kumiai::test::writeFile(root, QStringLiteral("kamoku.csv"),
                                                  QStringLiteral("code,科目名,FlgA,FlgB,FlgC,FlgD,FlgE,FlgF,FlgG,FlgH,FlgI,FlgJ,FlgK,FlgL,FlgAN,A00\r\n"
                                                                 "10100,現金,0,1,0,,,,1,,,,,,,\r\n"
                                                                 "10300,普通預金,0,1,0,1,,,1,,,,,,,\r\n"
                                                                 "50100,会議費,0,2,0,,,1,,,,,,,,100\r\n"
                                                                 "50200,旅費,0,2,0,,,1,,,,,,,,\r\n")
                                                      .toUtf8());
    runCli(root, {QStringLiteral("table"), QStringLiteral("import"), data, QStringLiteral("kamoku"), chart});
    // Accounting 3 must exist before any `--accounting 3` voucher can be added.
    runCli(root, {QStringLiteral("accounting"), QStringLiteral("set"), data, QStringLiteral("3"), QStringLiteral("共済会計")});
    return data;
}

// The fixed options come before `extra`, so callers pass only voucher lines and flags such as
// `--adjusting`.
CliRun add(const QTemporaryDir& root, const QString& data, const QString& accounting, const QString& date, const QStringList& extra)
{
    return runCli(root, QStringList{QStringLiteral("voucher"), QStringLiteral("add"), data, QStringLiteral("--accounting"), accounting,
                                    QStringLiteral("--date"), date} + extra);
}

CliRun show(const QTemporaryDir& root, const QString& data, const QString& number)
{
    // Requests UTF-8 output so the Japanese text can be compared directly as QString; the caller
    // splits the rows on CRLF.
    return runCli(root, {QStringLiteral("voucher"), QStringLiteral("show"), data, number, QStringLiteral("--encoding"), QStringLiteral("utf8")});
}

} // namespace

class TestVoucherCli : public QObject {
    Q_OBJECT

private slots:
    void addShowAndDelete()
    {
        QTemporaryDir root;
        const QString data = books(root);
        const QString today = Today.toString(Qt::ISODate);
        // A line is left code, right code, amount, summary. Vouchers in accounting 3 are numbered
        // from 30001.
        const CliRun first = add(root, data, QStringLiteral("3"), today, {QStringLiteral("50200,10100,1200,出張旅費")});
        QVERIFY2(first.exitCode == 0, qPrintable(first.err));
        QCOMPARE(first.out, QStringLiteral("30001\n"));
        // First line: left 10000, right 6000. Second line: empty left code, right 10300 with
        // sub-account 001, right amount 4000. Debits of 10000 match credits of 6000 + 4000, so the
        // voucher balances and takes 30002.
        const CliRun second = add(root, data, QStringLiteral("3"), today,
                                  {QStringLiteral("--adjusting"), QStringLiteral("50100,10100,10000:6000,会議,３月分"), QStringLiteral(",10300/001,:4000")});
        QVERIFY2(second.exitCode == 0, qPrintable(second.err));
        QCOMPARE(second.out, QStringLiteral("30002\n"));
        // Accounting 0 has its own number series starting at 990001. It accepts this line because
        // 50100 is the apportioned account in the chart.
        QCOMPARE(add(root, data, QStringLiteral("0"), today, {QStringLiteral("50100,10100,500")}).out, QStringLiteral("990001\n"));

        const CliRun shown = show(root, data, QStringLiteral("30002"));
        QVERIFY2(shown.exitCode == 0, qPrintable(shown.err));
        // Expects a header row and then one row per voucher line. Empty codes and amounts print as
        // nothing, text is quoted, and both rows carry 3 in FlgT and 1 in FlgU.
        QCOMPARE(shown.out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
                 (QStringList{
                     "\"SNo\",\"Sub_No\",\"hizuke\",\"Lcode\",\"Rcode\",\"LHcode\",\"RHcode\",\"Lkingaku\",\"Rkingaku\",\"tekiyou1\","
                     "\"tekiyou2\",\"LflgS\",\"RflgS\",\"FlgT\",\"FlgU\",\"FlgV\",\"FlgW\"",
                     QStringLiteral("30002,1,\"%1\",\"50100\",\"10100\",\"\",\"\",10000,6000,\"会議\",\"３月分\",1,,3,1,,").arg(today),
                     QStringLiteral("30002,2,\"%1\",\"\",\"10300\",\"\",\"001\",,4000,\"\",\"\",,,3,1,,").arg(today),
                 }));

        // Deleting 30001 must leave 30002 showable, which is checked below through exit codes and
        // the error text.
        const CliRun deleted = runCli(root, {QStringLiteral("voucher"), QStringLiteral("delete"), data, QStringLiteral("30001")});
        QVERIFY2(deleted.exitCode == 0, qPrintable(deleted.err));
        const CliRun gone = show(root, data, QStringLiteral("30001"));
        QVERIFY(gone.exitCode != 0);
        QCOMPARE(gone.err.trimmed(), QStringLiteral("伝票番号【30001】の伝票はありません。"));
        QCOMPARE(show(root, data, QStringLiteral("30002")).exitCode, 0);

        const CliRun relearned = runCli(root, {QStringLiteral("voucher"), QStringLiteral("relearn"), data});
        QVERIFY2(relearned.exitCode == 0, qPrintable(relearned.err));
        // The three lines are the two lines of 30002 plus the one line of 990001, which remain
        // after 30001 was deleted.
        QCOMPARE(relearned.out, QStringLiteral("仕訳3行から学習箱を再編成しました。\n"));
    }

    // A refused voucher prints the reason, exits non-zero and stores nothing.
    void refusals_data()
    {
        QTest::addColumn<QString>("accounting");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("message");
        const QString today = Today.toString(Qt::ISODate);
        // Left 1000 against right 900 does not balance.
        QTest::newRow("unbalanced") << "3" << today << QStringList{"50200,10100,1000:900"} << QStringLiteral("伝票が不備ですから登録できません。");
        // One day before the default fiscal start of the current date.
        QTest::newRow("before the fiscal start")
            << "3" << kumiai::TDM::defaultFiscalStart(Today).addDays(-1).toString(Qt::ISODate) << QStringList{"50200,10100,1000"}
            << QStringLiteral("会計期首よりも古い年月日になっていますので、訂正してください。");
        // 10300 has sub-accounts in the chart, so using it without a `/code` suffix is refused.
        QTest::newRow("missing sub-account") << "3" << today << QStringList{"50200,10300,1000"}
                                             << QStringLiteral("【10300】に補助科目がありませんので登録できません。");
        // In accounting 0, the plain expense 50200 is refused while the apportioned 50100 is
        // accepted.
        QTest::newRow("common line without apportioned account")
            << "0" << today << QStringList{"50200,10100,1000"}
            << QStringLiteral("番号【1】の仕訳は、按分科目ではありませんので、伝票登録は出来ません。");
        // The refusal names the impossible date back in Japanese form.
        QTest::newRow("impossible date") << "3" << QStringLiteral("2026-02-30") << QStringList{"50200,10100,1000"}
                                         << QStringLiteral("2026年2月30日という日付はありません。訂正してください。");
        // Only two fields; the amount is missing.
        QTest::newRow("malformed line") << "3" << today << QStringList{"50200,10100"}
                                        << QStringLiteral("仕訳「50200,10100」の書き方が正しくありません。");
        QTest::newRow("line break in a summary") << "3" << today << QStringList{"50200,10100,1000,会議\n費"}
                                                 << QStringLiteral("1行目の摘要に改行などの制御文字があります。");
        QTest::newRow("tab in a second summary") << "3" << today << QStringList{"50200,10100,1000,会議費,第\t1回"}
                                                 << QStringLiteral("1行目の摘要に改行などの制御文字があります。");
    }
    void refusals()
    {
        QFETCH(QString, accounting);
        QFETCH(QString, date);
        QFETCH(QStringList, lines);
        QFETCH(QString, message);
        QTemporaryDir root;
        const QString data = books(root);
        const CliRun refused = add(root, data, accounting, date, lines);
        QVERIFY(refused.exitCode != 0);
        // A prefix match, so whatever follows the message, such as a trailing newline, does not
        // matter.
        QVERIFY2(refused.err.startsWith(message), qPrintable(refused.err));
        QVERIFY(refused.out.isEmpty());
        // A valid voucher added afterwards still gets 30001, which shows the refused one took no
        // number and stored nothing.
        QCOMPARE(add(root, data, QStringLiteral("3"), Today.toString(Qt::ISODate), {QStringLiteral("50200,10100,1")}).out, QStringLiteral("30001\n"));
    }
};

QTEST_GUILESS_MAIN(TestVoucherCli)
#include "TestVoucherCli.moc"
