/*
 * Tests the apportionment-ratio editor: loading its view of chart lines and accounting columns,
 * validating typed percentages, totalling and saving, spreading and confirming lines, and
 * round-tripping ratios through CSV. Each test builds a fresh RatioBooks fixture, loads an
 * ApportionmentRatios from its data manager, edits it, and checks either the in-memory lines or
 * the stored chart. The stored chart is read through RatioBooks::stored(), so a refused save or
 * import can be shown to leave the database byte-for-byte as it was.
 */
#include "tests/TestSupport.h"

#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/master/ApportionmentRatios.h"

#include <QtTest>

using namespace kumiai;
using master::ApportionmentRatios;

namespace {

// A chart with a balance-sheet line, an income heading and total, and
// three posting lines of income and expenditure (one of level 10);
// accountings 1 and 2 are ordinary, 3 is a subtotal column.
struct RatioBooks : test::OpenBooks {
    RatioBooks()
    {
        const QSqlDatabase db = dm->ledger();
        sql::exec(db, QStringLiteral("INSERT INTO \"kamoku\" (\"code\", \"科目名\", \"FlgA\", \"FlgB\", \"A00\", \"A01\", \"A02\") VALUES "
                                     "('10100', '現金', 0, 1, NULL, NULL, NULL), "
                                     "('40000', '収入の部', 9, 2, NULL, NULL, NULL), "
                                     "('40100', '組合費収入', 0, 2, 100, 70, 30), "
                                     "('40200', '雑収入', 0, 2, NULL, NULL, NULL), "
                                     "('40300', '繰越調整', 10, 2, NULL, NULL, NULL), "
                                     "('49000', '収入合計', 4, 2, NULL, NULL, NULL)"));
        // The stored name of accounting 1 has a space in it, but the view test expects the column
        // title "一般会計". F1 is 1 for accountings 1 and 2 and 2 for accounting 3, and the view makes
        // only column 3 grey and locked.
        sql::exec(db, QStringLiteral("UPDATE \"BUMON\" SET \"Bumonmei\" = ?, \"F1\" = 1 WHERE \"code\" = 1"), {QStringLiteral("一般 会計")});
        sql::exec(db, QStringLiteral("UPDATE \"BUMON\" SET \"Bumonmei\" = ?, \"F1\" = 1 WHERE \"code\" = 2"), {QStringLiteral("共済会計")});
        sql::exec(db, QStringLiteral("UPDATE \"BUMON\" SET \"Bumonmei\" = ?, \"F1\" = 2 WHERE \"code\" = 3"), {QStringLiteral("小計")});
    }

    // code:A00/A01/A02/A03 of every chart line, as stored.
    QString stored() const
    {
        // The lines are sorted by code in a subquery before group_concat, and NULLs show as empty,
        // so the strings can be compared with contains(). For example, 40100 gives
        // "40100:100/70/30/", where the trailing slash comes before the empty A03.
        return sql::scalar(dm->ledger(), QStringLiteral("SELECT group_concat(\"code\" || ':' || coalesce(\"A00\", '') || '/' || coalesce(\"A01\", '') || '/' "
                                                        "|| coalesce(\"A02\", '') || '/' || coalesce(\"A03\", ''), ' ') "
                                                        "FROM (SELECT * FROM \"kamoku\" ORDER BY \"code\")"))
            .toString();
    }
};

constexpr int Dues = 1;  // line 40100 in the view
constexpr int Misc = 2;  // line 40200
constexpr int Total = 4; // line 49000

} // namespace

class TestApportionmentRatios : public QObject {
    Q_OBJECT

private slots:
    // Column 4 is an accounting that was never named, and its title is a single space. Column 0
    // holds the A00 total and is not editable.
    void viewShowsIncomeAndExpenditureLines()
    {
        RatioBooks books;
        const ApportionmentRatios ratios = ApportionmentRatios::load(*books.dm);
        QStringList codes;
        for (const master::RatioLine& line : ratios.lines())
            codes << line.line.code;
        QCOMPARE(codes, (QStringList{"40000", "40100", "40200", "40300", "49000"}));
        QCOMPARE(ratios.lines().at(Dues).percent[1], QVariant(70));
        QCOMPARE(ratios.column(1).title, QStringLiteral("一般会計"));
        QVERIFY(ratios.column(1).editable);
        QCOMPARE(ratios.column(3).title, QStringLiteral("小計"));
        QVERIFY(!ratios.column(3).editable);
        QCOMPARE(ratios.column(4).title, QStringLiteral(" "));
        QVERIFY(!ratios.column(0).editable);
    }

    // Each row types one value into one cell. "ignored" means setPercent returned false, and any
    // other outcome is text expected in the thrown message.
    void typedPercentages_data()
    {
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("accounting");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("outcome"); // "set", "ignored" or the refusal
        QTest::newRow("posting line") << Misc << 2 << QVariant(40) << "set";
        QTest::newRow("typed text") << Misc << 1 << QVariant(QStringLiteral("100")) << "set";
        QTest::newRow("bounds 0") << Misc << 1 << QVariant(0) << "set";
        QTest::newRow("cleared") << Dues << 1 << QVariant(QString()) << "set";
        QTest::newRow("line of level 10") << 3 << 1 << QVariant(50) << "set";
        QTest::newRow("above 100") << Misc << 1 << QVariant(101) << "０～１００";
        QTest::newRow("negative") << Misc << 1 << QVariant(-1) << "０～１００";
        QTest::newRow("fraction") << Misc << 1 << QVariant(QStringLiteral("12.5")) << "０～１００";
        QTest::newRow("total line") << Total << 1 << QVariant(50) << "ignored";
        QTest::newRow("heading") << 0 << 1 << QVariant(50) << "ignored";
        QTest::newRow("grey column of a subtotal") << Misc << 3 << QVariant(50) << "ignored";
        QTest::newRow("unnamed accounting") << Misc << 7 << QVariant(50) << "ignored";
    }

    void typedPercentages()
    {
        QFETCH(int, line);
        QFETCH(int, accounting);
        QFETCH(QVariant, value);
        QFETCH(QString, outcome);
        RatioBooks books;
        ApportionmentRatios ratios = ApportionmentRatios::load(*books.dm);
        // This snapshot is taken before any edit. Index 0 of percent is the total column, and
        // index n is accounting n.
        const QVariant before = ratios.lines().at(line).percent[static_cast<size_t>(accounting)];
        try {
            const bool set = ratios.setPercent(line, accounting, value);
            QCOMPARE(set ? QStringLiteral("set") : QStringLiteral("ignored"), outcome);
            // Text is expected back as an int, so "100" compares as 100, and an empty string
            // clears the cell to a null QVariant. When the edit is ignored, the cell must still
            // hold its old value.
            const QVariant expected = !set ? before : value.toString().isEmpty() ? QVariant() : QVariant(value.toInt());
            QCOMPARE(ratios.lines().at(line).percent[static_cast<size_t>(accounting)], expected);
        } catch (const KumiaiError& e) {
            QVERIFY2(e.message().contains(outcome), qPrintable(e.message()));
            QCOMPARE(ratios.lines().at(line).percent[static_cast<size_t>(accounting)], before);
        }
    }

    // After unlocking, the subtotal column 3 and an unnamed column such as 20 take input, but the
    // total column 0 stays locked.
    void unlockingOpensGreyColumns()
    {
        RatioBooks books;
        ApportionmentRatios ratios = ApportionmentRatios::load(*books.dm);
        ratios.unlockColumns();
        QVERIFY(ratios.setPercent(Misc, 3, 50));
        QVERIFY(ratios.column(20).editable);
        QVERIFY(!ratios.column(0).editable);
    }

    void totalCheck_data()
    {
        // badLine -1 means the total passes. 50+50 is 100 and 0+0 is 0, and both are stored. 60+30
        // is 90 and 60+50 is 110, so both stop on line Misc.
        QTest::addColumn<QList<int>>("misc"); // percentages of 雑収入 for accountings 1, 2
        QTest::addColumn<int>("badLine");
        QTest::addColumn<QString>("stored"); // after save; empty when refused
        QTest::newRow("50 and 50") << QList<int>{50, 50} << -1 << "40200:100/50/50/";
        QTest::newRow("cleared to 0") << QList<int>{0, 0} << -1 << "40200:0/0/0/";
        QTest::newRow("60 and 30") << QList<int>{60, 30} << Misc << "";
        QTest::newRow("60 and 50") << QList<int>{60, 50} << Misc << "";
    }

    // Typed percentages get their total without Enter; a total of neither 0
    // nor 100 stops on its line and nothing is stored.
    void totalCheck()
    {
        QFETCH(QList<int>, misc);
        QFETCH(int, badLine);
        QFETCH(QString, stored);
        RatioBooks books;
        const QString before = books.stored();
        ApportionmentRatios ratios = ApportionmentRatios::load(*books.dm);
        QVERIFY(ratios.setPercent(Misc, 1, misc[0]));
        QVERIFY(ratios.setPercent(Misc, 2, misc[1]));
        // recalculate returns the index of the first bad line, or -1. It writes the sum into
        // percent[0] even when the sum is bad, as the next check shows.
        QCOMPARE(ratios.recalculate(), badLine);
        QCOMPARE(ratios.lines().at(Misc).percent[0], QVariant(misc[0] + misc[1]));
        if (badLine >= 0) {
            QVERIFY_THROWS_EXCEPTION(KumiaiError, ratios.save(*books.dm));
            QCOMPARE(books.stored(), before);
            QCOMPARE(ApportionmentRatios::badTotalMessage(), QStringLiteral("合計が１００％になりません。"));
            return;
        }
        ratios.save(*books.dm);
        QVERIFY2(books.stored().contains(stored), qPrintable(books.stored()));
        // A line that was never touched keeps the ratios it was loaded with.
        QVERIFY(books.stored().contains(QStringLiteral("40100:100/70/30/")));
    }

    void confirmingALineTotalsIt()
    {
        // On a level-10 line, setPercent leaves the total null and recalculate does not check it.
        // Only confirmLine writes the sum, 60 here.
        RatioBooks books;
        ApportionmentRatios ratios = ApportionmentRatios::load(*books.dm);
        QVERIFY(ratios.setPercent(3, 1, 60));
        QCOMPARE(ratios.recalculate(), -1); // level-10 lines are not checked
        QVERIFY(ratios.lines().at(3).percent[0].isNull());
        ratios.confirmLine(3);
        QCOMPARE(ratios.lines().at(3).percent[0], QVariant(60));
    }

    void spreadingCopiesToPostingLines()
    {
        // Each line must match 100/70/30 exactly when it is a posting line. So the heading and
        // total lines stay as they were, and every posting line, blank ones included, takes the
        // values of 40100.
        RatioBooks books;
        ApportionmentRatios ratios = ApportionmentRatios::load(*books.dm);
        ratios.spreadLine(Dues);
        for (const master::RatioLine& line : ratios.lines()) {
            const bool copied = line.percent[0] == QVariant(100) && line.percent[1] == QVariant(70) && line.percent[2] == QVariant(30);
            QCOMPARE(copied, line.isPosting());
        }
        QCOMPARE(ApportionmentRatios::spreadQuestion(), QStringLiteral("カーソル行の按分比で、自動設定します。"));
    }

    void viewOnlySessionStoresNothing()
    {
        RatioBooks books;
        // In a view-only session, saving and importing throw but exporting still works.
        books.dm->state().ViewOnly = true;
        ApportionmentRatios ratios = ApportionmentRatios::load(*books.dm);
        QVERIFY_THROWS_EXCEPTION(KumiaiError, ratios.save(*books.dm));
        const QString file = books.root.filePath(QStringLiteral("r.csv"));
        QVERIFY(master::exportRatiosCsv(*books.dm, file, [](const QString&) { return OverwriteAnswer::Yes; }));
        QVERIFY_THROWS_EXCEPTION(KumiaiError, master::importRatiosCsv(*books.dm, file));
    }

    void csvRoundTrip()
    {
        // With UTF-8 chosen, the file starts with a byte-order mark. The 7 CRLFs are the header
        // plus the six chart rows. The A03 column and any later columns are written as empty
        // trailing fields.
        RatioBooks books;
        const QString file = books.root.filePath(QStringLiteral("ratios.csv"));
        QVERIFY(master::exportRatiosCsv(*books.dm, file, [](const QString&) { return OverwriteAnswer::Yes; }, csv::Encoding::Utf8));
        QFile csv(file);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QByteArray bytes = csv.readAll();
        csv.close();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QString text = QString::fromUtf8(bytes.mid(3));
        QVERIFY(text.startsWith(QStringLiteral("\"code\",\"科目名\",\"A00\",\"A01\"")));
        QVERIFY(text.contains(QStringLiteral("\"40100\",\"組合費収入\",100,70,30,,")));
        QCOMPARE(text.count(QStringLiteral("\r\n")), 7);

        // An existing file triggers the overwrite question, and the answer No makes the export
        // return false.
        bool asked = false;
        QVERIFY(!master::exportRatiosCsv(*books.dm, file, [&](const QString&) {
            asked = true;
            return OverwriteAnswer::No;
        }));
        QVERIFY(asked);

        QString before = books.stored();
        QCOMPARE(master::importRatiosCsv(*books.dm, file), 6);
        QCOMPARE(books.stored(), before.replace(QStringLiteral(":/"), QStringLiteral(":0/")));
    }

    void csvImport_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("outcome"); // stored values of the named lines, or the error
        QTest::newRow("A00 is recomputed, names are not taken")
            << QByteArray("\"code\",\"科目名\",\"A00\",\"A01\",\"A02\"\r\n40200,\"別名\",7,25,75\r\n") << "40200:100/25/75/";
        QTest::newRow("fewer fields keep the others")
            << QByteArray("code,科目名,A00,A01\r\n40100,x,0,70\r\n") << "40100:100/70/30/";
        QTest::newRow("a line cleared") << QByteArray("code,科目名,A00,A01,A02\r\n40100,x,,,\r\n") << "40100:0///";
        QTest::newRow("lines outside the check written as given")
            << QByteArray("code,科目名,A00,A01\r\n10100,x,,60\r\n49000,x,,5\r\n") << "10100:60/60//";
        QTest::newRow("bad total names the line")
            << QByteArray("code,科目名,A00,A01,A02\r\n40100,x,,50,50\r\n40200,x,,60,30\r\n") << "2.csv」の3行目: 科目「40200」の合計が１００％になりません。";
        QTest::newRow("above 100") << QByteArray("code,科目名,A00,A01\r\n40200,x,,101\r\n") << "2行目: 列「A01」: 按分比は";
        QTest::newRow("negative") << QByteArray("code,科目名,A00,A01,A02\r\n40200,x,,-10,110\r\n") << "2行目: 列「A01」";
        QTest::newRow("not a number") << QByteArray("code,科目名,A00,A01\r\n40200,x,,abc\r\n") << "2行目";
        QTest::newRow("unknown code") << QByteArray("code,科目名,A00,A01\r\n40200,x,,100\r\n99999,x,,100\r\n") << "3行目: 科目コード「99999」は勘定科目にありません。";
        QTest::newRow("code twice") << QByteArray("code,科目名,A00,A01\r\n40200,x,,100\r\n40200,x,,100\r\n") << "3行目";
    }

    // The whole file is checked before the first write: an error leaves
    // every percentage as it was.
    void csvImport()
    {
        QFETCH(QByteArray, csv);
        QFETCH(QString, outcome);
        RatioBooks books;
        const QString file = books.root.filePath(QStringLiteral("import2.csv"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(csv);
        f.close();
        const QString before = books.stored();
        try {
            // On success, each named line must appear as given. On any KumiaiError, the stored
            // chart must equal the snapshot, which shows nothing was written before the check
            // failed.
            master::importRatiosCsv(*books.dm, file);
            QVERIFY2(books.stored().contains(outcome), qPrintable(books.stored()));
        } catch (const KumiaiError& e) {
            QVERIFY2(e.message().contains(outcome), qPrintable(e.message()));
            QCOMPARE(books.stored(), before);
        }
    }
};

QTEST_GUILESS_MAIN(TestApportionmentRatios)
#include "TestApportionmentRatios.moc"
