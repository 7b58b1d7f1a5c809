#include "TotalsBooks.h"

#include "core/data/KumiaiError.h"
#include "core/reports/FinancialStatementReport.h"
#include "core/reports/TrialBalanceReport.h"
#include "core/totals/BudgetChart.h"

#include <QtTest>

using namespace kumiai;
using books::AmountColumn;
using books::ChartFlags;
using books::FundLine;
using totals::BudgetSwitches;

namespace {

QVariant none() { return {}; }

// A budget row of accounting `a`: SNo, level, side, small item, FlgG and
// the typed amounts (当初予算, 補正額１ … 補正額４, 前年度予算, 次年度予算).
struct Row {
    int sNo;
    QVariant FlgA;
    int FlgC;
    int FlgE = 0;
    int FlgG = 0;
    QVariantList typed = {};
};

const QStringList TypedColumns{"当初予算", "補正額１", "補正額２", "補正額３", "補正額４", "前年度予算", "次年度予算"};

// The small budget chart: receipts under a major heading with an account
// total and a middle total over two small items; payments under a major
// heading; block totals adding to and subtracting from the difference row
// (whose level is empty); a caption; a grand total; a line whose next-year
// budget is typed. Stale amounts on headings, the caption and the difference
// row must not survive a computation.
QList<Row> smallBudgetChart()
{
    return {
        {10, 3, 1, 0, 0, {7}},                                        // 収入の部
        {20, 2, 1, 0, 0, {7}},                                        // 組合費収入
        {30, 1, 1},                                                   // 中科目
        {40, 0, 1, 1, 0, {100000, 20000, 3000, 400, 50, 90000, 130000}}, // 組合費A
        {50, 0, 1, 1, 0, {10000}},                                    // 組合費B
        {60, 0, 1, 0, 0, {5000, none(), none(), none(), none(), 5000}},  // 寄付金
        {70, 0, 1, 0, 0, {1000}},                                     // 雑収入
        {80, 4, 1, 0, 216},                                           // 収入合計
        {90, 9, 1, 0, 0, {999}},                                      // 収支の部
        {110, 3, 0},                                                  // 事業費
        {120, 0, 0, 0, 0, {60000, 0, 0, 0, -2000}},                   // 会議費
        {130, 0, 0},                                                  // 印刷費
        {140, 4, 0, 0, 213},                                          // 支出合計
        {150, none(), 0, 0, 215, {123}},                              // 当期収支差額
        {160, 5, 0},                                                  // 借方合計
        {170, 10, 0, 0, 0, {none(), none(), none(), none(), none(), none(), 7000}}, // 次年度繰越
    };
}

void insertRows(const QSqlDatabase& ledger, int accounting, const QList<Row>& rows, qint64 scale = 1)
{
    for (const Row& r : rows) {
        QVariantList values{accounting, r.sNo, QStringLiteral("C%1").arg(r.sNo), r.FlgA, 2, r.FlgC, r.FlgE, r.FlgG};
        for (int i = 0; i < TypedColumns.size(); ++i) {
            const QVariant v = r.typed.value(i);
            values << (v.isValid() && !v.isNull() ? QVariant(v.toLongLong() * scale) : QVariant());
        }
        sql::exec(ledger,
                  QStringLiteral("INSERT INTO \"Mkamoku2\" (\"B_ID\", \"SNo\", \"code\", \"FlgA\", \"FlgB\", \"FlgC\", \"FlgE\", \"FlgG\", %1) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                      .arg(sql::quoteList(TypedColumns)),
                  values);
    }
}

QString shown(const QVariant& v) { return v.isNull() ? QStringLiteral("∅") : v.toString(); }

// "SNo:column=value" of a stored budget row.
QString storedBudget(const QSqlDatabase& ledger, int accounting, const QString& check)
{
    const QString target = check.section(u'=', 0, 0);
    QSqlQuery q = sql::exec(ledger, QStringLiteral("SELECT %1 FROM \"Mkamoku2\" WHERE \"B_ID\" = ? AND \"SNo\" = ?")
                                        .arg(sql::quote(target.section(u':', 1))),
                            {accounting, target.section(u':', 0, 0).toInt()});
    return target + u'=' + (q.next() ? shown(q.value(0)) : QStringLiteral("(no row)"));
}

void compareStored(const QSqlDatabase& ledger, int accounting, const QStringList& expected)
{
    for (const QString& check : expected)
        QCOMPARE(storedBudget(ledger, accounting, check), check);
}

void setSwitches(TDM& dm, const BudgetSwitches& switches) { totals::storeBudgetSwitches(dm, switches); }

} // namespace

Q_DECLARE_METATYPE(BudgetSwitches)

class TestBudgetChart : public QObject {
    Q_OBJECT

private slots:
    // The row rule under each switch, headings at every level (the middle
    // total over the small items only), block and grand totals, the
    // difference row, and zero filling, as stored.
    void computesTheChart_data()
    {
        QTest::addColumn<BudgetSwitches>("switches");
        QTest::addColumn<QStringList>("expected");
        const QStringList common{
            "30:当初予算=110000",                                  // middle total: the two small items
            "20:当初予算=116000", "10:当初予算=116000",            // account and major totals: all four
            "80:当初予算=116000", "110:当初予算=60000", "140:当初予算=60000", "160:当初予算=60000",
            "150:当初予算=56000",                                  // difference row: receipts less payments
            "60:予算増減額=0",                                     // budget equal to last year's: zero
            "130:当初予算=0", "130:予算=0", "130:借方=0",           // empty amounts filled with 0
            "90:当初予算=∅", "90:予算=∅",                           // the caption keeps none
            "170:次年度予算=7000", "170:予算=0", "170:予算増減額２=7000",
        };
        const auto rows = [&](const QStringList& perCase) { return common + perCase; };
        QTest::newRow("all switches on") << BudgetSwitches{} << rows({
            "40:予算=123450", "40:予算増減額=33450", "40:予算増減額２=6550",
            "30:予算=133450", "20:予算=139450", "80:予算=139450",
            "120:予算=58000", "160:予算=58000", "150:予算=81450",
            "30:補正額１=20000", "150:補正額４=2050",
        });
        QTest::newRow("first revision off") << BudgetSwitches{{false, true, true, true}} << rows({
            "40:予算=103450", "40:予算増減額=13450", "40:予算増減額２=26550",
            "80:予算=119450", "150:予算=61450",
            "30:補正額１=20000", // the revision itself is still totalled
        });
        QTest::newRow("transfer off") << BudgetSwitches{{true, true, true, false}} << rows({
            "40:予算=123400", "120:予算=60000", "150:予算=79400",
        });
        QTest::newRow("all off") << BudgetSwitches{{false, false, false, false}} << rows({
            "40:予算=100000", "80:予算=116000", "160:予算=60000", "150:予算=56000",
        });
    }

    void computesTheChart()
    {
        QFETCH(BudgetSwitches, switches);
        QFETCH(QStringList, expected);
        test::OpenBooks books;
        TDM& dm = *books.dm;
        insertRows(dm.ledger(), 1, smallBudgetChart());
        setSwitches(dm, switches);
        QCOMPARE(totals::readBudgetSwitches(dm.ledger()), switches);
        totals::recomputeBudget(dm, 1);
        compareStored(dm.ledger(), 1, expected);

        QList<FundLine> lines = totals::budgetLines(dm.ledger(), 1);
        const totals::BudgetTotals sums = totals::budgetTotals(lines);
        QCOMPARE(sums.credit, lines[3].figures.yenOf(books::Budget) + 16000); // SNo 40 and the other receipts
        QCOMPARE(sums.nextCredit, 130000);
        QCOMPARE(sums.nextDebit, 7000); // the typed next-year line counts
    }

    // An empty switch counts as on; rows of the other statement and of
    // other accountings are left alone; a view-only login and an accounting
    // the login may not open are refused before anything changes.
    void storesOnlyWhatItMay()
    {
        test::OpenBooks books;
        TDM& dm = *books.dm;
        insertRows(dm.ledger(), 1, smallBudgetChart());
        insertRows(dm.ledger(), 2, smallBudgetChart());
        sql::exec(dm.ledger(), QStringLiteral("UPDATE \"head\" SET \"chk1\" = NULL, \"chk2\" = NULL, \"chk3\" = NULL, \"chk4\" = NULL"));
        QCOMPARE(totals::readBudgetSwitches(dm.ledger()), BudgetSwitches{});
        sql::exec(dm.ledger(), QStringLiteral("INSERT INTO \"Mkamoku2\" (\"B_ID\", \"SNo\", \"FlgA\", \"FlgB\", \"当初予算\") VALUES (1, 900, 0, 1, 5)"));

        dm.state().ViewOnly = true;
        QVERIFY_THROWS_EXCEPTION(KumiaiError, totals::recomputeBudget(dm, 1));
        QVERIFY_THROWS_EXCEPTION(KumiaiError, totals::storeBudgetSwitches(dm, BudgetSwitches{}));
        dm.state().ViewOnly = false;
        dm.state().AccountingAccessMode = 1;
        dm.state().LoginPassword = QStringLiteral("7");
        dm.state().AccountingF2[1] = 8;
        QVERIFY_THROWS_EXCEPTION(KumiaiError, totals::recomputeBudget(dm, 1));
        compareStored(dm.ledger(), 1, {"40:予算=∅"});
        dm.state().AccountingAccessMode = 0;

        totals::recomputeBudget(dm, 1);
        compareStored(dm.ledger(), 1, {"40:予算=123450", "900:予算=∅", "900:当初予算=5"});
        compareStored(dm.ledger(), 2, {"40:予算=∅"});
    }

    // Accounting 0 := the chosen ordinary accountings summed by SNo, its own
    // typed amounts dropped; a subtotal column and an unchosen accounting
    // add nothing; then computed like any budget.
    void consolidatesTheChosenAccountings()
    {
        test::OpenBooks books;
        TDM& dm = *books.dm;
        for (int a = 0; a <= 4; ++a)
            insertRows(dm.ledger(), a, smallBudgetChart(), a == 0 ? 1000 : a);
        books::ConsolidationChoice choice;
        choice.entries = {{1, "A", 1}, {2, "B", 1}, {3, "C", 2}};
        totals::consolidateBudget(dm, choice);
        compareStored(dm.ledger(), 0, {
            "40:当初予算=300000", "40:予算=370350", "40:次年度予算=390000",
            "80:予算=418350", "150:予算=244350", "130:予算=0", "90:当初予算=∅",
        });
        // Typing into the total is refused.
        QVERIFY_THROWS_EXCEPTION(KumiaiError, totals::copyBudgetColumn(dm, 0, totals::BudgetCopy::BudgetToNextYear));
    }

    // The copies to next year, on one side or both; next year's change
    // follows the copied budget.
    void copiesToNextYear()
    {
        test::OpenBooks books;
        TDM& dm = *books.dm;
        insertRows(dm.ledger(), 1, smallBudgetChart());
        sql::exec(dm.ledger(), QStringLiteral("UPDATE \"Mkamoku2\" SET \"注記\" = 'n' || \"SNo\""));
        totals::copyBudgetColumn(dm, 1, totals::BudgetCopy::BudgetToNextYear, books::ChartFlags::CreditSide);
        compareStored(dm.ledger(), 1, {"40:次年度予算=123450", "40:予算増減額２=∅", "80:次年度予算=139450",
                                       "120:次年度予算=∅", "170:次年度予算=7000"});
        totals::copyBudgetColumn(dm, 1, totals::BudgetCopy::NotesToNextYear);
        compareStored(dm.ledger(), 1, {"40:注記２=n40", "120:注記２=n120"});
    }

    // A budget set here reaches the totals run: the fund statement shows
    // 予算, 差異 (budget less result) and 比.
    void statementsShowTheBudget()
    {
        test::TotalsBooks b;
        test::addSmallChart(b);
        test::addSmallFundChart(b);
        sql::exec(b.ledger(), QStringLiteral("UPDATE \"Mkamoku2\" SET \"当初予算\" = 4000, \"補正額１\" = 1000 WHERE \"SNo\" = 110"));
        totals::recomputeBudget(b.dm(), 1);
        b.voucher({"2026-05-01", "10100", "50100", 4000});
        b.run();
        QCOMPARE(b.fundFigure(110, "予算"), "5000");
        QCOMPARE(b.fundFigure(110, "差異"), "1000");
        QCOMPARE(b.fundFigure(190, "予算"), "5000");

        // Each print's budget, difference and ratio columns on the dues line.
        const report::Model trialBalance = report::trialBalanceReport(b.dm(), b.query, report::Statement::FundStatement,
                                                                      report::PrintForm::A, {});
        const report::Model statement = report::financialStatementReport(b.dm(), b.query, report::Statement::FundStatement,
                                                                         report::StatementForm::A, {});
        const QList<std::tuple<const report::Model*, QString, QVariant>> cells{
            {&trialBalance, "予　算(A)", 5000}, {&trialBalance, "(A) - (B)", 1000}, {&trialBalance, "率", 80.0},
            {&statement, "予　　　算", 5000},  {&statement, "差　　　異", 1000},
        };
        for (const auto& [model, title, expected] : cells) {
            qsizetype column = -1;
            for (qsizetype c = 0; c < model->columns.size(); ++c)
                if (model->columns[c].title == title)
                    column = c;
            QVERIFY2(column >= 0, qPrintable(title));
            const auto dues = std::find_if(model->rows.begin(), model->rows.end(), [](const report::Row& row) {
                return row.cells.first().toString().contains(QStringLiteral("組合費収入"));
            });
            QVERIFY(dues != model->rows.end());
            QCOMPARE(dues->cells.value(column).toDouble(), expected.toDouble());
        }
    }
};

QTEST_GUILESS_MAIN(TestBudgetChart)
#include "TestBudgetChart.moc"
