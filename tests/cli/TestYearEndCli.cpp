/*
 * Exercises the year-end commands of the command-line tool on demo books, reached through the
 * inherited `root`, `data` and `cli`. The books are built once in `initTestCase` and shared by
 * every slot. Slots run in declaration order, so the cash balance changed by the carry-forward
 * test is already in the books when `newYear` copies them.
 */
#include "CliRunner.h"

#include <QtTest>

using namespace kumiai::test;

class TestYearEndCli : public QObject, CliDemoBooks {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A failure here leaves every later slot without books, so it is checked at once.
        const CliRun demo = makeDemoBooks();
        QVERIFY2(demo.exitCode == 0, qPrintable(demo.err));
    }

    // Export, change the cash balance, import: the opening balance sheet
    // shows it.
    void carryForwardExchangeAndOpeningSheet()
    {
        const QString file = root.filePath(QStringLiteral("balances.csv"));
        // Exported as UTF-8 so the file can be read back with `fromUtf8` and split on CRLF.
        QCOMPARE(cli({"carry-forward", "export", data, "--accounting", "1", file, "--encoding", "utf8"}).exitCode, 0);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        f.close();
        QVERIFY(lines.first().endsWith(QStringLiteral("\"code\",\"hojo_CD\",\"科目名\",\"期首繰越\"")));
        // Finds the cash row: a quoted numeric code, then an empty or empty-quoted sub-account
        // code, then a name ending in 現金. The index must be above 0 because row 0 is the header.
        const qsizetype cash = lines.indexOf(QRegularExpression(QStringLiteral("^\"[0-9]+\",(\"\")?,\"[^\"]*現金\",.*")));
        QVERIFY(cash > 0);
        // The fourth field is the 期首繰越 column named in the header; it is set to 123456.
        QStringList fields = lines[cash].split(u',');
        fields[3] = QStringLiteral("123456");
        lines[cash] = fields.join(u',');
        // Rejoined with CRLF plus a trailing CRLF, matching the exported layout.
        const QString changed = writeFile(root, QStringLiteral("changed.csv"), (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());

        const CliRun imported = cli({"carry-forward", "import", data, "--accounting", "1", changed});
        QVERIFY2(imported.exitCode == 0, qPrintable(imported.err));
        const CliRun sheet = cli({"report", "opening-balance-sheet", data, "--accounting", "1", "--format", "csv"});
        QVERIFY2(sheet.exitCode == 0, qPrintable(sheet.err));
        QVERIFY(sheet.lines().first().contains(QStringLiteral("借　方　科　目")));
        // The opening sheet must show the account name followed directly by the imported amount.
        QVERIFY2(sheet.out.contains(QStringLiteral("現金\",123456")), qPrintable(sheet.out));
    }

    // The new year: an existing folder is refused, then the update runs and
    // says what it did; the new folder opens with the next fiscal start.
    void newYear()
    {
        // Using the source folder as the target is refused because a folder of that name exists.
        const CliRun refused = cli({"new-year", data, data});
        QVERIFY(refused.exitCode != 0);
        QVERIFY(refused.err.contains(QStringLiteral("同名のデータフォルダが既に存在しますので、実行できません。")));
        const QString next = root.filePath(QStringLiteral("2027"));
        const CliRun run = cli({"new-year", data, next});
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // The update reports the new fiscal start in ISO form.
        QVERIFY(run.out.contains(QStringLiteral("新年度の会計期首: 2027-04-01")));
        const CliRun sheet = cli({"report", "opening-balance-sheet", next, "--accounting", "1", "--format", "csv"});
        QVERIFY2(sheet.exitCode == 0, qPrintable(sheet.err));
    }
};

QTEST_GUILESS_MAIN(TestYearEndCli)
#include "TestYearEndCli.moc"
