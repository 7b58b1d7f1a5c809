/*
 * Checks the breakdown command of kumiai-cli end to end. CliBreakdownBooks creates books with the
 * CLI's init, fills their ledger through BreakdownBooks on a separate home folder, and runs
 * breakdown on accounting 3 with extra options. One test reads the titles of a voucher range's
 * statements from CSV output. The other imports breakdown settings, exports them back and prints a
 * PDF that is read with pdftotext. It then checks that a file with too few columns is refused and
 * leaves the settings unchanged.
 */
#include "tests/TestSupport.h"
#include "tests/cli/CliRunner.h"
#include "tests/core/reports/BreakdownBooks.h"

#include "core/data/Cp932.h"

#include <QtTest>

using namespace kumiai;
using test::runCli;

namespace {

struct CliBreakdownBooks {
    QTemporaryDir root;
    QString data = root.filePath(QStringLiteral("books"));
    bool made = false;

    CliBreakdownBooks()
    {
        // The ledger is filled even if init failed; only the first test checks made.
        made = runCli(root, {"init", data}).exitCode == 0;
        // Opens the same data folder on a scratch home, not on the home the CLI runs with.
        const auto dm = test::openBooksAt(root.filePath(QStringLiteral("scratch")), data);
        test::BreakdownBooks::fill(dm->ledger());
    }
    test::CliRun breakdown(const QStringList& options) const
    {
        return runCli(root, QStringList{"breakdown", data, "--accounting", "3"} + options);
    }
};

QString pdfText(const QString& pdf)
{
    QProcess text;
    // -layout keeps the printed line layout, and - sends the text to standard output.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    text.waitForFinished();
    return QString::fromUtf8(text.readAllStandardOutput());
}

} // namespace

class TestBreakdownCli : public QObject {
    Q_OBJECT

private slots:
    void statementsOfARangeAsCsv()
    {
        CliBreakdownBooks books;
        QVERIFY(books.made);
        const test::CliRun run = books.breakdown({"--format-no", "6", "--from-voucher", "30001", "--to-voucher", "30002", "--format", "csv"});
        QCOMPARE(run.exitCode, 0);
        QStringList titles;
        for (const QString& line : run.lines())
            if (line.contains(QStringLiteral("\"伝票番号")))
                titles << line.section(QLatin1Char(','), 0, 1).section(QStringLiteral("　　"), 0, 1);
        // The income statement of 30002 is expected before the expenditure statement of 30001.
        QCOMPARE(titles, (QStringList{"\"収入調書\",\"伝票番号　30002　　一般会計", "\"支出調書\",\"伝票番号　30001　　一般会計"}));
    }

    void settingsTravelAndPrintOnThePdf()
    {
        CliBreakdownBooks books;
        const QString file = test::writeFile(books.root, QStringLiteral("settings.csv"),
                                             "\"書式\",\"年度\",\"役職名1\",\"役職名2\",\"役職名3\",\"役職名4\",\"役職名5\",\"役職名6\",\"役職名7\",\"役職名8\","
                                             "\"斜線\",\"摘要順\",\"複数行印刷\",\"科目コード自\",\"科目コード至\",\"備考\",\"団体名1\",\"氏名1\",\"団体名2\","
                                             "\"氏名2\",\"団体名3\",\"氏名3\",\"領収書請求書非表示\",\"収入支出方法\",\"会計名称\",\"名称\",\"領収書文言\","
                                             "\"氏名印非表示\",\"起票日\"\r\n"
                                             "1,\"2026年度\",\"委員長\",\"書記長\",,,,,,,1,0,0,,,,,,,,,,0,\"現金\",\"一般会計\",\"本部　殿\",,0,2026-06-01\r\n");
        QCOMPARE(runCli(books.root, {"breakdown", "settings", "import", books.data, file}).exitCode, 0);
        const QString exported = books.root.filePath(QStringLiteral("again.csv"));
        QCOMPARE(runCli(books.root, {"breakdown", "settings", "export", books.data, exported}).exitCode, 0);
        QFile again(exported);
        QVERIFY(again.open(QIODevice::ReadOnly));
        // The export carries the imported 起票日 as a quoted field, showing that the settings were
        // stored.
        QVERIFY(again.readAll().contains("\"2026-06-01\""));

        const QString pdf = books.root.filePath(QStringLiteral("b.pdf"));
        const test::CliRun run = books.breakdown({"--format-no", "1", "--from-voucher", "30001", "--to-voucher", "30001", "--format", "pdf", "--out", pdf});
        QCOMPARE(run.exitCode, 0);
        const QString page = pdfText(pdf);
        // Whitespace is allowed between characters where the laid-out text may space them; on
        // failure the whole page text is printed.
        QVERIFY2(page.contains(QRegularExpression(QStringLiteral("支\\s*出\\s*調\\s*書"))) && page.contains(QStringLiteral("1,000"))
                     && page.contains(QStringLiteral("委員長")) && page.contains(QRegularExpression(QStringLiteral("本部\\s+殿"))),
                 qPrintable(page));

        // A file short of columns is refused naming it, and nothing changes.
        const QString shortFile = test::writeFile(books.root, QStringLiteral("short.csv"), "\"書式\",\"年度\"\r\n2,\"x\"\r\n");
        const test::CliRun refused = runCli(books.root, {"breakdown", "settings", "import", books.data, shortFile});
        QVERIFY(refused.exitCode != 0);
        // The error must name the refused file.
        QVERIFY2(refused.err.contains(QStringLiteral("short.csv")), qPrintable(refused.err));
        // This exports to the same path as before, hence --force.
        QCOMPARE(runCli(books.root, {"breakdown", "settings", "export", books.data, exported, "--force"}).exitCode, 0);
        QFile unchanged(exported);
        QVERIFY(unchanged.open(QIODevice::ReadOnly));
        // The export is CP932; a failed decode gives an empty text and fails the check. The 名称
        // from the first import must still show.
        QVERIFY(cp932::decode(unchanged.readAll()).value_or(QString()).contains(QStringLiteral("\"本部　殿\"")));
    }
};

QTEST_GUILESS_MAIN(TestBreakdownCli)
#include "TestBreakdownCli.moc"
