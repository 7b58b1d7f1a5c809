/*
 * Drives the voucher tool windows of the entry screens through their widgets and checks both the
 * messages shown to the user and what ends up stored. Each test builds its own test::EntryBooks,
 * saves vouchers with entry::saveNewVoucher, opens a window, and records message texts with
 * test::ModalAnswerer. test::whileOpen acts inside a window that a click opens. Results are read
 * back through storedNumbers, the entry helpers, or labels and fields found by type and child
 * order. radio finds choices by their exact text and ends the run when none matches.
 */
#include "tests/core/entry/EntryBooks.h"
#include "tests/ui/UiTestSupport.h"

#include "core/books/WorkCharts.h"
#include "core/data/Sql.h"
#include "core/entry/LearnedAccounts.h"
#include "core/entry/SummaryPhrases.h"
#include "core/entry/VoucherStore.h"
#include "core/entry/VoucherToolSettings.h"

#include "ui/entry/TCSV_Out.h"
#include "ui/entry/TCSV_denpyo.h"
#include "ui/entry/TInput3.h"
#include "ui/entry/TInput_Work2.h"
#include "ui/entry/TInput_Work3.h"
#include "ui/entry/Tdenpyo_Bhenkou.h"
#include "ui/entry/Tdenpyo_Load.h"
#include "ui/entry/TdenpyoReNo.h"
#include "ui/master/Tkamoku_SEL.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace kumiai;

namespace {

// Lists each distinct pair of voucher number and accounting flag as "SNo:FlgT", in number order,
// so a voucher with several lines counts once; e.g. vouchers 30001 to 30003 of accounting 3 with
// 30002 and 30003 deleted give {"30001:3"}.
QStringList storedNumbers(const test::EntryBooks& books)
{
    QSqlQuery q = sql::exec(books.dm->ledger(), QStringLiteral("SELECT DISTINCT \"SNo\", \"FlgT\" FROM \"denpyou1\" ORDER BY \"SNo\""));
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
    return rows;
}

// Searches all descendants for an exact text match; qFatal ends the run when nothing matches, so a
// renamed choice fails at once instead of handing back a null pointer.
QRadioButton* radio(const QWidget* window, const QString& text)
{
    for (QRadioButton* b : window->findChildren<QRadioButton*>())
        if (b->text() == text)
            return b;
    qFatal("no choice %s", qPrintable(text));
}

} // namespace

// QTEST_MAIN runs each private slot as one test case in declaration order; a slot ending in _data
// feeds its twin row by row.
class TestVoucherToolWindows : public QObject {
    Q_OBJECT

private slots:
    // 補助作業 of the entry window opens the tools; deleting a range asks
    // first, deletes and closes the tools, and the entry starts anew.
    void auxiliaryWorkFromTheEntryWindow()
    {
        test::EntryBooks books;
        books.copyChartToAccounting3();
        books::LoadWorkCharts(*books.dm);
        // The three identical vouchers get consecutive numbers; the final check expects them to be
        // 30001 to 30003, so deleting the range 30002..30003 leaves only 30001.
        for (int i = 0; i < 3; ++i)
            entry::saveNewVoucher(*books.dm, test::EntryBooks::voucher(3, {"50200,10100,100"}));
        // NewEntry mode for accounting 3; the last argument is 0 here, while Correction mode
        // passes the voucher number 30001 in that place.
        TInput3 entryWindow(*books.dm, TInput3::Mode::NewEntry, 3, 0);
        entryWindow.show();
        // Records, in order, the texts of the message boxes shown while it lives and answers them,
        // so the confirmation asked before deleting does not block the test.
        test::ModalAnswerer answers;
        // The second lambda clicks the button that opens the tools; the first runs on the window
        // while it is open; the result tells whether a TInput_Work2 opened at all.
        const bool opened = test::whileOpen<TInput_Work2>(
            [&](TInput_Work2* tools) {
                test::saveScreenshot(*tools, QStringLiteral("tinput_work2"));
                // The first two line edits in child order are taken as the start and end numbers
                // of the range to delete; reordering the dialog's fields would break this lookup.
                const QList<QLineEdit*> fields = tools->findChildren<QLineEdit*>();
                fields.at(0)->setText(QStringLiteral("30002"));
                fields.at(1)->setText(QStringLiteral("30003"));
                test::button(tools, QStringLiteral("伝票削除の実行"))->click();
            },
            [&] { test::button(&entryWindow, QStringLiteral("補助作業"))->click(); });
        QVERIFY(opened);
        // Exactly one message is shown: the question before the delete.
        QCOMPARE(answers.texts, QStringList{"指定した範囲の伝票を削除します。"});
        QCOMPARE(storedNumbers(books), QStringList{"30001:3"});
    }

    // Every section shows whole at the dialog's first size.
    void sectionsFitTheDialog()
    {
        test::EntryBooks books;
        TInput_Work2 tools(*books.dm, 3);
        tools.show();
        const QRect inside = tools.rect();
        // Only visible buttons and line edits are checked. Each one's rect, mapped into dialog
        // coordinates, must lie inside the dialog and be at least as tall as its minimum size
        // hint, so a clipped or squashed control fails with its own text as the message.
        for (const QWidget* control : tools.findChildren<QWidget*>())
            if (control->isVisible() && (qobject_cast<const QAbstractButton*>(control) || qobject_cast<const QLineEdit*>(control))) {
                const QRect shown(control->mapTo(&tools, QPoint(0, 0)), control->size());
                QVERIFY2(inside.contains(shown) && shown.height() >= control->minimumSizeHint().height(),
                         qPrintable(control->property("text").toString()));
            }
    }

    // The phrase scope is stored when the tools close; the rebuild asks,
    // learns from the journal and closes the tools.
    void learningScopeAndRebuild()
    {
        test::EntryBooks books;
        // The summary 旅費／5月 is expected to be learned as the phrase 旅費／, the text up to and
        // including the full-width slash.
        entry::saveNewVoucher(*books.dm, test::EntryBooks::voucher(3, {"50200,10100,100,旅費／5月"}));
        {
            // This inner scope destroys the dialog before the checks, so the chosen scope must
            // already be stored by the time the tools close.
            TInput_Work2 tools(*books.dm, 3);
            tools.show();
            // The default scope does not tell accountings apart.
            QVERIFY(radio(&tools, QStringLiteral("部門を区別しない（既定値）"))->isChecked());
            radio(&tools, QStringLiteral("部門別に学習する"))->click();
            test::ModalAnswerer answers;
            test::button(&tools, QStringLiteral("学習箱の再編成"))->click();
            QCOMPARE(answers.texts, QStringList{"学習箱の再構築を実行します。"});
            QVERIFY(!tools.isVisible());
        }
        // The per-accounting choice made by the radio button reached the stored settings.
        QVERIFY(entry::phrasesPerAccounting(*books.dm));
        QCOMPARE(entry::learnedDebitAccounts(*books.dm), QStringList{"50200"});
        QCOMPARE(entry::phrases(*books.dm, QStringLiteral("50200"), QStringLiteral("10100")).value(0).text, QStringLiteral("旅費／"));
        // A fresh dialog reads the stored scope back, and shows it as the checked radio button.
        TInput_Work2 again(*books.dm, 3);
        QVERIFY(radio(&again, QStringLiteral("部門別に学習する"))->isChecked());
    }

    // Enter on a short code picks the account to clear; an account with
    // sub-accounts is refused and clears the field.
    void accountToClearFromThePicker_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("messages");
        // Typing 5 is expected to land the picker on 50100. Typing 103 lands on an account that
        // has sub-accounts, which is refused with one message and leaves the field empty.
        QTest::newRow("nearest account") << QStringLiteral("5") << QStringLiteral("50100") << QStringList{};
        QTest::newRow("account with sub-accounts") << QStringLiteral("103") << QString()
                                                   << QStringList{"この科目には補助コードが付いていますので、選択できません。"};
    }
    void accountToClearFromThePicker()
    {
        QFETCH(QString, typed);
        QFETCH(QString, code);
        QFETCH(QStringList, messages);
        test::EntryBooks books;
        books.copyChartToAccounting3();
        books::LoadWorkCharts(*books.dm);
        TInput_Work2 tools(*books.dm, 3);
        tools.show();
        // The last line edit of the dialog is the field for the account to clear.
        QLineEdit* field = tools.findChildren<QLineEdit*>().last();
        field->setText(typed);
        test::ModalAnswerer answers;
        // Enter in the picker takes the account it starts on.
        bool picked = false;
        // Enter in the field opens the picker, and keyClick returns only once it closes. This
        // timer, ticking every 5 ms, finds the visible Tkamoku_SEL among the top-level windows and
        // presses Return in its list. If the picker is still showing on a later tick, it is
        // rejected so the test cannot hang.
        QTimer poll;
        poll.callOnTimeout([&] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* picker = qobject_cast<Tkamoku_SEL*>(window); picker && picker->isVisible()) {
                    if (picked)
                        picker->reject();
                    picked = true;
                    QTest::keyClick(picker->findChild<QAbstractItemView*>(), Qt::Key_Return);
                }
        });
        poll.start(5);
        QTest::keyClick(field, Qt::Key_Return);
        // Fails if the picker never appeared.
        QVERIFY(picked);
        QCOMPARE(answers.texts, messages);
        QCOMPARE(field->text(), code);
    }

    // The CSV import mode and the loader's folder and period show as last
    // remembered; a load that fails remembers nothing, one that succeeds
    // remembers its folder and period.
    void rememberedChoices()
    {
        test::EntryBooks books;
        // Two separate sets of books: office is the folder the loader reads from, and books is the
        // one that remembers the choices.
        test::EntryBooks office;
        // Mode 1 is stored before the dialog is built and is expected to show as the 無条件追加モード
        // choice.
        entry::rememberCsvImportMode(*books.dm, 1);
        TCSV_Out csvDialog(*books.dm, 3);
        QVERIFY(radio(&csvDialog, QStringLiteral("無条件追加モード（伝票番号が変わる）"))->isChecked());

        // The voucher's date falls inside the period the loader is given below, so a load from
        // this folder finds it.
        entry::saveNewVoucher(*office.dm, test::EntryBooks::voucher(3, {"50200,10100,300,new"}, QDate(2026, 5, 10)));
        const QString source = office.dm->state().DataPath;
        const auto runLoader = [&](const QString& folder) {
            Tdenpyo_Load loader(*books.dm);
            const QList<QLineEdit*> fields = loader.findChildren<QLineEdit*>();
            fields.at(0)->setText(folder);
            fields.at(1)->setText(QStringLiteral("2026-05-01"));
            fields.at(2)->setText(QStringLiteral("2026-05-31"));
            test::ModalAnswerer answers;
            test::button(&loader, QStringLiteral("実　　行"))->click();
        };
        // A folder that does not exist makes the load fail, and no choice is remembered.
        runLoader(source + QStringLiteral("/missing"));
        QVERIFY(!entry::rememberedLoaderChoice(*books.dm));
        runLoader(source);
        Tdenpyo_Load again(*books.dm);
        QStringList shown;
        for (const QLineEdit* field : again.findChildren<QLineEdit*>())
            shown << field->text();
        // The folder comes back in canonical form, so the expected value uses
        // QFileInfo::canonicalFilePath of the source rather than the path as typed.
        QCOMPARE(shown, (QStringList{QFileInfo(source).canonicalFilePath(), "2026-05-01", "2026-05-31"}));
    }

    // A double-click on an accepted account of the voucher opens its budget
    // box.
    void budgetBoxOnDoubleClick()
    {
        test::EntryBooks books;
        books.copyChartToAccounting3();
        books::LoadWorkCharts(*books.dm);
        entry::saveNewVoucher(*books.dm, test::EntryBooks::voucher(3, {"50200,10100,100"}));
        // Correction mode opens voucher 30001, the number the single saved voucher of accounting 3
        // received.
        TInput3 entryWindow(*books.dm, TInput3::Mode::Correction, 3, 30001);
        entryWindow.show();
        // The grid is found by its object name "lines". The double-click goes to the centre of
        // column 5 in row 0, where the test expects account 10100 to sit.
        auto* grid = entryWindow.findChild<QAbstractItemView*>(QStringLiteral("lines"));
        QString account;
        const bool opened = test::whileOpen<TInput_Work3>(
            [&](TInput_Work3* box) {
                // Keeps the text of a label starting with the code; if several labels match, the
                // last one wins.
                for (const QLabel* label : box->findChildren<QLabel*>())
                    if (label->text().startsWith(QStringLiteral("10100")))
                        account = label->text();
            },
            [&] { QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 5)).center()); });
        QVERIFY(opened);
        QCOMPARE(account, QStringLiteral("10100 現金"));
    }

    // Moving asks first, reports the move and tells the caller to renumber;
    // a missing item changes nothing.
    void moveBetweenAccountings()
    {
        test::EntryBooks books;
        for (int i = 0; i < 2; ++i)
            entry::saveNewVoucher(*books.dm, test::EntryBooks::voucher(3, {"50200,10100,100"}));
        Tdenpyo_Bhenkou dialog(*books.dm);
        dialog.show();
        test::saveScreenshot(dialog, QStringLiteral("tdenpyo_bhenkou"));
        const QList<QLineEdit*> range = dialog.findChildren<QLineEdit*>();
        range.at(0)->setText(QStringLiteral("30001"));
        range.at(1)->setText(QStringLiteral("30002"));
        test::ModalAnswerer answers;
        test::button(&dialog, QStringLiteral("部門変更の実行"))->click();
        // The first click keeps the combo's initial choice. The question comes first, then a
        // refusal because the settings are incomplete, and nothing is changed.
        QVERIFY(!dialog.changed());
        dialog.findChildren<QComboBox*>().last()->setCurrentIndex(5); // accounting 4
        test::button(&dialog, QStringLiteral("部門変更の実行"))->click();
        QVERIFY(dialog.changed());
        QCOMPARE(answers.texts, (QStringList{"伝票の部門を変更します。", "設定項目が不備ですので、中断します。", "伝票の部門を変更します。",
                                             "伝票2件の部門を変更しました。"}));
        // Both vouchers now carry FlgT 4.
        QCOMPARE(storedNumbers(books), (QStringList{"30001:4", "30002:4"}));
    }

    // The budget box of entry, with amounts as yen.
    void budgetBox()
    {
        test::EntryBooks books;
        books.copyChartToAccounting3();
        // A budget of 1234567 on account 50200 of accounting 3 is expected to show with thousands
        // separators as 1,234,567.
        sql::exec(books.dm->ledger(), QStringLiteral("INSERT INTO \"Mkamoku2\" (\"B_ID\", \"SNo\", \"code\", \"科目名\", \"FlgC\", \"予算\") "
                                                     "VALUES (3, 1, '50200', '旅費交通費', 0, 1234567)"));
        TInput_Work3 box(*books.dm);
        // Called before show; the result tells whether the account was found in that accounting.
        QVERIFY(box.showAccount(3, QStringLiteral("50200")));
        box.show();
        test::saveScreenshot(box, QStringLiteral("tinput_work3"));
        QStringList shown;
        for (const QLabel* label : box.findChildren<QLabel*>())
            shown << label->text();
        QVERIFY2(shown.contains(QStringLiteral("1,234,567")) && shown.contains(QStringLiteral("50200 旅費交通費")), qPrintable(shown.join(u'|')));
    }

    // The other tool windows, for a look.
    void toolWindowsOpen()
    {
        test::EntryBooks books;
        TCSV_Out csvDialog(*books.dm, 3);
        TdenpyoReNo conversion(*books.dm, 3);
        Tdenpyo_Load loader(*books.dm);
        TCSV_denpyo officeFile(*books.dm, 3);
        // Each window is shown, saved as a screenshot under its name and checked to be visible;
        // all four are destroyed at the end of the test.
        for (auto [window, name] : {std::pair<QWidget*, const char*>(&csvDialog, "tcsv_out"), {&conversion, "tdenpyoreno"}, {&loader, "tdenpyo_load"},
                                    {&officeFile, "tcsv_denpyo"}}) {
            window->show();
            test::saveScreenshot(*window, QString::fromLatin1(name));
            QVERIFY(window->isVisible());
        }
    }
};

// QTEST_MAIN creates the QApplication the widgets need and runs the slots; the .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestVoucherToolWindows)
#include "TestVoucherToolWindows.moc"
