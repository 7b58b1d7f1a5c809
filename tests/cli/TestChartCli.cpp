/*
 * Tests book setup by chart model and the export and import of the account chart and the fund
 * chart through the command-line tool. Files are read and written as CP932 through the project's
 * cp932 codec. Each slot starts its own books in a fresh temporary folder.
 * fundChartExportAndImport runs export, edit, import, faulty import and re-export in that order,
 * to show that a good import is kept and a refused one changes nothing.
 */
#include "CliRunner.h"

#include "core/data/Cp932.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using kumiai::test::runCli;

namespace {

QString readCp932(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // An empty string comes back both when the file cannot be opened and when its bytes do not
    // decode as CP932.
    return kumiai::cp932::decode(file.readAll()).value_or(QString());
}

void writeCp932(const QString& fileName, const QString& text)
{
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // QVERIFY in this void helper returns from the helper only, but the failure is still recorded
    // for the running test. Text that cannot be encoded is written as an empty file.
    file.write(kumiai::cp932::encode(text).value_or(QByteArray()));
}

} // namespace

class TestChartCli : public QObject {
    Q_OBJECT

private slots:
    void initFillsTheChartFromAModel_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("named");
        // Each model number is paired with the name init must print for it.
        QTest::newRow("standard") << "1" << "標準の科目マスタ（雛型）";
        QTest::newRow("customised") << "2" << "科目マスタ（カスタマイズ）";
    }
    void initFillsTheChartFromAModel()
    {
        QFETCH(QString, model);
        QFETCH(QString, named);
        QTemporaryDir root;
        // The data folder sits under the temporary root.
        const QString data = root.filePath(QStringLiteral("2026"));
        const auto init = runCli(root, {QStringLiteral("init"), data, QStringLiteral("--model"), model});
        QVERIFY2(init.exitCode == 0, qPrintable(init.err));
        QVERIFY2(init.out.contains(named), qPrintable(init.out));
        // init also creates ledgers under the root's home/Data1 and home/Data2.
        QVERIFY(QFile::exists(root.filePath(QStringLiteral("home/Data1/ledger.sqlite3"))));
        QVERIFY(QFile::exists(root.filePath(QStringLiteral("home/Data2/ledger.sqlite3"))));

        const QString file = root.filePath(QStringLiteral("kamoku.csv"));
        QCOMPARE(runCli(root, {QStringLiteral("chart"), QStringLiteral("export"), data, file}).exitCode, 0);
        // The export is CP932 by default; the line of account 41100 must be present with its
        // fields.
        QVERIFY(readCp932(file).contains(QStringLiteral("\"41100\",\"　　組合費\",0,2,1")));

        // A second init with any model is refused once accounts are registered.
        const auto again = runCli(root, {QStringLiteral("init"), data, QStringLiteral("--model"), model});
        QVERIFY(again.exitCode != 0);
        QVERIFY2(again.err.contains(QStringLiteral("勘定科目が登録されている")), qPrintable(again.err));
    }

    void refusedArguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("said");
        // DATA in each row is replaced by the real data folder before the run.
        QTest::newRow("unknown model") << QStringList{"init", "DATA", "--model", "3"} << "--model 1|2";
        // Each refusal must quote the matching usage line.
        QTest::newRow("chart without action") << QStringList{"chart"} << "chart export DATADIR";
        // --force is not accepted by chart import, so the usage of the import is shown.
        QTest::newRow("chart import --force") << QStringList{"chart", "import", "DATA", "f.csv", "--force"} << "chart import DATADIR";
        // The missing file is named as it was given on the command line.
        QTest::newRow("missing file") << QStringList{"chart", "import", "DATA", "nothing.csv"} << "ファイル「nothing.csv」がありません。";
    }
    void refusedArguments()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, said);
        QTemporaryDir root;
        const QString data = root.filePath(QStringLiteral("data"));
        // init without --model is used here; these rows only test argument checks.
        QCOMPARE(runCli(root, {QStringLiteral("init"), data}).exitCode, 0);
        args.replaceInStrings(QStringLiteral("DATA"), data);
        const auto run = runCli(root, args);
        QVERIFY(run.exitCode != 0);
        QVERIFY2(run.err.contains(said), qPrintable(run.err));
    }

    // Export, edit and import the fund chart; a faulty file changes nothing.
    void fundChartExportAndImport()
    {
        QTemporaryDir root;
        const QString data = root.filePath(QStringLiteral("data"));
        QCOMPARE(runCli(root, {QStringLiteral("init"), data, QStringLiteral("--model"), QStringLiteral("1")}).exitCode, 0);
        const QString file = root.filePath(QStringLiteral("kamoku2.csv"));
        const QStringList exportFund{QStringLiteral("chart"), QStringLiteral("export"), data, QStringLiteral("--fund"), file};
        QCOMPARE(runCli(root, exportFund).exitCode, 0);
        // The second export to the same file is refused, and the message mentions --force.
        const auto refused = runCli(root, exportFund);
        QVERIFY(refused.exitCode != 0);
        QVERIFY(refused.err.contains(QStringLiteral("--force")));

        const QString original = readCp932(file);
        // One item is renamed in the CP932 text, so the re-export at the end can show whether the
        // import took.
        writeCp932(file, QString(original).replace(QStringLiteral("予備費支出"), QStringLiteral("予備費（支出）")));
        const auto imported = runCli(root, {QStringLiteral("chart"), QStringLiteral("import"), data, QStringLiteral("--fund"), file});
        QVERIFY2(imported.exitCode == 0, qPrintable(imported.err));
        // The report names the count of lines read; the model's fund chart gives 69.
        QVERIFY2(imported.out.contains(QStringLiteral("の69行を資金収支の科目に読み込みました")), qPrintable(imported.out));

        const QString faulty = root.filePath(QStringLiteral("faulty.csv"));
        writeCp932(faulty, QStringLiteral("\"SNo\",\"code\",\"科目名\"\r\n100,\"\",\"収入\"\r\nx,\"\",\"支出\"\r\n"));
        const auto rejected = runCli(root, {QStringLiteral("chart"), QStringLiteral("import"), data, QStringLiteral("--fund"), faulty});
        QVERIFY(rejected.exitCode != 0);
        QVERIFY2(rejected.err.contains(QStringLiteral("の3行目")), qPrintable(rejected.err));

        // This export is forced because the fund file already exists.
        QVERIFY(runCli(root, exportFund + QStringList{QStringLiteral("--force")}).exitCode == 0);
        const QString after = readCp932(file);
        // The rename from the good import is still there, so the faulty import wrote nothing.
        QVERIFY(after.contains(QStringLiteral("予備費（支出）")));
        // Same CRLF count as the first export: the import renamed an item without adding or
        // dropping lines.
        QCOMPARE(after.count(QStringLiteral("\r\n")), original.count(QStringLiteral("\r\n")));
    }
};

QTEST_GUILESS_MAIN(TestChartCli)
#include "TestChartCli.moc"
