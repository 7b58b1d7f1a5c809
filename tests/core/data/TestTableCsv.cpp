/*
 * Tests CSV export and import of tables. ExportTableCsv and ExportQueryCsv write quoted text and
 * bare numbers with CRLF line ends, in CP932 or UTF-8. csv::readRecords splits text into records.
 * ImportTableCsv and ReadCsvRows map the header-named fields onto a TableLayout, check them, and
 * write them under a key mode and an optional row filter. Each test builds a ScratchDb, creates a
 * table with create(), writes a file, and compares the file's bytes or the table's dump. Import
 * errors arrive as a KumiaiError, and refusal() turns such a throw into its message so the tests
 * can search it for file, line and reason.
 */
#include "tests/TestSupport.h"
#include "tests/core/data/TableTestSupport.h"

#include "core/data/Cp932.h"
#include "core/data/CsvFormat.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TableCsv.h"
#include "core/data/TableLayout.h"
#include "core/data/TableRegistry.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <algorithm>

using namespace kumiai;
using namespace kumiai::test;
using kumiai::test::ScratchDb;

namespace {

// A small chart-like table with one column of each kind of type.
const TableLayout members{QStringLiteral("members"),
                          {{QStringLiteral("code"), ColumnType::Character, 5},
                           {QStringLiteral("name"), ColumnType::Character, 20},
                           {QStringLiteral("amount"), ColumnType::Money, 0},
                           {QStringLiteral("ratio"), ColumnType::Float, 0},
                           {QStringLiteral("day"), ColumnType::Date, 0},
                           {QStringLiteral("flag"), ColumnType::SmallInt, 0}},
                          {QStringLiteral("code")},
                          {}};

// Holds one of each kind of character the round-trip test below names, so one cell exercises all
// of them.
const QString awkwardText = QStringLiteral("①髙～－㈱ｱｲｳ");

// A UTF-8 CSV file (with byte-order mark) of the layout's header and the
// given lines.
void writeCsv(const QString& path, const TableLayout& layout, const QStringList& lines)
{
    // Header names are always quoted. Lines are joined with CRLF, including after the last one,
    // and the UTF-8 BOM bytes go in front.
    QStringList header;
    for (const QString& name : layout.columnNames())
        header << csv::quoted(name);
    writeFile(path, "\xEF\xBB\xBF" + (QStringList{header.join(',')} + lines).join(QStringLiteral("\r\n")).append(QStringLiteral("\r\n")).toUtf8());
}

// The message of the KumiaiError that `run` throws.
template <class Run>
QString refusal(const Run& run)
{
    // Returns the sentinel "(no error)" when run completes, so a test can compare against it
    // instead of catching. Exceptions other than KumiaiError pass through.
    try {
        run();
    } catch (const KumiaiError& e) {
        return e.message();
    }
    return QStringLiteral("(no error)");
}

// The overwrite callback for exports to a path that does not exist yet. If it is ever called,
// qFatal aborts the run; the return only satisfies the type.
const OverwriteQuestion neverAsked = [](const QString&) {
    qFatal("the overwrite question was asked for a new file");
    return OverwriteAnswer::No;
};

} // namespace

class TestTableCsv : public QObject {
    Q_OBJECT

private slots:
    void exportQuotesTextAndLeavesNumbersBareWithCrLf()
    {
        ScratchDb s;
        // The rows are inserted as A02 then A01, yet the expected file lists A01 first.
        create(s.db, members,
               {{QStringLiteral("A02"), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
                {QStringLiteral("A01"), QStringLiteral("本部 \"東京\""), 1000, 0.5, QStringLiteral("2015-04-01"), 1}});
        const QString file = s.dir.filePath(QStringLiteral("members.csv"));
        QVERIFY(ExportTableCsv(s.db, QStringLiteral("members"), file, neverAsked));
        // Text is always quoted, with inner quotes doubled. NULL text and NULL dates become "",
        // while NULL numbers become an empty field. Without an encoding argument the bytes are
        // CP932 with no BOM.
        const QString expected = QStringLiteral("\"code\",\"name\",\"amount\",\"ratio\",\"day\",\"flag\"\r\n"
                                                "\"A01\",\"本部 \"\"東京\"\"\",1000,0.5,\"2015-04-01\",1\r\n"
                                                "\"A02\",\"\",,,\"\",\r\n");
        QCOMPARE(readFile(file), *cp932::encode(expected));
    }

    void exportOfQueryTypesColumnsByResultAndReplacesTheFile()
    {
        ScratchDb s;
        create(s.db, members,
               {{QStringLiteral("A01"), QStringLiteral("会費"), 1000, QVariant(), QVariant(), 0},
                {QStringLiteral("A02"), QStringLiteral("寄付"), 200, QVariant(), QVariant(), 0}});
        const QString file = s.dir.filePath(QStringLiteral("query.csv"));
        writeFile(file, "old");
        // The 500 is bound to the ?, so only A01 passes. The computed twice column is written bare
        // as a number, so column types come from the query result. The old file is replaced with
        // no question, since this call takes no callback.
        ExportQueryCsv(s.db, QStringLiteral("SELECT code, amount, amount * 2 AS twice FROM members WHERE amount >= ? ORDER BY code"),
                       {500}, file, csv::Encoding::Utf8);
        QCOMPARE(readFile(file), QByteArray("\xEF\xBB\xBF\"code\",\"amount\",\"twice\"\r\n\"A01\",1000,2000\r\n"));
    }

    void overwriteGoesOnOnlyOnYes_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("written");
        // Only Yes writes the file and returns true. No and Cancel both return false and leave the
        // old bytes.
        QTest::newRow("yes") << int(OverwriteAnswer::Yes) << true;
        QTest::newRow("no") << int(OverwriteAnswer::No) << false;
        QTest::newRow("cancel") << int(OverwriteAnswer::Cancel) << false;
    }

    void overwriteGoesOnOnlyOnYes()
    {
        QFETCH(int, answer);
        QFETCH(bool, written);
        ScratchDb s;
        create(s.db, members, {{QStringLiteral("A01"), QStringLiteral("会費"), 1, QVariant(), QVariant(), 0}});
        const QString file = s.dir.filePath(QStringLiteral("members.csv"));
        writeFile(file, "keep me");
        QStringList asked;
        const bool result = ExportTableCsv(s.db, QStringLiteral("members"), file, [&](const QString& question) {
            asked << question;
            return OverwriteAnswer(answer);
        });
        QCOMPARE(result, written);
        // The question is asked exactly once, whatever the answer.
        QCOMPARE(asked, QStringList{QStringLiteral("同名のファイルがあります。上書をしてもよいですか？")});
        QCOMPARE(readFile(file) == "keep me", !written);
    }

    // A character without a CP932 form stops the export naming its line; an
    // existing file stays as it was. UTF-8 takes it.
    void exportRefusesCharactersWithoutCp932Form()
    {
        ScratchDb s;
        create(s.db, members,
               {{QStringLiteral("A01"), QStringLiteral("会費"), 1, QVariant(), QVariant(), 0},
                {QStringLiteral("A02"), QStringLiteral("絵文字😀"), 2, QVariant(), QVariant(), 0}});
        const QString file = s.dir.filePath(QStringLiteral("members.csv"));
        writeFile(file, "keep me");
        const auto yes = [](const QString&) { return OverwriteAnswer::Yes; };
        try {
            ExportTableCsv(s.db, QStringLiteral("members"), file, yes);
            QFAIL("the export should have failed");
        } catch (const KumiaiError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("3行目")) && e.message().contains(QStringLiteral("😀")), qPrintable(e.message()));
        }
        QCOMPARE(readFile(file), QByteArray("keep me"));
        // Besides the old file keeping its bytes, no other file with members in its name is left
        // in the folder.
        QCOMPARE(QDir(s.dir.path()).entryList(QDir::Files).filter(QStringLiteral("members")), QStringList{QStringLiteral("members.csv")});

        // The same rows export with no error once the encoding is UTF-8.
        QVERIFY(ExportTableCsv(s.db, QStringLiteral("members"), file, yes, csv::Encoding::Utf8));
        QVERIFY(QString::fromUtf8(readFile(file)).contains(QStringLiteral("\"絵文字😀\"")));
    }

    void readsRecords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("records"); // fields joined by |, records by ;
        // Blanks around quotes are dropped, but blanks in an unquoted field stay. A doubled quote
        // reads as one quote and CRLF inside quotes stays in the field. Empty or whitespace-only
        // lines give no record, and a full-width space counts as text, not as a blank.
        QTest::newRow("plain") << "1,abc,2" << "1|abc|2";
        QTest::newRow("quoted comma kept") << "\"東京,大阪\",c" << "東京,大阪|c";
        QTest::newRow("blank inside unquoted field") << "ab cd,1" << "ab cd|1";
        QTest::newRow("blanks around quotes dropped") << "  \"a\"  , \"b\"" << "a|b";
        QTest::newRow("unquoted blanks kept") << " a ,b" << " a |b";
        QTest::newRow("doubled quote") << "\"say \"\"hi\"\"\",x" << "say \"hi\"|x";
        QTest::newRow("empty fields") << "a,,b" << "a||b";
        QTest::newRow("leading and trailing comma") << ",a," << "|a|";
        QTest::newRow("empty quoted") << "\"\",1" << "|1";
        QTest::newRow("line break inside quotes") << "\"a\r\nb\",1\r\n2,3" << "a\r\nb|1;2|3";
        QTest::newRow("blank lines skipped") << "a\n\n  \r\nb\r" << "a;b";
        QTest::newRow("full-width space is text") << "東京　本部" << "東京　本部";
    }

    void readsRecords()
    {
        QFETCH(QString, text);
        QFETCH(QString, records);
        QStringList read;
        for (const csv::Record& record : csv::readRecords(text))
            read << record.fields.join('|');
        QCOMPARE(read.join(';'), records);
    }

    // Broken quoting names the line: a quoted field's line breaks count, and
    // an unclosed quote is reported where it opened.
    void refusesBrokenQuoting_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("line");
        QTest::newRow("text after closing quote") << "h\n\"ab\"cd,e" << 2;
        QTest::newRow("quote inside unquoted field") << "h\nok\nab\"cd" << 3;
        QTest::newRow("unclosed quote") << "h\n1,\"open, end\n2,3" << 2;
        QTest::newRow("after a multi-line field") << "\"a\nb\"\nx\"" << 3;
    }

    void refusesBrokenQuoting()
    {
        QFETCH(QString, text);
        QFETCH(int, line);
        try {
            csv::readRecords(text);
            QFAIL("the text should have been refused");
        } catch (const csv::SyntaxError& e) {
            // SyntaxError carries the line as a field, which is compared directly.
            QCOMPARE(e.line, line);
        }
    }

    // Fields go to the columns the header names; thousands separators are
    // removed from numeric columns only.
    void importPutsFieldsIntoColumns_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("row");
        // Blanks around quoted fields are trimmed, and 2015/4/1 is stored as 2015-04-01. Empty
        // fields dump as NULL in the cases below.
        QTest::newRow("all columns") << " \"A01\" , \"名\" , 3 ,0.25,2015/4/1,1" << "A01|名|3|0.25|2015-04-01|1";
        // "1,000" in the Money column loses its separator and becomes 1000. In the next case the
        // same kind of comma in the text column stays.
        QTest::newRow("thousands separator") << "\"A01\",\"会費\",\"1,000\",,," << "A01|会費|1000|NULL|NULL|NULL";
        QTest::newRow("comma in text kept") << "\"A01\",\"東京,大阪\",7,,," << "A01|東京,大阪|7|NULL|NULL|NULL";
        QTest::newRow("blank in unquoted text kept") << "A01,東京 本部,5,,," << "A01|東京 本部|5|NULL|NULL|NULL";
        QTest::newRow("empty fields are null") << "A01,,,,," << "A01|NULL|NULL|NULL|NULL|NULL";
        // 1500.00 is accepted for the Money column and stored as the whole number 1500. An ISO
        // date passes unchanged.
        QTest::newRow("iso date, fixed-point amount") << "A01,x,1500.00,,2016-02-29," << "A01|x|1500|NULL|2016-02-29|NULL";
    }

    void importPutsFieldsIntoColumns()
    {
        QFETCH(QString, line);
        QFETCH(QString, row);
        ScratchDb s;
        create(s.db, members);
        const QString file = s.dir.filePath(QStringLiteral("in.csv"));
        writeCsv(file, members, {line});
        // The return is the number of rows imported: one data line gives 1.
        QCOMPARE(ImportTableCsv(s.db, file, QStringLiteral("members"), 0), 1);
        QCOMPARE(dump(s.db, QStringLiteral("members")), row);
    }

    // The header decides which field is which column; columns the layout
    // lets a file leave out may be missing from the header or a short line.
    void headerNamesTheColumns()
    {
        ScratchDb s;
        create(s.db, members);
        const QString file = s.dir.filePath(QStringLiteral("in.csv"));
        // The header lists the columns in reverse order and writes DAY for day, yet each field
        // still reaches its column.
        writeFile(file, "\"flag\",\"DAY\",\"ratio\",\"amount\",\"name\",\"code\"\n1,2015-04-01,0.5,9,n,A01\n");
        QCOMPARE(ImportTableCsv(s.db, file, QStringLiteral("members"), 0), 1);
        QCOMPARE(dump(s.db, QStringLiteral("members")), QStringLiteral("A01|n|9|0.5|2015-04-01|1"));

        // optionalTrailing = 3 lets the last three columns (ratio, day, flag) be missing. The
        // header omits day and flag, and line A02 also omits ratio. Its row then holds only the
        // three values given, with 8 as a number.
        TableLayout tolerant = members;
        tolerant.optionalTrailing = 3;
        writeFile(file, "\"code\",\"name\",\"amount\",\"ratio\"\nA01,n,9,0.5\nA02,m,8\n");
        const QList<CsvRow> rows = ReadCsvRows(file, tolerant, 0);
        QCOMPARE(rows.size(), 2);
        QCOMPARE(rows[1].values, (QVariantList{QStringLiteral("A02"), QStringLiteral("m"), 8}));
    }

    void importKeyModes_data()
    {
        QTest::addColumn<int>("keyMode");
        QTest::addColumn<QString>("rows");
        QTest::newRow("0 replaces the table") << 0 << "2|y|q|99; 3|z|r|5";
        QTest::newRow("1 updates by first column") << 1 << "1|x|p|10; 2|y|p|30; 2|y|q|99; 3|z|r|5";
        QTest::newRow("2 updates by first two") << 2 << "1|x|p|10; 2|x|p|20; 2|y|q|99; 3|z|r|5";
        QTest::newRow("3 updates by all three") << 3 << "1|x|p|10; 2|x|p|20; 2|y|p|30; 2|y|q|99; 3|z|r|5";
    }

    void importKeyModes()
    {
        QFETCH(int, keyMode);
        QFETCH(QString, rows);
        ScratchDb s;
        // The table starts with 1|x|p, 2|x|p and 2|y|p. The file brings 2,y,q,99 and 3,z,r,5, and
        // 3,z,r,5 matches nothing in any mode, so it is added.
        create(s.db, keyed, {{1, "x", "p", 10}, {2, "x", "p", 20}, {2, "y", "p", 30}});
        const QString file = s.dir.filePath(QStringLiteral("in.csv"));
        writeCsv(file, keyed, {QStringLiteral("2,y,q,99"), QStringLiteral("3,z,r,5")});
        // In mode 0 every old row goes. In mode 1 the row 2|x|p|20 is rewritten while 2|y|p|30
        // stays. In mode 2, 2,y matches 2|y|p|30 and rewrites it. In mode 3 nothing matches, so
        // both lines are added.
        QCOMPARE(ImportTableCsv(s.db, file, QStringLiteral("keyed"), keyMode), 2);
        QCOMPARE(dump(s.db, QStringLiteral("keyed")), rows);
    }

    // An update by fewer columns than the key that would give a row the key
    // of another is refused as a duplicate key, naming the line.
    void updateOntoAnotherKeyIsRefused()
    {
        ScratchDb s;
        create(s.db, keyed, {{1, "x", "p", 10}, {1, "y", "p", 20}});
        const QString before = dump(s.db, QStringLiteral("keyed"));
        const QString file = s.dir.filePath(QStringLiteral("in.csv"));
        // In mode 1, rewriting a row found by its first column alone to the key 1|y|p would
        // collide with the row that already holds that key.
        writeCsv(file, keyed, {QStringLiteral("1,y,p,5")});
        const QString message = refusal([&] { ImportTableCsv(s.db, file, QStringLiteral("keyed"), 1); });
        QVERIFY2(message.contains(QStringLiteral("2行目: 同じキーの行が既にある")), qPrintable(message));
        QCOMPARE(dump(s.db, QStringLiteral("keyed")), before);
    }

    // Under a filter (one accounting's rows) a line is only matched against
    // filtered rows and skipped when it has no match; mode 0 empties only
    // the filtered rows.
    void importUnderAFilter()
    {
        ScratchDb s;
        create(s.db, keyed, {{3, "a", "p", 1}, {4, "a", "p", 2}});
        const QString file = s.dir.filePath(QStringLiteral("in.csv"));
        writeCsv(file, keyed, {QStringLiteral("3,a,p,10"), QStringLiteral("3,b,p,20"), QStringLiteral("4,a,p,30")});
        const RowFilter accounting3{QStringLiteral("a"), 3};
        // Only 3,a,p,10 finds a filtered row. The other two lines are skipped, so 1 is returned
        // and 4|a|p|2 keeps its value.
        QCOMPARE(ImportTableCsv(s.db, file, QStringLiteral("keyed"), 3, accounting3), 1);
        QCOMPARE(dump(s.db, QStringLiteral("keyed")), QStringLiteral("3|a|p|10; 4|a|p|2"));

        writeCsv(file, keyed, {QStringLiteral("3,c,p,7")});
        // Mode 0 under the filter removes only the filtered row and inserts 3,c,p,7, so 4|a|p|2
        // survives.
        QCOMPARE(ImportTableCsv(s.db, file, QStringLiteral("keyed"), 0, accounting3), 1);
        QCOMPARE(dump(s.db, QStringLiteral("keyed")), QStringLiteral("3|c|p|7; 4|a|p|2"));

        // A file that does not exist imports 0 rows and leaves the table as it was, even in mode 0
        // with no filter.
        QCOMPARE(ImportTableCsv(s.db, s.dir.filePath(QStringLiteral("missing.csv")), QStringLiteral("keyed"), 0), 0);
        QCOMPARE(dump(s.db, QStringLiteral("keyed")), QStringLiteral("3|c|p|7; 4|a|p|2"));
    }

    // The whole file is checked before the first write: a bad line names the
    // file and its line and the table stays as it was (even in mode 0, which
    // would have emptied it).
    void badLineWritesNothing_data()
    {
        const QString header = QStringLiteral("\"code\",\"name\",\"amount\",\"ratio\",\"day\",\"flag\"");
        const QString longText = QString(100000, QLatin1Char('x')) + QStringLiteral("😀");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("badLine");
        QTest::addColumn<QString>("reason");
        // badLine counts from 1 at the header, and reason is a piece of text the message must
        // contain.
        QTest::newRow("amount not whole") << QStringList{header, "A01,a,1,,,", "A02,b,12.5,,,"} << 3 << "整数";
        QTest::newRow("amount not a number") << QStringList{header, "A01,a,1,,,", "A02,b,1x,,,"} << 3 << "整数";
        // This value is one past the largest qint64.
        QTest::newRow("amount beyond any integer") << QStringList{header, "A01,a,9223372036854775808,,,"} << 2 << "整数";
        QTest::newRow("ratio not a number") << QStringList{header, "A01,a,1,abc,,"} << 2 << "数値";
        QTest::newRow("no such date") << QStringList{header, "A01,a,1,,2015-02-30,"} << 2 << "日付";
        QTest::newRow("date in another form") << QStringList{header, "A01,a,1,,01.04.2015,"} << 2 << "日付";
        QTest::newRow("text too wide") << QStringList{header, "A01,あいうえおかきくけこさ,,,,"} << 2 << "20バイト";
        QTest::newRow("no CP932 form") << QStringList{header, "A01,😀,,,,"} << 2 << "CP932";
        QTest::newRow("key missing") << QStringList{header, "A01,a,,,,", ",b,,,,"} << 3 << "キー";
        QTest::newRow("more fields than columns") << QStringList{header, "A01,a,1,2,2015-04-01,1,extra"} << 2 << "多く";
        QTest::newRow("short line") << QStringList{header, "A01,a,1,,,", "A02,b"} << 3 << "「amount」の値がありません";
        // A line of 1002 fields breaks a limit that the message names as 1001.
        QTest::newRow("more than 1001 fields") << QStringList{header, "A01,,,,,", QStringList(1002, "1").join(',')} << 3 << "1001";
        QTest::newRow("blank lines still count") << QStringList{header, "A01,a,1,,,", "", "A02,b,x,,,"} << 4 << "整数";
        QTest::newRow("duplicate key") << QStringList{header, "A01,a,,,,", "A02,b,,,,", "A01,c,,,,"} << 4 << "2行目と重複";
        QTest::newRow("unclosed quote") << QStringList{header, "A01,\"a,,,,", "A02,b,,,,"} << 2 << "閉じられていません";
        QTest::newRow("unknown column") << QStringList{"\"code\",\"nam\""} << 1 << "「nam」はテーブル「members」の列ではありません";
        QTest::newRow("missing column") << QStringList{"\"code\",\"name\",\"amount\",\"ratio\",\"day\"", "A01,,,,"} << 1
                                        << "列「flag」がありません";
        QTest::newRow("no header") << QStringList{} << 1 << "見出し";
        QTest::newRow("header only") << QStringList{header} << 1 << "データの行がない";
        // A long field is quoted in the message by its first 60 characters followed by an
        // ellipsis, which keeps the message under the 300 characters checked below.
        QTest::newRow("long field quoted short") << QStringList{header, "A01," + longText + ",,,,"} << 2 << QString(60, 'x') + "…」は";
        QTest::newRow("long amount quoted short") << QStringList{header, "A01,a," + QString(100000, '9') + "x,,,"} << 2
                                                  << QString(60, '9') + "…」は整数";
    }

    void badLineWritesNothing()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, badLine);
        QFETCH(QString, reason);
        ScratchDb s;
        create(s.db, members, {{QStringLiteral("Z99"), QStringLiteral("既存"), 5, QVariant(), QVariant(), 0}});
        const QString before = dump(s.db, QStringLiteral("members"));
        const QString file = s.dir.filePath(QStringLiteral("bad.csv"));
        writeFile(file, lines.join(QStringLiteral("\r\n")).toUtf8());
        const QString message = refusal([&] { ImportTableCsv(s.db, file, QStringLiteral("members"), 0); });
        QVERIFY2(message.contains(file) && (badLine == 1 || message.contains(QStringLiteral("%1行目").arg(badLine)))
                     && message.contains(reason) && message.size() < 300,
                 qPrintable(message.left(300)));
        // Mode 0 would have emptied the table, yet the row Z99 must still be there.
        QCOMPARE(dump(s.db, QStringLiteral("members")), before);
    }

    // Amount columns take at most fifteen digits, either sign, whether the
    // layout is given (budget and chart files) or read from a ledger table.
    void amountsAreBounded_data()
    {
        QTest::addColumn<bool>("ledgerTable");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("accepted");
        // Each bound is tried once against the members layout through ReadCsvRows and once against
        // the ledger table zaisan through ImportTableCsv. Signs and thousands separators are both
        // accepted.
        for (const bool ledgerTable : {false, true}) {
            const char* where = ledgerTable ? "ledger table" : "given layout";
            QTest::addRow("%s: the largest", where) << ledgerTable << "999999999999999" << true;
            QTest::addRow("%s: the smallest", where) << ledgerTable << "-999,999,999,999,999" << true;
            QTest::addRow("%s: 10^15", where) << ledgerTable << "1,000,000,000,000,000" << false;
            QTest::addRow("%s: -10^15", where) << ledgerTable << "-1000000000000000" << false;
            QTest::addRow("%s: the largest qint64", where) << ledgerTable << "9223372036854775807" << false;
        }
    }
    void amountsAreBounded()
    {
        QFETCH(bool, ledgerTable);
        QFETCH(QString, amount);
        QFETCH(bool, accepted);
        ScratchDb s;
        const QString file = s.dir.filePath(QStringLiteral("amounts.csv"));
        const QString header = ledgerTable ? QStringLiteral("\"code\",\"科目名\",\"FlgA\",\"FlgB\",\"FlgC\",\"残高\",\"注記\"")
                                           : QStringLiteral("\"code\",\"name\",\"amount\",\"ratio\",\"day\",\"flag\"");
        // The amount is quoted so its commas stay within one field. In the ledger case it lands in
        // the 残高 column.
        const QString line = ledgerTable ? QStringLiteral("10100,現金,0,1,0,\"%1\",").arg(amount) : QStringLiteral("A01,a,\"%1\",,,").arg(amount);
        writeFile(file, (header + QStringLiteral("\r\n") + line).toUtf8());
        // The zaisan layout is looked up in both cases, but its table is created only for the
        // ledger case.
        const TableLayout& zaisan = *findLayout(DatabaseKind::Ledger, QStringLiteral("zaisan"));
        if (ledgerTable)
            create(s.db, zaisan);
        const QString message = refusal([&] {
            if (ledgerTable)
                ImportTableCsv(s.db, file, QStringLiteral("zaisan"), 0);
            else
                ReadCsvRows(file, members, 0);
        });
        if (accepted)
            QCOMPARE(message, QStringLiteral("(no error)"));
        else
            QVERIFY2(message.contains(QStringLiteral("2行目")) && message.contains(QStringLiteral("999,999,999,999,999円以内")), qPrintable(message));
    }

    // A header-only file empties the table in key mode 0 only when asked to.
    void emptyFileEmptiesOnlyWhenAllowed()
    {
        ScratchDb s;
        create(s.db, members, {{QStringLiteral("Z99"), QStringLiteral("既存"), 5, QVariant(), QVariant(), 0}});
        const QString file = s.dir.filePath(QStringLiteral("empty.csv"));
        writeCsv(file, members, {});
        // In mode 1 a header-only file returns 0 and keeps the existing row.
        QCOMPARE(ImportTableCsv(s.db, file, QStringLiteral("members"), 1), 0);
        QCOMPARE(sql::scalar(s.db, QStringLiteral("SELECT count(*) FROM members")).toInt(), 1);
        // Only mode 0 with EmptyFile::Allow empties the table. Without it, a header-only file is
        // refused, as the header only case above shows.
        QCOMPARE(ImportTableCsv(s.db, file, QStringLiteral("members"), 0, {}, EmptyFile::Allow), 0);
        QCOMPARE(sql::scalar(s.db, QStringLiteral("SELECT count(*) FROM members")).toInt(), 0);
    }

    // Machine-dependent characters, IBM extensions, the full-width forms of
    // ~ and - and half-width katakana survive an export and an import.
    void exportThenImportKeepsJapaneseText_data()
    {
        QTest::addColumn<int>("encoding");
        QTest::newRow("cp932") << int(csv::Encoding::Cp932);
        QTest::newRow("utf8") << int(csv::Encoding::Utf8);
    }

    void exportThenImportKeepsJapaneseText()
    {
        QFETCH(int, encoding);
        ScratchDb s;
        create(s.db, members,
               {{QStringLiteral("A01"), awkwardText, 1, QVariant(), QVariant(), 0},
                {QStringLiteral("A02"), QStringLiteral("東,大\r\n\"x\" y "), 1, QVariant(), QVariant(), 0}});
        const QString before = dump(s.db, QStringLiteral("members"));
        const QString file = s.dir.filePath(QStringLiteral("members.csv"));
        QVERIFY(ExportTableCsv(s.db, QStringLiteral("members"), file, neverAsked, csv::Encoding(encoding)));
        const QByteArray bytes = readFile(file);
        // Only the UTF-8 output starts with a BOM. The CP932 file must contain awkwardText in its
        // CP932 bytes.
        QCOMPARE(bytes.startsWith("\xEF\xBB\xBF"), encoding == int(csv::Encoding::Utf8));
        if (encoding == int(csv::Encoding::Cp932))
            QVERIFY(bytes.contains(*cp932::encode(awkwardText)));

        sql::exec(s.db, QStringLiteral("DELETE FROM members"));
        // The import reads back both rows and must give the same dump as before the export.
        QCOMPARE(ImportTableCsv(s.db, file, QStringLiteral("members"), 0), 2);
        QCOMPARE(dump(s.db, QStringLiteral("members")), before);
    }

    void importReadsUtf8WithOrWithoutBomAndCp932_data()
    {
        const QString text = QStringLiteral("\"code\",\"name\",\"amount\",\"ratio\",\"day\",\"flag\"\r\n\"A01\",\"%1\",,,,\r\n").arg(awkwardText);
        QTest::addColumn<QByteArray>("bytes");
        // The same text is given as UTF-8 with and without a BOM and as CP932. The import must
        // read name back as awkwardText from each.
        QTest::newRow("utf8 with BOM") << "\xEF\xBB\xBF" + text.toUtf8();
        QTest::newRow("utf8 without BOM") << text.toUtf8();
        QTest::newRow("cp932") << *cp932::encode(text);
    }

    void importReadsUtf8WithOrWithoutBomAndCp932()
    {
        QFETCH(QByteArray, bytes);
        ScratchDb s;
        create(s.db, members);
        const QString file = s.dir.filePath(QStringLiteral("in.csv"));
        writeFile(file, bytes);
        QCOMPARE(ImportTableCsv(s.db, file, QStringLiteral("members"), 0), 1);
        QCOMPARE(sql::scalar(s.db, QStringLiteral("SELECT name FROM members")).toString(), awkwardText);
    }

    // Text that a spreadsheet would run as a formula is written with a
    // leading apostrophe, and the import takes it off again.
    void formulaLikeTextIsGuardedAndRoundTrips_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cell");
        // A leading apostrophe is added to text that starts with =, + or @. It is also added to
        // text starting with - unless the text reads as a signed number.
        QTest::newRow("equals") << "=SUM(A1:A9)" << "'=SUM(A1:A9)";
        QTest::newRow("plus") << "+81-3-1234" << "'+81-3-1234";
        QTest::newRow("minus") << "-項目" << "'-項目";
        QTest::newRow("at") << "@home" << "'@home";
        QTest::newRow("negative number stays") << "-1500" << "-1500";
        QTest::newRow("signed decimal stays") << "+0.5" << "+0.5";
        // Text that already starts with an apostrophe before such a character gets a second one,
        // so that taking one apostrophe off on import gives back '=1+1. 'abc is left as it is and
        // comes back unchanged.
        QTest::newRow("already guarded-looking") << "'=1+1" << "''=1+1";
        QTest::newRow("apostrophe before text stays") << "'abc" << "'abc";
        QTest::newRow("plain") << "会費" << "会費";
    }

    void formulaLikeTextIsGuardedAndRoundTrips()
    {
        QFETCH(QString, text);
        QFETCH(QString, cell);
        ScratchDb s;
        create(s.db, members, {{QStringLiteral("A01"), text, 1, QVariant(), QVariant(), 0}});
        const QString file = s.dir.filePath(QStringLiteral("members.csv"));
        QVERIFY(ExportTableCsv(s.db, QStringLiteral("members"), file, neverAsked, csv::Encoding::Utf8));
        // mid(3) skips the UTF-8 BOM, and entry 1 is the first data line after the header.
        const QStringList lines = QString::fromUtf8(readFile(file).mid(3)).split(QStringLiteral("\r\n"));
        // The name cell is quoted text, the NULL day becomes "", and the amount 1 and flag 0 are
        // bare.
        QCOMPARE(lines.at(1), QStringLiteral("\"A01\",%1,1,,\"\",0").arg(csv::quoted(cell)));

        sql::exec(s.db, QStringLiteral("DELETE FROM members"));
        ImportTableCsv(s.db, file, QStringLiteral("members"), 0);
        // The import's row count is not checked here; only the name read back must equal the
        // original text.
        QCOMPARE(sql::scalar(s.db, QStringLiteral("SELECT name FROM members")).toString(), text);
    }
};

// Runs the tests without a GUI application object. The .moc include supplies the Q_OBJECT code for
// a class declared in a .cpp file.
QTEST_GUILESS_MAIN(TestTableCsv)
#include "TestTableCsv.moc"
