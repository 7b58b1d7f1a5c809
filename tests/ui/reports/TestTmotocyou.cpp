#include "tests/core/totals/TotalsBooks.h"
#include "tests/XlsxSheet.h"
#include "tests/ui/UiTestSupport.h"
#include "tests/ui/reports/LedgerWindowTesting.h"

#include "core/reports/GeneralLedgerPrintOptions.h"
#include "core/totals/PeriodSelection.h"

#include "ui/app/Tmain.h"
#include "ui/common/ReportPreview.h"
#include "ui/entry/TInput3.h"
#include "ui/master/Tkamoku_SEL.h"
#include "ui/reports/TCsv.h"
#include "ui/reports/TIndex.h"
#include "ui/reports/Tmotocyou.h"
#include "ui/reports/Tmotocyou_P.h"
#include "ui/totals/PeriodDialog.h"

#include <QAction>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>

using namespace kumiai;
using test::gridColumn;
using test::labelText;

namespace {

// Cash over two months, two vouchers on one date; the year's totals run.
struct LedgerWindowBooks : test::TotalsBooks {
    LedgerWindowBooks()
    {
        test::addSmallChart(*this);
        voucher({"2026-04-10", "10200", "50100", 10000, "組合費", 0, 0, {}, QStringLiteral("001")});
        voucher({"2026-04-15", "60110", "10100", 2000, "会場費"});
        voucher({"2026-04-15", "60120", "10100", 500, "茶菓代"});
        voucher({"2026-05-20", "10100", "20100", 300, "借入"});
        selection::commitSelection(dm(), accounting, QStringLiteral("一般会計"));
        runPeriod(QDate(2026, 4, 1), QDate(2027, 3, 31), 0, 0);
    }
};

// The account picker chooses cash.
struct AccountPickerDriver : test::PickerDriver<Tkamoku_SEL, QString> {
    AccountPickerDriver() : PickerDriver(QStringLiteral("10100")) {}
};

} // namespace

class TestTmotocyou : public QObject {
    Q_OBJECT

private slots:
    // The first showing asks for the account; the grid, 件数 and 累計合計
    // follow the chosen ledger, then a sub-account's.
    void showsTheChosenLedger()
    {
        LedgerWindowBooks books;
        AccountPickerDriver driver;
        Tmotocyou window(books.dm(), books.query);
        window.show();
        auto* grid = test::child<QTableView>(&window, "grid");
        QTRY_COMPARE(grid->model()->rowCount(), 7);
        QVERIFY(window.windowTitle().endsWith(QStringLiteral("】一般会計")));
        QCOMPARE(labelText(&window, "nameLabel"), QStringLiteral("現金"));
        QCOMPARE(labelText(&window, "countLabel"), QStringLiteral("3"));
        QCOMPARE(labelText(&window, "totalsLabel"), QStringLiteral("300　　2,500　　-1,200"));
        QCOMPARE(gridColumn(grid, 0), (QStringList{"", "2", "3", "", "4", "", ""}));
        QCOMPARE(gridColumn(grid, 1), (QStringList{"", "2026/04/15", "", "", "2026/05/20", "", ""}));
        QCOMPARE(gridColumn(grid, 8), (QStringList{"1,000", "", "-1,500", "-1,500", "-1,200", "-1,200", "-1,200"}));

        window.showLedger({QStringLiteral("10200"), QStringLiteral("001")});
        QCOMPARE(labelText(&window, "nameLabel"), QStringLiteral("普通預金・A銀行"));
        QCOMPARE(labelText(&window, "countLabel"), QStringLiteral("1"));
        QCOMPARE(labelText(&window, "totalsLabel"), QStringLiteral("10,000　　0　　12,000"));
        test::saveScreenshot(window, QStringLiteral("tmotocyou"));
    }

    // "伝票の訂正" refuses rows without a voucher; on a voucher row it opens
    // the voucher over the ledger, then builds the work copy and the ledger
    // again and comes back to the same row, on its own accounting whatever
    // the voucher window chose.
    void correctsTheVoucherOfTheRow()
    {
        LedgerWindowBooks books;
        AccountPickerDriver driver;
        test::ModalAnswerer answerer;
        Tmotocyou window(books.dm(), books.query);
        window.show();
        auto* grid = test::child<QTableView>(&window, "grid");
        QTRY_COMPARE(grid->model()->rowCount(), 7);

        grid->setCurrentIndex(grid->model()->index(0, 0));
        test::button(&window, QStringLiteral("伝票の訂正"))->click();
        QTRY_COMPARE(answerer.texts, QStringList{QStringLiteral("選択行には伝票が存在しません。")});

        bool opened = false;
        driver.other = [&](QWidget* top) {
            if (auto* voucher = qobject_cast<TInput3*>(top)) {
                opened = voucher->voucher().lines.size() > 0;
                QVERIFY(window.isVisible());
                QCOMPARE(QApplication::activeModalWidget(), voucher);
                // Saved meanwhile: the tea now costs 700.
                sql::exec(books.ledger(), QStringLiteral("UPDATE \"denpyou1\" SET \"Lkingaku\" = 700, \"Rkingaku\" = 700 WHERE \"SNo\" = 3"));
                voucher->reject();
            }
        };
        grid->setCurrentIndex(grid->model()->index(2, 0));
        test::button(&window, QStringLiteral("伝票の訂正"))->click();
        QVERIFY(opened);
        QVERIFY(window.isVisible());
        QCOMPARE(window.query().accounting, 1);
        QCOMPARE(books.dm().state().CurrentAccountingNo, 1);
        QCOMPARE(grid->currentIndex().row(), 2);
        QCOMPARE(grid->model()->index(2, 7).data().toString(), QStringLiteral("700"));
        QCOMPARE(labelText(&window, "totalsLabel"), QStringLiteral("300　　2,700　　-1,400"));
    }

    // メインメニュー → 総勘定元帳 → period → 10100 → a line →
    // 伝票の訂正 → 閉じる in the voucher window. The ledger comes back on the
    // same row (it used to be closed, its modal loop ended by hiding it),
    // and the main window takes input afterwards (it used to stay blocked).
    void correctionFromTheMainMenuComesBackOnTheSameRow()
    {
        LedgerWindowBooks books;
        Tmain menu(books.dm());
        menu.openDataFolder();
        menu.show();
        menu.accountingItem(1)->click();
        AccountPickerDriver driver;
        test::ModalAnswerer answerer; // the missing fund lines of the small chart
        enum class Step { ChooseRow, Correcting, Closed, Done } step = Step::ChooseRow;
        int rowAfter = -1;
        QString amountAfter;
        driver.other = [&](QWidget* top) {
            if (auto* period = qobject_cast<Tkikan1B*>(top)) {
                // Queued: the driver stays free while the dialog runs.
                QMetaObject::invokeMethod(test::button(period, QStringLiteral("実    行")), &QPushButton::click, Qt::QueuedConnection);
            } else if (auto* voucher = qobject_cast<TInput3*>(top)) {
                if (step != Step::Correcting)
                    return;
                step = Step::Closed;
                test::button(voucher, QStringLiteral("閉じる"))->click();
            } else if (auto* ledger = qobject_cast<Tmotocyou*>(top)) {
                auto* grid = test::child<QTableView>(ledger, "grid");
                if (grid->model()->rowCount() != 7)
                    return;
                if (step == Step::ChooseRow) {
                    step = Step::Correcting;
                    grid->setCurrentIndex(grid->model()->index(2, 0));
                    // Queued: the driver stays free to answer the voucher window.
                    QMetaObject::invokeMethod(test::button(ledger, QStringLiteral("伝票の訂正")), &QPushButton::click, Qt::QueuedConnection);
                } else if (step == Step::Closed) {
                    step = Step::Done;
                    rowAfter = grid->currentIndex().row();
                    amountAfter = grid->model()->index(2, 7).data().toString();
                    test::button(ledger, QStringLiteral("閉じる"))->click();
                }
            }
        };
        menu.button(QStringLiteral("総勘定元帳"))->click();
        QCOMPARE(int(step), int(Step::Done));
        QCOMPARE(rowAfter, 2);
        QCOMPARE(amountAfter, QStringLiteral("500"));
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(books.dm().state().CurrentAccountingNo, 1);

        // The main window takes a click, sent through its window as the
        // desktop sends it (a window blocked by a modal one drops it): its
        // tab bar switches to the setup menu.
        driver.timer.stop();
        auto* tabBar = menu.tabs()->findChild<QTabBar*>();
        QTest::mouseClick(menu.windowHandle(), Qt::LeftButton, {}, tabBar->mapTo(&menu, tabBar->tabRect(0).center()));
        QTRY_COMPARE(menu.tabs()->currentIndex(), 0);
    }

    // The print dialog's range and options are remembered; the preview
    // opens and the ledger on screen is there again afterwards.
    void printsThroughThePreview()
    {
        LedgerWindowBooks books;
        AccountPickerDriver driver;
        bool previewed = false;
        driver.other = [&](QWidget* top) {
            if (auto* dialog = qobject_cast<Tmotocyou_P*>(top)) {
                dialog->findChildren<QRadioButton*>().at(3)->click(); // すべて印刷（勘定科目）
                test::button(dialog, QStringLiteral("印　　刷"))->click();
            } else if (top->inherits("QPrintPreviewDialog")) {
                previewed = true;
                qobject_cast<QDialog*>(top)->reject();
            }
        };
        Tmotocyou window(books.dm(), books.query);
        window.show();
        auto* grid = test::child<QTableView>(&window, "grid");
        QTRY_COMPARE(grid->model()->rowCount(), 7);
        test::button(&window, QStringLiteral("印　　刷"))->click();
        QVERIFY(previewed);
        QCOMPARE(report::GeneralLedgerPrintOptions::load(books.dm().home()).range, report::LedgerPrintRange::AllAccounts);
        QCOMPARE(grid->model()->rowCount(), 7);
        QCOMPARE(window.currentLedger().account, QStringLiteral("10100"));
    }

    // "CSV出力" shows only after a double-click on the name's caption and
    // writes the ledger table to the file named in the dialog.
    void writesTheLedgerAsCsv()
    {
        LedgerWindowBooks books;
        AccountPickerDriver driver;
        test::ModalAnswerer answerer;
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("元帳.CSV"));
        driver.other = [&](QWidget* top) {
            if (auto* ask = qobject_cast<TCsv*>(top)) {
                ask->findChild<QLineEdit*>()->setText(file);
                ask->accept();
            }
        };
        Tmotocyou window(books.dm(), books.query);
        window.show();
        QTRY_COMPARE(test::child<QTableView>(&window, "grid")->model()->rowCount(), 7);
        QPushButton* csv = test::button(&window, QStringLiteral("CSV出力"));
        QVERIFY(!csv->isVisible());
        QLabel* caption = nullptr;
        for (QLabel* label : window.findChildren<QLabel*>())
            if (label->text() == QStringLiteral("科目名："))
                caption = label;
        QTest::mouseDClick(caption, Qt::LeftButton);
        QVERIFY(csv->isVisible());
        csv->click();
        QTRY_VERIFY(!answerer.texts.isEmpty());
        QVERIFY(answerer.texts.first().contains(file));
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll().count("\r\n"), 8); // the header and seven rows
    }

    // "PDF保存" of the print preview proposes the title without folder
    // separators, in the folder a PDF was saved to last.
    void previewSavesThePdfWhereSavedLast()
    {
        LedgerWindowBooks books;
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("元帳.pdf"));
        report::Model model;
        model.heading.title = QStringLiteral("現金/預金\\元帳");
        model.columns = {report::Column{QStringLiteral("摘要")}};
        model.rows = {report::Row{{QStringLiteral("組合費")}}};
        QStringList proposed;
        QTimer driver;
        driver.callOnTimeout([&] {
            QWidget* top = QApplication::activeModalWidget();
            if (auto* save = qobject_cast<QFileDialog*>(top); save && !save->property("answered").toBool()) {
                save->setProperty("answered", true);
                proposed << save->selectedFiles().value(0);
                if (proposed.size() == 1) {
                    save->selectFile(file);
                    static_cast<QDialog*>(save)->accept();
                } else {
                    save->reject();
                }
            } else if (auto* preview = qobject_cast<QPrintPreviewDialog*>(top); preview && !preview->property("answered").toBool()) {
                preview->setProperty("answered", true);
                // Outside this timer's call, so that it answers the save dialogs.
                QTimer::singleShot(0, preview, [preview] {
                    auto* savePdf = preview->findChild<QAction*>(QStringLiteral("savePdf"));
                    savePdf->trigger();
                    savePdf->trigger();
                    preview->reject();
                });
            }
        });
        driver.start(5);
        render::previewReport(model, books.dm().home(), nullptr);
        QCOMPARE(proposed.size(), 2);
        QCOMPARE(QFileInfo(proposed[0]).fileName(), QStringLiteral("現金_預金_元帳.pdf"));
        QCOMPARE(proposed[1], QDir(dir.path()).filePath(QStringLiteral("現金_預金_元帳.pdf")));
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(written.read(4) == "%PDF");
    }

    // "エクセル出力": saved where the save dialog says (it starts in the
    // folder saved to last), amounts as numbers in the grid's format, texts
    // as shown, the sheet named after the window; nothing left in the temp
    // folder. With no spreadsheet program to open it, the path is shown.
    void handsTheLedgerToASpreadsheet()
    {
        LedgerWindowBooks books;
        AccountPickerDriver driver;
        test::ModalAnswerer answerer;
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("元帳.xlsx"));
        QStringList startFolders;
        driver.other = [&](QWidget* top) {
            auto* save = qobject_cast<QFileDialog*>(top);
            if (save && !save->property("answered").toBool()) {
                save->setProperty("answered", true);
                startFolders << save->directory().absolutePath();
                save->selectFile(file);
                static_cast<QDialog*>(save)->accept();
            }
        };
        const auto tempXlsx = [] { return QDir::temp().entryList({QStringLiteral("*.xlsx")}, QDir::Files); };
        const QStringList tempBefore = tempXlsx();
        Tmotocyou window(books.dm(), books.query);
        window.show();
        auto* grid = test::child<QTableView>(&window, "grid");
        QTRY_COMPARE(grid->model()->rowCount(), 7);
        for (int run = 0; run < 2; ++run)
            test::button(&window, QStringLiteral("エクセル出力"))->click();
        QCOMPARE(startFolders.size(), 2);
        QCOMPARE(startFolders[1], QDir(dir.path()).absolutePath());
        QCOMPARE(answerer.texts.value(0), QStringLiteral("「%1」に保存しました。\n表計算ソフトで開いてください。").arg(QDir::toNativeSeparators(file)));
        // The second save over the same file asks first.
        QCOMPARE(answerer.texts.value(1), QStringLiteral("同名のファイルがあります。上書をしてもよいですか？"));
        QCOMPARE(tempXlsx(), tempBefore);

        const test::XlsxSheet sheet(file);
        QCOMPARE(sheet.name, QStringLiteral("勘定元帳"));
        QCOMPARE(sheet.value(QStringLiteral("A1")).toString(), QStringLiteral("勘定元帳"));
        QVERIFY(!sheet.cells.contains(QStringLiteral("A2")));
        QCOMPARE(sheet.value(QStringLiteral("G3")).toString(), QStringLiteral("借　　方"));
        // Grid row 3 (sheet row 6): the tea, 500 on the credit side.
        QCOMPARE(sheet.value(QStringLiteral("E6")).toString(), grid->model()->index(2, 4).data().toString());
        QCOMPARE(sheet.value(QStringLiteral("H6")), QVariant(500.0));
        // Debits and credits show a zero blank, balances as "0": so do
        // their cells, the zero kept as a number.
        QCOMPARE(sheet.cells.value(QStringLiteral("H6")).format, QStringLiteral("#,##0;-#,##0;"));
        QCOMPARE(sheet.value(QStringLiteral("G6")), QVariant(0.0));
        QCOMPARE(sheet.cells.value(QStringLiteral("I4")).format, QStringLiteral("#,##0"));
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            for (int column : {6, 7, 8}) {
                const QString shown = grid->model()->index(row, column).data().toString();
                const test::XlsxSheet::Cell cell = sheet.cells.value(QStringLiteral("%1%2").arg(QChar('A' + column)).arg(row + 4));
                const qint64 number = qint64(cell.value.toDouble());
                const bool hidden = !cell.value.isValid() || (number == 0 && cell.format.endsWith(QLatin1Char(';')));
                QCOMPARE(hidden ? QString() : QLocale(QLocale::Japanese).toString(number), shown);
            }
    }

    // "インデックス": the font count must be a whole number; the labels of
    // the chosen accounts are then previewed.
    void previewsIndexLabels()
    {
        LedgerWindowBooks books;
        AccountPickerDriver driver;
        test::ModalAnswerer answerer;
        int previews = 0;
        int runs = 0; // 実行 clicks queued: a wrong font count, then a right one
        driver.other = [&](QWidget* top) {
            if (auto* labels = qobject_cast<TIndex*>(top)) {
                if (previews > 0) {
                    labels->reject();
                } else if (runs == answerer.texts.size() && runs < 2) {
                    test::child<QLineEdit>(labels, "fontSize")->setText(runs == 0 ? QStringLiteral("8.5") : QStringLiteral("10"));
                    ++runs;
                    // Queued, so that the driver is free to close the preview.
                    QMetaObject::invokeMethod(test::button(labels, QStringLiteral("実　　行")), &QPushButton::click, Qt::QueuedConnection);
                }
            } else if (top->inherits("QPrintPreviewDialog")) {
                ++previews;
                qobject_cast<QDialog*>(top)->reject();
            }
        };
        Tmotocyou window(books.dm(), books.query);
        window.show();
        QTRY_COMPARE(test::child<QTableView>(&window, "grid")->model()->rowCount(), 7);
        test::button(&window, QStringLiteral("インデックス"))->click();
        QCOMPARE(answerer.texts, QStringList{QStringLiteral("フォント数は整数で入力してください。")});
        QCOMPARE(previews, 1);
    }
};

QTEST_MAIN(TestTmotocyou)
#include "TestTmotocyou.moc"
