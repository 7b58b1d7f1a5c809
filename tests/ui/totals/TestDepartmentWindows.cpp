/*
 * Drives the department-breakdown window Tbumonbetu, its print form TBumonPForm and the exchange
 * dialog TBumonInOut over demo books of ten accountings. The tests check tab titles, visible
 * column headings, the subtotal colour, zero-line filtering, a frozen code-and-name column and a
 * refused export. Each slot builds its own books, so no state passes between tests. Screenshots
 * are saved once each window has been shown.
 */
#include "tests/DepartmentBooks.h"
#include "tests/ui/UiTestSupport.h"

#include "core/data/Sql.h"

#include "ui/controls/TLibXGrid.h"
#include "ui/totals/TBumonInOut.h"
#include "ui/totals/TBumonPForm.h"
#include "ui/totals/Tbumonbetu.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using namespace kumiai;

namespace {

// Demo books of ten accountings (the ninth a subtotal column), totalled.
struct DepartmentWindowBooks : test::DepartmentBooks {
    DepartmentWindowBooks() : DepartmentBooks(10) {}
};

// Collects the horizontal header texts of the columns the view does not hide, in model order, so a
// test compares what a user sees. The cast assumes the view is a QTableView.
QStringList headings(const QAbstractItemView* grid)
{
    QStringList out;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (!static_cast<const QTableView*>(grid)->isColumnHidden(c))
            out << grid->model()->headerData(c, Qt::Horizontal).toString();
    return out;
}

} // namespace

class TestDepartmentWindows : public QObject {
    Q_OBJECT

private slots:
    // Five tabs, the total and one column per chosen accounting under the
    // names of the choice, the rest hidden; zero rows left out on request;
    // the print of the active tab with the window's column preset.
    void breakdownTabs()
    {
        DepartmentWindowBooks b;
        Tbumonbetu window(b.dm, b.query);
        QCOMPARE(window.tabs()->count(), 7);
        QCOMPARE(window.tabs()->tabText(4), QStringLiteral("次年度予算内訳表"));
        const TLibXGrid* income = window.grid(report::Breakdown::IncomeStatement);
        const QStringList shown = headings(income);
        // Three leading columns plus the ten accountings; headings() has already dropped the
        // hidden columns.
        QCOMPARE(shown.size(), 3 + 10);
        QCOMPARE(shown.mid(3, 1), QStringList{QStringLiteral("一般会計")});
        // Shown index 11 is 3 + 8, the ninth accounting, which is the subtotal column.
        QCOMPARE(shown.at(11), QStringLiteral("支部会計計"));
        // Only the subtotal column carries a background; model column 10 beside it returns no
        // BackgroundRole value at all.
        QCOMPARE(income->model()->index(0, 11).data(Qt::BackgroundRole).value<QColor>(), QColor(223, 254, 218));
        QVERIFY(!income->model()->index(0, 10).data(Qt::BackgroundRole).isValid());
        window.show();
        test::saveScreenshot(window, QStringLiteral("tbumonbetu"));

        // Counting rows before and after the しない choice shows that zero-amount lines are removed
        // from the model rather than hidden.
        const int all = income->model()->rowCount();
        test::choice(&window, "０円科目の表示", QStringLiteral("しない"))->click();
        QVERIFY(income->model()->rowCount() < all);

        // The print form is built from the window's income-statement view, so its last group
        // column title must match that view's total heading.
        TBumonPForm print(b.dm, b.query, window.view(report::Breakdown::IncomeStatement), report::Breakdown::IncomeStatement, 11);
        print.show();
        test::saveScreenshot(print, QStringLiteral("tbumonpform"));
        const report::Model model = print.report();
        QCOMPARE(model.heading.title, QStringLiteral("損 益 計 算 内 訳 表"));
        QCOMPARE(model.groups.size(), 1);
        QCOMPARE(model.groupColumnTitles[0].last(), window.view(report::Breakdown::IncomeStatement).totalHeading);
        // A column count of 0 in the form's columns field makes report() raise KumiaiError instead
        // of returning a model.
        print.findChild<QLineEdit*>(QStringLiteral("columns"))->setText(QStringLiteral("0"));
        QVERIFY_THROWS_EXCEPTION(KumiaiError, print.report());
    }

    // Code and name stay in place while the amounts scroll sideways.
    void codeAndNameStayWhileAmountsScroll()
    {
        DepartmentWindowBooks b;
        Tbumonbetu window(b.dm, b.query);
        // A 700-wide window in normal state is narrow enough that the amounts need a horizontal
        // scroll bar, which the test then checks.
        window.resize(700, 500);
        window.setWindowState(Qt::WindowNoState);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        TLibXGrid* grid = window.grid(report::Breakdown::IncomeStatement);
        window.tabs()->setCurrentWidget(grid);
        // The frozen view is a child table found by the grid's object name plus /frozen, and only
        // model columns 0 and 1 may be visible in it.
        const auto* frozen = grid->findChild<QTableView*>(grid->objectName() + QStringLiteral("/frozen"));
        QVERIFY(frozen);
        QList<int> shownColumns;
        for (int c = 0; c < frozen->model()->columnCount(); ++c)
            if (!frozen->isColumnHidden(c))
                shownColumns << c;
        QCOMPARE(shownColumns, (QList<int>{0, 1}));
        // Its width is the two grid column widths plus one pixel; for example, widths 60 and 200
        // give 261.
        QCOMPARE(frozen->width(), grid->columnWidth(0) + grid->columnWidth(1) + 1);
        // Scrolling fully right must leave the overlay at the frame edge, and vertical scrolling
        // of the grid must be mirrored in the overlay.
        grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
        QVERIFY(grid->horizontalScrollBar()->value() > 0);
        QCOMPARE(frozen->x(), grid->frameWidth());
        grid->verticalScrollBar()->setValue(5);
        QCOMPARE(frozen->verticalScrollBar()->value(), 5);
        // Every line's name stands beside its amounts.
        for (int row : {5, 10, 20})
            QCOMPARE(frozen->visualRect(frozen->model()->index(row, 1)).top(), grid->visualRect(grid->model()->index(row, 2)).top());
        test::saveScreenshot(window, QStringLiteral("tbumonbetu-scrolled"));
    }

    // The net-assets statements have tabs of their own, every line shown.
    void netAssetsStatementTabs()
    {
        DepartmentWindowBooks b;
        Tbumonbetu window(b.dm, b.query);
        const TLibXGrid* flow = window.grid(report::Breakdown::NetAssetsByCause);
        QCOMPARE(window.tabs()->tabText(window.tabs()->indexOf(const_cast<TLibXGrid*>(flow))), QStringLiteral("正味財産増減内訳表（フロー式）"));
        // Both net-assets tabs begin with a heading row whose text sits in column 1.
        QCOMPARE(flow->model()->index(0, 1).data().toString(), QStringLiteral("Ⅰ　増加原因の部"));
        const int all = flow->model()->rowCount();
        // Unlike the income statement, the flow tab keeps its full row count when zero lines are
        // hidden.
        test::choice(&window, "０円科目の表示", QStringLiteral("しない"))->click();
        QCOMPARE(flow->model()->rowCount(), all);
        const TLibXGrid* stock = window.grid(report::Breakdown::NetAssetsByMovement);
        QCOMPARE(stock->model()->index(0, 1).data().toString(), QStringLiteral("１　増加の部"));
    }

    // The exchange dialog: the marks are its own, BUMON.F2 stays; a refused
    // folder is not remembered.
    void exchangeKeepsItsMarksApart()
    {
        DepartmentWindowBooks b;
        TBumonInOut dialog(b.dm);
        dialog.show();
        test::saveScreenshot(dialog, QStringLiteral("tbumoninout"));
        // Row 0 of the dialog's grid names the first accounting.
        QCOMPARE(dialog.grid()->item(0, 0)->text(), QStringLiteral("一般会計"));
        dialog.mark(2, true);
        QCOMPARE(dialog.markedAccountings(), QList<int>{2});
        // The F2 values of BUMON are joined into one string, so a single comparison shows that no
        // row was changed by the failed export.
        const QString f2 = sql::scalar(b.dm.ledger(), QStringLiteral("SELECT group_concat(coalesce(F2, ''), ',') FROM BUMON")).toString();
        // A folder that climbs out of the data path with .. is one the export refuses with the
        // data-path message.
        dialog.folder()->setText(b.dm.state().DataPath + QStringLiteral("/../data"));
        // ModalAnswerer records the texts of modal boxes raised during exchange(), so the refusal
        // does not block the test.
        test::ModalAnswerer answerer;
        QVERIFY(!dialog.exchange(master::ExchangeDirection::Export));
        QVERIFY(answerer.texts.join(u'\n').contains(QStringLiteral("データパス名の設定が間違っていますので、この処理は中止します。")));
        QCOMPARE(sql::scalar(b.dm.ledger(), QStringLiteral("SELECT group_concat(coalesce(F2, ''), ',') FROM BUMON")).toString(), f2);
        // PathName3 in HeadM stays empty, so the refused folder was not stored.
        QCOMPARE(sql::scalar(b.dm.home(), QStringLiteral("SELECT coalesce(PathName3, '') FROM HeadM")).toString(), QString());
    }
};

QTEST_MAIN(TestDepartmentWindows)
#include "TestDepartmentWindows.moc"
