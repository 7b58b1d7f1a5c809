/*
 * Tests the monthly totals window Ttukibetu and its print form TtukibetuPForm against one small
 * year of books. MonthlyBooks fills the small chart and fund chart, and cellsOfRow reads a grid
 * row back as the user sees it. The single test walks one window through its three tabs, the
 * switch to running balances and the hiding of zero lines. It then builds the print model from the
 * same window's totals.
 */
#include "tests/core/totals/TotalsBooks.h"
#include "tests/ui/UiTestSupport.h"

#include "core/data/Sql.h"

#include "ui/controls/TLibXGrid.h"
#include "ui/reports/Ttukibetu.h"
#include "ui/reports/TtukibetuPForm.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

using namespace kumiai;
using test::choice;
using report::Statement;

namespace {

// Three vouchers over the year: dues paid into the deposit in April, the meeting room paid in cash
// in May, and extra dues received in cash in January.
struct MonthlyBooks : test::TotalsBooks {
    MonthlyBooks()
    {
        test::addSmallChart(*this);
        test::addSmallFundChart(*this);
        voucher({"2026-04-10", "10200", "50100", 1500000, "組合費"});
        voucher({"2026-05-10", "60110", "10100", 2000, "会場費"});
        voucher({"2027-01-10", "10100", "50200", 3000, "臨時"});
        selection::commitSelection(dm(), accounting, QStringLiteral("一般会計"));
        // No totals are run here; the window gets only this fiscal-year query for the committed
        // accounting.
        query = books::ReportQuery::fiscalYear(QDate(2026, 4, 1), accounting);
    }
};

// The row of a grid whose name column shows `name`, as shown.
QStringList cellsOfRow(const TLibXGrid* grid, const QString& name)
{
    const QAbstractItemModel* model = grid->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 1).data().toString() != name)
            continue;
        QStringList cells;
        for (int c = 0; c < model->columnCount(); ++c)
            cells << model->index(row, c).data().toString();
        return cells;
    }
    return {};
}

} // namespace

class TestTtukibetu : public QObject {
    Q_OBJECT

private slots:
    // The three tabs with their months; the running balance on request; the
    // zero lines left out; the print of the active tab.
    void monthsByTab()
    {
        MonthlyBooks books;
        Ttukibetu window(books.dm(), books.query);
        QCOMPARE(window.tabs()->count(), 3);
        QCOMPARE(window.tabs()->tabText(1), QStringLiteral("P/L科目"));
        const TLibXGrid* balanceSheet = window.grid(Statement::BalanceSheet);
        // April sits in column 2, so months run from April in column 2 to March in column 13;
        // column 11 is January.
        QCOMPARE(balanceSheet->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("26年04月"));
        // April shows the 1,500,000 of dues, and May is blank because zero shows as blank.
        QCOMPARE(cellsOfRow(balanceSheet, QStringLiteral("普通預金")).mid(2, 2), (QStringList{"1,500,000", ""}));
        QCOMPARE(cellsOfRow(window.grid(Statement::IncomeStatement), QStringLiteral("臨時組合費")).at(11), QStringLiteral("3,000"));
        QCOMPARE(cellsOfRow(window.grid(Statement::FundStatement), QStringLiteral("会場費支出")).at(3), QStringLiteral("2,000"));

        window.show();
        test::saveScreenshot(window, QStringLiteral("ttukibetu"));

        // The same grid pointer is read again after the switch, so the mode changes the shown
        // cells of the existing grid.
        choice(&window, "表示", QStringLiteral("累　計"))->click();
        // Cash: 1,000 carried in, 2,000 paid in May, 3,000 in January.
        const QStringList cash = cellsOfRow(balanceSheet, QStringLiteral("現金"));
        // Running cash is 1,000 in April, then 1,000 − 2,000 = −1,000 in May, and −1,000 + 3,000 =
        // 2,000 by January.
        QCOMPARE(cash.mid(2, 2), (QStringList{"1,000", "-1,000"}));
        QCOMPARE(cash.at(11), QStringLiteral("2,000"));
        // Column 14 lies past the twelve month columns and is expected blank once running balances
        // are shown.
        QCOMPARE(cash.at(14), QString());

        // The row count with zero lines shown, kept so that hiding them can be seen to drop rows.
        const int all = balanceSheet->model()->rowCount();
        choice(&window, "０円科目の表示", QStringLiteral("しない"))->click();
        QVERIFY(balanceSheet->model()->rowCount() < all);
        QVERIFY(!cellsOfRow(balanceSheet, QStringLiteral("現金")).isEmpty());

        window.tabs()->setCurrentIndex(1);
        // The print form gets the window's totals and an explicit statement, so the statement it
        // prints comes from this argument and not from the active tab.
        TtukibetuPForm print(books.dm(), window.totals(), Statement::IncomeStatement);
        const report::Model model = print.report();
        QCOMPARE(model.heading.title, QStringLiteral("月別集計(消費収支計算書)"));
        QCOMPARE(model.options.orientation, report::Orientation::Landscape);
        // Fourteen columns are expected, two more than the twelve months.
        QCOMPARE(model.columns.size(), 14);
    }
};

QTEST_MAIN(TestTtukibetu)
#include "TestTtukibetu.moc"
