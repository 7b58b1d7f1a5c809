/*
 * Tests the fund-chart figures that a totals run derives from vouchers. Each case builds fresh
 * books with the small account chart and the small fund chart, posts its vouchers, runs the
 * totals, then reads back fund lines by SNo and column. The posting-rule cases each use a period
 * starting 2026-05-01 and expect no warnings. A full-year case checks the opening, closing, total
 * and difference lines. A last case drops the fixed fund lines and expects one warning for each
 * missing line while ordinary posting still works.
 */
#include "TotalsBooks.h"

#include "core/totals/TCalc2.h"

#include <QtTest>

using namespace kumiai;
using namespace kumiai::test;
using V = TotalsBooks::Voucher;
using Vouchers = QList<V>;

// Registers the voucher list as a metatype so addColumn and QFETCH can carry it through the data
// table.
Q_DECLARE_METATYPE(Vouchers)

class TestFundTotals : public QObject {
    Q_OBJECT

private slots:
    // Each voucher alone in the year; "SNo:column=value" on the fund chart.
    void postingRules_data()
    {
        QTest::addColumn<Vouchers>("vouchers");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("cash receipt: only the income side")
            << Vouchers{V{"2026-05-01", "10100", "50100", 1000}} << QStringList{"110:貸方=1000", "110:借方=0", "110:残高合計=1000"};
        QTest::newRow("expense paid in cash: only the expense side")
            << Vouchers{V{"2026-05-01", "60200", "10100", 400}} << QStringList{"220:借方=400", "220:残高合計=400"};
        QTest::newRow("expense against income: direct rule posts both")
            << Vouchers{V{"2026-05-01", "60110", "50100", 150}} << QStringList{"200:借方=150", "110:貸方=150"};
        QTest::newRow("expense against a balance-sheet account: nothing")
            << Vouchers{V{"2026-05-01", "60200", "20100", 70}} << QStringList{"220:借方=0", "230:貸方=0"};
        QTest::newRow("compound voucher: each side on its own line")
            << Vouchers{V{"2026-05-01", "60120", "", 200, "", 0, 0, 0}, V{"2026-05-01", "", "10100", 0, "", 0, 0, 200}}
            << QStringList{"210:借方=200", "210:残高合計=200"};
        QTest::newRow("credit account linked by number")
            << Vouchers{V{"2026-05-01", "10100", "20100", 500}} << QStringList{"140:貸方=500", "230:貸方=0"};
        QTest::newRow("repayment in cash: payment line of the liability")
            << Vouchers{V{"2026-05-01", "20100", "10100", 100}} << QStringList{"230:借方=100"};
        QTest::newRow("transfer between fund accounts: no fund line")
            << Vouchers{V{"2026-05-01", "10100", "10200", 100}} << QStringList{"110:貸方=0", "300:借方=100", "300:貸方=100"};
        QTest::newRow("before the period: opening balance")
            << Vouchers{V{"2026-04-10", "10100", "50100", 1000}, V{"2026-04-11", "60200", "10100", 30}}
            << QStringList{"110:前残高=1000", "110:貸方=0", "220:前残高=30", "300:前残高=6970"};
    }
    void postingRules()
    {
        QFETCH(Vouchers, vouchers);
        QFETCH(QStringList, expected);
        TotalsBooks b;
        addSmallChart(b);
        addSmallFundChart(b);
        for (const V& v : vouchers)
            b.voucher(v);
        // The dates are fiscal start, period start and period end; an empty list means no
        // warnings, which holds because the full fund chart has its fixed lines.
        QCOMPARE(b.run({QDate(2026, 4, 1), QDate(2026, 5, 1), QDate(2027, 3, 31)}), QStringList());
        for (const QString& check : expected) {
            // "110:貸方=1000" splits into SNo 110 and column 貸方; rebuilding the whole string makes a
            // failure show which line and column differ.
            const QString target = check.section(u'=', 0, 0);
            QCOMPARE(target + u'=' + b.fundFigure(target.section(u':', 0, 0).toInt(), target.section(u':', 1)), check);
        }
    }

    // Receipts 1000 and payments 400 in cash within the year: the opening
    // and closing fund lines, the totals, the difference lines and the
    // fund difference line (receipts total minus payments total).
    void fundBalancesAndDifferences()
    {
        TotalsBooks b;
        addSmallChart(b);
        addSmallFundChart(b);
        b.voucher(V{"2026-05-01", "10100", "50100", 1000});
        b.voucher(V{"2026-06-01", "60200", "10100", 400});
        b.run();
        const QStringList expected{
            "100:前残高=6000", "100:残高合計=6000", "100:差異=6000",  // opening funds: cash and deposit at the fiscal start
            "300:前残高=6000", "300:借方=1000", "300:貸方=400", "300:残高合計=6600",
            "190:残高合計=1000", "290:残高合計=400",                 // totals
            "400:残高合計=0",                                        // receipts and opening = payments and closing
            "500:残高合計=600", "500:借方=0", "500:貸方=1000",       // FlgG 215 (moved from FlgH) keeps its amounts
            "500:FlgG=215", "500:FlgH=∅",
            "220:差異=-400",                                         // budget minus result
        };
        for (const QString& check : expected) {
            const QString target = check.section(u'=', 0, 0);
            QCOMPARE(target + u'=' + b.fundFigure(target.section(u':', 0, 0).toInt(), target.section(u':', 1)), check);
        }
    }

    void missingFixedLinesAreReported()
    {
        TotalsBooks b;
        addSmallChart(b);
        // Passing false leaves out the fixed fund lines, so the run warns first about the closing
        // funds code and then about the opening funds code.
        addSmallFundChart(b, false);
        b.voucher(V{"2026-05-01", "10100", "50100", 1000});
        const QStringList warnings = b.run();
        QCOMPARE(warnings.size(), 2);
        QVERIFY(warnings.at(0).contains(QLatin1String(totals::TCalc2::ClosingFundsCode)));
        QVERIFY(warnings.at(1).contains(QLatin1String(totals::TCalc2::OpeningFundsCode)));
        QCOMPARE(b.fundFigure(110, QStringLiteral("貸方")), QStringLiteral("1000"));
    }
};

QTEST_GUILESS_MAIN(TestFundTotals)
#include "TestFundTotals.moc"
