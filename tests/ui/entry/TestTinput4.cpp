#include "tests/core/entry/EntryBooks.h"
#include "tests/ui/UiTestSupport.h"

#include "core/books/WorkCharts.h"
#include "core/data/Sql.h"
#include "core/entry/LearnedAccounts.h"
#include "core/entry/SummaryPhrases.h"
#include "core/entry/VoucherStore.h"

#include "ui/entry/Tinput4.h"

#include <QComboBox>
#include <QLabel>
#include <QTableView>

using namespace kumiai;

namespace {

const QStringList Input4ColumnNames{"SNo", "SubNo", "Hizuke", "BCode", "Kamokumei", "BHcode", "Hojomei", "Ikingaku", "Okingaku", "Tekiyou1", "Tekiyou2",
                              "Balance", "Note"};

// The book window on the entry books of the core tests (accounting 3): cash
// and the banks are fund accounts, and one payment of 1,200 from cash for
// travel is stored on 2026-05-01. The period is the 60 days up to
// 2026-05-20.
struct BookWindow : test::EntryBooks {
    std::unique_ptr<Tinput4> window;

    BookWindow()
    {
        const QSqlDatabase db = dm->ledger();
        sql::exec(db, QStringLiteral("UPDATE \"kamoku\" SET \"FlgG\" = 1 WHERE \"code\" IN ('10100', '10300', '10400')"));
        // Dues as a receipt account that takes vouchers.
        sql::exec(db, QStringLiteral("UPDATE \"kamoku\" SET \"FlgC\" = 1, \"FlgH\" = 0 WHERE \"code\" = '40100'"));
        copyChartToAccounting3();
        entry::saveNewVoucher(*dm, voucher(3, {QStringLiteral("50200,10100,1200,旅費")}));
        entry::promoteDebitAccount(*dm, QStringLiteral("50100"));
        entry::promoteDebitAccount(*dm, QStringLiteral("50200"));
        entry::usePhrase(*dm, QStringLiteral("50200"), QStringLiteral("10100"), std::nullopt, QStringLiteral("旅費精算"));
        open();
    }

    void open()
    {
        window = std::make_unique<Tinput4>(*dm, 3, nullptr, QDate(2026, 5, 20));
        window->show();
        test::activate(window.get());
    }

    void backFromDialogs() const { test::activate(window.get()); }

    QTableView* grid() const { return test::child<QTableView>(window.get(), "rows"); }

    // The focused grid cell as "row:column" (rows from 1).
    QString focused() const
    {
        QWidget* focus = QApplication::focusWidget();
        if (focus != grid() && !(focus && focus->parentWidget() == grid()->viewport()))
            return focus ? focus->objectName() : QString();
        const QModelIndex cell = grid()->currentIndex();
        return QStringLiteral("%1:%2").arg(cell.row() + 1).arg(Input4ColumnNames[cell.column()]);
    }

    void focus(const QString& where) const
    {
        const QStringList parts = where.split(QLatin1Char(':'));
        grid()->setFocus();
        grid()->setCurrentIndex(grid()->model()->index(parts[0].toInt() - 1, int(Input4ColumnNames.indexOf(parts[1]))));
    }

    QString cell(const QString& where) const
    {
        const QStringList parts = where.split(QLatin1Char(':'));
        return grid()->model()->index(parts[0].toInt() - 1, int(Input4ColumnNames.indexOf(parts[1]))).data().toString();
    }

    static void key(int k) { test::pressKey(k); }
    static void type(const QString& text) { test::typeKeys(text); }

    void click(const QString& caption) const { test::button(window.get(), caption)->click(); }
    QString figure(const char* name) const { return test::child<QLabel>(window.get(), name)->text(); }
};

} // namespace

class TestTinput4 : public QObject {
    Q_OBJECT

private slots:
    void opensOnTheFirstCashAccount()
    {
        BookWindow f;
        QCOMPARE(test::child<QComboBox>(f.window.get(), "cashAccounts")->currentText(), QStringLiteral("10100 現金"));
        QCOMPARE(f.cell("1:Okingaku"), QStringLiteral("1,200"));
        QCOMPARE(f.cell("1:Kamokumei"), QStringLiteral("旅費"));
        QCOMPARE(f.figure("payments"), QStringLiteral("1,200"));
        QCOMPARE(f.figure("balance"), QStringLiteral("-1,200"));
        QCOMPARE(f.figure("count"), QStringLiteral("1"));
    }

    // Enter on each cell of the stored row 1 or of a new row 2 (empty, or
    // a payment to `row2`), with what is typed first and the dialogs the key
    // opens.
    void enterMovesAsTheKeyTableSays_data()
    {
        QTest::addColumn<QString>("row2");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("dialogs"); // "caption|keys" of each dialog the key opens
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("shows"); // the `from` cell afterwards, when given
        const QString learned = QStringLiteral("借方科目の自動学習テーブル|");
        const QString accounts = QStringLiteral("科目選択|");
        const QString subAccounts = QStringLiteral("補助科目選択|");
        QTest::newRow("date") << "" << "1:Hizuke" << "" << QStringList() << "1:BCode" << "";
        QTest::newRow("full counter code, payment side") << "" << "1:BCode" << "50100" << QStringList() << "1:Okingaku" << "50100";
        QTest::newRow("receipt account goes to the receipt") << "" << "1:BCode" << "40100" << QStringList() << "1:Ikingaku" << "40100";
        QTest::newRow("empty counter code: learned accounts") << "new" << "2:BCode" << "" << QStringList{learned + "Return"} << "2:Okingaku" << "50200";
        QTest::newRow("learned accounts cancelled") << "new" << "2:BCode" << "" << QStringList{learned + "Escape"} << "2:BCode" << "";
        QTest::newRow("partial counter code: account picker") << "" << "1:BCode" << "5" << QStringList{accounts + "Return"} << "1:Okingaku" << "50100";
        QTest::newRow("counter with sub-accounts: its sub-accounts")
            << "" << "1:BCode" << "10300" << QStringList{subAccounts + "Down Return"} << "1:Okingaku" << "10300";
        QTest::newRow("full sub-account code") << "" << "1:BHcode" << "" << QStringList() << "1:Okingaku" << "";
        QTest::newRow("amount") << "" << "1:Okingaku" << "" << QStringList() << "1:Tekiyou1" << "1,200";
        QTest::newRow("empty summary: the pair's phrases") << "50200" << "2:Tekiyou1" << "" << QStringList{"tekiyou|Return"} << "2:Tekiyou2" << "旅費精算";
        QTest::newRow("typed summary: no phrases") << "50200" << "2:Tekiyou1" << "abc" << QStringList() << "2:Tekiyou2" << "abc";
        QTest::newRow("last summary of the last row: a new voucher") << "" << "1:Tekiyou2" << "" << QStringList() << "2:Hizuke" << "";
    }
    void enterMovesAsTheKeyTableSays()
    {
        QFETCH(QString, row2);
        QFETCH(QString, from);
        QFETCH(QString, typed);
        QFETCH(QStringList, dialogs);
        QFETCH(QString, to);
        QFETCH(QString, shows);
        BookWindow f;
        test::ModalAnswerer boxes;
        if (!row2.isEmpty()) {
            f.click(QStringLiteral("新規伝票"));
            if (row2 != QLatin1String("new")) {
                auto* model = f.grid()->model();
                model->setData(model->index(1, int(Input4ColumnNames.indexOf("BCode"))), row2);
                model->setData(model->index(1, int(Input4ColumnNames.indexOf("Okingaku"))), QStringLiteral("100"));
            }
        }
        f.focus(from);
        BookWindow::type(typed);
        QStringList captions, scripts;
        for (const QString& dialog : dialogs) {
            captions << dialog.section(QLatin1Char('|'), 0, 0);
            scripts << dialog.section(QLatin1Char('|'), 1);
        }
        test::DialogAnswerer answerer(scripts);
        BookWindow::key(Qt::Key_Return);
        QCOMPARE(answerer.captions, captions);
        f.backFromDialogs();
        QCOMPARE(f.focused(), to);
        if (!shows.isEmpty())
            QCOMPARE(f.cell(from), shows);
    }

    // A receipt typed from the keyboard alone into a new voucher, written by
    // "データ書込" and numbered by the allocator.
    void aNewRowFromTheKeyboard()
    {
        BookWindow f;
        test::ModalAnswerer boxes;
        f.click(QStringLiteral("新規伝票"));
        QCOMPARE(f.focused(), QStringLiteral("2:Hizuke"));
        QCOMPARE(f.cell("2:SNo"), QStringLiteral("30002"));
        BookWindow::type(QStringLiteral("2026/05/10"));
        BookWindow::key(Qt::Key_Return);
        BookWindow::type(QStringLiteral("10300"));
        {
            test::DialogAnswerer answerer({QStringLiteral("Return")});
            BookWindow::key(Qt::Key_Return);
        }
        f.backFromDialogs();
        QCOMPARE(f.focused(), QStringLiteral("2:Okingaku"));
        BookWindow::key(Qt::Key_Left);
        QCOMPARE(f.focused(), QStringLiteral("2:Ikingaku"));
        BookWindow::type(QStringLiteral("5000"));
        BookWindow::key(Qt::Key_Return);
        BookWindow::type(QStringLiteral("引出"));
        BookWindow::key(Qt::Key_Return);
        QCOMPARE(f.figure("receipts"), QStringLiteral("5,000"));
        QCOMPARE(f.figure("balance"), QStringLiteral("3,800"));
        f.click(QStringLiteral("データ書込"));
        QCOMPARE(boxes.texts, QStringList());
        QCOMPARE(f.journal().last(), QStringLiteral("30002|1|2026-05-10|10100|~|10300|001|5000|5000|引出|~|~|3|~|~"));
        QVERIFY(!f.window->book().hasUnsavedRows());
    }

    // Enter on the date of an empty new row asks "枝番追加ですか？": Yes
    // makes the row the next line of the voucher above, No keeps the new
    // voucher.
    void enterOnAnUntouchedNewRowAsksForALine_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("key");
        QTest::newRow("yes: a line of the voucher above") << int(QMessageBox::Yes) << "30001-2";
        QTest::newRow("no: a new voucher") << int(QMessageBox::No) << "30002-1";
    }
    void enterOnAnUntouchedNewRowAsksForALine()
    {
        QFETCH(int, answer);
        QFETCH(QString, key);
        BookWindow f;
        f.click(QStringLiteral("新規伝票"));
        test::ModalAnswerer boxes;
        boxes.answer = QMessageBox::StandardButton(answer);
        f.focus("2:Hizuke");
        BookWindow::key(Qt::Key_Return);
        QTRY_COMPARE(boxes.texts, QStringList{"枝番追加ですか？"});
        f.backFromDialogs();
        QCOMPARE(f.focused(), QStringLiteral("2:BCode"));
        QCOMPARE(f.window->book().count(), 2);
        QCOMPARE(f.cell("2:SNo") + "-" + f.cell("2:SubNo"), key);
        QCOMPARE(f.cell("2:Hizuke"), f.cell("1:Hizuke"));

        // A row with a counter account is a voucher of its own: no question.
        boxes.texts.clear();
        f.click(QStringLiteral("新規伝票"));
        auto* model = f.grid()->model();
        model->setData(model->index(2, int(Input4ColumnNames.indexOf("BCode"))), QStringLiteral("50200"));
        f.focus("3:Hizuke");
        BookWindow::key(Qt::Key_Return);
        QTRY_COMPARE(f.focused(), QStringLiteral("3:BCode"));
        QCOMPARE(boxes.texts, QStringList());
    }

    // A counter account typed into the book is learned as voucher entry
    // learns a debit account: the empty field's box proposes it first.
    void aTypedCounterAccountIsLearned()
    {
        BookWindow f;
        QCOMPARE(entry::learnedDebitAccounts(*f.dm).value(0), QStringLiteral("50200"));
        f.focus("1:BCode");
        BookWindow::type(QStringLiteral("50100"));
        BookWindow::key(Qt::Key_Return);
        QTRY_COMPARE(entry::learnedDebitAccounts(*f.dm).value(0), QStringLiteral("50100"));
    }

    // An amount beyond the bound is refused where it is typed: the cell
    // keeps its amount and the window says why.
    void anAmountBeyondTheBoundIsRefused()
    {
        BookWindow f;
        test::ModalAnswerer boxes;
        auto* model = f.grid()->model();
        QVERIFY(!model->setData(model->index(0, int(Input4ColumnNames.indexOf("Okingaku"))), QStringLiteral("1,000,000,000,000,000")));
        QTRY_COMPARE(boxes.texts, QStringList{"金額は999,999,999,999,999円以内で入力してください。"});
        QCOMPARE(f.cell("1:Okingaku"), QStringLiteral("1,200"));
        QVERIFY(model->setData(model->index(0, int(Input4ColumnNames.indexOf("Okingaku"))), QStringLiteral("999999999999999")));
        QCOMPARE(f.figure("payments"), QStringLiteral("999,999,999,999,999"));
    }

    // Closing with rows not written asks first: Yes writes them, No drops
    // them; a row that cannot be written keeps the window open.
    void leavingWithUnsavedRowsAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("lines");
        QTest::newRow("yes writes") << int(QMessageBox::Yes) << "700" << true << 2;
        QTest::newRow("no drops") << int(QMessageBox::No) << "700" << true << 1;
        QTest::newRow("an incomplete row stays") << int(QMessageBox::Yes) << "" << false << 1;
    }
    void leavingWithUnsavedRowsAsks()
    {
        QFETCH(int, answer);
        QFETCH(QString, amount);
        QFETCH(bool, closed);
        QFETCH(int, lines);
        BookWindow f;
        f.click(QStringLiteral("新規伝票"));
        auto* model = f.grid()->model();
        model->setData(model->index(1, int(Input4ColumnNames.indexOf("BCode"))), QStringLiteral("50200"));
        model->setData(model->index(1, int(Input4ColumnNames.indexOf("Okingaku"))), amount);
        test::ModalAnswerer boxes;
        boxes.answer = QMessageBox::StandardButton(answer);
        f.window->reject();
        QCOMPARE(boxes.texts.first(), QStringLiteral("入力されたデータはまだ保存されていませんので、保存します。"));
        QCOMPARE(f.window->isVisible(), !closed);
        QCOMPARE(f.journal().size(), lines);
    }

    // A change of the account writes the typed rows first; when they cannot
    // be written, the account chosen goes back and the rows stay.
    void switchingTheAccountWritesFirst()
    {
        BookWindow f;
        test::ModalAnswerer boxes;
        f.click(QStringLiteral("新規伝票"));
        auto* accounts = test::child<QComboBox>(f.window.get(), "cashAccounts");
        const int bank = accounts->findData(QStringLiteral("10300"));
        QVERIFY(bank > 0);
        accounts->setCurrentIndex(bank);
        emit accounts->activated(bank);
        QCOMPARE(boxes.texts, QStringList{"30002-1は伝票が不備です。"});
        QCOMPARE(accounts->currentData().toString(), QStringLiteral("10100"));
        QCOMPARE(f.window->book().count(), 2);

        auto* model = f.grid()->model();
        model->setData(model->index(1, int(Input4ColumnNames.indexOf("BCode"))), QStringLiteral("50200"));
        model->setData(model->index(1, int(Input4ColumnNames.indexOf("Okingaku"))), QStringLiteral("300"));
        accounts->setCurrentIndex(bank);
        emit accounts->activated(bank);
        QCOMPARE(accounts->currentData().toString(), QStringLiteral("10300"));
        QCOMPARE(f.journal().size(), 2);
    }

    // A book of several pages opens on its last rows; the rows in between
    // are read as the grid reaches them, their balances running on from the
    // rows before.
    void aLongBookIsReadAsTheGridReachesIt()
    {
        BookWindow f;
        // Payments of 1 yen, twenty a day from 2026-04-01, before the stored 1,200.
        sql::exec(f.dm->ledger(),
                  QStringLiteral("INSERT INTO \"denpyou1\" (\"SNo\", \"Sub_No\", \"hizuke\", \"Lcode\", \"Rcode\", \"Lkingaku\", \"Rkingaku\", "
                                 "\"tekiyou1\", \"FlgT\") WITH RECURSIVE k(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM k WHERE n < 549) "
                                 "SELECT 31000 + n, 1, date('2026-04-01', '+' || (n / 20) || ' days'), '50200', '10100', 1, 1, '旅費', 3 FROM k"));
        f.open();
        const QList<entry::CashBookRow>& rows = f.window->book().rows;
        QVERIFY(std::any_of(rows.begin(), rows.end(), [](const entry::CashBookRow& row) { return row.unread; }));
        QCOMPARE(f.figure("count"), QStringLiteral("551"));
        QCOMPARE(f.figure("balance"), QStringLiteral("-1,750"));
        QCOMPARE(f.cell("551:Balance"), QStringLiteral("-1,750"));
        QCOMPARE(f.cell("1:Balance"), QStringLiteral("-1"));
        QCOMPARE(f.cell("300:Kamokumei"), QStringLiteral("旅費"));
        QCOMPARE(f.cell("300:Balance"), QStringLiteral("-300"));
    }

    // "印　　刷" shows the report of the book in the preview.
    void printShowsThePreview()
    {
        BookWindow f;
        QString shown;
        QTimer preview;
        preview.callOnTimeout([&] {
            if (QWidget* top = QApplication::activeModalWidget(); top && top != f.window.get()) {
                shown = top->windowTitle();
                top->close();
            }
        });
        preview.start(5);
        f.click(QStringLiteral("印　　刷"));
        QVERIFY(!shown.isEmpty());
    }
};

QTEST_MAIN(TestTinput4)
#include "TestTinput4.moc"
