/*
 * Tests the general commands of the command-line tool: init and its table listing, unknown
 * commands and folders, CSV export and import of single tables, the work copy of one accounting,
 * reproducible demo books, protection of existing files, empty imports and read-only books. Every
 * slot builds its own books in a fresh QTemporaryDir and drives the tool only through runCli,
 * reading exit codes, standard output and error text. Data-driven slots put placeholders such as
 * DATA, FILE, OLD and LEDGER in their rows. These are replaced with real paths once the slot has
 * made its folder.
 */
#include "CliRunner.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using kumiai::test::CliRun;
using kumiai::test::runCli;

class TestCli : public QObject {
    Q_OBJECT

private slots:
    void initThenTablesListsTheThreeDatabases()
    {
        QTemporaryDir root;
        const QString data = root.filePath(QStringLiteral("books/2026"));
        // init creates the missing parent folders of books/2026, as the ledger check below shows.
        const CliRun init = runCli(root, {QStringLiteral("init"), data});
        QCOMPARE(init.exitCode, 0);
        QVERIFY(QFile::exists(QDir(data).filePath(QStringLiteral("ledger.sqlite3"))));

        const CliRun tables = runCli(root, {QStringLiteral("tables"), data});
        QCOMPARE(tables.exitCode, 0);
        // tables prints one line per column as table,column,type; empty lines are dropped before
        // counting.
        const QStringList lines = tables.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // The ledger's first table is head, lowercase, TEXT(40); Head with TEXT(100) further down
        // is a different table.
        QCOMPARE(lines.first(), QStringLiteral("head,法人名,TEXT(40)"));
        QVERIFY(lines.contains(QStringLiteral("denpyou1,Lkingaku,INTEGER")));
        QVERIFY(lines.contains(QStringLiteral("Mkamoku,補正額１,INTEGER")));
        QVERIFY(lines.contains(QStringLiteral("Head,法人名,TEXT(100)")));
        QCOMPARE(lines.last(), QStringLiteral("Settings,Value,TEXT(255)"));
        // ledger, then work, then home
        QVERIFY(lines.indexOf(QStringLiteral("syohizei,zeiID,INTEGER")) < lines.indexOf(QStringLiteral("Head,法人名,TEXT(100)")));
        // BUMON is checked before HeadM as a second pair of the same order.
        QVERIFY(lines.indexOf(QStringLiteral("BUMON,S5,TEXT(10)")) < lines.indexOf(QStringLiteral("HeadM,法人名,TEXT(100)")));
    }

    void failuresExitNonZeroWithAJapaneseMessage()
    {
        QTemporaryDir root;
        // A data folder that does not exist is refused, with an error that mentions the data
        // folder.
        const CliRun missing = runCli(root, {QStringLiteral("tables"), root.filePath(QStringLiteral("nowhere"))});
        QVERIFY(missing.exitCode != 0);
        QVERIFY2(missing.err.contains(QStringLiteral("データフォルダ")), qPrintable(missing.err));

        // Any unknown command word gets a non-zero exit and the 不明なコマンド message.
        const CliRun unknown = runCli(root, {QStringLiteral("frobnicate")});
        QVERIFY(unknown.exitCode != 0);
        QVERIFY(unknown.err.contains(QStringLiteral("不明なコマンド")));
    }

    // Export, refuse to overwrite without --force, import an edited file by
    // key, export again in UTF-8.
    void tableExportAndImport()
    {
        QTemporaryDir root;
        const QString data = root.filePath(QStringLiteral("books"));
        QCOMPARE(runCli(root, {QStringLiteral("init"), data}).exitCode, 0);
        const QString file = root.filePath(QStringLiteral("bumon.csv"));
        const CliRun exported = runCli(root, {QStringLiteral("table"), QStringLiteral("export"), data, QStringLiteral("bumon"), file});
        QVERIFY2(exported.exitCode == 0, qPrintable(exported.err));
        QFile csv(file);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QByteArray firstExport = csv.readAll();
        csv.close();
        QVERIFY(firstExport.startsWith("\"code\",\"Bumonmei\",\"Path\",\"F1\""));
        // 22 CRLFs: the header and the 21 rows of accountings 0 to 20.
        QCOMPARE(firstExport.count("\r\n"), 22); // header and accountings 0..20

        // The same table as BUMON in capitals: the refusal is about --force, not about the name,
        // so table names match without regard to case.
        const CliRun again = runCli(root, {QStringLiteral("table"), QStringLiteral("export"), data, QStringLiteral("BUMON"), file});
        QVERIFY(again.exitCode != 0);
        QVERIFY2(again.err.contains(QStringLiteral("--force")), qPrintable(again.err));

        const QString edited = root.filePath(QStringLiteral("edited.csv"));
        QFile editedFile(edited);
        QVERIFY(editedFile.open(QIODevice::WriteOnly));
        // Only code and Bumonmei are given, and the file is written as raw bytes; it is imported
        // without an --encoding option.
        editedFile.write("\"code\",\"Bumonmei\"\r\n3,\"\x8B\xA4\x8D\xCF\x89\xEF\x8C\x76\"\r\n"); // 共済会計 in CP932
        editedFile.close();
        const CliRun imported = runCli(root, {QStringLiteral("table"), QStringLiteral("import"), data, QStringLiteral("BUMON"), edited,
                                              QStringLiteral("--key-mode"), QStringLiteral("1")});
        QVERIFY2(imported.exitCode == 0, qPrintable(imported.err));

        const CliRun utf8 = runCli(root, {QStringLiteral("table"), QStringLiteral("export"), data, QStringLiteral("BUMON"), file,
                                          QStringLiteral("--force"), QStringLiteral("--encoding"), QStringLiteral("utf8")});
        QVERIFY2(utf8.exitCode == 0, qPrintable(utf8.err));
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QByteArray secondExport = csv.readAll();
        // UTF-8 output begins with the byte-order mark EF BB BF.
        QVERIFY(secondExport.startsWith("\xEF\xBB\xBF"));
        // Row 3 now holds the imported name, decoded correctly from the CP932 bytes, followed by
        // an empty Path.
        QVERIFY(QString::fromUtf8(secondExport).contains(QStringLiteral("\r\n3,\"共済会計\",\"\",")));
        // Still 22 lines: the import updated row 3 and added no row.
        QCOMPARE(secondExport.count("\r\n"), 22);
    }

    // Books set up through table imports; the work copy of accounting 2
    // shows its own line and its share of the common line.
    void workCopyPrintsTheAccountingsViewOfTheJournal()
    {
        QTemporaryDir root;
        const QString data = root.filePath(QStringLiteral("books"));
        QCOMPARE(runCli(root, {QStringLiteral("init"), data}).exitCode, 0);
        // Each call writes a CSV under the root named after the table and imports it. A failed
        // import fails the slot's check at once.
        auto importCsv = [&](const char* table, const QByteArray& text) {
            const QString file = root.filePath(QString::fromLatin1(table) + QStringLiteral(".csv"));
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(text);
            f.close();
            const CliRun run = runCli(root, {QStringLiteral("table"), QStringLiteral("import"), data, QString::fromLatin1(table), file});
            QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        };
        // Account 50100 carries 100, 60 and 40 in columns A00 to A02; account 10100 only sets the
        // flags shown.
        importCsv("kamoku", QStringLiteral("code,科目名,FlgA,FlgB,FlgC,FlgD,FlgE,FlgF,FlgG,FlgH,FlgI,FlgJ,FlgK,FlgL,FlgAN,A00,A01,A02\r\n"
                                           "10100,現金,0,1,0,,,,1,,,,,,,,,\r\n"
                                           "50100,会議費,0,2,0,,,,,,,,,,,100,60,40\r\n").toUtf8());
        // Voucher 20001 has FlgT 2 and a quoted amount with a separator. Voucher 990001 has FlgT 0
        // and the amount 1001, split as the common line.
        importCsv("denpyou1", QStringLiteral("SNo,Sub_No,hizuke,Lcode,Rcode,LHcode,RHcode,Lkingaku,Rkingaku,tekiyou1,tekiyou2,LflgS,RflgS,FlgT\r\n"
                                             "20001,1,2026/4/10,50100,10100,,,\"1,500\",\"1,500\",執行委員会,,,,2\r\n"
                                             "990001,1,2026/4/11,50100,10100,,,1001,1001,合同会議,,,,0\r\n").toUtf8());

        const CliRun copy = runCli(root, {QStringLiteral("workcopy"), data, QStringLiteral("--accounting"), QStringLiteral("2")});
        QVERIFY2(copy.exitCode == 0, qPrintable(copy.err));
        const QStringList lines = copy.out.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // The header plus one line for each of the two vouchers.
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[0].startsWith(QStringLiteral("\"SNo\",\"Sub_No\",\"hizuke\"")));
        // The date 2026/4/10 comes out as "2026-04-10", and the amount "1,500" as 1500.
        QVERIFY2(lines[1].startsWith(QStringLiteral("20001,1,\"2026-04-10\",\"50100\",\"10100\",\"\",\"\",1500,1500,\"執行委員会\"")), qPrintable(lines[1]));
        // Accounting 2 sees 400 of the common 1001. This matches 1001 × 40 / 100 = 400.4 with the
        // fraction dropped, 40 being the line's A02 value.
        QVERIFY2(lines[2].startsWith(QStringLiteral("990001,1,\"2026-04-11\",\"50100\",\"10100\",\"\",\"\",400,400,")), qPrintable(lines[2]));
        QVERIFY(lines[2].contains(QStringLiteral(",2,,,")));

        // workcopy without --accounting is a usage error.
        const CliRun missingAccounting = runCli(root, {QStringLiteral("workcopy"), data});
        QVERIFY(missingAccounting.exitCode != 0);
        QVERIFY(missingAccounting.err.contains(QStringLiteral("使い方")));
    }

    // One seed gives the same books in every process, budgets included
    // (a hash's iteration order differs between processes).
    void demoBooksOfOneSeedAgreeAcrossProcesses()
    {
        QTemporaryDir root;
        QStringList budgets;
        // The same seed, line count and fiscal start are used in two folders, each built by its
        // own process.
        for (const QString& folder : {QStringLiteral("first"), QStringLiteral("second")}) {
            const QString data = root.filePath(folder);
            const CliRun demo = runCli(root, {QStringLiteral("demo"), data, QStringLiteral("--lines"), QStringLiteral("300"),
                                              QStringLiteral("--seed"), QStringLiteral("5"), QStringLiteral("--fiscal-start"),
                                              QStringLiteral("2026-04-01")});
            QVERIFY2(demo.exitCode == 0, qPrintable(demo.err));
            const QString file = root.filePath(folder + QStringLiteral(".csv"));
            // Mkamoku2 is exported as UTF-8 so both texts can be compared as strings.
            QCOMPARE(runCli(root, {QStringLiteral("table"), QStringLiteral("export"), data, QStringLiteral("Mkamoku2"), file,
                                   QStringLiteral("--encoding"), QStringLiteral("utf8")})
                         .exitCode,
                     0);
            QFile exported(file);
            QVERIFY(exported.open(QIODevice::ReadOnly));
            budgets << QString::fromUtf8(exported.readAll());
        }
        // "000," makes sure the budgets hold some amount, so two empty exports cannot pass as
        // equal.
        QVERIFY(budgets[0].contains(QStringLiteral("000,")));
        // The two processes must give byte-equal budgets.
        QCOMPARE(budgets[1], budgets[0]);
    }

    void tableCommandRefusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("message");
        // WTBL and tukibetu are both refused by table export as not being tables of the ledger.
        QTest::newRow("not a ledger table") << QStringList{"export", "DATA", "WTBL", "FILE"} << QByteArray() << "テーブルではありません";
        QTest::newRow("work table") << QStringList{"export", "DATA", "tukibetu", "FILE"} << QByteArray() << "テーブルではありません";
        QTest::newRow("unknown encoding") << QStringList{"export", "DATA", "BUMON", "FILE", "--encoding", "latin1"} << QByteArray()
                                          << "文字コード";
        // Key modes are checked for range; 4 is refused. A file is written so that the refusal is
        // not about a missing file.
        QTest::newRow("key mode out of range") << QStringList{"import", "DATA", "BUMON", "FILE", "--key-mode", "4"} << QByteArray("\"h\"\r\n")
                                               << "キー指定";
        // No csv in the row means no file is written, so FILE does not exist.
        QTest::newRow("missing file") << QStringList{"import", "DATA", "BUMON", "FILE"} << QByteArray() << "ありません";
        QTest::newRow("bad line") << QStringList{"import", "DATA", "BUMON", "FILE"}
                                  << QByteArray("\"code\",\"Bumonmei\"\r\n1,\"a\"\r\nx,\"b\"\r\n") << "3行目";
        // A file with only its header has no data lines and is refused.
        QTest::newRow("no data lines") << QStringList{"import", "DATA", "BUMON", "FILE"} << QByteArray("\"code\",\"Bumonmei\"\r\n")
                                       << "データの行がない";
        // table with no action shows the usage text.
        QTest::newRow("no action") << QStringList{} << QByteArray() << "使い方";
    }

    void tableCommandRefusals()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, csv);
        QFETCH(QString, message);
        QTemporaryDir root;
        const QString data = root.filePath(QStringLiteral("books"));
        QCOMPARE(runCli(root, {QStringLiteral("init"), data}).exitCode, 0);
        const QString file = root.filePath(QStringLiteral("in.csv"));
        // The file is written only when the row has content; an empty QByteArray leaves FILE
        // absent.
        if (!csv.isEmpty()) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(csv);
        }
        args.replaceInStrings(QStringLiteral("DATA"), data);
        args.replaceInStrings(QStringLiteral("FILE"), file);
        // The table command word is put in front of each row's arguments.
        const CliRun run = runCli(root, QStringList{QStringLiteral("table")} + args);
        QVERIFY(run.exitCode != 0);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
    }

    // Demo books; every command that writes a file keeps an existing one
    // unless --force is given, and never writes over the books' own files.
    void outputsNeverReplaceFilesUnasked_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("refusal"); // empty: written
        // report and ledger are argument prefixes; the target path is added in each row.
        const QStringList report{"report", "trial-balance", "DATA", "--accounting", "1", "--format", "csv", "--out"};
        const QStringList ledger{"export-ledger", "DATA", "--accounting", "0"};
        // Each row gives the command, the file it targets, and the text the refusal must contain.
        // An empty refusal means the write is expected to succeed.
        QTest::newRow("report over a file") << report + QStringList{"OLD"} << "OLD" << "--force";
        QTest::newRow("report, forced") << report + QStringList{"OLD", "--force"} << "OLD" << "";
        // Even with --force, the ledger file of the books is never written, and the error mentions
        // 帳簿のデータ.
        QTest::newRow("report over the ledger") << report + QStringList{"LEDGER", "--force"} << "LEDGER" << "帳簿のデータ";
        QTest::newRow("journal over a file") << ledger + QStringList{"OLD"} << "OLD" << "--force";
        QTest::newRow("journal over the ledger") << ledger + QStringList{"LEDGER", "--force"} << "LEDGER" << "帳簿のデータ";
        QTest::newRow("table over the ledger") << QStringList{"table", "export", "DATA", "BUMON", "LEDGER", "--force"} << "LEDGER"
                                               << "帳簿のデータ";
    }

    void outputsNeverReplaceFilesUnasked()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, target);
        QFETCH(QString, refusal);
        QTemporaryDir root;
        const QString data = root.filePath(QStringLiteral("books"));
        QCOMPARE(runCli(root, {QStringLiteral("demo"), data, QStringLiteral("--lines"), QStringLiteral("40")}).exitCode, 0);
        // old.csv holds "keep me", a content that any report or export will differ from.
        const QString old = kumiai::test::writeFile(root, QStringLiteral("old.csv"), "keep me");
        const QString ledger = QDir(data).filePath(QStringLiteral("ledger.sqlite3"));
        args.replaceInStrings(QStringLiteral("DATA"), data);
        args.replaceInStrings(QStringLiteral("OLD"), old);
        args.replaceInStrings(QStringLiteral("LEDGER"), ledger);
        // The file whose bytes are compared before and after: old.csv or the ledger.
        const QString file = target == QLatin1String("OLD") ? old : ledger;
        QFile before(file);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray contents = before.readAll();
        before.close();

        const CliRun run = runCli(root, args);
        QFile after(file);
        QVERIFY(after.open(QIODevice::ReadOnly));
        if (refusal.isEmpty()) {
            QVERIFY2(run.exitCode == 0, qPrintable(run.err));
            // A forced write must have replaced the old contents.
            QVERIFY(after.readAll() != contents);
        } else {
            QVERIFY(run.exitCode != 0);
            QVERIFY2(run.err.contains(refusal), qPrintable(run.err));
            // A refused write leaves the target byte for byte as it was.
            QCOMPARE(after.readAll(), contents);
        }
        // totals must still run on the books afterwards, so the ledger was left usable.
        QCOMPARE(runCli(root, {QStringLiteral("totals"), data, QStringLiteral("--accounting"), QStringLiteral("1")}).exitCode, 0);
    }

    // A header-only journal file replaces the journal only with --allow-empty.
    void emptyFileEmptiesTheJournalOnlyWhenAllowed()
    {
        QTemporaryDir root;
        const QString data = root.filePath(QStringLiteral("books"));
        QCOMPARE(runCli(root, {QStringLiteral("demo"), data, QStringLiteral("--lines"), QStringLiteral("40")}).exitCode, 0);
        const QString empty = kumiai::test::writeFile(root, QStringLiteral("empty.csv"),
                                                      "SNo,Sub_No,hizuke,Lcode,Rcode,LHcode,RHcode,Lkingaku,Rkingaku,tekiyou1,tekiyou2,LflgS,RflgS,FlgT\r\n");
        // Exports the journal with --force each time and counts CRLFs minus the header. It returns
        // -1 if the export cannot be read.
        const auto journalLines = [&] {
            const QString out = root.filePath(QStringLiteral("journal.csv"));
            runCli(root, {QStringLiteral("table"), QStringLiteral("export"), data, QStringLiteral("denpyou1"), out, QStringLiteral("--force")});
            QFile f(out);
            return f.open(QIODevice::ReadOnly) ? f.readAll().count("\r\n") - 1 : -1;
        };
        const qsizetype lines = journalLines();
        // The demo asked for 40 lines, so the journal has at least 40.
        QVERIFY(lines >= 40);
        const QStringList import{QStringLiteral("table"), QStringLiteral("import"), data, QStringLiteral("denpyou1"), empty};
        const CliRun refused = runCli(root, import);
        QVERIFY(refused.exitCode != 0);
        QVERIFY2(refused.err.contains(QStringLiteral("データの行がない")), qPrintable(refused.err));
        // The refused import left the journal's line count unchanged.
        QCOMPARE(journalLines(), lines);
        QCOMPARE(runCli(root, import + QStringList{QStringLiteral("--allow-empty")}).exitCode, 0);
        // With --allow-empty the header-only file replaces the journal, leaving 0 lines.
        QCOMPARE(journalLines(), 0);
    }

    // With the ledger marked read-only the books are shown and exported; a
    // change is refused naming the read-only folder.
    void readOnlyBooksAreReadNotWritten()
    {
        QTemporaryDir root;
        const QString data = root.filePath(QStringLiteral("books"));
        QCOMPARE(runCli(root, {QStringLiteral("demo"), data, QStringLiteral("--lines"), QStringLiteral("40")}).exitCode, 0);
        const QString ledger = QDir(data).filePath(QStringLiteral("ledger.sqlite3"));
        // Read permission only, for owner, group and others, so the ledger cannot be opened for
        // writing.
        QVERIFY(QFile::setPermissions(ledger, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));

        // Reading commands still work: totals prints its output.
        const CliRun totals = runCli(root, {QStringLiteral("totals"), data, QStringLiteral("--accounting"), QStringLiteral("1")});
        QVERIFY2(totals.exitCode == 0 && !totals.out.isEmpty(), qPrintable(totals.err));
        const CliRun exported = runCli(root, {QStringLiteral("table"), QStringLiteral("export"), data, QStringLiteral("kamoku"),
                                              root.filePath(QStringLiteral("kamoku.csv"))});
        QVERIFY2(exported.exitCode == 0, qPrintable(exported.err));
        // Adding a voucher would write to the ledger, so it is refused.
        const CliRun added = runCli(root, {QStringLiteral("voucher"), QStringLiteral("add"), data, QStringLiteral("--accounting"),
                                           QStringLiteral("1"), QStringLiteral("--date"), QStringLiteral("2026-05-01"),
                                           QStringLiteral("10100,10100,1")});
        QVERIFY(added.exitCode != 0);
        // The refusal message must contain 読み取り専用.
        QVERIFY2(added.err.contains(QStringLiteral("読み取り専用")), qPrintable(added.err));
    }
};

QTEST_GUILESS_MAIN(TestCli)
#include "TestCli.moc"
