/*
 * Runs the budget and previous-year commands of the command-line tool against one set of demo
 * books and checks their exports, imports, refusals and printed statements. initTestCase builds
 * the books once. Each later slot then works on the same data folder through the cli helper, with
 * the root and data members taken from CliDemoBooks. QtTest runs slots in declaration order, so an
 * import in one slot is still in the books for the next. For example, printsBothStatements finds
 * the 1,005,000 that exportChangeImport typed in.
 */
#include "CliRunner.h"

#include <QtTest>

using namespace kumiai::test;

namespace {

// The budget file's line of a SNo, its fields split at commas (the demo
// chart's names hold none).
QStringList budgetLine(const QString& file, const QString& sNo)
{
    // The open result is not checked: if the file cannot be read, readAll gives an empty array and
    // the loop finds no line.
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    // Lines are split at CRLF, the line ending the exports use; reading as UTF-8 needs the file
    // exported with --encoding utf8.
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n")))
        if (line.startsWith(sNo + u','))
            return line.split(u',');
    return {};
}

} // namespace

// root, data and cli come from the CliDemoBooks base, shared by every slot of this class.
class TestBudgetCli : public QObject, CliDemoBooks {
    Q_OBJECT

private slots:
    // Every other slot needs the demo books, so a failed build stops the whole run here with the
    // tool's error text.
    void initTestCase()
    {
        const CliRun demo = makeDemoBooks();
        QVERIFY2(demo.exitCode == 0, qPrintable(demo.err));
    }

    // Export, change a typed amount, import: the budget is recomputed (the
    // heading above follows); computed columns in the file are ignored.
    void exportChangeImport()
    {
        const QString file = root.filePath(QStringLiteral("budget.csv"));
        // Exported as UTF-8 so that budgetLine can read it back.
        QCOMPARE(cli({"budget", "export", data, "--accounting", "1", file, "--encoding", "utf8"}).exitCode, 0);
        // The same target a second time, without --force, must be refused.
        const CliRun again = cli({"budget", "export", data, "--accounting", "1", file});
        QVERIFY(again.exitCode != 0); // an existing file only with --force
        // Fields of the dues (300) and levy (400) lines, indexed as the header below: 3 当初予算, 4
        // 補正額１, 8 予算.
        QStringList dues = budgetLine(file, QStringLiteral("300"));
        QStringList levy = budgetLine(file, QStringLiteral("400"));
        QCOMPARE(dues.value(1), QStringLiteral("\"41100\""));
        dues[3] = QStringLiteral("1000000"); // 当初予算
        dues[4] = QStringLiteral("5000");    // 補正額１
        // A nonsense value in the computed column; the check below shows it was not taken.
        dues[8] = QStringLiteral("1");       // 予算: computed, ignored
        levy[3] = QStringLiteral("20000");
        // The file for import is rebuilt with the full header followed by only the two edited
        // lines.
        const QString header = QStringLiteral("\"SNo\",\"code\",\"科目名\",\"当初予算\",\"補正額１\",\"補正額２\",\"補正額３\",\"補正額４\",\"予算\","
                                              "\"前年度予算\",\"予算増減額\",\"次年度予算\",\"予算増減額２\",\"注記\",\"注記２\"");
        // Lines are joined with CRLF and the last one also ends in CRLF, as in the exported file.
        const QString changed = writeFile(root, QStringLiteral("changed.csv"),
                                          (QStringList{header, dues.join(u','), levy.join(u',')}.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        const CliRun imported = cli({"budget", "import", data, "--accounting", "1", changed});
        QVERIFY2(imported.exitCode == 0, qPrintable(imported.err));

        const QString after = root.filePath(QStringLiteral("after.csv"));
        QCOMPARE(cli({"budget", "export", data, "--accounting", "1", after, "--encoding", "utf8"}).exitCode, 0);
        QCOMPARE(budgetLine(after, QStringLiteral("300")).value(8), QStringLiteral("1005000"));
        // Heading 200 sums dues and levy: 1,005,000 + 20,000 = 1,025,000.
        QCOMPARE(budgetLine(after, QStringLiteral("200")).value(8), QStringLiteral("1025000")); // the heading of both

        // The same through the report: the budget statement's dues line.
        const CliRun statement = cli({"report", "budget", data, "--accounting", "1", "--kind", "budget", "--form", "B", "--format", "csv"});
        QVERIFY2(statement.exitCode == 0, qPrintable(statement.err));
        // The statement line holds the original amount, then the four adjustments (5,000 and three
        // zeros), then the total 1,005,000.
        QVERIFY(statement.lines().contains(QStringLiteral("\"　　組合費収入\",1000000,5000,0,0,0,1005000")));
    }

    // The whole file is checked before anything is written: an unknown line
    // or an amount that is not a number names its line; the total is never
    // typed into.
    void refusesBadFiles_data()
    {
        QTest::addColumn<QString>("accounting");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("message");
        // Each row gives the accounting to import into, one extra CSV line, and text the error
        // must contain. An unknown SNo is named by its number, not by its line.
        QTest::newRow("unknown SNo") << "1" << "99999,\"41100\",\"x\",1" << "99999";
        // SNo 300 is given code 51100, which is not its own code (41100 in the export above). The
        // fault is reported as the third line: header, the 400 line, then this one.
        QTest::newRow("code of another line") << "1" << "300,\"51100\",\"x\",1" << "3行目";
        QTest::newRow("not a number") << "1" << "300,\"41100\",\"x\",abc" << "3行目";
        // Accounting 0 is used here; the message says the total takes no input.
        QTest::newRow("the total") << "0" << "300,\"41100\",\"x\",1" << "合計には入力できません。";
    }

    void refusesBadFiles()
    {
        QFETCH(QString, accounting);
        QFETCH(QString, line);
        QFETCH(QString, message);
        // The file holds a valid 400 line with 777 before the bad line. Finding 777 unwritten
        // afterwards shows the whole file is checked before any line is stored.
        const QString file = writeFile(root, QStringLiteral("bad.csv"),
                                       (QStringLiteral("\"SNo\",\"code\",\"科目名\",\"当初予算\"\r\n400,\"41200\",\"x\",777\r\n") + line + "\r\n").toUtf8());
        const CliRun refused = cli({"budget", "import", data, "--accounting", accounting, file});
        QVERIFY(refused.exitCode != 0);
        QVERIFY2(refused.err.contains(message), qPrintable(refused.err));
        const QString after = root.filePath(QStringLiteral("unchanged.csv"));
        // --force is needed because an earlier row has already written unchanged.csv under the
        // same root.
        QCOMPARE(cli({"budget", "export", data, "--accounting", "1", after, "--encoding", "utf8", "--force"}).exitCode, 0);
        // Field 3 is 当初予算; it must not have taken the 777 from the refused file.
        QVERIFY(budgetLine(after, QStringLiteral("400")).value(3) != QStringLiteral("777"));
    }

    // The previous-year results: exported, typed with a thousands separator,
    // read back; an unknown code is refused with its line.
    void previousYearRoundTrip()
    {
        const QString file = root.filePath(QStringLiteral("results.csv"));
        // The first export is made in the default encoding; only the forced re-export below is
        // UTF-8, so it can be read as text.
        QCOMPARE(cli({"previous-year", "export", data, "--accounting", "1", file}).exitCode, 0);
        // The amount is quoted because its thousands separators are commas, the same character
        // that splits the fields.
        const QString typed = writeFile(root, QStringLiteral("typed.csv"), QByteArray("code,科目名,前年度実績\r\n41100,x,\"1,200,000\"\r\n"));
        const CliRun imported = cli({"previous-year", "import", data, "--accounting", "1", typed});
        QVERIFY2(imported.exitCode == 0, qPrintable(imported.err));
        QCOMPARE(cli({"previous-year", "export", data, "--accounting", "1", file, "--force", "--encoding", "utf8"}).exitCode, 0);
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        // 1,200,000 comes back as the plain number 1200000, next to the code and name of account
        // 41100.
        QVERIFY2(text.contains(QStringLiteral("\"41100\",\"　　組合費\",1200000")), qPrintable(text));

        // Code 99999 is unknown. It sits on the file's second line, after the header, so the error
        // names 2行目.
        const QString bad = writeFile(root, QStringLiteral("bad-results.csv"), QByteArray("code,科目名,前年度実績\r\n99999,x,1\r\n"));
        const CliRun refused = cli({"previous-year", "import", data, "--accounting", "1", bad});
        QVERIFY(refused.exitCode != 0);
        QVERIFY2(refused.err.contains(QStringLiteral("2行目")), qPrintable(refused.err));
    }

    // Both statements as PDF: the title (never with a voucher filter), the
    // unit, amounts with separators.
    void printsBothStatements()
    {
        const QString budget = root.filePath(QStringLiteral("budget.pdf"));
        const QString supplementary = root.filePath(QStringLiteral("supplementary.pdf"));
        // --adjusting 1 is given, yet the title check below requires that 整理伝票 never appears on
        // the page.
        const CliRun a = cli({"report", "budget", data, "--accounting", "1", "--kind", "budget", "--adjusting", "1", "--format", "pdf", "--out", budget});
        QVERIFY2(a.exitCode == 0, qPrintable(a.err));
        const CliRun b = cli({"report", "budget", data, "--accounting", "1", "--kind", "supplementary", "--revision", "1", "--format", "pdf",
                              "--out", supplementary});
        QVERIFY2(b.exitCode == 0, qPrintable(b.err));
        QProcess text;
        // pdftotext with -layout writes the page text to standard output ("-"). If the program is
        // absent, the text is empty and the checks fail.
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), budget, QStringLiteral("-")});
        text.waitForFinished();
        const QString page = QString::fromUtf8(text.readAllStandardOutput());
        // The regular expression allows whitespace between the title's characters, because the
        // layout text may space them apart.
        QVERIFY2(page.contains(QRegularExpression(QStringLiteral("収\\s*支\\s*予\\s*算\\s*書"))) && !page.contains(QStringLiteral("整理伝票")),
                 qPrintable(page));
        // 1,005,000 is the dues budget set in exportChangeImport, printed with separators.
        QVERIFY(page.contains(QStringLiteral("1,005,000")));
        // The supplementary statement is only checked to be a file that is not empty.
        QVERIFY(QFile(supplementary).size() > 0);
    }
};

// QTEST_GUILESS_MAIN supplies main with a QCoreApplication. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestBudgetCli)
#include "TestBudgetCli.moc"
