/*
 * Runs the tool's department breakdown report on one set of demo books of ten accountings, made
 * once in initTestCase and shared by every slot through root_ and data_. The income statement
 * breakdown is compared byte for byte with a golden file. Balance sheet and net-assets outputs are
 * checked for their headings and amounts. Bad option sets must fail and leave standard output
 * empty. The last slot exports and imports accountings and so changes data_; QtTest runs slots in
 * declaration order, so it comes after the golden comparison.
 */
#include "CliRunner.h"

#include <QtTest>

using kumiai::test::CliRun;
using kumiai::test::runCli;

namespace {

// Demo books of ten accountings (the ninth a subtotal column) from 2026-04-01.
QString demoBooks(const QTemporaryDir& root)
{
    const QString data = root.filePath(QStringLiteral("books"));
    // The demo command's exit code is not checked here; a bad folder shows up in the slots' own
    // exit-code checks.
    runCli(root, {QStringLiteral("demo"), data, QStringLiteral("--lines"), QStringLiteral("300"), QStringLiteral("--accountings"),
                  QStringLiteral("10"), QStringLiteral("--seed"), QStringLiteral("3"), QStringLiteral("--fiscal-start"), QStringLiteral("2026-04-01")});
    return data;
}

CliRun departments(const QTemporaryDir& root, const QString& data, const QStringList& args)
{
    // The report name and data folder always come first; each slot passes only its options.
    return runCli(root, QStringList{QStringLiteral("report"), QStringLiteral("departments"), data} + args);
}

QByteArray golden(const QString& name)
{
    // KUMIAI_GOLDEN_DIR is a compile-time macro. If the file cannot be opened, readAll gives an
    // empty array and the comparison below fails.
    QFile file(QDir(QStringLiteral(KUMIAI_GOLDEN_DIR)).filePath(name));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

class TestDepartmentCli : public QObject {
    Q_OBJECT

    QTemporaryDir root_;
    QString data_;

private slots:
    void initTestCase() { data_ = demoBooks(root_); }

    // The income statement breakdown four columns a page: three page
    // groups, each under its own headings, the subtotal column in the
    // third and the consolidated total in its last slot (the reviewed
    // file). Printed to PDF, the headings and amounts read back.
    void printsPageGroups()
    {
        const CliRun csv = departments(root_, data_, {"--statement", "pl", "--columns", "4", "--format", "csv"});
        QVERIFY2(csv.exitCode == 0, qPrintable(csv.err));
        // On any byte difference the actual output is written to the system temp folder under the
        // golden file's name, where it can be inspected. The test then fails and names that path.
        if (csv.out.toUtf8() != golden(QStringLiteral("departments-pl-4.csv"))) {
            QFile out(QDir::temp().filePath(QStringLiteral("departments-pl-4.csv")));
            out.open(QIODevice::WriteOnly);
            out.write(csv.out.toUtf8());
            QFAIL(qPrintable(QStringLiteral("the breakdown differs from the golden file; it is in %1").arg(out.fileName())));
        }

        const QString pdf = root_.filePath(QStringLiteral("bs.pdf"));
        const CliRun printed = departments(root_, data_, {"--statement", "bs", "--format", "pdf", "--out", pdf});
        QVERIFY2(printed.exitCode == 0, qPrintable(printed.err));
        QProcess text;
        // -layout keeps the columns apart. The ASCII spaces it pads with are stripped before
        // matching, so the checks do not depend on column padding.
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        text.waitForFinished();
        const QString shown = QString::fromUtf8(text.readAllStandardOutput()).remove(u' ');
        QVERIFY2(shown.contains(QStringLiteral("貸借対照表内訳表")) && shown.contains(QStringLiteral("第一支部会計"))
                     && shown.contains(QStringLiteral("15,564,139")),
                 qPrintable(shown));
    }

    // The net-assets statements per accounting: their lines under the
    // page group's headings, the total in its last slot.
    void printsNetAssetsStatements_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("by cause") << "net-assets-flow" << QStringList{"Ⅰ　増加原因の部", "Ⅱ　減少原因の部", "　　合　　　計"};
        QTest::newRow("by movement") << "net-assets-stock" << QStringList{"１　増加の部", "２　減少の部", "当期正味財産増減額"};
    }
    void printsNetAssetsStatements()
    {
        QFETCH(QString, statement);
        QFETCH(QStringList, lines);
        const CliRun csv = departments(root_, data_, {"--statement", statement, "--format", "csv"});
        QVERIFY2(csv.exitCode == 0, qPrintable(csv.err));
        // Rows are split on CRLF. The header must start with the corner heading and then 一般会計, and
        // the second row must start with the first expected line.
        const QStringList rows = csv.out.split(QStringLiteral("\r\n"));
        QVERIFY2(rows.value(0).startsWith(QStringLiteral("\"科　目　＼　部　門\",\"一般会計\"")), qPrintable(rows.value(0)));
        QVERIFY2(rows.value(1).startsWith(u'"' + lines.first() + u'"'), qPrintable(csv.out));
        for (const QString& line : lines)
            QVERIFY2(csv.out.contains(u'"' + line + u'"'), qPrintable(line));
    }

    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // Zero columns must give the full message; -2 is matched only on the message's start.
        QTest::newRow("no columns") << QStringList{"--statement", "pl", "--columns", "0", "--format", "csv"} << "列数は1以上の数を入力してください。";
        QTest::newRow("negative columns") << QStringList{"--statement", "pl", "--columns", "-2", "--format", "csv"} << "列数は1以上";
        // Without --statement, or with --accounting or --adjusting, the report answers with its
        // usage text instead.
        QTest::newRow("no statement") << QStringList{"--format", "csv"} << "使い方: kumiai-cli report departments";
        QTest::newRow("an accounting") << QStringList{"--statement", "pl", "--accounting", "1", "--format", "csv"}
                                       << "使い方: kumiai-cli report departments";
        QTest::newRow("adjusting only") << QStringList{"--statement", "pl", "--adjusting", "2", "--format", "csv"}
                                        << "使い方: kumiai-cli report departments";
    }
    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        const CliRun run = departments(root_, data_, args);
        QVERIFY(run.exitCode != 0);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // A refusal writes nothing to standard output.
        QVERIFY(run.out.isEmpty());
    }

    // An accounting exported into another data folder and imported back;
    // the same folder by another spelling is refused with a non-zero exit.
    void movesAccountingsBetweenFolders()
    {
        const QString other = root_.filePath(QStringLiteral("other"));
        // A second folder of two accountings, seed 5, serves as the other side of the move.
        runCli(root_, {"demo", other, "--lines", "200", "--accountings", "2", "--seed", "5", "--fiscal-start", "2026-04-01"});
        const CliRun exported = runCli(root_, {"accounting", "export", data_, other, "--accountings", "3"});
        QVERIFY2(exported.exitCode == 0, qPrintable(exported.err));
        // Importing accountings 1 and 3 back succeeds, and the output names both of them.
        const CliRun imported = runCli(root_, {"accounting", "import", data_, other, "--accountings", "1,3"});
        QVERIFY2(imported.exitCode == 0, qPrintable(imported.err));
        QVERIFY(imported.out.contains(QStringLiteral("会計 1,3 のデータを")));
        // root_/books/../books is data_ under another spelling; exporting into it is refused, with
        // the message on stderr.
        const CliRun same = runCli(root_, {"accounting", "export", data_, data_ + QStringLiteral("/../books"), "--accountings", "1"});
        QVERIFY(same.exitCode != 0);
        QVERIFY2(same.err.contains(QStringLiteral("データパス名の設定が間違っていますので、この処理は中止します。")), qPrintable(same.err));
    }
};

QTEST_GUILESS_MAIN(TestDepartmentCli)
#include "TestDepartmentCli.moc"
