/*
 * Exercises the statement window, its print dialog, the footnote editor, the inventory window and
 * the main-menu route to the statements as Qt Test slots. Each slot works on new statement books.
 * Modal dialogs are answered while their loop runs, either by callbacks passed to test::whileOpen
 * or by a polling timer, and the slot then checks what was shown or stored. Results are read back
 * from widgets, from the options the dialogs keep and from the books themselves.
 */
#include "tests/core/reports/StatementBooks.h"
#include "tests/ui/UiTestSupport.h"

#include "core/demo/DemoBooks.h"
#include "core/reports/Footnote.h"
#include "core/reports/PropertyInventory.h"

#include "ui/app/Session.h"
#include "ui/app/Tmain.h"
#include "ui/controls/TLibXGrid.h"
#include "ui/reports/InventoryGridModel.h"
#include "ui/reports/Tcyuki.h"
#include "ui/reports/Tkessansyo1.h"
#include "ui/reports/TkessansyoPForm.h"
#include "ui/reports/Tzaisan.h"
#include "ui/totals/PeriodDialog.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QTabWidget>
#include <QtTest>

using namespace kumiai;
using report::Statement;
using test::choice;
using test::shown;
using test::whileOpen;

// QtTest calls init before and cleanup after every test function, so what one slot writes (the
// footnote, inventory notes, ViewOnly) never reaches the next slot.
class TestStatementWindows : public QObject {
    Q_OBJECT

    std::unique_ptr<test::StatementBooks> books_;

private slots:
    void init() { books_ = std::make_unique<test::StatementBooks>(); }
    void cleanup() { books_.reset(); }

    // The tabs show their statements' lines with this window's columns;
    // "０円科目の表示" = "しない" keeps the lines with figures.
    void tabsShowTheStatements()
    {
        Tkessansyo1 window(books_->dm(), books_->query);
        QCOMPARE(window.tabs()->tabText(2), QStringLiteral("収支計算書"));
        // The tab and grid lookups use the same Statement value, so a mismatch between the enum
        // and the tab order shows up here.
        const TLibXGrid* balanceSheet = window.grid(Statement::BalanceSheet);
        QCOMPARE(balanceSheet->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("期    末"));
        // Finds the row whose column 0 reads 10200 and takes the same row from column 2 (期 末),
        // which only works while both shown columns list the rows in the same order.
        QCOMPARE(shown(balanceSheet, 2).at(shown(balanceSheet, 0).indexOf(QStringLiteral("10200"))), QStringLiteral("15,000"));
        QVERIFY(shown(balanceSheet, 0).contains(QStringLiteral("10300")));
        choice(&window, "０円科目の表示", QStringLiteral("しない"))->click();
        // 10300 is listed by default and gone after しない, so its line carries no figures on these
        // books.
        QVERIFY(!shown(balanceSheet, 0).contains(QStringLiteral("10300")));
        QCOMPARE(test::child<QLabel>(&window, "period")->text(), QStringLiteral("2026/04/01 ～ 2027/03/31"));
    }

    // "印　　刷" opens the print dialog on the tab's statement: A′ only for
    // the balance sheet, the breakdown note not for the fund statement. A
    // print button previews the statement.
    void printDialogFollowsTheTab_data()
    {
        // The statement column is used both as the tab index and as the dialog's expected preset,
        // so each row also checks that the tab order follows Statement.
        QTest::addColumn<int>("statement");
        QTest::addColumn<bool>("aPrime");
        QTest::addColumn<bool>("note");
        QTest::newRow("balance sheet") << int(Statement::BalanceSheet) << true << true;
        QTest::newRow("income statement") << int(Statement::IncomeStatement) << false << true;
        QTest::newRow("fund statement") << int(Statement::FundStatement) << false << false;
    }

    void printDialogFollowsTheTab()
    {
        QFETCH(int, statement);
        QFETCH(bool, aPrime);
        QFETCH(bool, note);
        Tkessansyo1 window(books_->dm(), books_->query);
        window.show();
        window.tabs()->setCurrentIndex(statement);
        // Starts at -1 so that a print dialog that never opens fails the preset comparison instead
        // of passing by accident.
        int preset = -1;
        QList<bool> visible;
        QString previewTitle;
        QVERIFY(whileOpen<TkessansyoPForm>(
            [&](TkessansyoPForm* dialog) {
                preset = int(dialog->statement());
                // Records the A′ button first and then every label starting with 印刷Ｂは, so the
                // later comparison with {aPrime, note} also fails if that label appears zero times
                // or more than once.
                visible << test::button(dialog, QStringLiteral("印　刷　Ａ’"))->isVisible();
                for (QLabel* label : dialog->findChildren<QLabel*>())
                    if (label->text().startsWith(QStringLiteral("印刷Ｂは")))
                        visible << label->isVisible();
                // The preview is handled inside the print dialog's callback because 印刷Ｃ opens it
                // modally over that dialog.
                whileOpen<QPrintPreviewDialog>(
                    [&](QPrintPreviewDialog* preview) {
                        previewTitle = preview->windowTitle();
                        QVERIFY(preview->findChild<QAction*>(QStringLiteral("savePdf")));
                    },
                                               [&] { test::button(dialog, QStringLiteral("印　刷　Ｃ"))->click(); });
            },
            [&] { test::button(&window, QStringLiteral("印　　刷"))->click(); }));
        QCOMPARE(preset, statement);
        QCOMPARE(visible, (QList<bool>{aPrime, note}));
        // QVERIFY2 prints the actual title when the suffix is missing.
        QVERIFY2(previewTitle.endsWith(QStringLiteral("（摘要名集計）")), qPrintable(previewTitle));
    }

    // The options come back at the next opening; "大科目の０円" is offered
    // only when zero lines are left out; a row spacing above 10 comes back
    // as 5.
    void printDialogRemembersItsOptions()
    {
        {
            // The block destroys this dialog, closed by 閉じる, before the second one is made, so the
            // values can only come back through what the dialog stores.
            TkessansyoPForm dialog(books_->dm(), books_->query, Statement::BalanceSheet);
            dialog.show();
            QVERIFY(test::group(&dialog, "大科目の０円")->isVisible());
            choice(&dialog, "０円の科目", QStringLiteral("印刷する"))->click();
            QVERIFY(!test::group(&dialog, "大科目の０円")->isVisible());
            choice(&dialog, "表示科目の範囲", QStringLiteral("大科目のみ"))->click();
            choice(&dialog, "ページ数の印刷", QStringLiteral("しない"))->click();
            choice(&dialog, "大科目の網掛け", QStringLiteral("しない"))->click();
            test::child<QLineEdit>(&dialog, "startPage")->setText(QStringLiteral("4"));
            test::child<QLineEdit>(&dialog, "rowSpacing")->setText(QStringLiteral("12"));
            test::button(&dialog, QStringLiteral("閉じる"))->click();
        }
        // Reopened on a different statement, so the check shows that the options are shared across
        // statements rather than kept per statement.
        TkessansyoPForm again(books_->dm(), books_->query, Statement::IncomeStatement);
        const report::StatementPrintOptions options = again.options();
        // printZeroRows comes from 印刷する, the last choice made for 0円の科目; choosing it is also what
        // hid the 大科目の０円 group.
        QVERIFY(options.printZeroRows && !options.pageNumbers && !options.shadeMajor);
        QCOMPARE(options.range, report::PrintRange::MajorAndUp);
        QCOMPARE(options.startPage, QStringLiteral("4"));
        // The 12 typed in the first dialog comes back as 5.
        QCOMPARE(options.rowSpacing, QStringLiteral("5"));
    }

    // The footnote editor starts from the template and stores the edited
    // text on closing; a view-only session reads it only.
    void footnoteEditor()
    {
        TDM& dm = books_->dm();
        // The template cyuki.txt is written as UTF-8 into ProgramDir before the window exists, so
        // the editor finds it when it opens.
        QFile templateFile(QDir(dm.state().ProgramDir).filePath(QStringLiteral("cyuki.txt")));
        QVERIFY(templateFile.open(QIODevice::WriteOnly));
        templateFile.write(QStringLiteral("（注）").toUtf8());
        templateFile.close();
        Tkessansyo1 window(dm, books_->query);
        window.show();
        QVERIFY(whileOpen<Tcyuki>(
            [&](Tcyuki* editor) {
                QCOMPARE(editor->memo()->toPlainText(), QStringLiteral("（注）"));
                editor->memo()->setPlainText(QStringLiteral("（注）借入金は労働金庫"));
                editor->accept();
            },
            [&] { test::button(&window, QStringLiteral("決算書脚注"))->click(); }));
        // The text accepted in the editor is read back from storage, not from the widget.
        QCOMPARE(report::Footnote::load(dm, 1).text(), QStringLiteral("（注）借入金は労働金庫"));

        // ViewOnly is switched on after the save, so a new editor on the same books must show the
        // stored text without allowing edits.
        dm.state().ViewOnly = true;
        Tcyuki readOnly(dm, 1);
        QVERIFY(readOnly.memo()->isReadOnly());
    }

    // The inventory opens refreshed with the cursor on the first note; a
    // typed note is stored at once; a code that is not a number is refused
    // with its message and leaves the row as it was; choosing no notes also
    // leaves out the zero rows kept for their notes.
    void inventoryWindow()
    {
        TDM& dm = books_->dm();
        // The answerer records the text of each message it answers; the refused code is checked
        // against its last entry.
        test::ModalAnswerer answerer;
        Tzaisan window(dm, books_->query);
        window.show();
        // A freshly opened window puts its cursor on the note column of row 0.
        QCOMPARE(window.grid()->currentIndex(), window.model()->index(0, InventoryGridModel::NoteColumn));
        QCOMPARE(shown(window.grid(), 0).last(), QStringLiteral("29991"));
        QCOMPARE(shown(window.grid(), 3).at(1), QStringLiteral("-850"));

        // setData returns true and the note is readable through readInventory at once, without any
        // save step.
        QVERIFY(window.model()->setData(window.model()->index(3, InventoryGridModel::NoteColumn), QStringLiteral("未精算")));
        QCOMPARE(report::readInventory(dm).at(3).note, QStringLiteral("未精算"));
        test::button(&window, QStringLiteral("＋"))->click();
        // A1 is refused: setData returns false and the message names the rejected text.
        QVERIFY(!window.model()->setData(window.model()->index(0, InventoryGridModel::CodeColumn), QStringLiteral("A1")));
        QVERIFY(answerer.texts.last().contains(QStringLiteral("A1")));
        QVERIFY(window.model()->setData(window.model()->index(0, InventoryGridModel::CodeColumn), QStringLiteral("10500")));
        // A numeric code on the new row is stored, giving 12 stored rows.
        QCOMPARE(report::readInventory(dm).size(), 12);

        QVERIFY(window.options().zeroWithNote);
        choice(&window, "注記印刷", QStringLiteral("しない"))->click();
        // Choosing no notes clears zeroWithNote together with notes, and the printed inventory
        // drops to two columns.
        QVERIFY(!window.options().zeroWithNote && !window.options().notes);
        QCOMPARE(window.inventory().columns.size(), 2);
        choice(&window, "注記印刷", QStringLiteral("す　る"))->click();
        QVERIFY(window.options().zeroWithNote);
    }

    void inventoryIsReadOnlyWhenViewOnly()
    {
        TDM& dm = books_->dm();
        dm.state().ViewOnly = true;
        Tzaisan window(dm, books_->query);
        // In view-only mode the window still shows 11 rows while readInventory stays empty, so
        // opening the window that way writes nothing to the books.
        QCOMPARE(window.model()->rowCount(), 11);
        QVERIFY(!(window.model()->flags(window.model()->index(0, 2)) & Qt::ItemIsEditable));
        QVERIFY(!test::button(&window, QStringLiteral("＋"))->isEnabled());
        QVERIFY(report::readInventory(dm).isEmpty());
    }

    // "決  算  書" on the main menu runs Tkikan and opens the window on its
    // OK; the adjusting-voucher filter chosen there stays chosen after it.
    void mainMenuOpensThroughTkikan()
    {
        Tmain menu(books_->dm());
        menu.openDataFolder();
        menu.show();
        menu.accountingItem(1)->click();
        test::ModalAnswerer answers;
        bool opened = false;
        QTimer poll;
        // Runs every 5 ms inside whatever modal loop is active. In Tkikan it picks 整理伝票は除く and
        // runs; in the statement window it records the opening and accepts. The click below
        // therefore returns only after both dialogs have finished.
        poll.callOnTimeout([&] {
            QWidget* top = QApplication::activeModalWidget();
            if (auto* period = qobject_cast<Tkikan*>(top)) {
                for (QRadioButton* b : period->findChildren<QRadioButton*>())
                    if (b->text() == QStringLiteral("整理伝票は除く"))
                        b->setChecked(true);
                test::button(period, QStringLiteral("実    行"))->click();
            } else if (auto* window = qobject_cast<Tkessansyo1*>(top)) {
                opened = true;
                window->accept();
            }
        });
        poll.start(5);
        QPushButton* statements = menu.button(QStringLiteral("決  算  書"));
        QVERIFY(statements->isEnabled());
        statements->click();
        QVERIFY(opened);
        // The filter chosen in Tkikan is still on the session's query after the statement window
        // has closed.
        QCOMPARE(menu.session().query().adjustingMode, 1);
    }

    // The window on demo books, as a user sees it (saved in the temporary
    // folder).
    void screenshot()
    {
        test::OpenBooks books;
        demo::DemoOptions options;
        // 600 lines starting on 2026-04-01 give the fund statement enough rows to fill the 900×600
        // window.
        options.lines = 600;
        options.fiscalStart = QDate(2026, 4, 1);
        demo::BuildDemoBooks(*books.dm, options);
        // The selection and the totals chain are run before the window is made, so it opens on
        // computed figures.
        selection::commitSelection(*books.dm, 1, selection::accountingNames(*books.dm).at(1));
        const books::ReportQuery query = books::ReportQuery::fiscalYear(QDate(2026, 4, 1), 1);
        totals::RunTotalsChain(*books.dm, query);
        Tkessansyo1 window(*books.dm, query);
        window.resize(900, 600);
        window.tabs()->setCurrentIndex(int(Statement::FundStatement));
        window.show();
        // Waits until the window is actually exposed, so the saved image is not blank.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        test::saveScreenshot(window, QStringLiteral("tkessansyo1"));
    }
};

QTEST_MAIN(TestStatementWindows)
#include "TestStatementWindows.moc"
