/*
 * Checks the tool's accounting set, table export and ratios commands, each test on its own fresh
 * data folder. Small helpers write and read files under the temporary root. booksWithRatios
 * imports an account chart whose income line is split 60/40 over accountings 1 and 2, with A00 at
 * 100. Refusal tables put the placeholders DATA, NOWHERE and OUT in their arguments, and the test
 * slot swaps them for real paths before the run.
 */
#include "CliRunner.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using kumiai::test::CliRun;
using kumiai::test::runCli;

namespace {

// Open failures are not checked; a file that cannot be written surfaces later as a failing
// command.
QString write(const QTemporaryDir& root, const QString& name, const QByteArray& bytes)
{
    const QString file = root.filePath(name);
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return file;
}

// A file that cannot be opened reads as an empty array.
QByteArray read(const QString& file)
{
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

// A data folder with an income line apportioned 60/40 over accountings 1 and 2.
QString booksWithRatios(const QTemporaryDir& root)
{
    const QString data = root.filePath(QStringLiteral("books"));
    // The exit codes of init and import are not checked here; the tests that use this folder check
    // their own commands.
    runCli(root, {QStringLiteral("init"), data});
    // For 40100 the last three columns are 100, 60 and 40, the 60/40 split with A00 at 100; cash
    // leaves them empty.
    const QString chart = write(root, QStringLiteral("kamoku.csv"),
                                QStringLiteral("code,科目名,FlgA,FlgB,FlgC,FlgD,FlgE,FlgF,FlgG,FlgH,FlgI,FlgJ,FlgK,FlgL,FlgAN,A00,A01,A02\r\n"
                                               "10100,現金,0,1,0,,,,1,,,,,,,,,\r\n"
                                               "40100,組合費収入,0,2,1,,,,,,,,,,,100,60,40\r\n")
                                    .toUtf8());
    runCli(root, {QStringLiteral("table"), QStringLiteral("import"), data, QStringLiteral("kamoku"), chart});
    return data;
}

} // namespace

class TestMasterCli : public QObject {
    Q_OBJECT

private slots:
    void accountingSetNamesAndClasses()
    {
        QTemporaryDir root;
        const QString data = root.filePath(QStringLiteral("books"));
        QCOMPARE(runCli(root, {QStringLiteral("init"), data}).exitCode, 0);
        const CliRun named = runCli(root, {QStringLiteral("accounting"), QStringLiteral("set"), data, QStringLiteral("2"),
                                           QStringLiteral("共済会計"), QStringLiteral("--class"), QStringLiteral("1")});
        QVERIFY2(named.exitCode == 0, qPrintable(named.err));
        // Without --class the class stays.
        QCOMPARE(runCli(root, {QStringLiteral("accounting"), QStringLiteral("set"), data, QStringLiteral("2"), QStringLiteral("共済基金")}).exitCode, 0);
        // Accounting 20 is accepted, with class 2, while 21 is refused in the table below.
        QCOMPARE(runCli(root, {QStringLiteral("accounting"), QStringLiteral("set"), data, QStringLiteral("20"), QStringLiteral("小計"),
                               QStringLiteral("--class"), QStringLiteral("2")})
                     .exitCode,
                 0);

        const QString file = root.filePath(QStringLiteral("bumon.csv"));
        // The export is written as UTF-8 so that the text below can be read with fromUtf8.
        QCOMPARE(runCli(root, {QStringLiteral("table"), QStringLiteral("export"), data, QStringLiteral("BUMON"), file, QStringLiteral("--encoding"),
                               QStringLiteral("utf8")})
                     .exitCode,
                 0);
        const QString text = QString::fromUtf8(read(file));
        // Accounting 2 shows its second name, an empty third field and the class 1 it got from the
        // first set.
        QVERIFY2(text.contains(QStringLiteral("\r\n2,\"共済基金\",\"\",1,")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("\r\n20,\"小計\",\"\",2,")));
    }

    void accountingSetRefusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // Both 21 and a non-number are refused with the same message.
        QTest::newRow("number 21") << QStringList{"set", "DATA", "21", "a"} << "設定に間違い";
        // Accounting 0 takes a name but no --class.
        QTest::newRow("the total takes no class") << QStringList{"set", "DATA", "0", "a", "--class", "1"} << "使い方";
        // Twenty-one copies of one full-width character go over the 20-character limit, both for
        // the total and for an accounting.
        QTest::newRow("the total's name too long") << QStringList{"set", "DATA", "0", QString(21, QChar(0x4F1A))} << "全角20文字";
        QTest::newRow("not a number") << QStringList{"set", "DATA", "x", "a"} << "設定に間違い";
        QTest::newRow("class 9") << QStringList{"set", "DATA", "1", "a", "--class", "9"} << "集計区分";
        QTest::newRow("name too long") << QStringList{"set", "DATA", "1", QString(21, QChar(0x4F1A))} << "全角20文字";
        QTest::newRow("no name") << QStringList{"set", "DATA", "1"} << "使い方";
        QTest::newRow("unknown action") << QStringList{"delete", "DATA", "1", "a"} << "使い方";
    }

    void accountingSetRefusals()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        QTemporaryDir root;
        const QString data = root.filePath(QStringLiteral("books"));
        QCOMPARE(runCli(root, {QStringLiteral("init"), data}).exitCode, 0);
        // replaceInStrings changes args in place and returns it, so the appended list already
        // holds the real data path.
        const CliRun run = runCli(root, QStringList{QStringLiteral("accounting")} + args.replaceInStrings(QStringLiteral("DATA"), data));
        QVERIFY(run.exitCode != 0);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
    }

    // Export, edit, import: A00 is recomputed from the percentages; a file
    // with an error changes nothing.
    void ratiosExportAndImport()
    {
        QTemporaryDir root;
        const QString data = booksWithRatios(root);
        const QString file = root.filePath(QStringLiteral("ratios.csv"));
        const CliRun exported = runCli(root, {QStringLiteral("ratios"), QStringLiteral("export"), data, file});
        QVERIFY2(exported.exitCode == 0, qPrintable(exported.err));
        // Without --encoding the file is compared as raw bytes, not as UTF-8 text.
        QVERIFY(read(file).startsWith("\"code\",\"\x89\xC8\x96\xDA\x96\xBC\",\"A00\",\"A01\"")); // 科目名 in CP932
        // The 40100 row carries 100,60,40 and then a trailing comma.
        QVERIFY(read(file).contains("\"40100\",\"\x91\x67\x8D\x87\x94\xEF\x8E\xFB\x93\xFC\",100,60,40,"));

        // A second export to the same path is refused unless --force is given.
        const CliRun again = runCli(root, {QStringLiteral("ratios"), QStringLiteral("export"), data, file});
        QVERIFY(again.exitCode != 0);
        QVERIFY(again.err.contains(QStringLiteral("--force")));

        const QString bad = write(root, QStringLiteral("bad.csv"), "code,科目名,A00,A01,A02\r\n40100,x,100,70,40\r\n");
        const CliRun refused = runCli(root, {QStringLiteral("ratios"), QStringLiteral("import"), data, bad});
        QVERIFY(refused.exitCode != 0);
        QVERIFY2(refused.err.contains(QStringLiteral("2行目: 科目「40100」の合計が１００％になりません。")), qPrintable(refused.err));

        // A00 is given as 0 here; 75 + 25 = 100 is accepted, and the re-export below shows A00 as
        // 100 again.
        const QString edited = write(root, QStringLiteral("edited.csv"), "code,科目名,A00,A01,A02\r\n40100,x,0,75,25\r\n");
        const CliRun imported = runCli(root, {QStringLiteral("ratios"), QStringLiteral("import"), data, edited});
        QVERIFY2(imported.exitCode == 0, qPrintable(imported.err));

        const CliRun utf8 = runCli(root, {QStringLiteral("ratios"), QStringLiteral("export"), data, file, QStringLiteral("--force"),
                                          QStringLiteral("--encoding"), QStringLiteral("utf8")});
        QVERIFY2(utf8.exitCode == 0, qPrintable(utf8.err));
        const QString text = QString::fromUtf8(read(file));
        QVERIFY2(text.contains(QStringLiteral("\"40100\",\"組合費収入\",100,75,25,")), qPrintable(text));
        // Cash has no ratios and exports with empty ratio fields.
        QVERIFY(text.contains(QStringLiteral("\"10100\",\"現金\",,,,")));
    }

    void ratiosRefusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << QStringList{"import", "DATA", "NOWHERE"} << "ありません";
        QTest::newRow("unknown encoding") << QStringList{"export", "DATA", "OUT", "--encoding", "latin1"} << "文字コード";
        QTest::newRow("no file") << QStringList{"export", "DATA"} << "使い方";
        QTest::newRow("no action") << QStringList{} << "使い方";
    }

    void ratiosRefusals()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        QTemporaryDir root;
        const QString data = booksWithRatios(root);
        // QFETCH gives a local copy, so replacing the placeholders leaves the data table's row as
        // it was.
        args.replaceInStrings(QStringLiteral("DATA"), data);
        args.replaceInStrings(QStringLiteral("NOWHERE"), root.filePath(QStringLiteral("nowhere.csv")));
        args.replaceInStrings(QStringLiteral("OUT"), root.filePath(QStringLiteral("out.csv")));
        const CliRun run = runCli(root, QStringList{QStringLiteral("ratios")} + args);
        QVERIFY(run.exitCode != 0);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        // No refused run leaves out.csv behind, not even the export with the unknown encoding.
        QVERIFY(!QFile::exists(root.filePath(QStringLiteral("out.csv"))));
    }
};

QTEST_GUILESS_MAIN(TestMasterCli)
#include "TestMasterCli.moc"
