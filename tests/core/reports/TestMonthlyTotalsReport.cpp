/*
 * Renders the monthly totals of one fiscal year as balance sheet, income statement and fund
 * statement prints, then compares them with golden CSV files. `MonthlyBooks` sets up both small
 * charts and posts vouchers from April 2026 to March 2027, crossing the calendar year's end. Each
 * `run` computes `MonthlyTotals` for either movements or running balances, and
 * `monthlyTotalsReport` turns those totals into a `Model` under `MonthlyPrintOptions`. Further
 * tests check that a line flagged with the small items is dropped only under `NoSmall`, and that
 * the print options persist in the home database.
 */
#include "ReportTestSupport.h"
#include "tests/core/totals/TotalsBooks.h"

#include "core/data/Sql.h"
#include "core/reports/MonthlyTotalsReport.h"

#include <QtTest>

using namespace kumiai;
using namespace kumiai::report;

namespace {

// The small charts with vouchers across the calendar year's end.
struct MonthlyBooks : test::TotalsBooks {
    MonthlyBooks()
    {
        test::addSmallChart(*this);
        test::addSmallFundChart(*this);
        voucher({"2026-04-10", "10200", "50100", 10000, "組合費／4月", 0, 0, {}, QStringLiteral("001")});
        voucher({"2026-05-10", "60110", "10100", 2000, "会場費"});
        voucher({"2026-06-01", "10100", "20100", 300, "借入"});
        // The seven-digit January amount falls after the calendar year's end, and the golden files
        // cover how it prints.
        voucher({"2027-01-15", "10100", "50200", 1234567, "臨時組合費"});
        voucher({"2027-03-31", "60200", "10100", 100, "印刷", 1});
        // The selection is committed after all vouchers are posted, before any `run`.
        selection::commitSelection(dm(), accounting, QStringLiteral("一般会計"));
    }

    // Each call computes the totals afresh over the fiscal year starting April 2026 for this
    // accounting; the view chooses monthly movements or running balances.
    totals::MonthlyTotals run(totals::MonthlyView view)
    {
        const books::ReportQuery query = books::ReportQuery::fiscalYear(QDate(2026, 4, 1), accounting);
        return totals::RunMonthlyTotals(dm(), query, view);
    }
};

} // namespace

class TestMonthlyTotalsReport : public QObject {
    Q_OBJECT

private slots:
    void reportsMatchGoldenFiles_data()
    {
        QTest::addColumn<int>("statement");
        QTest::addColumn<bool>("cumulative");
        QTest::addColumn<bool>("zeroRows");
        QTest::addColumn<QString>("golden");
        // The statements travel as ints through the data columns and are cast back to `Statement`
        // when the report is built.
        const int bs = int(Statement::BalanceSheet), pl = int(Statement::IncomeStatement), cf = int(Statement::FundStatement);
        QTest::newRow("balance sheet") << bs << false << false << "monthly-bs.csv";
        QTest::newRow("balance sheet, running balance") << bs << true << false << "monthly-bs-cumulative.csv";
        QTest::newRow("income and expenditure") << pl << false << false << "monthly-pl.csv";
        QTest::newRow("income and expenditure, zero rows") << pl << false << true << "monthly-pl-zero-rows.csv";
        QTest::newRow("fund lines") << cf << false << false << "monthly-cf.csv";
    }
    void reportsMatchGoldenFiles()
    {
        QFETCH(int, statement);
        QFETCH(bool, cumulative);
        QFETCH(bool, zeroRows);
        QFETCH(QString, golden);
        MonthlyBooks books;
        const totals::MonthlyTotals months = books.run(cumulative ? totals::MonthlyView::Cumulative : totals::MonthlyView::Movements);
        MonthlyPrintOptions options;
        options.printZeroRows = zeroRows;
        const Model model = monthlyTotalsReport(books.dm(), months, Statement(statement), options);
        // Every statement checked here is laid out landscape, whatever the view or zero-row
        // option.
        QCOMPARE(model.options.orientation, Orientation::Landscape);
        test::compareWithGolden(model, golden);
    }

    // A line that goes with the small items (FlgG 510) leaves the print
    // when they are left out, and only then.
    void lineLeftOutWithSmallItems()
    {
        MonthlyBooks books;
        // The flag is set on `Mkamoku`, while the printed name comes from `kamoku`, where the test
        // looks it up in the print's first column.
        sql::exec(books.ledger(), QStringLiteral("UPDATE \"Mkamoku\" SET \"FlgG\" = 510 WHERE \"code\" = '60200'"));
        const QString name = sql::scalar(books.ledger(), QStringLiteral("SELECT \"科目名\" FROM \"kamoku\" WHERE \"code\" = '60200'")).toString();
        const totals::MonthlyTotals months = books.run(totals::MonthlyView::Movements);
        MonthlyPrintOptions options;
        // Only `All` and `NoSmall` are compared: the line shows under the first and is gone under
        // the second.
        for (PrintRange range : {PrintRange::All, PrintRange::NoSmall}) {
            options.range = range;
            const Model model = monthlyTotalsReport(books.dm(), months, Statement::IncomeStatement, options);
            QCOMPARE(test::firstColumn(model).contains(name), range == PrintRange::All);
        }
    }

    // Remembered in their settings row, defaults without it.
    void printOptionsRemembered()
    {
        test::OpenBooks books;
        // Without a stored row, the range defaults to `NoSmall`.
        QCOMPARE(MonthlyPrintOptions::load(books.dm->home()).range, PrintRange::NoSmall);
        MonthlyPrintOptions options;
        options.printZeroRows = true;
        options.range = PrintRange::MajorAndUp;
        options.rowSpacing = QStringLiteral("12");
        options.store(books.dm->home());
        const MonthlyPrintOptions back = MonthlyPrintOptions::load(books.dm->home());
        QVERIFY(back.printZeroRows);
        // `printZeroMajor` was never set on the stored options, so it reads back false.
        QVERIFY(!back.printZeroMajor);
        QCOMPARE(back.range, PrintRange::MajorAndUp);
        QCOMPARE(back.rowSpacing, QStringLiteral("5"));
    }
};

QTEST_GUILESS_MAIN(TestMonthlyTotalsReport)
#include "TestMonthlyTotalsReport.moc"
