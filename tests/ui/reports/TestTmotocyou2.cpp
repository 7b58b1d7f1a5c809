/*
 * Exercises the fund ledger window on small and fund charts with four vouchers, including a 400
 * advance paid in cash that no fund line takes. FundPickerDriver answers the line picker with 110.
 * It passes other top-level modal widgets to driver.other, which each slot sets to handle the list
 * of unlinked sides, the voucher window, the print dialog or the preview. The checks then read the
 * window's labels and grid, and the list's row count, after those modal loops end.
 */
#include "tests/core/totals/TotalsBooks.h"
#include "tests/ui/UiTestSupport.h"
#include "tests/ui/reports/LedgerWindowTesting.h"

#include "core/data/Sql.h"
#include "core/totals/PeriodSelection.h"

#include "ui/entry/TInput3.h"
#include "ui/master/Tkamoku2_SEL.h"
#include "ui/reports/TIndex.h"
#include "ui/reports/Tmotocyou2.h"
#include "ui/reports/Tmotocyou2_P.h"
#include "ui/reports/UnlinkedSidesList.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTableView>

using namespace kumiai;
using test::gridColumn;
using test::labelText;

namespace {

// Dues in April (two on one date) and May, an advance paid in cash that no
// fund line takes; the year's totals run.
struct FundWindowBooks : test::TotalsBooks {
    FundWindowBooks()
    {
        test::addSmallChart(*this);
        test::addSmallFundChart(*this);
        voucher({"2026-04-10", "10100", "50100", 3000, "組合費"});
        voucher({"2026-04-10", "10200", "50100", 2000, "組合費"});
        voucher({"2026-05-15", "10100", "50100", 1000, "組合費"});
        voucher({"2026-06-01", "10300", "10100", 400, "仮払"});
        selection::commitSelection(dm(), accounting, QStringLiteral("一般会計"));
        // The totals run over the whole year, so every voucher above falls inside the period.
        runPeriod(QDate(2026, 4, 1), QDate(2027, 3, 31), 0, 0);
    }
};

// The fund line picker chooses the dues' receipt line.
struct FundPickerDriver : test::PickerDriver<Tkamoku2_SEL, int> {
    // 110 is the value the picker is driven to choose, and it is the line the window should then
    // show.
    FundPickerDriver() : PickerDriver(110) {}
};

} // namespace

class TestTmotocyou2 : public QObject {
    Q_OBJECT

private slots:
    // The first showing asks for the line; the grid, 件数 and 累計合計
    // follow it, and the side no fund line takes is counted and listed.
    void showsTheChosenLineAndTheSidesLeftOut()
    {
        FundWindowBooks books;
        FundPickerDriver driver;
        int listed = -1;
        driver.other = [&](QWidget* top) {
            if (auto* list = qobject_cast<UnlinkedSidesList*>(top)) {
                listed = test::child<QTableView>(list, "grid")->model()->rowCount();
                list->reject();
            }
        };
        Tmotocyou2 window(books.dm(), books.query);
        window.show();
        auto* grid = test::child<QTableView>(&window, "grid");
        // QTRY_COMPARE waits because the line is only chosen once the picker has been answered
        // after the window is shown.
        QTRY_COMPARE(grid->model()->rowCount(), 7);
        QVERIFY(window.windowTitle().endsWith(QStringLiteral("】一般会計")));
        QCOMPARE(labelText(&window, "nameLabel"), QStringLiteral("組合費収入"));
        QCOMPARE(labelText(&window, "countLabel"), QStringLiteral("3"));
        QCOMPARE(labelText(&window, "totalsLabel"), QStringLiteral("0　　6,000　　6,000"));
        QCOMPARE(gridColumn(grid, 2), (QStringList{"", "2026/04/10", "", "", "2026/05/15", "", ""}));
        // Running balance: 0 at the start, 3,000 + 2,000 = 5,000 after the two dues on 04-10, then
        // + 1,000 = 6,000 after May, which stays for the remaining rows.
        QCOMPARE(gridColumn(grid, 6), (QStringList{"0", "", "5,000", "5,000", "6,000", "6,000", "6,000"}));
        // The one side counted is the 400 advance.
        QCOMPARE(labelText(&window, "unlinkedLabel"), QStringLiteral("資金収支元帳に載らない仕訳　1件"));
        test::saveScreenshot(window, QStringLiteral("tmotocyou2"));
        test::button(&window, QStringLiteral("一　覧"))->click();
        QCOMPARE(listed, 1);
        QCOMPARE(window.currentLine(), std::optional<int>(110));
    }

    // A voucher opens from the list of sides left out; corrected meanwhile
    // (the advance booked as printing), the list and the count follow.
    void correctsAVoucherFromTheList()
    {
        FundWindowBooks books;
        FundPickerDriver driver;
        bool opened = false;
        int listedAfter = -1;
        driver.other = [&](QWidget* top) {
            if (auto* voucher = qobject_cast<TInput3*>(top)) {
                opened = true;
                // Voucher 4 is the advance; rebooking its debit to 60200 while the voucher window
                // is open should leave no side unlinked once the list and the count are rebuilt.
                sql::exec(books.ledger(), QStringLiteral("UPDATE \"denpyou1\" SET \"Lcode\" = '60200' WHERE \"SNo\" = 4"));
                voucher->reject();
            } else if (auto* list = qobject_cast<UnlinkedSidesList*>(top)) {
                auto* grid = test::child<QTableView>(list, "grid");
                if (opened) {
                    listedAfter = grid->model()->rowCount();
                    list->reject();
                } else if (grid->model()->rowCount() > 0 && !grid->currentIndex().isValid()) {
                    grid->setCurrentIndex(grid->model()->index(0, 0));
                    QMetaObject::invokeMethod(test::button(list, QStringLiteral("伝票の訂正")), &QPushButton::click, Qt::QueuedConnection);
                }
            }
        };
        Tmotocyou2 window(books.dm(), books.query);
        window.show();
        QTRY_COMPARE(test::child<QTableView>(&window, "grid")->model()->rowCount(), 7);
        test::button(&window, QStringLiteral("一　覧"))->click();
        QVERIFY(opened);
        // After the correction the list reopens with no rows and the window's label shows 0件.
        QCOMPARE(listedAfter, 0);
        QCOMPARE(labelText(&window, "unlinkedLabel"), QStringLiteral("資金収支元帳に載らない仕訳　0件"));
    }

    // Printing all lines goes through the preview; the line on screen is
    // there again afterwards.
    void printsAllLinesThroughThePreview()
    {
        FundWindowBooks books;
        FundPickerDriver driver;
        bool previewed = false;
        driver.other = [&](QWidget* top) {
            if (auto* dialog = qobject_cast<Tmotocyou2_P*>(top)) {
                dialog->findChildren<QRadioButton*>().at(2)->click(); // 勘定科目をすべて連続印刷する。
                QCOMPARE(dialog->request(110).to, std::optional<int>(99999));
                test::button(dialog, QStringLiteral("印　　刷"))->click();
            } else if (top->inherits("QPrintPreviewDialog")) {
                previewed = true;
                qobject_cast<QDialog*>(top)->reject();
            }
        };
        Tmotocyou2 window(books.dm(), books.query);
        window.show();
        auto* grid = test::child<QTableView>(&window, "grid");
        QTRY_COMPARE(grid->model()->rowCount(), 7);
        test::button(&window, QStringLiteral("印　　刷"))->click();
        QVERIFY(previewed);
        // After the preview closes, the grid shows the same seven rows again.
        QCOMPARE(grid->model()->rowCount(), 7);
    }

    // The index labels of the fund chart offer receipts and payments only.
    void indexLabelsOfTheFundChart()
    {
        FundWindowBooks books;
        TIndex labels(books.dm(), report::IndexChart::Fund);
        labels.show();
        QStringList shown;
        // Only visible boxes whose text ends in 科目 are counted, so hidden choices for other charts
        // are not included.
        for (const QCheckBox* box : labels.findChildren<QCheckBox*>())
            if (box->isVisible() && box->text().endsWith(QStringLiteral("科目")))
                shown << box->text();
        QCOMPARE(shown, (QStringList{"収入科目", "支出科目"}));
    }
};

QTEST_MAIN(TestTmotocyou2)
#include "TestTmotocyou2.moc"
