/*
 * Qt Test cases for the main window Tmain. Each case opens fresh books, names a few BUMON rows to
 * make accountings, opens the window and presses its menu buttons. Most buttons open modal dialogs
 * whose event loop blocks inside click(), so the tests start a QTimer before the click; its
 * callback looks at activeModalWidget and fills, accepts or rejects whatever is on top, which ends
 * that loop. After click() returns, the tests read the outcome from the TDM state, the session's
 * report query, the menu items and the databases. Message boxes are caught by test::ModalAnswerer.
 */
#include "tests/TestSupport.h"
#include "tests/ui/UiTestSupport.h"

#include "core/books/AccountingSelection.h"
#include "core/data/Sql.h"
#include "core/entry/TaxClassText.h"
#include "core/master/AccountingRegister.h"

#include "ui/app/Session.h"
#include "ui/app/TDataPath.h"
#include "ui/budget/Tzenjitu.h"
#include "ui/common/AccountingBox.h"
#include "ui/common/JapaneseQtTexts.h"
#include "ui/app/Tmain.h"
#include "ui/common/ScreenFit.h"
#include "ui/entry/TInput3.h"
#include "ui/entry/Tinput4.h"
#include "ui/master/TBumonM.h"
#include "ui/master/Tkamoku.h"
#include "ui/master/Tkamoku2_SEL.h"
#include "ui/master/Tkamoku_SEL.h"
#include "ui/reports/Tmotocyou.h"
#include "ui/reports/Tmotocyou2.h"
#include "ui/reports/Ttukibetu.h"
#include "ui/tax/Tsyohizei.h"
#include "ui/tax/Tsyohizei2.h"
#include "ui/totals/PeriodDialog.h"
#include "ui/totals/Theigou.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTabWidget>
#include <QtTest>

using namespace kumiai;

namespace {

// Shared start for most cases: code 1 becomes an ordinary accounting (F1 = 1), code 0 the total
// line, code 5 a subtotal line (F1 = 2), and the other items stay unnamed.
struct MainWindowFixture {
    test::OpenBooks books;
    std::unique_ptr<Tmain> window;

    MainWindowFixture()
    {
        TDM& dm = *books.dm;
        // The rows are changed before the window is built and openDataFolder is called; tests that
        // rename more rows call openDataFolder again before using the items.
        sql::exec(dm.ledger(), QStringLiteral("UPDATE BUMON SET Bumonmei = '一般会計', F1 = 1 WHERE code = 1"));
        sql::exec(dm.ledger(), QStringLiteral("UPDATE BUMON SET Bumonmei = '合　計' WHERE code = 0"));
        sql::exec(dm.ledger(), QStringLiteral("UPDATE BUMON SET Bumonmei = '[小計]', F1 = 2 WHERE code = 5"));
        window = std::make_unique<Tmain>(dm);
        window->openDataFolder();
        window->show();
    }
};

} // namespace

class TestTmain : public QObject {
    Q_OBJECT

private slots:
    // The sample books are named in the title and the status bar while
    // they are open, and no longer once an own data folder is chosen.
    void sampleBooksLabelFollowsTheDataFolder()
    {
        test::OpenBooks books;
        TDM& dm = *books.dm;
        // Kept so that the test can type this folder back into the data-path dialog later.
        const QString own = dm.state().DataPath;
        const QString sample = QDir(dm.state().ProgramDir).filePath(QStringLiteral("sample-books"));
        // The sample folder has to exist before the window opens it.
        QVERIFY(QDir().mkpath(sample));
        // Points the books at the sample folder before the window is built, so the window opens on
        // the sample data.
        dm.state().DataPath = sample;
        Tmain window(dm);
        window.openDataFolder();
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("労働組合会計 kumiai — サンプルデータ"));
        QVERIFY(window.statusBar()->currentMessage().startsWith(QStringLiteral("サンプルデータを開いています。")));

        // Fires every 5 ms while the data-path dialog runs; the OK click is queued so that it is
        // delivered by the dialog's own event loop after the callback has returned.
        QTimer chooser;
        chooser.callOnTimeout([&] {
            if (auto* dialog = qobject_cast<TDataPath*>(QApplication::activeModalWidget())) {
                test::child<QLineEdit>(dialog, "path")->setText(own);
                QMetaObject::invokeMethod(test::button(dialog, QStringLiteral("OK")), &QPushButton::click, Qt::QueuedConnection);
            }
        });
        chooser.start(5);
        // Catches any message box that follows the change of folder.
        test::ModalAnswerer answerer;
        window.button(QStringLiteral("データパス名"))->click();
        QCOMPARE(dm.state().DataPath, own);
        QCOMPARE(window.windowTitle(), QStringLiteral("労働組合会計 kumiai"));
        QCOMPARE(window.statusBar()->currentMessage(), QString());
    }

    // The main window, frame and title bar included, fits a 1024 × 768
    // screen with nothing of it squeezed.
    void mainWindowFitsTheScreenItIsMadeFor()
    {
        MainWindowFixture f;
        const QRect frame = f.window->frameGeometry();
        // When frameGeometry equals geometry the frame is not reported yet, so the assumed frame
        // is added; a reported frame is used as it is.
        const QSize withFrame = frame == f.window->geometry() ? frame.size() + ui::AssumedFrame : frame.size();
        QVERIFY2(withFrame.width() <= 1024 && withFrame.height() <= 768, qPrintable(QStringLiteral("%1×%2").arg(withFrame.width()).arg(withFrame.height())));
        // Every tab must fit in the layout screen less the assumed frame: each tab is made current
        // in turn because minimumSizeHint depends on what is shown.
        const QSize inside = ui::LayoutScreen - ui::AssumedFrame;
        for (int tab = 0; tab < f.window->tabs()->count(); ++tab) {
            f.window->tabs()->setCurrentIndex(tab);
            const QSize least = f.window->minimumSizeHint();
            QVERIFY2(least.width() <= inside.width() && least.height() <= inside.height(),
                     qPrintable(QStringLiteral("%1×%2").arg(least.width()).arg(least.height())));
        }
    }

    void startsOnTheMainMenuWithTwentyOneItems()
    {
        MainWindowFixture f;
        // Tab 0 is the setup menu, so starting on index 1 means the main menu is shown.
        QCOMPARE(f.window->tabs()->currentIndex(), 1);
        QCOMPARE(f.window->tabs()->tabText(0), QStringLiteral("初期設定メニュー"));
        // Item 20 exists, so the items are numbered 0 to 20, twenty-one in all.
        QVERIFY(f.window->accountingItem(20));
        QVERIFY(f.window->accountingItem(1)->text().contains(QStringLiteral("一般会計")));
        // -1 means no accounting is selected; the window selects none on its own.
        QCOMPARE(f.books.dm->state().CurrentAccountingNo, -1);
    }

    // Switching the accounting in the voucher window switches the main
    // menu's selection with it, report header included.
    void voucherWindowAccountingCarriesBack()
    {
        MainWindowFixture f;
        // Code 2 gets a name so that the voucher window has a second accounting to switch to.
        sql::exec(f.books.dm->ledger(), QStringLiteral("UPDATE BUMON SET Bumonmei = '共済会計', F1 = 1 WHERE code = 2"));
        f.window->openDataFolder();
        f.window->accountingItem(1)->click();
        QTimer answer;
        answer.callOnTimeout([&] {
            if (auto* voucher = qobject_cast<TInput3*>(QApplication::activeModalWidget())) {
                auto* accountings = test::child<QComboBox>(voucher, "ComboBox1");
                // setCurrentIndex does not emit activated, so the signal the window listens to is
                // emitted by hand with the same index.
                accountings->setCurrentIndex(2);
                emit accountings->activated(2);
                // Rejecting closes the voucher window; the switch made before it still carries
                // back.
                voucher->reject();
            }
        });
        answer.start(5);
        f.window->button(QStringLiteral("振替仕訳入力"))->click();
        QCOMPARE(f.books.dm->state().CurrentAccountingNo, 2);
        QVERIFY(f.window->accountingItem(2)->isChecked());
        // The report header's name follows the newly selected accounting.
        QCOMPARE(sql::scalar(f.books.dm->work(), QStringLiteral("SELECT 施設名 FROM Head")).toString(), QStringLiteral("共済会計"));
    }

    void subtotalItemIsRefused()
    {
        MainWindowFixture f;
        test::ModalAnswerer answers;
        f.window->accountingItem(5)->click();
        // QTRY_COMPARE keeps polling until the refusal text has been recorded.
        QTRY_COMPARE(answers.texts, QStringList{QStringLiteral("ここは[小計]であるので、選択できません。")});
        // The refused item is left unchecked and the selection stays at -1.
        QVERIFY(!f.window->accountingItem(5)->isChecked());
        QCOMPARE(f.books.dm->state().CurrentAccountingNo, -1);
    }

    void selectionCommitsAndSwitchesLayouts()
    {
        MainWindowFixture f;
        f.window->accountingItem(1)->click();
        QCOMPARE(f.books.dm->state().CurrentAccountingNo, 1);
        QCOMPARE(sql::scalar(f.books.dm->work(), QStringLiteral("SELECT 施設名 FROM Head")).toString(), QStringLiteral("一般会計"));
        QVERIFY(f.window->button(QStringLiteral("振替仕訳入力"))->isVisible());
        // The layout depends on the selection: an ordinary accounting shows the entry buttons and
        // hides 合計処理.
        QVERIFY(!f.window->button(QStringLiteral("合計処理"))->isVisible());

        f.window->accountingItem(0)->click();
        QCOMPARE(f.books.dm->state().CurrentAccountingNo, 0);
        QVERIFY(f.window->button(QStringLiteral("合計処理"))->isVisible());
        QVERIFY(!f.window->button(QStringLiteral("振替仕訳入力"))->isVisible());
        QVERIFY(!f.window->button(QStringLiteral("現金・預金入力"))->isVisible());

        // Item 7 was given no name in the fixture.
        f.window->accountingItem(7)->click(); // unnamed: nothing selected
        QCOMPARE(f.books.dm->state().CurrentAccountingNo, -1);
    }

    // "合計処理" on accounting 0: the choice dialog (a name double-clicked
    // becomes the total's), whose grid and name the register keeps (a view-only login keeps nothing but totals all
    // the same), the total's name on item 0 and the report header, then the
    // report panel and the breakdown button.
    void consolidationChoosesAndShowsTheReports_data()
    {
        // The view-only row checks that totals are still made while the register flag on code 1 is
        // left unstored.
        QTest::addColumn<bool>("viewOnly");
        QTest::newRow("stored") << false;
        QTest::newRow("view-only: nothing stored") << true;
    }
    void consolidationChoosesAndShowsTheReports()
    {
        QFETCH(bool, viewOnly);
        MainWindowFixture f;
        f.window->accountingItem(0)->click();
        // Set after item 0 is chosen, so selecting the total line is not affected by it.
        f.books.dm->state().ViewOnly = viewOnly;
        // Clears code 1's flag so that the check below can tell whether the choice dialog stored
        // it again.
        sql::exec(f.books.dm->ledger(), QStringLiteral("UPDATE BUMON SET F1 = NULL WHERE code = 1"));
        // Before any totals are made the 試  算  表 button is hidden.
        QVERIFY(!f.window->button(QStringLiteral("試  算  表"))->isVisible());
        bool chosen = false;
        QTimer driver;
        driver.callOnTimeout([&] {
            if (auto* dialog = qobject_cast<Theigou*>(QApplication::activeModalWidget())) {
                chosen = true;
                auto* grid = dialog->findChild<QTableWidget*>(QStringLiteral("choice"));
                QCOMPARE(grid->item(0, 0)->text(), QStringLiteral("一般会計"));
                // Writing 1 in column 1 marks row 0's accounting as part of the total.
                grid->item(0, 1)->setText(QStringLiteral("1"));
                auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("totalName"));
                emit grid->cellDoubleClicked(0, 0); // a name double-clicked becomes the total's
                QCOMPARE(name->text(), QStringLiteral("一般会計"));
                name->setText(QStringLiteral("組合全体"));
                test::button(dialog, QStringLiteral("OK"))->click();
            }
        });
        driver.start(5);
        f.window->button(QStringLiteral("合計処理"))->click();
        QVERIFY(chosen);
        // Accounting 1 is the first position in the consolidated set the session keeps.
        QCOMPARE(f.window->session().query().consolidated.positionOf(1), 1); // then the subtotal column 5
        QVERIFY(f.window->accountingItem(0)->text().contains(QStringLiteral("組合全体")));
        QCOMPARE(sql::scalar(f.books.dm->work(), QStringLiteral("SELECT 施設名 FROM Head")).toString(), QStringLiteral("組合全体"));
        // The ledger flag is written back only when the login may change data.
        QCOMPARE(sql::scalar(f.books.dm->ledger(), QStringLiteral("SELECT count(*) FROM BUMON WHERE F1 = 1 AND code = 1")).toInt(), viewOnly ? 0 : 1);
        QVERIFY(f.window->button(QStringLiteral("試  算  表"))->isVisible());
        QVERIFY(f.window->button(QStringLiteral("試  算  表"))->isEnabled());
        QVERIFY(f.window->button(QStringLiteral("内　訳　表"))->isVisible());
    }

    void viewOnlyDisablesEveryChangingButton()
    {
        MainWindowFixture f;
        f.window->applyViewOnly();
        // Each caption here must be disabled after applyViewOnly; a failure names the caption.
        for (const char* caption : {"振替仕訳入力", "現金・預金入力", "会計期首", "繰越金設定", "予算設定", "前年度事業実績", "新年度更新処理",
                                    "バックアップコピー", "部門データの入力・出力", "部門登録", "勘定科目設定", "按 分 割 合",
                                    "破損ファイルの修復"})
            QVERIFY2(!f.window->button(QString::fromUtf8(caption))->isEnabled(), caption);
        // The register button stays enabled, unlike the changing buttons above.
        QVERIFY(f.window->button(QStringLiteral("会計の登録＆変更"))->isEnabled());
    }

    void registerRunReadsTheAccountingsAgainAndOpensTheChart_data()
    {
        QTest::addColumn<QString>("closeWith");
        QTest::addColumn<QString>("item");
        // The run row expects the new name on item 7; the cancel row expects no item text and an
        // unchanged selection.
        QTest::newRow("run") << "実　　行" << "新会計";
        QTest::newRow("cancel") << "中　　断" << "";
    }

    void registerRunReadsTheAccountingsAgainAndOpensTheChart()
    {
        QFETCH(QString, closeWith);
        QFETCH(QString, item);
        MainWindowFixture f;
        sql::exec(f.books.dm->ledger(), QStringLiteral("INSERT INTO kamoku (code, 科目名, FlgA, FlgB) VALUES ('10100', '現金', 0, 1)"));
        f.window->accountingItem(1)->click();
        QPushButton* open = f.window->button(QStringLiteral("部門登録"));
        QVERIFY(open->isEnabled());
        // singleShot with 0 delay runs once the register dialog's modal loop has started, so
        // activeModalWidget is that dialog.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TBumonM*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            // Row 6 of the register grid is checked below as menu item 7.
            dialog->findChild<QTableWidget*>()->item(6, 1)->setText(QStringLiteral("新会計"));
            test::button(dialog, closeWith)->click();
        });
        // After the run the next step is announced and the chart of
        // accounts opens; the test closes it.
        test::ModalAnswerer answerer;
        bool chartOpened = false;
        QTimer closer;
        closer.callOnTimeout([&] {
            if (auto* chart = qobject_cast<Tkamoku*>(QApplication::activeModalWidget())) {
                chartOpened = true;
                chart->accept();
            }
        });
        closer.start(5);
        open->click();
        // The name is stored either way; only the run button re-reads the
        // register, which also clears the selection.
        QCOMPARE(f.window->accountingItem(7)->text().contains(QStringLiteral("新会計")), !item.isEmpty());
        // Cancel keeps accounting 1 selected; the run re-reads the register and clears the
        // selection to -1.
        QCOMPARE(f.books.dm->state().CurrentAccountingNo, item.isEmpty() ? 1 : -1);
        QCOMPARE(chartOpened, !item.isEmpty());
        // The next-step message is shown only after a run, before the chart of accounts opens.
        QCOMPARE(answerer.texts.contains(master::nextStepMessage()), !item.isEmpty());
    }

    // "前年度事業実績" opens on accounting 1 when none is chosen, and the menu
    // follows; a subtotal line is refused there as on the menu.
    void previousYearResultsOpenOnTheMenusAccounting()
    {
        MainWindowFixture f;
        test::ModalAnswerer answerer;
        int shown = -1;
        // As used here, the first lambda is run against the Tzenjitu window while it is open, the
        // second is what opens it, and the result tells whether it opened.
        const bool opened = test::whileOpen<Tzenjitu>(
            [&](Tzenjitu* window) {
                // Index 5 is the subtotal line; it is refused, so the window stays on accounting
                // 1.
                emit window->findChild<ui::AccountingBox*>()->activated(5);
                shown = window->accounting();
            },
            [&] { f.window->button(QStringLiteral("前年度事業実績"))->click(); });
        QVERIFY(opened);
        QCOMPARE(shown, 1);
        QCOMPARE(f.books.dm->state().CurrentAccountingNo, 1);
        QCOMPARE(answerer.texts.size(), 1); // the subtotal line's refusal
    }

    // "月別集計" opens its window only after the period dialog's OK.
    void monthlyTotalsOpenAfterThePeriodDialog()
    {
        MainWindowFixture f;
        test::ModalAnswerer answerer;
        f.window->accountingItem(1)->click();
        bool periodShown = false, monthlyOpened = false;
        QTimer driver;
        driver.callOnTimeout([&] {
            QWidget* top = QApplication::activeModalWidget();
            // The period dialog comes first; the monthly window appears only after its 実    行
            // button, and the same timer then closes it.
            if (auto* period = qobject_cast<TkikanD*>(top)) {
                periodShown = true;
                test::button(period, QStringLiteral("実    行"))->click();
            } else if (auto* monthly = qobject_cast<Ttukibetu*>(top)) {
                monthlyOpened = true;
                monthly->accept();
            }
        });
        driver.start(5);
        f.window->button(QStringLiteral("月別集計"))->click();
        QVERIFY(periodShown);
        QVERIFY(monthlyOpened);
    }

    // "現金・預金入力" opens the cash book of the accounting chosen.
    void cashEntryOpensTheBook()
    {
        MainWindowFixture f;
        test::ModalAnswerer answerer;
        f.window->accountingItem(1)->click();
        int accounting = -1;
        QTimer driver;
        driver.callOnTimeout([&] {
            if (auto* book = qobject_cast<Tinput4*>(QApplication::activeModalWidget())) {
                // The cash book's query carries the accounting it was opened for.
                accounting = book->book().query.period.accounting;
                book->accept();
            }
        });
        driver.start(5);
        f.window->button(QStringLiteral("現金・預金入力"))->click();
        QCOMPARE(accounting, 1);
    }

    // "消費税計算" asks for an accounting first, then opens the general
    // method's dialog or, for any other tax method, the simplified one.
    void consumptionTaxOpensByTheTaxMethod_data()
    {
        QTest::addColumn<int>("method");
        QTest::newRow("general") << 0;
        QTest::newRow("simplified") << 1;
        QTest::newRow("none") << 2;
    }
    void consumptionTaxOpensByTheTaxMethod()
    {
        QFETCH(int, method);
        MainWindowFixture f;
        test::ModalAnswerer answerer;
        f.window->button(QStringLiteral("消費税計算"))->click();
        // With nothing selected the button shows only the no-accounting message and opens no
        // dialog.
        QCOMPARE(answerer.texts, QStringList{selection::noAccountingMessage()});

        // PM3 in the ledger's head holds the tax method; the value is bound as a parameter.
        sql::exec(f.books.dm->ledger(), QStringLiteral("UPDATE head SET PM3 = ?"), {method});
        f.window->accountingItem(1)->click();
        QString opened;
        QTimer driver;
        driver.callOnTimeout([&] {
            if (auto* general = qobject_cast<Tsyohizei*>(QApplication::activeModalWidget())) {
                opened = QStringLiteral("general");
                general->reject();
            } else if (auto* simplified = qobject_cast<Tsyohizei2*>(QApplication::activeModalWidget())) {
                opened = QStringLiteral("simplified");
                simplified->reject();
            }
        });
        driver.start(5);
        f.window->button(QStringLiteral("消費税計算"))->click();
        // Method 0 opens the general dialog; 1 and 2 both open the simplified one.
        QCOMPARE(opened, method == 0 ? QStringLiteral("general") : QStringLiteral("simplified"));
    }

    // "総勘定元帳" runs the period dialog first and opens the ledger only on
    // its OK, after which the adjusting-voucher filter is reset; a cancelled
    // period changes nothing.
    void ledgerOpensAfterThePeriodDialog_data()
    {
        QTest::addColumn<bool>("runPeriod");
        QTest::newRow("period run") << true;
        QTest::newRow("period cancelled") << false;
    }

    void ledgerOpensAfterThePeriodDialog()
    {
        QFETCH(bool, runPeriod);
        MainWindowFixture f;
        test::ModalAnswerer answerer;
        f.window->accountingItem(1)->click();
        QCOMPARE(f.books.dm->state().CurrentAccountingNo, 1);
        // The session's query is copied, changed and set back, because adjustingMode is read from
        // the session after the ledger closes.
        books::ReportQuery adjustingOnly = f.window->session().query();
        adjustingOnly.adjustingMode = 2;
        f.window->session().setQuery(adjustingOnly);
        bool ledgerOpened = false;
        QTimer driver;
        driver.callOnTimeout([&] {
            QWidget* top = QApplication::activeModalWidget();
            // Each tick handles whichever dialog is on top: the period dialog is run or cancelled,
            // the account picker is dismissed, and the ledger is closed.
            if (auto* period = qobject_cast<Tkikan1B*>(top))
                runPeriod ? test::button(period, QStringLiteral("実    行"))->click() : period->reject();
            else if (auto* picker = qobject_cast<Tkamoku_SEL*>(top))
                picker->reject();
            else if (auto* ledger = qobject_cast<Tmotocyou*>(top)) {
                ledgerOpened = true;
                ledger->accept();
            }
        });
        driver.start(5);
        f.window->button(QStringLiteral("総勘定元帳"))->click();
        // A cancelled period never reaches the ledger window.
        QCOMPARE(ledgerOpened, runPeriod);
        // The filter is reset to 0 only after the ledger has run; a cancel leaves the 2 set above.
        QCOMPARE(f.window->session().query().adjustingMode, runPeriod ? 0 : 2);
    }
    // "資金収支元帳" runs the statements' period dialog first, opens the
    // fund ledger on its OK, and resets the adjusting-voucher filter after.
    void fundLedgerOpensAfterThePeriodDialog()
    {
        MainWindowFixture f;
        test::ModalAnswerer answerer;
        f.window->accountingItem(1)->click();
        books::ReportQuery adjustingOnly = f.window->session().query();
        adjustingOnly.adjustingMode = 2;
        f.window->session().setQuery(adjustingOnly);
        bool periodShown = false, ledgerOpened = false;
        QTimer driver;
        driver.callOnTimeout([&] {
            QWidget* top = QApplication::activeModalWidget();
            // Tkikan is the statements' period dialog, a different class from the ledger's
            // Tkikan1B.
            if (auto* period = qobject_cast<Tkikan*>(top)) {
                periodShown = true;
                test::button(period, QStringLiteral("実    行"))->click();
            } else if (auto* picker = qobject_cast<Tkamoku2_SEL*>(top)) {
                picker->reject();
            } else if (auto* ledger = qobject_cast<Tmotocyou2*>(top)) {
                ledgerOpened = true;
                ledger->accept();
            }
        });
        driver.start(5);
        f.window->button(QStringLiteral("資金収支元帳"))->click();
        QVERIFY(periodShown);
        QVERIFY(ledgerOpened);
        // The filter reset happens on this path too.
        QCOMPARE(f.window->session().query().adjustingMode, 0);
    }

    // The period chosen last is offered again after another
    // accounting is chosen; the session's query follows the choice.
    void periodChosenLastIsOfferedAfterAnotherAccounting()
    {
        MainWindowFixture f;
        // Code 2 becomes a second ordinary accounting to switch to.
        sql::exec(f.books.dm->ledger(), QStringLiteral("UPDATE BUMON SET Bumonmei = '共済会計', F1 = 1 WHERE code = 2"));
        f.window->openDataFolder();
        f.window->accountingItem(1)->click();
        test::ModalAnswerer answerer; // the empty chart's missing fund lines
        QList<QDate> offered;
        QTimer driver;
        driver.callOnTimeout([&] {
            QWidget* top = QApplication::activeModalWidget();
            if (auto* period = qobject_cast<Tkikan1B*>(top)) {
                const QList<QSpinBox*> spins = period->findChildren<QSpinBox*>();
                // As the comparison with periodEnd shows, spin boxes 3, 4 and 5 hold the end
                // date's year, month and day.
                offered << QDate(spins[3]->value(), spins[4]->value(), spins[5]->value());
                // The offered end of 2027-03-31 is moved to 2027-09-30 before the period is run.
                spins[4]->setValue(9);
                spins[5]->setValue(30);
                test::button(period, QStringLiteral("実    行"))->click();
            } else if (auto* picker = qobject_cast<Tkamoku_SEL*>(top)) {
                picker->reject();
            } else if (auto* ledger = qobject_cast<Tmotocyou*>(top)) {
                ledger->accept();
            }
        });
        driver.start(5);
        f.window->button(QStringLiteral("総勘定元帳"))->click();
        // The run stores the chosen end in the session's query.
        QCOMPARE(f.window->session().query().periodEnd, QDate(2027, 9, 30));

        f.window->accountingItem(2)->click();
        QCOMPARE(f.window->session().accounting(), 2);
        // Choosing accounting 2 keeps the period end of the query.
        QCOMPARE(f.window->session().query().periodEnd, QDate(2027, 9, 30));
        f.window->button(QStringLiteral("総勘定元帳"))->click();
        // The first dialog offered 2027-03-31; the second, after the switch, offers the 2027-09-30
        // chosen last.
        QCOMPARE(offered, (QList<QDate>{QDate(2027, 3, 31), QDate(2027, 9, 30)}));
    }

    // Opening the books reads their tax method, so that every window names
    // the tax classes by the method's captions.
    void taxClassesAreNamedOnceTheBooksOpen_data()
    {
        QTest::addColumn<int>("method");
        QTest::addColumn<QString>("caption");
        QTest::newRow("general") << 0 << QStringLiteral("課　税");
        QTest::newRow("simplified") << 1 << QStringLiteral("第一種90%");
    }

    void taxClassesAreNamedOnceTheBooksOpen()
    {
        QFETCH(int, method);
        QFETCH(QString, caption);
        MainWindowFixture f;
        // The method is written before openDataFolder, which reads it again.
        sql::exec(f.books.dm->ledger(), QStringLiteral("UPDATE head SET PM3 = ?"), {method});
        QVERIFY(f.window->openDataFolder());
        QCOMPARE(entry::taxClassText(*f.books.dm, 1), caption);
    }

    // Qt's own buttons read Japanese once the program's start-up has loaded
    // Qt's translation (last: the texts stay for the rest of the process).
    void qtStandardButtonsSpeakJapanese()
    {
        // Without Qt's installed Japanese translation file there is nothing to load, so the case
        // is skipped.
        if (!QFileInfo::exists(QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath)).filePath(QStringLiteral("qtbase_ja.qm"))))
            QSKIP("Qt's Japanese translation is not installed");
        QVERIFY(ui::installJapaneseQtTexts(*QCoreApplication::instance()));
        // A message box with three standard buttons whose texts come from Qt's translation.
        QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::Retry | QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("はい(&Y)"));
        QCOMPARE(box.button(QMessageBox::Retry)->text(), QStringLiteral("再試行"));
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("キャンセル"));
    }
};

// Builds the application object and runs every private slot in turn.
QTEST_MAIN(TestTmain)
#include "TestTmain.moc"
