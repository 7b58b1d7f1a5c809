/*
 * Drives the voucher entry window TInput3 with real key presses, the way a user types, and checks
 * where the focus lands, what each grid cell shows, what the learning tables and the journal hold
 * afterwards, and which dialogs and messages appear. EntryWindow extends the EntryBooks fixture:
 * it copies the chart to accounting 3, loads the work charts, saves any given vouchers, then opens
 * and activates the window. Grid cells are named "line:column", lines from 1, with columns looked
 * up in Input3ColumnNames by focus, focused and cell alike. Dialogs a key opens are answered by
 * DialogAnswerer scripts or ModalAnswerer, and backFromDialogs reactivates the window before focus
 * is checked.
 */
#include "tests/core/entry/EntryBooks.h"
#include "tests/ui/UiTestSupport.h"

#include "core/books/WorkCharts.h"
#include "core/data/Sql.h"
#include "core/entry/LearnedAccounts.h"
#include "core/entry/SummaryPhrases.h"
#include "core/entry/VoucherStore.h"
#include "core/entry/VoucherTemplates.h"

#include "ui/entry/LearnedAccountBox.h"
#include "ui/entry/TInput3.h"
#include "ui/entry/Ttekiyou.h"
#include "ui/entry/VoucherLinesModel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using namespace kumiai;

namespace {

// The exact question reject() shows when lines are unsaved; leavingWithUnsavedLinesAsks compares
// it with the first box text.
const QString UnsavedQuestion = QStringLiteral("入力されたデータはまだ保存されていませんので、保存します。");
// The position of a name is the model column it maps to, so focus, focused and cell go wrong if
// the grid's columns are reordered without this list.
const QStringList Input3ColumnNames{"No", "Lcode", "LHcode", "Lkingaku", "LflgS", "Rcode", "RHcode", "Rkingaku", "RflgS", "Tekiyou1", "Tekiyou2"};

// The entry window on the books of the core tests (accounting 3, vouchers
// numbered per accounting), shown and active so keys reach its fields.
struct EntryWindow : test::EntryBooks {
    std::unique_ptr<TInput3> window;

    // Vouchers of accounting 3, one line each, are stored first; a
    // correction opens the last of them.
    explicit EntryWindow(TInput3::Mode mode = TInput3::Mode::NewEntry, const QList<QStringList>& stored = {})
    {
        // Order matters: chart and work charts first, then the stored vouchers, then the window,
        // so it opens on what was saved.
        copyChartToAccounting3();
        kumiai::books::LoadWorkCharts(*dm);
        int number = 0;
        for (const QStringList& lines : stored)
            number = entry::saveNewVoucher(*dm, voucher(3, lines)).number;
        open(mode, number);
    }

    void open(TInput3::Mode mode, int number)
    {
        // A new window replaces any earlier one through the unique_ptr; it is shown and activated
        // so the simulated keys reach it.
        window = std::make_unique<TInput3>(*dm, mode, 3, number);
        window->show();
        test::activate(window.get());
    }

    // A modal dialog takes activation from the window; reactivating it keeps focusWidget pointing
    // into the window when focus is checked next.
    void backFromDialogs() const { test::activate(window.get()); }

    QTableView* grid() const { return test::child<QTableView>(window.get(), "lines"); }
    QLineEdit* field(const char* name) const { return test::child<QLineEdit>(window.get(), name); }

    // The field with the focus: a date field by name, a grid cell as
    // "line:column" (lines from 1).
    QString focused() const
    {
        QWidget* focus = QApplication::focusWidget();
        // Date fields and the number search Edit3 are matched by name first; a grid cell counts as
        // focused when the grid itself has focus or when an open cell editor, a child of its
        // viewport, has it. For row 0, column 3 the result is "1:Lkingaku"; anything else gives
        // the widget's object name, or "" when nothing has focus.
        for (const char* name : {"year", "month", "day", "Edit3"})
            if (focus == field(name))
                return QString::fromLatin1(name);
        if (focus == grid() || (focus && focus->parentWidget() == grid()->viewport())) {
            const QModelIndex cell = grid()->currentIndex();
            return QStringLiteral("%1:%2").arg(cell.row() + 1).arg(Input3ColumnNames[cell.column()]);
        }
        return focus ? focus->objectName() : QString();
    }

    void focus(const QString& where)
    {
        // A name without a colon is a line edit found by object name; "2:Lcode" instead focuses
        // the grid and makes row 1, column 1 current.
        if (!where.contains(QLatin1Char(':'))) {
            field(where.toLatin1().constData())->setFocus();
            return;
        }
        const QStringList parts = where.split(QLatin1Char(':'));
        grid()->setFocus();
        grid()->setCurrentIndex(grid()->model()->index(parts[0].toInt() - 1, int(Input3ColumnNames.indexOf(parts[1]))));
    }

    // Keys and text go to whichever widget has focus at the time, so each step depends on where
    // the previous key left it.
    static void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { test::pressKey(k, modifiers); }
    static void type(const QString& text) { test::typeKeys(text); }

    // Types `text` into the cell and presses Enter.
    void enter(const QString& where, const QString& text)
    {
        // With empty text only Return is pressed, which on an empty code field opens the
        // learned-account list.
        focus(where);
        type(text);
        key(Qt::Key_Return);
    }

    // Learned before: debit accounts 50200, 10100; credit 10100 with 50200;
    // the phrase "旅費精算" for that pair.
    void learnSome() const
    {
        // 10100 is promoted before 50200, so 50200 heads the learned debit list: in the key table
        // Return takes 50200 and Down Return takes 10100.
        entry::promoteDebitAccount(*dm, QStringLiteral("10100"));
        entry::promoteDebitAccount(*dm, QStringLiteral("50200"));
        entry::promoteAccountPair(*dm, QStringLiteral("50200"), QStringLiteral("10100"));
        entry::usePhrase(*dm, QStringLiteral("50200"), QStringLiteral("10100"), std::nullopt, QStringLiteral("旅費精算"));
    }

    // "line:column" as the grid shows it.
    QString cell(const QString& where) const
    {
        const QStringList parts = where.split(QLatin1Char(':'));
        return cell(parts[0].toInt(), parts[1].toLatin1().constData());
    }

    QString cell(int line, const char* column) const
    {
        // Returns display text, so codes come with their names, as "50200 旅費", and amounts with
        // separators, as "12,000".
        return grid()->model()->index(line - 1, int(Input3ColumnNames.indexOf(QString::fromLatin1(column)))).data().toString();
    }
};

} // namespace

class TestTInput3 : public QObject {
    Q_OBJECT

private slots:
    void arrowsAndEnterMoveAsTheKeyTableSays_data()
    {
        QTest::addColumn<QString>("line1"); // voucher line 1 as on the command line
        QTest::addColumn<QString>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("typed");        // into `from` before the key
        QTest::addColumn<QStringList>("dialogs");  // "caption|keys" of each dialog the key opens
        QTest::addColumn<QString>("shows");        // the `from` cell afterwards, when given
        // Each line1 is one stored voucher line, debit code, credit code, amount; withSub gives
        // the credit 10300 the sub-account 001, so the RHcode column takes part in the moves.
        const QString simple = QStringLiteral("50200,10100,1200");
        const QString withSub = QStringLiteral("50200,10300/001,1200");
        QTest::newRow("year enter") << simple << "year" << int(Qt::Key_Return) << "month" << "" << QStringList() << "";
        QTest::newRow("year down") << simple << "year" << int(Qt::Key_Down) << "month" << "" << QStringList() << "";
        QTest::newRow("month up") << simple << "month" << int(Qt::Key_Up) << "year" << "" << QStringList() << "";
        QTest::newRow("month enter") << simple << "month" << int(Qt::Key_Return) << "day" << "" << QStringList() << "";
        // Rows with no typed text and no dialogs check only the focus; shows stays "" for them.
        QTest::newRow("day enter") << simple << "day" << int(Qt::Key_Return) << "1:Lcode" << "" << QStringList() << "";
        QTest::newRow("day down") << simple << "day" << int(Qt::Key_Down) << "1:Lcode" << "" << QStringList() << "";
        QTest::newRow("day up") << simple << "day" << int(Qt::Key_Up) << "month" << "" << QStringList() << "";
        QTest::newRow("first debit code up") << simple << "1:Lcode" << int(Qt::Key_Up) << "day" << "" << QStringList() << "";
        QTest::newRow("debit code up") << simple << "2:Lcode" << int(Qt::Key_Up) << "1:Lcode" << "" << QStringList() << "";
        QTest::newRow("debit code down, no sub-account") << simple << "1:Lcode" << int(Qt::Key_Down) << "2:Lcode" << "" << QStringList() << "";
        QTest::newRow("debit code right") << simple << "1:Lcode" << int(Qt::Key_Right) << "1:Lkingaku" << "" << QStringList() << "";
        // Left from the first column stays put instead of wrapping to the field before.
        QTest::newRow("debit code left stays") << simple << "1:Lcode" << int(Qt::Key_Left) << "1:Lcode" << "" << QStringList() << "";
        QTest::newRow("debit amount up") << simple << "2:Lkingaku" << int(Qt::Key_Up) << "1:Lkingaku" << "" << QStringList() << "";
        // With no tax class an amount moves down to the same column of the next line;
        // typingALineMovesThroughItsFields shows Enter stopping on LflgS when the account proposes
        // one.
        QTest::newRow("debit amount down, no tax class") << simple << "1:Lkingaku" << int(Qt::Key_Down) << "2:Lkingaku" << "" << QStringList() << "";
        QTest::newRow("debit amount left") << simple << "1:Lkingaku" << int(Qt::Key_Left) << "1:Lcode" << "" << QStringList() << "";
        QTest::newRow("debit amount right") << simple << "1:Lkingaku" << int(Qt::Key_Right) << "1:Rcode" << "" << QStringList() << "";
        QTest::newRow("debit tax down") << simple << "1:LflgS" << int(Qt::Key_Down) << "2:Lkingaku" << "" << QStringList() << "";
        QTest::newRow("debit tax enter") << simple << "1:LflgS" << int(Qt::Key_Return) << "1:Rcode" << "" << QStringList() << "";
        // With a sub-account the credit code moves down to RHcode of the same line, not to the
        // next line.
        QTest::newRow("credit code down to sub-account") << withSub << "1:Rcode" << int(Qt::Key_Down) << "1:RHcode" << "" << QStringList() << "";
        QTest::newRow("credit code left") << simple << "1:Rcode" << int(Qt::Key_Left) << "1:Lkingaku" << "" << QStringList() << "";
        QTest::newRow("credit sub-account up") << withSub << "1:RHcode" << int(Qt::Key_Up) << "1:Rcode" << "" << QStringList() << "";
        QTest::newRow("credit sub-account down") << withSub << "1:RHcode" << int(Qt::Key_Down) << "2:Rcode" << "" << QStringList() << "";
        QTest::newRow("credit sub-account right") << withSub << "1:RHcode" << int(Qt::Key_Right) << "1:Rkingaku" << "" << QStringList() << "";
        QTest::newRow("credit amount down, no tax class") << simple << "1:Rkingaku" << int(Qt::Key_Down) << "2:Rkingaku" << "" << QStringList() << "";
        QTest::newRow("credit amount right") << simple << "1:Rkingaku" << int(Qt::Key_Right) << "1:Tekiyou1" << "" << QStringList() << "";
        QTest::newRow("credit amount enter, no tax class") << simple << "1:Rkingaku" << int(Qt::Key_Return) << "1:Tekiyou1" << "" << QStringList() << "";
        QTest::newRow("summary 1 down") << simple << "1:Tekiyou1" << int(Qt::Key_Down) << "1:Tekiyou2" << "" << QStringList() << "";
        QTest::newRow("summary 1 left") << simple << "1:Tekiyou1" << int(Qt::Key_Left) << "1:Rkingaku" << "" << QStringList() << "";
        // Enter on an empty summary 1 opens the phrase list "tekiyou"; Escape takes nothing, yet
        // focus still moves on to summary 2 with the cell left empty.
        QTest::newRow("summary 1 enter, empty: phrases, none taken") << simple << "1:Tekiyou1" << int(Qt::Key_Return) << "1:Tekiyou2" << "" << QStringList{"tekiyou|Escape"} << "";
        QTest::newRow("summary 2 up") << simple << "1:Tekiyou2" << int(Qt::Key_Up) << "1:Tekiyou1" << "" << QStringList() << "";
        QTest::newRow("summary 2 left") << simple << "1:Tekiyou2" << int(Qt::Key_Left) << "1:Tekiyou1" << "" << QStringList() << "";
        QTest::newRow("summary 2 down") << simple << "1:Tekiyou2" << int(Qt::Key_Down) << "2:Tekiyou1" << "" << QStringList() << "";
        QTest::newRow("summary 2 enter") << simple << "1:Tekiyou2" << int(Qt::Key_Return) << "2:Lcode" << "" << QStringList() << "";
        // Enter on an empty or partial field opens the learned list or a picker.
        const QString debitBox = QStringLiteral("借方科目の自動学習テーブル|");
        const QString accounts = QStringLiteral("科目選択|");
        const QString subAccounts = QStringLiteral("補助科目選択|");
        // The learned list comes from learnSome, 50200 first, 10100 second; Return takes the
        // current row and the cell shows code and name.
        QTest::newRow("empty debit code: learned debit accounts") << simple << "2:Lcode" << int(Qt::Key_Return) << "2:Lkingaku" << ""
                                                                  << QStringList{debitBox + "Return"} << "50200 旅費";
        QTest::newRow("learned debit accounts, second") << simple << "2:Lcode" << int(Qt::Key_Return) << "2:Lkingaku" << ""
                                                        << QStringList{debitBox + "Down Return"} << "10100 現金";
        // Typing 103 in the learned list opens the account picker, whose Return takes 10300 普通預金;
        // as 10300 needs a sub-account, focus goes to LHcode rather than the amount.
        QTest::newRow("learned debit accounts, digits: account picker")
            << simple << "2:Lcode" << int(Qt::Key_Return) << "2:LHcode" << "" << QStringList{debitBox + "103 Return", accounts + "Return"}
            << "10300 普通預金";
        // A cancelled list leaves the code empty and focus on it.
        QTest::newRow("learned debit accounts cancelled") << simple << "2:Lcode" << int(Qt::Key_Return) << "2:Lcode" << ""
                                                          << QStringList{debitBox + "Escape"} << "";
        // A partial code such as "5" opens the picker at once; its first entry here is 50100 会議費.
        QTest::newRow("partial debit code: account picker from it") << simple << "2:Lcode" << int(Qt::Key_Return) << "2:Lkingaku" << "5"
                                                                    << QStringList{accounts + "Return"} << "50100 会議費";
        QTest::newRow("account picker cancelled") << simple << "2:Lcode" << int(Qt::Key_Return) << "2:Lcode" << "5"
                                                  << QStringList{accounts + "Escape"} << "";
        QTest::newRow("empty credit code, no debit accepted: account picker")
            << simple << "2:Rcode" << int(Qt::Key_Return) << "2:Rkingaku" << "" << QStringList{accounts + "Return"} << "10100 現金";
        QTest::newRow("full debit code: no picker") << simple << "2:Lcode" << int(Qt::Key_Return) << "2:Lkingaku" << "50200" << QStringList()
                                                    << "50200 旅費";
        // "0" is shorter than a sub-account code, so the account's sub-accounts open; two Downs
        // land on 002 Ｂ銀行, while a cancel keeps the typed "0".
        QTest::newRow("short sub-account: the account's sub-accounts")
            << withSub << "1:RHcode" << int(Qt::Key_Return) << "1:Rkingaku" << "0" << QStringList{subAccounts + "Down Down Return"} << "002 Ｂ銀行";
        QTest::newRow("sub-account picker cancelled") << withSub << "1:RHcode" << int(Qt::Key_Return) << "1:RHcode" << "0"
                                                      << QStringList{subAccounts + "Escape"} << "0";
        QTest::newRow("full sub-account: no picker") << withSub << "1:RHcode" << int(Qt::Key_Return) << "1:Rkingaku" << "002" << QStringList()
                                                     << "002 Ｂ銀行";
        // learnSome learned 旅費精算 for 50200/10100, so Return takes the first row; typed text skips
        // the list.
        QTest::newRow("empty summary 1: the pair's phrases") << simple << "1:Tekiyou1" << int(Qt::Key_Return) << "1:Tekiyou2" << ""
                                                             << QStringList{"tekiyou|Return"} << "旅費精算";
        QTest::newRow("typed summary 1: no phrases") << simple << "1:Tekiyou1" << int(Qt::Key_Return) << "1:Tekiyou2" << "abc" << QStringList()
                                                     << "abc";
        QTest::newRow("last line stays") << simple << "20:Tekiyou2" << int(Qt::Key_Down) << "20:Tekiyou1" << "" << QStringList() << "";
    }

    void arrowsAndEnterMoveAsTheKeyTableSays()
    {
        QFETCH(QString, line1);
        QFETCH(QString, from);
        QFETCH(int, key);
        QFETCH(QString, to);
        QFETCH(QString, typed);
        QFETCH(QStringList, dialogs);
        QFETCH(QString, shows);
        EntryWindow f(TInput3::Mode::Correction, {{line1}});
        f.learnSome();
        f.focus(from);
        EntryWindow::type(typed);
        // "caption|keys" is split: the captions must appear in this order, and the keys are played
        // into each dialog in turn.
        QStringList captions, scripts;
        for (const QString& dialog : dialogs) {
            captions << dialog.section(QLatin1Char('|'), 0, 0);
            scripts << dialog.section(QLatin1Char('|'), 1);
        }
        // Built before the key, since the dialogs open modally while the key is being handled.
        test::DialogAnswerer answerer(scripts);
        EntryWindow::key(key);
        QCOMPARE(answerer.captions, captions);
        f.backFromDialogs();
        QCOMPARE(f.focused(), to);
        // Cells are compared only when a row gives an expected text or a dialog ran.
        if (!shows.isEmpty() || !dialogs.isEmpty())
            QCOMPARE(f.cell(from), shows);
    }

    // A salary voucher: line 2 has only a credit side. Enter on its empty
    // summary 1 opens the phrases learned for that credit account with no
    // debit account; a new phrase typed there is learned and taken.
    void creditOnlyLineLearnsItsPhrase()
    {
        EntryWindow f(TInput3::Mode::Correction, {{QStringLiteral("50200,,220000"), QStringLiteral(",10300/001,220000")}});
        test::ModalAnswerer boxes;
        QStringList pickers;
        QTimer picker;
        // Polls every 5 ms for the modal phrase list; when the editor is not up yet the handler
        // returns and tries again, and the dialog's title is recorded once it types, so the same
        // dialog is not typed into twice.
        picker.callOnTimeout([&] {
            auto* phrases = qobject_cast<Ttekiyou*>(QApplication::activeModalWidget());
            if (!phrases || pickers.contains(phrases->windowTitle()))
                return;
            auto* list = test::child<QTableView>(phrases, "phrases");
            list->setFocus();
            // The last row is the empty one for a new phrase.
            list->setCurrentIndex(list->model()->index(list->model()->rowCount() - 1, 0));
            list->edit(list->currentIndex());
            auto* editor = qobject_cast<QLineEdit*>(list->indexWidget(list->currentIndex()));
            if (!editor)
                return; // not shown yet: the next round
            pickers << phrases->windowTitle();
            editor->insert(QStringLiteral("12月分給与"));
            QTest::keyClick(editor, Qt::Key_Return);
        });
        picker.start(5);
        f.focus(QStringLiteral("2:Tekiyou1"));
        EntryWindow::key(Qt::Key_Return);
        f.backFromDialogs();
        QCOMPARE(pickers, QStringList{"tekiyou"});
        // No message box appeared, so learning under an empty debit code raised nothing.
        QCOMPARE(boxes.texts, QStringList());
        QCOMPARE(f.cell(2, "Tekiyou1"), QStringLiteral("12月分給与"));
        QCOMPARE(f.focused(), QStringLiteral("2:Tekiyou2"));
        QCOMPARE(entry::phrases(*f.dm, QString(), QStringLiteral("10300")), (QList<entry::Phrase>{{1, QStringLiteral("12月分給与")}}));
    }

    // Left from the summaries goes back one column at a time, and text typed
    // where the cursor lands on an amount is refused with the amount kept:
    // typed whole, or after digits that had begun to replace it.
    void textNeverReplacesAnAmount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("text") << QStringLiteral("月分給与");
        QTest::newRow("digits, then text") << QStringLiteral("12月分給与");
    }

    void textNeverReplacesAnAmount()
    {
        QFETCH(QString, typed);
        EntryWindow f(TInput3::Mode::Correction, {{QStringLiteral("50200,,220000"), QStringLiteral(",10300/001,220000")}});
        f.focus(QStringLiteral("2:Tekiyou2"));
        // Two Lefts pass summary 1 and land on Rkingaku, the column before the summaries on this
        // credit-only line.
        EntryWindow::key(Qt::Key_Left);
        QCOMPARE(f.focused(), QStringLiteral("2:Tekiyou1"));
        EntryWindow::key(Qt::Key_Left);
        QCOMPARE(f.focused(), QStringLiteral("2:Rkingaku"));
        // Text typed on an amount leaves focus there and both shown and stored amounts at 220000;
        // line(2) of the voucher is read to prove the model kept it too.
        EntryWindow::type(typed);
        QCOMPARE(f.focused(), QStringLiteral("2:Rkingaku"));
        QCOMPARE(f.cell(2, "Rkingaku"), QStringLiteral("220,000"));
        QCOMPARE(f.window->voucher().line(2).Rkingaku, std::optional<qint64>(220000));
        // Digits alone still correct the amount.
        EntryWindow::type(QStringLiteral("230000"));
        EntryWindow::key(Qt::Key_Return);
        QCOMPARE(f.cell(2, "Rkingaku"), QStringLiteral("230,000"));
    }

    // Within a summary being typed, Left moves the caret; at its start it
    // leaves for the column before.
    void leftMovesTheCaretInATypedSummary()
    {
        EntryWindow f(TInput3::Mode::Correction, {{QStringLiteral("50200,10100,1200")}});
        f.focus(QStringLiteral("1:Tekiyou2"));
        // Typing opens a cell editor that takes the focus; after "ab" the caret is at 2, one Left
        // gives 1, the next 0, and the third leaves the cell with "ab" kept.
        EntryWindow::type(QStringLiteral("ab"));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        EntryWindow::key(Qt::Key_Left);
        QCOMPARE(editor->cursorPosition(), 1);
        EntryWindow::key(Qt::Key_Left);
        EntryWindow::key(Qt::Key_Left);
        QCOMPARE(f.focused(), QStringLiteral("1:Tekiyou1"));
        QCOMPARE(f.cell(1, "Tekiyou2"), QStringLiteral("ab"));
    }

    void typingALineMovesThroughItsFields()
    {
        EntryWindow f;
        f.enter(QStringLiteral("1:Lcode"), QStringLiteral("50200"));
        QCOMPARE(f.focused(), QStringLiteral("1:Lkingaku"));
        QCOMPARE(f.cell(1, "Lcode"), QStringLiteral("50200 旅費"));
        // "12/" enters 12,000, as the cell then shows.
        EntryWindow::type(QStringLiteral("12/"));
        EntryWindow::key(Qt::Key_Return);
        QCOMPARE(f.cell(1, "Lkingaku"), QStringLiteral("12,000"));
        QCOMPARE(f.focused(), QStringLiteral("1:LflgS")); // the account's tax class is proposed
        QVERIFY(f.cell(1, "LflgS").startsWith(QStringLiteral("1")));
        EntryWindow::key(Qt::Key_Return);
        QCOMPARE(f.focused(), QStringLiteral("1:Rcode"));
        EntryWindow::type(QStringLiteral("10300"));
        EntryWindow::key(Qt::Key_Return);
        QCOMPARE(f.focused(), QStringLiteral("1:RHcode")); // the account needs a sub-account
        EntryWindow::type(QStringLiteral("002"));
        EntryWindow::key(Qt::Key_Return);
        QCOMPARE(f.cell(1, "RHcode"), QStringLiteral("002 Ｂ銀行"));
        QCOMPARE(f.focused(), QStringLiteral("1:Rkingaku"));
        // Enter on the empty credit amount takes the debit amount, so both totals read 12,000.
        EntryWindow::key(Qt::Key_Return);
        QCOMPARE(f.cell(1, "Rkingaku"), QStringLiteral("12,000")); // the debit amount is taken over
        QCOMPARE(f.focused(), QStringLiteral("1:Tekiyou1"));
        QCOMPARE(test::child<QLineEdit>(f.window.get(), "debitTotal")->text(), QStringLiteral("12,000"));
        QCOMPARE(test::child<QLineEdit>(f.window.get(), "creditTotal")->text(), QStringLiteral("12,000"));
        test::saveScreenshot(*f.window, QStringLiteral("tinput3"));
    }

    // An accepted debit account is learned, and the credit account with it;
    // the next empty code fields propose them, most recent first.
    void acceptedAccountsAreLearnedAndProposed()
    {
        EntryWindow f;
        f.enter(QStringLiteral("1:Lcode"), QStringLiteral("50100"));
        f.enter(QStringLiteral("1:Rcode"), QStringLiteral("10100"));
        QCOMPARE(entry::learnedCreditAccounts(*f.dm, QStringLiteral("50100")), QStringList{"10100"});
        f.enter(QStringLiteral("2:Lcode"), QStringLiteral("50200"));
        QCOMPARE(entry::learnedDebitAccounts(*f.dm), (QStringList{"50200", "50100"}));

        // "Down Return" picks the second learned debit, 50100; "Return" takes the first learned
        // credit of 50100, 10100. Using 50100 moves it back to the head of the debit list.
        test::DialogAnswerer answerer({QStringLiteral("Down Return"), QStringLiteral("Return")});
        f.enter(QStringLiteral("3:Lcode"), QString());
        f.backFromDialogs();
        QCOMPARE(f.focused(), QStringLiteral("3:Lkingaku"));
        f.enter(QStringLiteral("3:Rcode"), QString()); // the credit accounts of 50100
        QCOMPARE(answerer.captions, (QStringList{"借方科目の自動学習テーブル", "貸方科目の自動学習テーブル"}));
        QCOMPARE(f.cell(3, "Lcode"), QStringLiteral("50100 会議費"));
        QCOMPARE(f.cell(3, "Rcode"), QStringLiteral("10100 現金"));
        QCOMPARE(entry::learnedDebitAccounts(*f.dm), (QStringList{"50100", "50200"}));
    }

    // The accounting chosen in the window is the window's; it tells its
    // opener (the main menu follows it) and writes no run state itself.
    void choosingAnAccountingIsToldToTheOpener()
    {
        EntryWindow f;
        // Activating index 2 emits accountingChosen with 2 and 会計2, CurrentAccountingNo stays 3,
        // and the voucher number switches to accounting 2's numbering, 20001.
        QSignalSpy chosen(f.window.get(), &TInput3::accountingChosen);
        emit test::child<QComboBox>(f.window.get(), "ComboBox1")->activated(2);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.at(0).at(0).toInt(), 2);
        QCOMPARE(chosen.at(0).at(1).toString(), QStringLiteral("会計2"));
        QCOMPARE(f.dm->state().CurrentAccountingNo, 3);
        QCOMPARE(f.field("EditEx1")->text(), QStringLiteral("20001"));
    }

    void unknownOrUnpostableCodesAreCleared_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("unknown") << "12345";
        QTest::newRow("fed by the totals") << "40100";
        QTest::newRow("total line") << "90000";
    }

    void unknownOrUnpostableCodesAreCleared()
    {
        QFETCH(QString, code);
        EntryWindow f;
        // Each refused code leaves the cell empty with focus on it for retyping.
        f.enter(QStringLiteral("1:Lcode"), code);
        QCOMPARE(f.cell(1, "Lcode"), QString());
        QCOMPARE(f.focused(), QStringLiteral("1:Lcode"));
    }

    void savingKeepsTheModeAndNumbersTheNextVoucher()
    {
        EntryWindow f;
        // With nothing stored the first number of accounting 3 is 30001.
        QCOMPARE(f.field("EditEx1")->text(), QStringLiteral("30001"));
        QCOMPARE(test::child<QLabel>(f.window.get(), "modeLabel")->text(), QStringLiteral("新規登録モード"));
        f.field("year")->setText(QStringLiteral("2026"));
        f.field("month")->setText(QStringLiteral("5"));
        f.field("day")->setText(QStringLiteral("10"));
        f.enter(QStringLiteral("1:Lcode"), QStringLiteral("50200"));
        // 3000 and Return fill the amount, Return accepts the proposed tax class, 10100 and Return
        // fill the credit code, Return takes the amount over, and F7 saves.
        EntryWindow::type(QStringLiteral("3000"));
        EntryWindow::key(Qt::Key_Return);
        EntryWindow::key(Qt::Key_Return);
        EntryWindow::type(QStringLiteral("10100"));
        EntryWindow::key(Qt::Key_Return);
        EntryWindow::key(Qt::Key_Return);
        EntryWindow::key(Qt::Key_F7);
        QCOMPARE(f.journal(), QStringList{QStringLiteral("30001|1|2026-05-10|50200|~|10100|~|3000|3000|~|1|~|3|~|~")});
        QCOMPARE(f.field("EditEx1")->text(), QStringLiteral("30002"));
        QCOMPARE(f.field("day")->text(), QStringLiteral("10")); // the date is kept for the next voucher
        QVERIFY(test::child<QLabel>(f.window.get(), "savedLabel")->isVisible());
    }

    void refusedSavesShowTheirMessageAndKeepTheLines_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("message");
        QTest::newRow("impossible date") << "2" << "30" << "2026年2月30日という日付はありません。訂正してください。";
        QTest::newRow("before the fiscal start") << "3" << "31" << "会計期首よりも古い年月日になっていますので、訂正してください。";
    }

    void refusedSavesShowTheirMessageAndKeepTheLines()
    {
        QFETCH(QString, month);
        QFETCH(QString, day);
        QFETCH(QString, message);
        EntryWindow f;
        f.field("year")->setText(QStringLiteral("2026"));
        f.field("month")->setText(month);
        f.field("day")->setText(day);
        // Only a debit code and an uncommitted 500 are typed; F7 shows exactly one message, the
        // date one, writes nothing and keeps 500 in the cell.
        f.enter(QStringLiteral("1:Lcode"), QStringLiteral("10100"));
        EntryWindow::type(QStringLiteral("500"));
        test::ModalAnswerer answerer;
        EntryWindow::key(Qt::Key_F7);
        QCOMPARE(answerer.texts, QStringList{message});
        QVERIFY(f.journal().isEmpty());
        QCOMPARE(f.cell(1, "Lkingaku"), QStringLiteral("500"));
    }

    void wrongYearOrMonthIsClearedWithItsMessage_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("year") << "year" << "3001" << "このシステムでは入力できませんのでバージョンアップして下さい。";
        QTest::newRow("month") << "month" << "13" << "もう一度,入れ直してください。";
    }

    void wrongYearOrMonthIsClearedWithItsMessage()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        EntryWindow f;
        // Cleared first so the typed value is the whole entry; Enter shows the message and empties
        // the field again.
        f.focus(field);
        f.field(field.toLatin1().constData())->clear();
        test::ModalAnswerer answerer;
        f.enter(field, typed);
        QCOMPARE(answerer.texts, QStringList{message});
        QCOMPARE(f.field(field.toLatin1().constData())->text(), QString());
    }

    void leavingWithUnsavedLinesAsks_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("save") << true;
        QTest::newRow("discard") << false;
    }

    void leavingWithUnsavedLinesAsks()
    {
        QFETCH(bool, save);
        EntryWindow f;
        f.field("year")->setText(QStringLiteral("2026"));
        f.field("month")->setText(QStringLiteral("5"));
        f.field("day")->setText(QStringLiteral("1"));
        f.enter(QStringLiteral("1:Lcode"), QStringLiteral("50200"));
        EntryWindow::type(QStringLiteral("700"));
        EntryWindow::key(Qt::Key_Return);
        f.enter(QStringLiteral("1:Rcode"), QStringLiteral("10100"));
        EntryWindow::key(Qt::Key_Return); // the credit takes the debit amount
        test::ModalAnswerer answerer;
        answerer.answer = save ? QMessageBox::Yes : QMessageBox::No;
        // With unsaved lines reject() asks once: Yes saves one voucher, No discards it, and the
        // window closes either way.
        f.window->reject();
        QCOMPARE(answerer.texts.value(0), UnsavedQuestion);
        // Prints every box text on failure, so an extra box shows in the log.
        QVERIFY2(answerer.texts.size() == 1, qPrintable(answerer.texts.join(QLatin1Char('|'))));
        QVERIFY(!f.window->isVisible());
        QCOMPARE(f.journal().size(), save ? 1 : 0);
    }

    void leavingWithoutEditsDoesNotAsk()
    {
        EntryWindow f;
        // A freshly opened window counts as unedited, so reject() closes it without a box.
        test::ModalAnswerer answerer;
        f.window->reject();
        QVERIFY(answerer.texts.isEmpty());
        QVERIFY(!f.window->isVisible());
    }

    void pagingAndNumberSearchOpenStoredVouchers()
    {
        // Three stored vouchers take 30001 to 30003, so the new voucher is 30004 and EditEx14
        // shows 3.
        EntryWindow f(TInput3::Mode::NewEntry, {{QStringLiteral("50200,10100,100")}, {QStringLiteral("50200,10100,200")},
                                                {QStringLiteral("50200,10100,300")}});
        QCOMPARE(f.field("EditEx1")->text(), QStringLiteral("30004"));
        QCOMPARE(f.field("EditEx14")->text(), QStringLiteral("3"));
        EntryWindow::key(Qt::Key_PageUp); // from a new voucher: the last one
        QCOMPARE(f.field("EditEx1")->text(), QStringLiteral("30003"));
        QCOMPARE(test::child<QLabel>(f.window.get(), "modeLabel")->text(), QStringLiteral("訂正モード"));
        // PageUp steps back to 30002 with amount 200, PageDown forward to 30003, Edit3 opens 30001
        // by number, and F5 returns to a new 30004 in new-entry mode.
        EntryWindow::key(Qt::Key_PageUp);
        QCOMPARE(f.cell(1, "Lkingaku"), QStringLiteral("200"));
        EntryWindow::key(Qt::Key_PageDown);
        QCOMPARE(f.field("EditEx1")->text(), QStringLiteral("30003"));
        f.enter(QStringLiteral("Edit3"), QStringLiteral("30001"));
        QCOMPARE(f.cell(1, "Lkingaku"), QStringLiteral("100"));
        EntryWindow::key(Qt::Key_F5);
        QCOMPARE(f.field("EditEx1")->text(), QStringLiteral("30004"));
        QCOMPARE(test::child<QLabel>(f.window.get(), "modeLabel")->text(), QStringLiteral("新規登録モード"));
    }

    void lineEditingKeysAndButtons()
    {
        EntryWindow f(TInput3::Mode::Correction, {{QStringLiteral("50200,10100,100,交通費"), QStringLiteral("50100,10100,200")}});
        f.focus(QStringLiteral("2:Lcode"));
        test::button(f.window.get(), QStringLiteral("行挿入"))->click();
        QCOMPARE(f.cell(2, "Lcode"), QString());
        QCOMPARE(f.cell(3, "Lkingaku"), QStringLiteral("200"));
        QCOMPARE(f.focused(), QStringLiteral("2:Lcode"));
        // The copy brings the amount and the summary, focus jumps to summary 1, and the debit
        // total becomes 100 + 100 + 200 = 400.
        EntryWindow::type(QStringLiteral("*")); // copies line 1
        QCOMPARE(f.cell(2, "Lkingaku"), QStringLiteral("100"));
        QCOMPARE(f.cell(2, "Tekiyou1"), QStringLiteral("交通費"));
        QCOMPARE(f.focused(), QStringLiteral("2:Tekiyou1"));
        QCOMPARE(test::child<QLineEdit>(f.window.get(), "debitTotal")->text(), QStringLiteral("400"));
        f.focus(QStringLiteral("1:Lcode"));
        test::button(f.window.get(), QStringLiteral("行削除"))->click();
        QCOMPARE(f.cell(1, "Lkingaku"), QStringLiteral("100"));
        QCOMPARE(f.cell(2, "Lkingaku"), QStringLiteral("200"));
        QCOMPARE(f.cell(3, "Lcode"), QString());
    }

    void templatesAreStoredAndLoaded()
    {
        EntryWindow f(TInput3::Mode::Correction, {{QStringLiteral("50200,10100,800,旅費精算")}});
        // The template dialogs are modal, so the click inside them is queued on a 50 ms
        // single-shot timer before the button that opens them.
        const auto clickInDialog = [](const QString& caption) {
            QTimer::singleShot(50, [caption] { test::button(QApplication::activeModalWidget(), caption)->click(); });
        };
        clickInDialog(QStringLiteral("登　録")); // into the current template, 1 "一時記憶"
        test::button(f.window.get(), QStringLiteral("雛型登録"))->click();
        // Starting a new voucher clears the lines, so what 雛型読出 shows can only come from the
        // stored template.
        test::button(f.window.get(), QStringLiteral("新規登録(F5)"))->click();
        clickInDialog(QStringLiteral("選　択"));
        test::button(f.window.get(), QStringLiteral("雛型読出"))->click();
        QCOMPARE(f.cell(1, "Lcode"), QStringLiteral("50200 旅費"));
        QCOMPARE(f.cell(1, "Lkingaku"), QStringLiteral("800"));
        QCOMPARE(f.cell(1, "Tekiyou1"), QStringLiteral("旅費精算"));
        QCOMPARE(test::child<QLineEdit>(f.window.get(), "debitTotal")->text(), QStringLiteral("800"));
    }
};

QTEST_MAIN(TestTInput3)
#include "TestTInput3.moc"
