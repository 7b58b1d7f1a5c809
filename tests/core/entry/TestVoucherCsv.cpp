/*
 * Tests the journal-line CSV files: export of a voucher range and read-back in CP932 and UTF-8,
 * the reader's handling of quotes and fields, refusals that leave the journal untouched, numbering
 * of appended vouchers, overwriting by voucher number, detection of a repeated import, the
 * office-format file and view-only logins. An import runs in two steps: readVoucherCsvImport or
 * readOfficeVoucherCsv builds a VoucherCsvImport, and storeVoucherCsvImport writes it and returns
 * the number of vouchers stored. Tests compare books.journal() before and after to show that a
 * refused file writes nothing. Each test builds its own test::EntryBooks.
 */
#include "EntryBooks.h"

#include "core/data/Cp932.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/entry/VoucherCsv.h"
#include "core/entry/VoucherCsvFile.h"
#include "core/entry/VoucherStore.h"

#include <QFile>
#include <QtTest>

using namespace kumiai;
using entry::Voucher;
using entry::VoucherCsvMode;

namespace {

const QString Header = QStringLiteral("\"SNo\",\"Sub_No\",\"hizuke\",\"Lcode\",\"Rcode\",\"LHcode\",\"RHcode\",\"Lkingaku\",\"Rkingaku\","
                                      "\"tekiyou1\",\"tekiyou2\",\"LflgS\",\"RflgS\",\"FlgT\",\"FlgU\",\"FlgV\",\"FlgW\"\r\n");

// A journal-line file of the given data lines, in UTF-8.
QString writeFile(const QTemporaryDir& dir, const QStringList& lines, const QString& name = QStringLiteral("in.csv"))
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    // The data lines are joined and ended with CRLF and written as UTF-8, so the CP932 side is
    // only exercised through the export.
    file.write((Header + lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
    return path;
}

int import(test::EntryBooks& books, const QString& file, VoucherCsvMode mode, int accounting = 3)
{
    // Reads and then stores in one call; the result counts vouchers, so two vouchers of five lines
    // return 2.
    return entry::storeVoucherCsvImport(*books.dm, entry::readVoucherCsvImport(*books.dm, file, mode, accounting));
}

void clearJournal(const test::EntryBooks& books)
{
    // Empties the journal table, so the following import starts from no vouchers and the same
    // numbers can come back.
    sql::exec(books.dm->ledger(), QStringLiteral("DELETE FROM \"denpyou1\""));
}

} // namespace

class TestVoucherCsv : public QObject {
    Q_OBJECT

private slots:
    // Every column comes back as it was, in both encodings: summaries with
    // commas, quotes and formula characters, sub-accounts, tax classes,
    // empty values, the voucher flags and FlgW.
    void exportReadsBackExactly()
    {
        // Each encoding gets fresh books and a fresh output file, so no state carries over between
        // the two passes.
        for (const csv::Encoding encoding : {csv::Encoding::Cp932, csv::Encoding::Utf8}) {
            test::EntryBooks books;
            Voucher first = test::EntryBooks::voucher(3, {"50200,10300/001,1200", "50200,10100,300"});
            // Summaries with a comma, embedded quotes, a leading "=" and a leading "-" must all
            // survive the CSV quoting unchanged.
            first.line(1).tekiyou1 = QStringLiteral("出張, \"東京\"");
            first.line(1).tekiyou2 = QStringLiteral("=SUM(A1)");
            first.line(2).tekiyou1 = QStringLiteral("-返金");
            first.line(1).LflgS = 1;
            first.line(2).FlgW = 7;
            first.FlgU = true;
            // One debit of 1000 against credits of 600 and 400, on a later date, together with the
            // voucher flag FlgV.
            Voucher compound = test::EntryBooks::voucher(3, {"50200,,1000:", ",10100,:600", ",10300/001,:400"}, QDate(2026, 7, 31));
            compound.FlgV = true;
            entry::saveNewVoucher(*books.dm, first);
            entry::saveNewVoucher(*books.dm, compound);
            const QStringList before = books.journal();

            const QString file = books.root.filePath(QStringLiteral("out.csv"));
            // The file is new in each pass, so the No answer never blocks this export; the range 1
            // to 999999 takes in both vouchers.
            QVERIFY(entry::exportVoucherCsv(*books.dm, 1, 999999, file, [](const QString&) { return OverwriteAnswer::No; }, encoding));
            clearJournal(books);
            QCOMPARE(import(books, file, VoucherCsvMode::Overwrite), 2);
            QCOMPARE(books.journal(), before);
            QCOMPARE(sql::scalar(books.dm->ledger(), QStringLiteral("SELECT \"FlgW\" FROM \"denpyou1\" WHERE \"Sub_No\" = 2 AND \"SNo\" = 30001")).toInt(), 7);

            clearJournal(books);
            // Append numbers from the start of accounting 3's block again, so with the journal
            // emptied the result matches the original numbers.
            QCOMPARE(import(books, file, VoucherCsvMode::Append), 2);
            QCOMPARE(books.journal(), before); // numbered again from the start of the block
        }
    }

    // The export writes only the range asked for, and an existing file only
    // when the user agrees.
    void exportRangeAndOverwrite()
    {
        test::EntryBooks books;
        // Three vouchers are saved, taking 30001, 30002 and 30003 in accounting 3's block.
        for (int i = 0; i < 3; ++i)
            entry::saveNewVoucher(*books.dm, test::EntryBooks::voucher(3, {"50200,10100,100"}));
        const QString file = books.root.filePath(QStringLiteral("out.csv"));
        const auto no = [](const QString&) { return OverwriteAnswer::No; };
        // Only vouchers 30002 and 30003 are asked for, so the file holds their two lines and
        // begins with 30002.
        QVERIFY(entry::exportVoucherCsv(*books.dm, 30002, 30003, file, no, csv::Encoding::Utf8));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QList<entry::VoucherCsvLine> lines = entry::readVoucherCsv(*cp932::decodeInput(f.readAll()), file);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.first().SNo, 30002);
        // The file now exists and the answer is No, so the export reports false.
        QVERIFY(!entry::exportVoucherCsv(*books.dm, 1, 999999, file, no, csv::Encoding::Utf8));
    }

    // A summary may hold line breaks in the file; the reader keeps them and
    // counts the file's lines on.
    void readerKeepsQuotedLineBreaks()
    {
        // The first summary spans two physical lines. The second record also tests a slash date, a
        // sub-code "7", amounts written as "1,000", and flags 1 and 0 for FlgU and FlgV.
        const QString text = Header + QStringLiteral("1,1,\"2026/04/01\",\"50100\",\"10100\",\"\",\"\",100,100,\"a\r\nb\",\"\",,,3,,,\r\n"
                                                     "1,2,\"2026-04-01\",\"50200\",\"10100\",\"7\",\"\",\"1,000\",\"1,000\",\"\",\"\",1,,3,1,0,\r\n");
        const QList<entry::VoucherCsvLine> lines = entry::readVoucherCsv(text, QStringLiteral("f"));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[0].fields.tekiyou1, QStringLiteral("a\r\nb"));
        QCOMPARE(lines[1].line, 4);
        // A short sub-code is padded to three digits.
        QCOMPARE(lines[1].fields.LHcode, QStringLiteral("007"));
        QCOMPARE(lines[1].fields.Lkingaku, std::optional<qint64>(1000));
        QVERIFY(lines[1].FlgU && !lines[1].FlgV);
    }

    // Each fault refuses the whole file, names the line and writes nothing,
    // even after good vouchers.
    void refusals_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("message");
        QTest::newRow("date in another order") << QStringLiteral("2,1,\"05/01/2026\",\"50100\",\"10100\",\"\",\"\",100,100,\"\",\"\",,,3,,,")
                                               << QStringLiteral("3行目: 列「hizuke」の「05/01/2026」は日付");
        QTest::newRow("no date") << QStringLiteral("2,1,\"\",\"50100\",\"10100\",\"\",\"\",100,100,\"\",\"\",,,3,,,")
                                 << QStringLiteral("3行目: 列「hizuke」の日付がありません。");
        QTest::newRow("sub-account not a number") << QStringLiteral("2,1,\"2026-05-01\",\"50200\",\"10300\",\"\",\"A1\",100,100,\"\",\"\",,,3,,,")
                                                  << QStringLiteral("3行目: 列「RHcode」の「A1」は補助コード");
        QTest::newRow("amount with decimals") << QStringLiteral("2,1,\"2026-05-01\",\"50200\",\"10100\",\"\",\"\",100.5,100.5,\"\",\"\",,,3,,,")
                                              << QStringLiteral("3行目: 列「Lkingaku」の");
        // The unquoted comma inside a summary splits it into two fields, giving 18 items instead
        // of 17.
        QTest::newRow("unquoted comma shifts the fields") << QStringLiteral("2,1,\"2026-05-01\",\"50100\",\"10100\",\"\",\"\",100,100,a,b,\"\",,,3,,,")
                                                          << QStringLiteral("3行目: 項目が18個あります。");
        QTest::newRow("unbalanced voucher") << QStringLiteral("2,1,\"2026-05-01\",\"50100\",\"10100\",\"\",\"\",100,90,\"\",\"\",,,3,,,")
                                            << QStringLiteral("3行目: ");
        QTest::newRow("unknown account") << QStringLiteral("2,1,\"2026-05-01\",\"59999\",\"10100\",\"\",\"\",100,100,\"\",\"\",,,3,,,")
                                         << QStringLiteral("3行目: ");
        QTest::newRow("two dates in one voucher") << QStringLiteral("1,2,\"2026-05-02\",\"50100\",\"10100\",\"\",\"\",100,100,\"\",\"\",,,3,,,")
                                                  << QStringLiteral("3行目: 伝票番号【1】の日付または部門が2行目と違います。");
        // The file itself is UTF-8, yet a character with no CP932 form is still refused in the
        // summary column.
        QTest::newRow("character without a CP932 form") << QStringLiteral("2,1,\"2026-05-01\",\"50100\",\"10100\",\"\",\"\",100,100,\"😀\",\"\",,,3,,,")
                                                        << QStringLiteral("3行目: 列「tekiyou1」の");
        QTest::newRow("unclosed quote") << QStringLiteral("2,1,\"2026-05-01,\"50200\"") << QStringLiteral("3行目: ");
        // A file with only the header is not refused; the empty message means the import must
        // store 0 vouchers.
        QTest::newRow("header only") << QString() << QString();
    }
    void refusals()
    {
        QFETCH(QString, line);
        QFETCH(QString, message);
        // Each mode gets fresh books holding one saved voucher, so a refused Overwrite must also
        // leave an existing voucher in place.
        for (const VoucherCsvMode mode : {VoucherCsvMode::Overwrite, VoucherCsvMode::Append}) {
            test::EntryBooks books;
            entry::saveNewVoucher(*books.dm, test::EntryBooks::voucher(3, {"50200,10100,100"}));
            const QStringList before = books.journal();
            QTemporaryDir dir;
            // A valid voucher comes before the faulty line, to show that earlier good vouchers are
            // not written either.
            const QStringList lines = line.isEmpty() ? QStringList{}
                                                     : QStringList{QStringLiteral("1,1,\"2026-05-01\",\"50100\",\"10100\",\"\",\"\",100,100,\"\",\"\",,,3,,,"), line};
            const QString path = writeFile(dir, lines);
            if (message.isEmpty()) {
                QCOMPARE(import(books, path, mode), 0);
            } else {
                try {
                    import(books, path, mode);
                    QFAIL("the file was not refused");
                } catch (const KumiaiError& e) {
                    // Messages are matched by fragment and must start with the file's path, so the
                    // file, the line and the fault are all named.
                    QVERIFY2(e.message().contains(message), qPrintable(e.message()));
                    QVERIFY2(e.message().startsWith(QStringLiteral("ファイル「%1」").arg(path)), qPrintable(e.message()));
                }
            }
            QCOMPARE(books.journal(), before);
        }
    }

    // Appended vouchers take numbers from the allocator: a new voucher per
    // change of the file's number, in the accounting's block or after the
    // last running number, whatever accounting holds it.
    void appendNumbering_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("accounting");
        QTest::addColumn<QList<int>>("numbers");
        // As the row names put it, mode 1 numbers in per-accounting blocks and mode 0 uses one
        // running number across all accountings.
        QTest::newRow("block of accounting 2") << 1 << 2 << QList<int>{20001, 20001, 20002};
        QTest::newRow("block of common vouchers") << 1 << 0 << QList<int>{990001, 990001, 990002};
        QTest::newRow("running number after another accounting's") << 0 << 2 << QList<int>{31, 31, 32};
    }
    void appendNumbering()
    {
        QFETCH(int, mode);
        QFETCH(int, accounting);
        QFETCH(QList<int>, numbers);
        test::EntryBooks books(mode);
        // An existing accounting-4 voucher numbered 30; in running mode, new numbers follow it
        // whatever accounting they belong to.
        sql::exec(books.dm->ledger(), QStringLiteral("INSERT INTO \"denpyou1\" (\"SNo\", \"Sub_No\", \"hizuke\", \"Lcode\", \"Rcode\", \"Lkingaku\", "
                                                     "\"Rkingaku\", \"FlgT\") VALUES (30, 1, '2026-04-10', '50200', '10100', 5, 5, 4)"));
        QTemporaryDir dir;
        const QString a = QString::number(accounting);
        // File number 5 has two lines and becomes one voucher, and 7 becomes the next voucher.
        // Number 8 is accounting 4's line, which block mode skips and which in running mode is
        // stored under accounting 4 and so left out of the query.
        const QString path = writeFile(dir, {"5,1,\"2026-05-01\",\"50100\",\"10100\",\"\",\"\",100,100,\"\",\"\",,," + a + ",,,",
                                             "5,3,\"2026-05-01\",\"50100\",\"10300\",\"\",\"1\",200,200,\"\",\"\",,," + a + ",,,",
                                             "7,1,\"2026-05-02\",\"50100\",\"10100\",\"\",\"\",300,300,\"\",\"\",,," + a + ",,,",
                                             "8,1,\"2026-05-02\",\"50100\",\"10100\",\"\",\"\",400,400,\"\",\"\",,,4,,,"});
        const entry::VoucherCsvImport read = entry::readVoucherCsvImport(*books.dm, path, VoucherCsvMode::Append, accounting);
        QCOMPARE(read.skippedLines, mode == 1 ? 1 : 0);
        entry::storeVoucherCsvImport(*books.dm, read);
        QSqlQuery q = sql::exec(books.dm->ledger(), QStringLiteral("SELECT \"SNo\", \"Sub_No\", \"RHcode\" FROM \"denpyou1\" WHERE \"FlgT\" = ? "
                                                                   "ORDER BY \"SNo\", \"Sub_No\""), {accounting});
        QList<int> got;
        QStringList subLines;
        while (q.next()) {
            got << q.value(0).toInt();
            subLines << q.value(1).toString() + q.value(2).toString();
        }
        QCOMPARE(got, numbers);
        // File sub-line numbers 1 and 3 are stored as 1 and 2, and RHcode "1" comes back as "001",
        // so the second entry reads "2001".
        QCOMPARE(subLines, (QStringList{"1", "2001", "1"})); // lines numbered 1, 2 …; "1" stored as "001"
    }

    // Overwriting replaces the lines of the file's numbers and keeps the
    // voucher's other lines; a number of another accounting's voucher is
    // refused under numbering in blocks.
    void overwriteReplacesLinesByNumber()
    {
        test::EntryBooks books;
        // Voucher 30001 has two lines, and an accounting-4 voucher takes 40001 in its own block.
        entry::saveNewVoucher(*books.dm, test::EntryBooks::voucher(3, {"50200,10100,100,旅費", "50200,10100,200,宿泊"}));
        entry::saveNewVoucher(*books.dm, test::EntryBooks::voucher(4, {"50200,10100,100"}));
        QTemporaryDir dir;
        const QString path = writeFile(dir, {"30001,2,\"2026-05-01\",\"50200\",\"10100\",\"\",\"\",250,250,\"宿泊費\",\"\",,,3,,,",
                                             "30002,1,\"2026-05-03\",\"50200\",\"10100\",\"\",\"\",50,50,\"新規\",\"\",,,3,,,"});
        QCOMPARE(import(books, path, VoucherCsvMode::Overwrite), 2);
        QCOMPARE(books.journal().mid(0, 3),
                 (QStringList{"30001|1|2026-05-01|50200|~|10100|~|100|100|旅費|~|~|3|~|~", "30001|2|2026-05-01|50200|~|10100|~|250|250|宿泊費|~|~|3|~|~",
                              "30002|1|2026-05-03|50200|~|10100|~|50|50|新規|~|~|3|~|~"}));

        const QStringList before = books.journal();
        const QString other = writeFile(dir, {"40001,1,\"2026-05-01\",\"50200\",\"10100\",\"\",\"\",9,9,\"\",\"\",,,3,,,"}, QStringLiteral("o.csv"));
        test::expectRefusal([&] { import(books, other, VoucherCsvMode::Overwrite); },
                            QStringLiteral("ファイル「%1」の2行目: 伝票番号【40001】は他の部門の伝票の番号です。").arg(other));
        QCOMPARE(books.journal(), before);
    }

    // Appending the same file again is noticed before anything is written.
    void secondImportIsNoticed()
    {
        test::EntryBooks books;
        QTemporaryDir dir;
        const QString path = writeFile(dir, {"1,1,\"2026-05-01\",\"50100\",\"10100\",\"\",\"\",100,100,\"旅費\",\"\",,,3,,,",
                                             "2,1,\"2026-05-02\",\"50100\",\"10100\",\"\",\"\",100,100,\"旅費\",\"\",,,3,,,"});
        const auto read = [&] { return entry::readVoucherCsvImport(*books.dm, path, VoucherCsvMode::Append, 3); };
        QCOMPARE(read().alreadyStored, 0);
        entry::storeVoucherCsvImport(*books.dm, read());
        // After storing, both of the file's vouchers are found already in the journal, though the
        // read itself writes nothing.
        QCOMPARE(read().alreadyStored, 2);
    }

    // The office file: one voucher per run of a date, only the chosen
    // accounting's unread lines, reading up to the first line without a
    // debit code; an unreadable date refuses the file.
    void officeFile()
    {
        test::EntryBooks books;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("office.csv"));
        const auto write = [&](const QString& thirdDate) {
            QFile file(path);
            file.open(QIODevice::WriteOnly);
            file.write(QStringLiteral("部門コード,部門名,年月日,借方コード,借方科目,借方金額,貸方コード,貸方科目,貸方金額,摘要名１,読込列\r\n"
                                      "3,会計3,2026/04/01,50200,旅費,\"1,000\",10100,現金,\"1,000\",出張,\r\n"
                                      "3,会計3,2026-04-01,50200,旅費,500,10100,現金,500,宿泊,\r\n"
                                      "3,会計3,%1,50200,旅費,300,10100,現金,300,既読,1\r\n"
                                      "4,会計4,2026/04/02,50200,旅費,300,10100,現金,300,他部門,\r\n"
                                      "3,会計3,2026/04/02,50200,旅費,200,10100,現金,200,二日目,\r\n"
                                      ",,,,,,,,,,\r\n"
                                      "3,会計3,2026/04/03,50200,旅費,100,10100,現金,100,読まない,\r\n")
                           .arg(thirdDate)
                           .toUtf8());
        };
        write(QStringLiteral("4/2"));
        // The bad date is on a line marked as read, and it still refuses the file, so dates are
        // checked before read lines are skipped.
        test::expectRefusal([&] { entry::readOfficeVoucherCsv(*books.dm, path, 3); },
                            QStringLiteral("ファイル「%1」の4行目: 「4/2」は日付（YYYY-MM-DD または YYYY/MM/DD）ではありません。").arg(path));
        write(QStringLiteral("2026/04/02"));
        const entry::VoucherCsvImport read = entry::readOfficeVoucherCsv(*books.dm, path, 3);
        // Five lines are read up to the stop line, two of them skipped, leaving three lines in two
        // vouchers.
        QCOMPARE(read.lines, 5);
        QCOMPARE(read.skippedLines, 2);
        QCOMPARE(entry::storeVoucherCsvImport(*books.dm, read), 2);
        QCOMPARE(books.journal(), (QStringList{"30001|1|2026-04-01|50200|~|10100|~|1000|1000|出張|~|~|3|~|~",
                                               "30001|2|2026-04-01|50200|~|10100|~|500|500|宿泊|~|~|3|~|~",
                                               "30002|1|2026-04-02|50200|~|10100|~|200|200|二日目|~|~|3|~|~"}));
        // A second read of the same file finds both vouchers already stored.
        QCOMPARE(entry::readOfficeVoucherCsv(*books.dm, path, 3).alreadyStored, 2);
    }

    // A view-only login imports nothing.
    void viewOnlyImportsNothing()
    {
        test::EntryBooks books;
        // The view-only flag on the shared state is enough to make every import mode throw, and
        // the journal stays empty.
        books.dm->state().ViewOnly = true;
        QTemporaryDir dir;
        const QString path = writeFile(dir, {"1,1,\"2026-05-01\",\"50100\",\"10100\",\"\",\"\",100,100,\"\",\"\",,,3,,,"});
        for (const VoucherCsvMode mode : {VoucherCsvMode::Overwrite, VoucherCsvMode::Append})
            QVERIFY_THROWS_EXCEPTION(KumiaiError, import(books, path, mode));
        QVERIFY(books.journal().isEmpty());
    }
};

// A console main with no GUI runs this class alone.
QTEST_GUILESS_MAIN(TestVoucherCsv)
#include "TestVoucherCsv.moc"
