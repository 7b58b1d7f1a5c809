#include "tests/core/totals/TotalsBooks.h"
#include "tests/ui/UiTestSupport.h"

#include "core/data/Sql.h"
#include "core/totals/PeriodSelection.h"

#include "ui/app/Session.h"
#include "ui/app/Tmain.h"
#include "ui/controls/TLibXGrid.h"
#include "ui/reports/Tshisanhyou1.h"
#include "ui/reports/Tshisanhyou1PForm.h"
#include "ui/reports/Tshisanhyou2.h"
#include "ui/reports/Tshisanhyou3.h"
#include "ui/reports/Tshisanhyou_CHK.h"
#include "ui/totals/PeriodDialog.h"

#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

using namespace kumiai;
using report::Statement;

namespace {

// The small chart and its fund chart with a year of vouchers: dues into the
// bank, a meeting room paid in cash, a loan, an adjusting voucher at the
// year's end; the totals run over the whole year.
struct TrialBalanceBooks : test::TotalsBooks {
    TrialBalanceBooks()
    {
        test::addSmallChart(*this);
        test::addSmallFundChart(*this);
        voucher({"2026-04-10", "10200", "50100", 1500000, "組合費"});
        voucher({"2026-05-10", "60110", "10100", 2000, "会場費"});
        voucher({"2026-06-01", "10100", "20100", 300, "借入"});
        voucher({"2027-03-31", "60200", "10100", 100, "印刷", 1});
        // The deposit is kept by sub-account.
        for (const char* chart : {"kamoku", "Mkamoku"})
            sql::exec(ledger(), QStringLiteral("UPDATE %1 SET \"FlgD\" = 1 WHERE \"code\" = '10200'").arg(sql::quote(QString::fromUtf8(chart))));
        selection::commitSelection(dm(), accounting, QStringLiteral("一般会計"));
        runPeriod(QDate(2026, 4, 1), QDate(2027, 3, 31), 0, 0);
    }
};

using test::choice;
using test::group;
using test::shown;
using test::whileOpen;

} // namespace

class TestTrialBalanceWindows : public QObject {
    Q_OBJECT

private slots:
    // Each tab shows its statement's lines in the statement's order; with
    // "０円科目の表示" = "しない" only the lines with figures stay: on the
    // balance sheet a closing or opening balance, elsewhere a closing
    // balance or a budget.
    void tabsShowTheirLines_data()
    {
        QTest::addColumn<int>("statement");
        QTest::addColumn<bool>("zeroRows");
        QTest::addColumn<QStringList>("codes");
        const QStringList bs{"10000", "10100", "10200", "10300", "19990", "20000", "20100", "20200", "29990", "30000", "30100", "30200", "39990", "99920"};
        QTest::newRow("balance sheet") << int(Statement::BalanceSheet) << true << bs;
        QTest::newRow("balance sheet, no zero lines")
            << int(Statement::BalanceSheet) << false
            << QStringList{"10000", "10100", "10200", "19990", "20000", "20100", "29990", "30000", "30100", "30200", "39990", "99920"};
        const QStringList pl{"50000", "50100", "50200", "50900", "59990", "99800", "99810", "99820", "60000",
                             "60100", "60110", "60120", "60200", "69990", "99830", "99840", "99910"};
        QTest::newRow("income statement") << int(Statement::IncomeStatement) << true << pl;
        // The heading goes; the extra dues and the snacks stay for their budgets.
        QStringList plWithFigures = pl;
        plWithFigures.removeAll(QStringLiteral("99800"));
        QTest::newRow("income statement, no zero lines") << int(Statement::IncomeStatement) << false << plWithFigures;
        QTest::newRow("fund statement") << int(Statement::FundStatement) << true
                                        << QStringList{"50100", "50200", "29000", "59990", "99810", "99900", "60110", "60120", "60200", "20100", "69990"};
        QTest::newRow("fund statement, no zero lines")
            << int(Statement::FundStatement) << false << QStringList{"50100", "29000", "59990", "99900", "60110", "60200", "69990"};
    }

    void tabsShowTheirLines()
    {
        QFETCH(int, statement);
        QFETCH(bool, zeroRows);
        QFETCH(QStringList, codes);
        TrialBalanceBooks books;
        Tshisanhyou1 window(books.dm(), books.query);
        window.tabs()->setCurrentIndex(statement);
        choice(&window, "０円科目の表示", zeroRows ? QStringLiteral("する") : QStringLiteral("しない"))->click();
        QCOMPARE(shown(window.grid(Statement(statement)), 0), codes);
    }

    // Amounts show thousands separators and zero as blank; the accounts kept
    // by sub-account are red.
    void amountsAndRedRows()
    {
        TrialBalanceBooks books;
        Tshisanhyou1 window(books.dm(), books.query);
        const TLibXGrid* grid = window.grid(Statement::BalanceSheet);
        const QStringList codes = shown(grid, 0);
        const int deposit = int(codes.indexOf(QStringLiteral("10200")));
        QCOMPARE(shown(grid, 5).at(deposit), QStringLiteral("1,505,000"));
        QCOMPARE(shown(grid, 4).at(deposit), QString()); // no credit movement
        for (int row = 0; row < codes.size(); ++row)
            QCOMPARE(grid->model()->index(row, 1).data(Qt::ForegroundRole).value<QColor>() == QColor(Qt::red), row == deposit);
    }

    // The spreadsheet hand-off gets the plain amounts, zero included, under
    // the tab's column titles as they are shown.
    void spreadsheetGetsPlainAmounts()
    {
        TrialBalanceBooks books;
        Tshisanhyou1 window(books.dm(), books.query);
        window.grid(Statement::BalanceSheet)->copyToClipboard();
        const QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.value(0), QStringLiteral("コード\t科目名\t前 残 高\t借    方\t貸    方\t当 残 高"));
        QVERIFY(lines.contains(QStringLiteral("10200\t普通預金\t5000\t1500000\t0\t1505000")));
    }

    // The pair of control figures under the tabs follows the active tab.
    void controlFiguresFollowTheTab_data()
    {
        QTest::addColumn<int>("statement");
        QTest::addColumn<QStringList>("panel");
        QTest::newRow("balance sheet") << int(Statement::BalanceSheet) << QStringList{"借方合計", "1,504,200", "貸方合計", "1,504,200"};
        QTest::newRow("income statement") << int(Statement::IncomeStatement)
                                          << QStringList{"正味財産合計（B/S）", "5,700", "期末正味財産合計額（P/L）", "1,503,600"};
        QTest::newRow("fund statement") << int(Statement::FundStatement)
                                        << QStringList{"流動資産－流動負債（B/S）", "1,504,200", "次期繰越収支差額（C/F）", "0"};
    }

    void controlFiguresFollowTheTab()
    {
        QFETCH(int, statement);
        QFETCH(QStringList, panel);
        TrialBalanceBooks books;
        Tshisanhyou1 window(books.dm(), books.query);
        window.tabs()->setCurrentIndex(statement);
        const QStringList figures{test::child<QLabel>(&window, "firstLabel")->text(), test::child<QLineEdit>(&window, "firstFigure")->text(),
                                  test::child<QLabel>(&window, "secondLabel")->text(), test::child<QLineEdit>(&window, "secondFigure")->text()};
        QCOMPARE(figures, panel);
    }

    // "集計期間" reruns the totals for the period chosen and shows them.
    void periodButtonRecomputes()
    {
        TrialBalanceBooks books;
        Tshisanhyou1 window(books.dm(), books.query);
        window.show();
        const bool opened = whileOpen<Tkikan1B>(
            [](Tkikan1B* dialog) {
                const QList<QSpinBox*> spins = dialog->findChildren<QSpinBox*>();
                spins[3]->setValue(2026);
                spins[4]->setValue(4);
                spins[5]->setValue(30);
                test::button(dialog, QStringLiteral("実    行"))->click();
            },
            [&] { test::button(&window, QStringLiteral("集計期間"))->click(); });
        QVERIFY(opened);
        QCOMPARE(test::child<QLineEdit>(&window, "period")->text(), QStringLiteral("2026/04/01 ～ 2026/04/30"));
        const TLibXGrid* grid = window.grid(Statement::BalanceSheet);
        QCOMPARE(shown(grid, 5).at(shown(grid, 0).indexOf(QStringLiteral("10100"))), QStringLiteral("1,000")); // cash before May
    }

    // The check list sets each income and expenditure movement beside its
    // fund line's; a movement that did not reach the fund line shows as the
    // difference. Its print previews the list.
    void checkListShowsDifferences()
    {
        TrialBalanceBooks books;
        sql::exec(books.work(), QStringLiteral("UPDATE \"kamoku2\" SET \"貸方\" = 1000000 WHERE \"code\" = '50100'"));
        Tshisanhyou1 window(books.dm(), books.query);
        window.show();
        QStringList dues, room;
        QString previewTitle;
        const bool opened = whileOpen<Tshisanhyou_CHK>(
            [&](Tshisanhyou_CHK* list) {
                const QStringList codes = shown(list->grid(), 0);
                for (int c = 0; c < 8; ++c) {
                    dues << shown(list->grid(), c).at(codes.indexOf(QStringLiteral("50100")));
                    room << shown(list->grid(), c).at(codes.indexOf(QStringLiteral("60110")));
                }
                whileOpen<QPrintPreviewDialog>([&](QPrintPreviewDialog* preview) { previewTitle = preview->windowTitle(); },
                                               [&] { test::button(list, QStringLiteral("印　　　刷"))->click(); });
            },
            [&] { test::button(&window, QStringLiteral("P/LとC/Fの点検"))->click(); });
        QVERIFY(opened);
        QCOMPARE(dues, (QStringList{"50100", "組合費", "", "", "", "1,500,000", "1,000,000", "500,000"}));
        QCOMPARE(room, (QStringList{"60110", "会場費", "2,000", "2,000", "", "", "", ""}));
        QCOMPARE(previewTitle, QStringLiteral("損益科目(PL)と資金科目(CF)の金額チェック表"));
    }

    // "印　　刷" opens the print dialog on the active tab's statement; the
    // fund statement prints in form A only.
    void printDialogOffersTheTabsStatement_data()
    {
        QTest::addColumn<int>("statement");
        QTest::addColumn<bool>("breakdowns");
        QTest::newRow("balance sheet") << int(Statement::BalanceSheet) << true;
        QTest::newRow("income statement") << int(Statement::IncomeStatement) << true;
        QTest::newRow("fund statement") << int(Statement::FundStatement) << false;
    }

    void printDialogOffersTheTabsStatement()
    {
        QFETCH(int, statement);
        QFETCH(bool, breakdowns);
        TrialBalanceBooks books;
        Tshisanhyou1 window(books.dm(), books.query);
        window.show();
        window.tabs()->setCurrentIndex(statement);
        int preset = -1;
        QList<bool> visible;
        whileOpen<Tshisanhyou1PForm>(
            [&](Tshisanhyou1PForm* dialog) {
                preset = int(dialog->statement());
                for (const char* caption : {"印　刷　Ａ", "印　刷　Ｂ", "印　刷　C"})
                    visible << test::button(dialog, QString::fromUtf8(caption))->isVisible();
            },
            [&] { test::button(&window, QStringLiteral("印　　刷"))->click(); });
        QCOMPARE(preset, statement);
        QCOMPARE(visible, (QList<bool>{true, breakdowns, breakdowns}));
    }

    // The options come back at the next opening; a row spacing above 10 mm
    // comes back as 5. "大科目の印刷" is offered only when zero lines are
    // left out.
    void printDialogRemembersItsOptions()
    {
        TrialBalanceBooks books;
        {
            Tshisanhyou1PForm dialog(books.dm(), books.query, Statement::BalanceSheet);
            dialog.show();
            QVERIFY(!group(&dialog, "大科目の印刷")->isVisible());
            choice(&dialog, "０円科目の印刷", QStringLiteral("しない"))->click();
            QVERIFY(group(&dialog, "大科目の印刷")->isVisible());
            choice(&dialog, "大科目の印刷", QStringLiteral("しない"))->click();
            choice(&dialog, "科目の印刷範囲", QStringLiteral("準大科目以上"))->click();
            choice(&dialog, "0の印刷", QStringLiteral("空白にする"))->click();
            choice(&dialog, "大科目の網掛け", QStringLiteral("しない"))->click();
            test::child<QLineEdit>(&dialog, "rowSpacing")->setText(QStringLiteral("12"));
            test::child<QLineEdit>(&dialog, "leftMargin")->setText(QStringLiteral("15"));
            test::child<QLineEdit>(&dialog, "fontSize")->setText(QString()); // keeps the default
            test::button(&dialog, QStringLiteral("閉じる"))->click();
        }
        Tshisanhyou1PForm again(books.dm(), books.query, Statement::IncomeStatement);
        const report::TrialBalancePrintOptions options = again.options();
        QVERIFY(!options.printZeroRows && !options.printZeroMajor && options.zeroAsBlank && !options.shadeMajor);
        QCOMPARE(options.range, report::PrintRange::SemiMajorAndUp);
        QCOMPARE(options.rowSpacing, QStringLiteral("5"));
        QCOMPARE(options.leftMargin, QStringLiteral("15"));
        QCOMPARE(options.fontSize, QStringLiteral("9"));
    }

    // A print button previews the chosen statement, titled with the
    // adjusting-voucher filter of the run.
    void printPreviewsTheStatement()
    {
        TrialBalanceBooks books;
        books.query.adjustingMode = 1;
        Tshisanhyou1PForm dialog(books.dm(), books.query, Statement::BalanceSheet);
        dialog.show();
        choice(&dialog, "印刷する表", QStringLiteral("損益計算書"))->click();
        QString title;
        QVERIFY(whileOpen<QPrintPreviewDialog>([&](QPrintPreviewDialog* preview) { title = preview->windowTitle(); },
                                               [&] { test::button(&dialog, QStringLiteral("印　刷　Ｂ"))->click(); }));
        QCOMPARE(title, QStringLiteral("損益計算書 【整理伝票を除く】"));
    }

    // The breakdowns open on the current row's account: the sub-accounts
    // of an account kept by sub-account (else of every account), the
    // phrases only of a posting account (a total line opens nothing).
    void breakdownsOpenOnTheCurrentRow_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("opened"); // the chosen entry or the account name shown; empty: nothing opens
        QTest::newRow("sub-accounts of the deposit") << 0 << "10200" << "補助科目集計" << "10200";
        QTest::newRow("cash has none: every account") << 0 << "10100" << "補助科目集計" << "00000";
        QTest::newRow("fund tab: every account") << 2 << "" << "補助科目集計" << "00000";
        QTest::newRow("phrases of an expense") << 1 << "60110" << "摘要名集計" << "会場費";
        QTest::newRow("a total line has none") << 0 << "19990" << "摘要名集計" << "";
    }

    void breakdownsOpenOnTheCurrentRow()
    {
        QFETCH(int, tab);
        QFETCH(QString, code);
        QFETCH(QString, button);
        QFETCH(QString, opened);
        TrialBalanceBooks books;
        Tshisanhyou1 window(books.dm(), books.query);
        window.show();
        window.tabs()->setCurrentIndex(tab);
        TLibXGrid* grid = window.grid(Statement(tab));
        const int row = code.isEmpty() ? 0 : int(shown(grid, 0).indexOf(code));
        QVERIFY(row >= 0);
        grid->setCurrentIndex(grid->model()->index(row, 1));

        QString seen;
        const auto click = [&] { test::button(&window, button)->click(); };
        if (button == QStringLiteral("補助科目集計"))
            QVERIFY(whileOpen<Tshisanhyou2>([&](Tshisanhyou2* w) { seen = test::child<QComboBox>(w, "accounts")->currentData().toString(); },
                                            click));
        else
            whileOpen<Tshisanhyou3>([&](Tshisanhyou3* w) { seen = test::child<QLabel>(w, "accountName")->text(); }, click);
        QCOMPARE(seen, opened);
    }

    // The main menu asks for the period first; a cancelled period opens
    // nothing and changes nothing, and after the window the adjusting
    // vouchers are included again.
    void mainMenuOpensThroughThePeriod_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("closeWith");
        QTest::addColumn<bool>("windowOpened");
        QTest::addColumn<int>("adjustingAfter");
        QTest::newRow("run") << true << "実    行" << true << 0;
        QTest::newRow("cancel") << true << "中　　断" << false << 1;
        QTest::newRow("no accounting") << false << "" << false << 1;
    }

    void mainMenuOpensThroughThePeriod()
    {
        QFETCH(bool, selected);
        QFETCH(QString, closeWith);
        QFETCH(bool, windowOpened);
        QFETCH(int, adjustingAfter);
        TrialBalanceBooks books;
        Tmain menu(books.dm());
        menu.openDataFolder();
        menu.show();
        if (selected)
            menu.accountingItem(1)->click();
        books::ReportQuery excluding = menu.session().query();
        excluding.adjustingMode = 1;
        menu.session().setQuery(excluding);
        test::ModalAnswerer answers;
        bool opened = false;
        QTimer poll;
        poll.callOnTimeout([&] {
            QWidget* top = QApplication::activeModalWidget();
            if (auto* period = qobject_cast<Tkikan1B*>(top)) {
                for (QRadioButton* b : period->findChildren<QRadioButton*>())
                    if (b->text() == QStringLiteral("整理伝票のみ"))
                        b->setChecked(true);
                test::button(period, closeWith)->click();
            } else if (auto* window = qobject_cast<Tshisanhyou1*>(top)) {
                opened = true;
                QCOMPARE(window->query().adjustingMode, 2);
                QCOMPARE(menu.session().query().adjustingMode, 2);
                window->accept();
            }
        });
        poll.start(5);
        menu.button(QStringLiteral("試  算  表"))->click();
        QCOMPARE(opened, windowOpened);
        QCOMPARE(menu.session().query().adjustingMode, adjustingAfter);
        QCOMPARE(answers.texts.isEmpty(), selected);
    }
};

QTEST_MAIN(TestTrialBalanceWindows)
#include "TestTrialBalanceWindows.moc"
