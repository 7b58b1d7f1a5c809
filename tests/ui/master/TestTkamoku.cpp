#include "tests/TestSupport.h"
#include "tests/ui/UiTestSupport.h"

#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/master/AccountChart.h"
#include "core/master/ChartDatabase.h"
#include "core/master/ModelChart.h"

#include "ui/master/THojokamoku.h"
#include "ui/master/Tkamoku.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>

using namespace kumiai;

namespace {

const QString BadCode = QStringLiteral("科目コードが不備です。科目コードの桁数などを確認してください。");

// Books with the standard chart and accountings 1 and 2 named, and the
// chart dialog open on them (or on the standard model chart).
struct ChartWindow : test::OpenBooks {
    std::unique_ptr<Tkamoku> dialog;

    explicit ChartWindow(bool modelChart = false)
    {
        sql::exec(dm->ledger(), QStringLiteral("UPDATE BUMON SET Bumonmei = ? WHERE code = 1"), {QStringLiteral("一般会計")});
        sql::exec(dm->ledger(), QStringLiteral("UPDATE BUMON SET Bumonmei = ? WHERE code = 2"), {QStringLiteral("共済会計")});
        master::FillChartFromModel(*dm, master::ModelChart::Standard);
        auto chart = modelChart ? std::make_unique<master::ChartDatabase>(
                                      *dm, master::modelChartFolder(dm->state().ProgramDir, master::ModelChart::Standard))
                                : std::make_unique<master::ChartDatabase>(*dm);
        dialog = std::make_unique<Tkamoku>(*dm, std::move(chart));
        dialog->show();
    }

    QTableView* accounts() const { return test::child<QTableView>(dialog.get(), "accounts"); }
    QTableView* fund() const { return test::child<QTableView>(dialog.get(), "fund"); }
    QTabWidget* tabs() const { return dialog->findChild<QTabWidget*>(); }
    QString cell(QTableView* grid, int row, int column) const { return grid->model()->index(row, column).data().toString(); }
    int rowOf(QTableView* grid, int column, const QString& text) const
    {
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            if (cell(grid, row, column) == text)
                return row;
        return -1;
    }
    int count(const QString& sqlText) const { return sql::scalar(dm->ledger(), sqlText).toInt(); }

    // Types `text` into a cell, as a committed cell editor does.
    void type(QTableView* grid, int row, int column, const QString& text)
    {
        const QModelIndex cell = grid->model()->index(row, column);
        grid->setCurrentIndex(cell);
        grid->model()->setData(cell, text);
    }
};

} // namespace

class TestTkamoku : public QObject {
    Q_OBJECT

private slots:
    // A new line with a code that is not 5 characters is refused when the
    // cursor leaves it and keeps the cursor; corrected, it is stored.
    // The chart window opens maximised; it must fit the smallest screen the
    // program supports.
    void fitsTheSmallestScreen()
    {
        ChartWindow w;
        QVERIFY2(w.dialog->minimumSizeHint().width() <= 1024, qPrintable(QString::number(w.dialog->minimumSizeHint().width())));
        QVERIFY2(w.dialog->minimumSizeHint().height() <= 740, qPrintable(QString::number(w.dialog->minimumSizeHint().height())));
    }

    void aRefusedLineKeepsTheCursor()
    {
        ChartWindow w;
        QTableView* grid = w.accounts();
        grid->setCurrentIndex(grid->model()->index(3, 0));
        test::button(w.dialog.get(), QStringLiteral("挿入"))->click();
        w.type(grid, 3, 0, QStringLiteral("1015"));
        w.type(grid, 3, 1, QStringLiteral("小口現金"));
        {
            test::ModalAnswerer answers;
            grid->setCurrentIndex(grid->model()->index(6, 1));
            QTRY_COMPARE(grid->currentIndex().row(), 3);
            QCOMPARE(answers.texts, QStringList{BadCode});
        }
        QVERIFY(!books::findAccountLine(w.dm->ledger(), QStringLiteral("1015")));
        QCOMPARE(w.cell(grid, 3, 1), QStringLiteral("小口現金")); // what was typed stays
        w.type(grid, 3, 0, QStringLiteral("10150"));
        test::button(w.dialog.get(), QStringLiteral("確定"))->click();
        QCOMPARE(books::findAccountLine(w.dm->ledger(), QStringLiteral("10150"))->name, QStringLiteral("小口現金"));
    }

    // Enter walks the main chart's columns up to FlgH, then the next row;
    // the tax class goes down its column. The fund chart turns after its
    // seventh column.
    void enterOrder_data()
    {
        QTest::addColumn<bool>("fund");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("rowStep");
        QTest::addColumn<int>("nextColumn");
        QTest::newRow("code to name") << false << 0 << 0 << 1;
        QTest::newRow("FlgG to FlgH") << false << 7 << 0 << 8;
        QTest::newRow("FlgH to next code") << false << 8 << 1 << 0;
        QTest::newRow("tax down its column") << false << 9 << 1 << 9;
        QTest::newRow("fund name to FlgA") << true << 2 << 0 << 3;
        QTest::newRow("fund seventh to next row") << true << 6 << 1 << 0;
    }
    void enterOrder()
    {
        QFETCH(bool, fund);
        QFETCH(int, column);
        QFETCH(int, rowStep);
        QFETCH(int, nextColumn);
        ChartWindow w;
        w.tabs()->setCurrentIndex(fund ? 1 : 0);
        QTableView* grid = fund ? w.fund() : w.accounts();
        grid->setCurrentIndex(grid->model()->index(2, column));
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(grid->currentIndex().row(), 2 + rowStep);
        QCOMPARE(grid->currentIndex().column(), nextColumn);
    }

    // The fund search looks for the account's code from the first (後方)
    // or last (前方) fund line; without a match it stays where it started.
    void fundSearch_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QString>("expectedName");
        QTest::newRow("forward finds the payment line") << "52100" << true << "　　通信費支出";
        QTest::newRow("no fund line, forward: first") << "10100" << true << "";
        QTest::newRow("no fund line, backward: last") << "10100" << false << "";
    }
    void fundSearch()
    {
        QFETCH(QString, account);
        QFETCH(bool, forward);
        QFETCH(QString, expectedName);
        ChartWindow w;
        w.accounts()->setCurrentIndex(w.accounts()->model()->index(w.rowOf(w.accounts(), 0, account), 0));
        test::button(w.dialog.get(), forward ? QStringLiteral("後方検索") : QStringLiteral("前方検索"))->click();
        QCOMPARE(w.tabs()->currentIndex(), 1);
        const int row = w.fund()->currentIndex().row();
        if (expectedName.isEmpty())
            QCOMPARE(row, forward ? 0 : w.fund()->model()->rowCount() - 1);
        else
            QCOMPARE(w.cell(w.fund(), row, 2), expectedName);
    }

    // The sub-account panel follows FlgD of the current row, never on a
    // model chart; closing brings the named accountings' copies into line,
    // but never for a model chart.
    void panelAndClosing_data()
    {
        QTest::addColumn<bool>("modelChart");
        QTest::newRow("data folder") << false;
        QTest::newRow("model chart") << true;
    }
    void panelAndClosing()
    {
        QFETCH(bool, modelChart);
        ChartWindow w(modelChart);
        QWidget* panel = test::child<QWidget>(w.dialog.get(), "subAccountPanel");
        w.accounts()->setCurrentIndex(w.accounts()->model()->index(w.rowOf(w.accounts(), 0, QStringLiteral("10200")), 0));
        QCOMPARE(panel->isVisible(), !modelChart);
        w.accounts()->setCurrentIndex(w.accounts()->model()->index(w.rowOf(w.accounts(), 0, QStringLiteral("10100")), 0));
        QVERIFY(!panel->isVisible());
        QCOMPARE(w.count(QStringLiteral("SELECT COUNT(*) FROM Mkamoku")), 0);
        w.dialog->accept();
        const int lines = w.count(QStringLiteral("SELECT COUNT(*) FROM kamoku"));
        QCOMPARE(w.count(QStringLiteral("SELECT COUNT(*) FROM Mkamoku")), modelChart ? 0 : 2 * lines);
        QCOMPARE(w.count(QStringLiteral("SELECT COUNT(DISTINCT B_ID) FROM Mhojokamoku")), modelChart ? 0 : 2);
    }

    // Sub-account codes: "1" is cleared on leaving the column, "001" stays;
    // the down arrow on the last row opens a new row.
    void subAccountCodes()
    {
        ChartWindow w;
        master::ChartDatabase chart(*w.dm);
        THojokamoku sub(chart, QStringLiteral("10100"), nullptr); // no FlgD: no rows, starts on a new one
        sub.show();
        auto* grid = test::child<QTableView>(&sub, "subAccounts");
        QCOMPARE(grid->model()->rowCount(), 1);
        test::ModalAnswerer answers; // nothing may be refused below
        w.type(grid, 0, 0, QStringLiteral("1"));
        grid->setCurrentIndex(grid->model()->index(0, 1)); // leaving the code column
        QCOMPARE(grid->model()->index(0, 0).data().toString(), QString());
        THojokamoku bank(chart, QStringLiteral("10200"), nullptr);
        bank.show();
        auto* bankGrid = test::child<QTableView>(&bank, "subAccounts");
        const int rows = bankGrid->model()->rowCount();
        bankGrid->setCurrentIndex(bankGrid->model()->index(rows - 1, 1));
        QTest::keyClick(bankGrid, Qt::Key_Down);
        QCOMPARE(bankGrid->model()->rowCount(), rows + 1);
        w.type(bankGrid, rows, 0, QStringLiteral("009"));
        w.type(bankGrid, rows, 1, QStringLiteral("信用金庫"));
        bank.accept();
        QCOMPARE(w.count(QStringLiteral("SELECT COUNT(*) FROM hojokamoku WHERE kamoku_CD = '10200' AND hojo_CD = '009'")), 1);
        sub.reject();
        QVERIFY2(answers.texts.isEmpty(), qPrintable(answers.texts.join(QLatin1Char('|'))));
    }
};

QTEST_MAIN(TestTkamoku)
#include "TestTkamoku.moc"
