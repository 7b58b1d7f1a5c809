#include "ReportTestSupport.h"
#include "StatementBooks.h"

#include "core/reports/PropertyInventory.h"
#include "core/reports/PropertyInventoryReport.h"

#include <QtTest>

using namespace kumiai;
using namespace kumiai::report;

namespace {

// "code 科目名 残高 注記" of each row.
QStringList shown(const QList<InventoryRow>& rows)
{
    QStringList out;
    for (const InventoryRow& row : rows)
        out << QStringLiteral("%1 %2 %3 %4").arg(row.code, row.name).arg(row.balance).arg(row.note).trimmed();
    return out;
}

InventoryRow row(const QString& code, const QString& name, qint64 balance, const QString& note)
{
    return InventoryRow{code, name, {}, {}, {}, balance, note};
}

} // namespace

class TestPropertyInventory : public QObject {
    Q_OBJECT

private slots:
    // The first refresh lists the balance-sheet lines below 30000 with
    // their closing balances and adds the closing row: assets total less
    // liabilities total.
    void firstRefreshListsTheBalanceSheet()
    {
        test::StatementBooks books;
        const QList<InventoryRow> rows = refreshInventory(books.dm());
        QCOMPARE(shown(rows), (QStringList{"10000 流動資産 14250", "10100 現金 -850", "10200 普通預金 15000", "10300 仮払金 0",
                                          "10400  100", "19990 資産合計 14250", "20000 流動負債 550", "20100 借入金 550",
                                          "20200 仮払金見返 0", "29990 負債合計 550", "29991 正味財産 13700"}));
        QVERIFY(rows.last().isClosing());
        QCOMPARE(readInventory(books.dm()), rows);
    }

    // Notes stay; an added row stays with a note and goes without; rows of
    // 30000 and above go; the closing row, noted by the user, is the same
    // one after two more openings.
    void refreshKeepsNotesAndTheClosingRowOnce()
    {
        test::StatementBooks books;
        TDM& dm = books.dm();
        QList<InventoryRow> rows = refreshInventory(dm);
        InventoryRow cash = rows.at(1);
        cash.note = QStringLiteral("金庫");
        saveInventoryRow(dm, cash.code, cash);
        saveInventoryRow(dm, {}, row(QStringLiteral("10500"), QStringLiteral("敷金"), 50000, QStringLiteral("事務所")));
        saveInventoryRow(dm, {}, row(QStringLiteral("10600"), QStringLiteral("前払費用"), 1000, {}));
        saveInventoryRow(dm, {}, row(QStringLiteral("35000"), QStringLiteral("基金"), 10, QStringLiteral("別途")));
        InventoryRow closing = rows.last();
        closing.note = QStringLiteral("資産合計－負債合計");
        saveInventoryRow(dm, closing.code, closing);
        refreshInventory(dm);
        rows = refreshInventory(dm);
        QCOMPARE(shown(rows).mid(1, 3), (QStringList{"10100 現金 -850 金庫", "10200 普通預金 15000", "10300 仮払金 0"}));
        QVERIFY(shown(rows).contains(QStringLiteral("10500 敷金 50000 事務所")));
        QVERIFY(!shown(rows).join(u'|').contains(QStringLiteral("前払費用")));
        QVERIFY(!shown(rows).join(u'|').contains(QStringLiteral("基金")));
        QCOMPARE(shown(rows).filter(QStringLiteral("正味財産")).size(), 1);
        QCOMPARE(shown(rows).last(), QStringLiteral("29991 正味財産 13700 資産合計－負債合計"));
    }

    // A code must be a number of at most five digits, used once; the message
    // names the code. A code of an older version that is not a number does
    // not stop the refresh.
    void codesAreNumbers()
    {
        test::StatementBooks books;
        TDM& dm = books.dm();
        refreshInventory(dm);
        for (const QString& code : {QStringLiteral("A100"), QStringLiteral("123456"), QStringLiteral("１２３")}) {
            try {
                saveInventoryRow(dm, {}, row(code, QStringLiteral("預け金"), 1, {}));
                QFAIL("accepted");
            } catch (const KumiaiError& e) {
                QVERIFY2(e.message().contains(code), qPrintable(e.message()));
            }
        }
        QVERIFY_THROWS_EXCEPTION(KumiaiError, saveInventoryRow(dm, {}, row(QStringLiteral("10100"), QStringLiteral("重複"), 1, {})));
        sql::exec(dm.ledger(), QStringLiteral("INSERT INTO \"zaisan\" (\"code\", \"科目名\", \"残高\", \"注記\") VALUES ('AB', '旧', 5, '旧版')"));
        const QList<InventoryRow> rows = refreshInventory(dm);
        QVERIFY(shown(rows).contains(QStringLiteral("AB 旧 5 旧版")));
        QCOMPARE(rows.last().code, QStringLiteral("29991"));
    }

    // A view-only session sees the refreshed inventory and may print it, but
    // nothing is stored and no edit is taken.
    void viewOnlyLooksButDoesNotChange()
    {
        test::StatementBooks books;
        TDM& dm = books.dm();
        dm.state().ViewOnly = true;
        QCOMPARE(refreshInventory(dm).size(), 11);
        QVERIFY(readInventory(dm).isEmpty());
        QVERIFY_THROWS_EXCEPTION(KumiaiError, saveInventoryRow(dm, {}, row(QStringLiteral("10500"), QStringLiteral("敷金"), 1, {})));
        QVERIFY_THROWS_EXCEPTION(KumiaiError, deleteInventoryRow(dm, QStringLiteral("10100")));
    }

    // A refresh while another session writes the books waits for the lock,
    // then gives up with the lock message and leaves the inventory as it was.
    void refreshWaitsForTheLock()
    {
        test::StatementBooks books;
        TDM& dm = books.dm();
        refreshInventory(dm);
        const QList<InventoryRow> before = readInventory(dm);
        sql::exec(books.work(), QStringLiteral("UPDATE \"kamoku\" SET \"残高合計\" = 1 WHERE \"code\" = '10100'"));
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other session"));
            other.setDatabaseName(TDM::ledgerFile(dm.state().DataPath));
            QVERIFY(other.open());
            sql::Transaction holding(other);
            QVERIFY_THROWS_EXCEPTION(LockConflictError, refreshInventory(dm));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other session"));
        QCOMPARE(readInventory(dm), before);
    }

    // Which rows print: a zero balance only on a heading or with a note,
    // and not at all when zero rows with notes are left out.
    void printSelection_data()
    {
        QTest::addColumn<qint64>("balance");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("zeroWithNote");
        QTest::addColumn<bool>("printed");
        QTest::newRow("balance") << qint64(5) << 0 << "" << false << true;
        QTest::newRow("zero") << qint64(0) << 0 << "" << true << false;
        QTest::newRow("zero with a note") << qint64(0) << 0 << "金庫" << true << true;
        QTest::newRow("zero heading") << qint64(0) << 9 << "" << true << true;
        QTest::newRow("zero with a note, left out") << qint64(0) << 0 << "金庫" << false << false;
        QTest::newRow("zero heading, left out") << qint64(0) << 9 << "" << false << false;
    }

    void printSelection()
    {
        QFETCH(qint64, balance);
        QFETCH(int, level);
        QFETCH(QString, note);
        QFETCH(bool, zeroWithNote);
        QFETCH(bool, printed);
        InventoryPrintOptions options;
        options.zeroWithNote = zeroWithNote;
        QCOMPARE(printsInventoryRow(InventoryRow{QStringLiteral("10100"), QStringLiteral("現金"), level, 1, 0, balance, note}, options), printed);
    }

    // The print against its reviewed file; without notes the balance takes
    // the note's place with no rule between; a rule above 差引純資産; the
    // heading and the page numbers.
    void report()
    {
        test::StatementBooks books;
        TDM& dm = books.dm();
        QList<InventoryRow> rows = refreshInventory(dm);
        rows[1].note = QStringLiteral("金庫");
        rows.insert(10, row(QStringLiteral("29995"), QStringLiteral("差引純資産"), 13700, {}));
        InventoryPrintOptions options;
        test::compareWithGolden(inventoryReport(dm, books.query, rows, options), QStringLiteral("inventory.csv"));
        Model model = inventoryReport(dm, books.query, rows, options);
        QCOMPARE(model.heading.title, QStringLiteral("財　　産　　目　　録"));
        QCOMPARE(model.heading.subtitles, QStringList{QStringLiteral("2027年3月31日")});
        QCOMPARE(model.heading.leftLines, (QStringList{QStringLiteral("2026 年度"), QStringLiteral("一般会計")}));
        QCOMPARE(model.heading.unit, QStringLiteral("（単位　円）"));
        QCOMPARE(model.options.pageNumbers, PageNumbers::Dashed);
        QVERIFY(model.rows.at(model.rows.size() - 3).ruleAfter); // above 差引純資産

        options.notes = false;
        options.pageNumbers = false;
        options.rowHeight = QStringLiteral("abc");
        model = inventoryReport(dm, books.query, rows, options);
        QCOMPARE(model.columns.size(), 2);
        QVERIFY(!model.options.columnRules);
        QCOMPARE(model.rows.at(1).cells, (QVariantList{QStringLiteral("現金"), qint64(-850)}));
        QCOMPARE(model.options.pageNumbers, PageNumbers::None);
        QCOMPARE(model.options.rowHeightMm, 16 * 25.4 / 96);
    }
};

QTEST_GUILESS_MAIN(TestPropertyInventory)
#include "TestPropertyInventory.moc"
