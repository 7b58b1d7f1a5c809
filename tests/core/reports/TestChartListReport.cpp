/*
 * Checks the four chart listings built from the standard model chart: the account, fund and
 * sub-account lists and the link table. Each report is a Model whose title, column headings, row
 * count and row width are compared with the table behind it. Further tests check where account
 * flags land, how sub-accounts carry their account's name and rule lines, and which fund lines a
 * posting account links to. rowOf finds a row by the code in its first cell.
 */
#include "tests/core/master/ChartFixture.h"

#include "core/master/ModelChart.h"
#include "core/reports/ChartListReport.h"

#include <QtTest>

using namespace kumiai;
using namespace kumiai::master;

namespace {

// Books whose chart is filled from the Standard model, so codes such as 10100, 10200 and 52100 are
// present in each test.
struct ModelBooks : test::ChartBooks {
    ModelBooks() { FillChartFromModel(*dm, ModelChart::Standard); }
};

// The row of the report whose first cell is `code`.
const report::Row* rowOf(const report::Model& model, const QString& code)
{
    // Returns the first row whose first cell matches, or nullptr when no row has that code.
    for (const report::Row& row : model.rows)
        if (row.cells.value(0).toString() == code)
            return &row;
    return nullptr;
}

QStringList columnTitles(const report::Model& model)
{
    QStringList list;
    for (const report::Column& c : model.columns)
        list << c.title;
    return list;
}

} // namespace

class TestChartListReport : public QObject {
    Q_OBJECT

private slots:
    // Each list has its title and headings, one row per line of its table,
    // every row as wide as the headings, and accounts with sub-accounts
    // highlighted.
    void listsFollowTheirTables_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QString>("rowCountSql");
        QTest::newRow("accounts") << 0 << QStringLiteral("総勘定科目の一覧表")
                                  << QStringList{"code", "科目名", "FlgA", "FlgB", "FlgC", "補助科目", "小科目", "FlgG", "FlgH", "消費税"}
                                  << QStringLiteral("SELECT COUNT(*) FROM kamoku");
        QTest::newRow("fund") << 1 << QStringLiteral("資金収支科目の一覧表")
                              << QStringList{"code", "科目名", "FlgA", "FlgB", "FlgC", "小科目", "FlgG", "FlgH", "消費税"}
                              << QStringLiteral("SELECT COUNT(*) FROM kamoku2");
        QTest::newRow("sub-accounts") << 2 << QStringLiteral("補助科目の一覧表") << QStringList{"code", "科目名", "hojo_CD", "補助科目名"}
                                      << QStringLiteral("SELECT COUNT(*) FROM hojokamoku");
        QTest::newRow("links") << 3 << QStringLiteral("科　　目　　連　　携　　表")
                               << QStringList{"コード", "勘定科目名", "A", "B", "C", "E", "D", "G", "H", "連携する資金の借方科目",
                                              "A", "B", "C", "E", "D", "G", "H", "連携する資金の貸方科目", "A", "B", "C", "E", "D", "G", "H"}
                               << QStringLiteral("SELECT COUNT(*) FROM kamoku");
    }
    void listsFollowTheirTables()
    {
        QFETCH(int, which);
        QFETCH(QString, title);
        QFETCH(QStringList, headings);
        QFETCH(QString, rowCountSql);
        ModelBooks books;
        // which picks the report: 0 the accounts, 1 the fund, 2 the sub-accounts, anything else
        // the link table.
        const report::Model model = which == 0   ? accountChartReport(books.db())
                                    : which == 1 ? fundChartReport(books.db())
                                    : which == 2 ? subAccountReport(books.db())
                                                 : accountLinkReport(books.db());
        QCOMPARE(model.heading.title, title);
        QCOMPARE(columnTitles(model), headings);
        QVERIFY(!model.rows.isEmpty());
        // One report row per table row; the link table counts the same kamoku table as the account
        // list.
        QCOMPARE(model.rows.size(), books.count(rowCountSql));
        for (const report::Row& row : model.rows)
            QCOMPARE(row.cells.size(), headings.size());
    }

    // The account list prints FlgE under "小科目" and FlgD under "補助科目";
    // a bank account with sub-accounts is highlighted, cash is not.
    void accountFlagsLandInTheirColumns()
    {
        ModelBooks books;
        // FlgE, FlgF and FlgH of the bank account get distinct values so each can be traced to its
        // column.
        sql::exec(books.db(), QStringLiteral("UPDATE kamoku SET FlgE = 1, FlgF = 3, FlgH = 7 WHERE code = '10200'"));
        const report::Model model = accountChartReport(books.db());
        const report::Row* bank = rowOf(model, QStringLiteral("10200"));
        QVERIFY(bank);
        // From index 2: FlgA 0, FlgB 1, FlgC 0, then 1 under 補助科目 and the 1 written to FlgE under
        // 小科目. Then come FlgG 1 and the 7 under FlgH, with the 3 written to FlgF last, under 消費税.
        QCOMPARE(bank->cells.mid(2), (QVariantList{qint64(0), qint64(1), qint64(0), qint64(1), qint64(1), qint64(1), qint64(7), qint64(3)}));
        QVERIFY(bank->highlight);
        QVERIFY(!rowOf(model, QStringLiteral("10100"))->highlight);
        // Index 5 is the 補助科目 column.
        QVERIFY(rowOf(model, QStringLiteral("10100"))->cells.at(5).isNull()); // an empty flag prints empty
    }

    // Sub-accounts carry their account's name; a sub-account whose account
    // is gone still prints, with an empty name; a rule separates accounts.
    void subAccountsCarryTheirAccountName()
    {
        ModelBooks books;
        // A sub-account under code 98765, an account the model chart does not have.
        sql::exec(books.db(), QStringLiteral("INSERT INTO hojokamoku (kamoku_CD, hojo_CD, 補助科目名) VALUES ('98765', '001', '迷子')"));
        const report::Model model = subAccountReport(books.db());
        const report::Row* first = rowOf(model, QStringLiteral("10200"));
        QVERIFY(first);
        // The account name prints behind a full-width space.
        QCOMPARE(first->cells.at(1).toString(), QStringLiteral("　普通預金"));
        QCOMPARE(first->cells.at(2).toString(), QStringLiteral("001"));
        // The sub-account without an account sorts last and prints an empty name.
        QCOMPARE(model.rows.last().cells, (QVariantList{"98765", QString(), "001", "迷子"}));
        for (int i = 0; i + 1 < model.rows.size(); ++i)
            QCOMPARE(model.rows[i].ruleAfter, model.rows[i].cells[0] != model.rows[i + 1].cells[0]);
    }

    // A posting account shows the fund lines it is linked to; a heading none.
    void linksShowTheFundLines()
    {
        ModelBooks books;
        const report::Model model = accountLinkReport(books.db());
        const report::Row* postage = rowOf(model, QStringLiteral("52100"));
        QVERIFY(postage);
        // Index 9 is the debit-side fund column and index 17 the credit-side one.
        QCOMPARE(postage->cells.at(9).toString(), QStringLiteral("　　通信費支出"));
        const report::Row* heading = rowOf(model, QStringLiteral("10000"));
        QVERIFY(heading);
        QVERIFY(heading->cells.at(9).toString().isEmpty());
        QVERIFY(heading->cells.at(17).toString().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestChartListReport)
#include "TestChartListReport.moc"
