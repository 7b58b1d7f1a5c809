/*
 * Drives the phrase list Ttekiyou and the learned-debit-account box TWKTBL0 with real key presses
 * and button clicks, then checks what each grid shows and what the phrase and account stores hold
 * afterwards. PhraseDialog builds on the shared EntryBooks fixture: it learns five phrases for one
 * account pair through usePhrase, opens the dialog on them and waits until it is active so key
 * clicks reach it. rowsOf reads the grid as shown, while stored reads the store through phrases(),
 * so a test can compare screen and data separately. typeInto leaves its editor open, so each test
 * decides how the edit ends.
 */
#include "tests/core/entry/EntryBooks.h"
#include "tests/ui/UiTestSupport.h"

#include "core/data/Sql.h"
#include "core/entry/EntryChart.h"
#include "core/entry/LearnedAccounts.h"
#include "core/entry/SummaryPhrases.h"

#include "ui/entry/LearnedAccountBox.h"
#include "ui/entry/Ttekiyou.h"

#include <QLineEdit>
#include <QTableView>

using namespace kumiai;

namespace {

// The account pair the fixture learns its phrases under and stored() reads back; the two must
// match for stored() to see what the dialog wrote.
const QString Debit = QStringLiteral("50200");
const QString Credit = QStringLiteral("10100");

// Reads column 0 of every model row as display text, so the trailing row for a new phrase comes
// back as "" and a search result gives only the rows the filter left.
QStringList rowsOf(const QTableView* grid)
{
    QStringList rows;
    for (int row = 0; row < grid->model()->rowCount(); ++row)
        rows << grid->model()->index(row, 0).data().toString();
    return rows;
}

// Reads from the store, not the grid, in the order phrases() returns, which the tests expect to be
// most recently used first.
QStringList stored(const TDM& dm)
{
    QStringList texts;
    for (const entry::Phrase& p : entry::phrases(dm, Debit, Credit))
        texts << p.text;
    return texts;
}

// The phrase list of 50200/10100 with five phrases learned, the last used
// first, shown and active.
struct PhraseDialog : test::EntryBooks {
    std::unique_ptr<Ttekiyou> dialog;

    PhraseDialog()
    {
        // Learned in this order, so O'Neil, the last, heads the list; the set holds a percent
        // sign, an underscore and an apostrophe for the literal-search test, and "100" begins two
        // of them.
        for (const char* phrase : {"100%達成", "100円", "A_B", "AxB", "O'Neil"})
            entry::usePhrase(*dm, Debit, Credit, std::nullopt, QString::fromUtf8(phrase));
        // Built after the phrases are stored, so the dialog loads all five.
        dialog = std::make_unique<Ttekiyou>(*dm, Debit, Credit);
        dialog->show();
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    }

    QTableView* grid() const { return test::child<QTableView>(dialog.get(), "phrases"); }
    QLineEdit* search() const { return test::child<QLineEdit>(dialog.get(), "search"); }

    // Types `text` into the phrase of `row` as the user would, leaving the
    // editor open.
    void typeInto(int row, const QString& text) const
    {
        // Focus, current index, then edit: the editor Qt opens takes the focus, which is how
        // focusWidget finds it, and selectAll makes the typed text replace the old phrase instead
        // of being inserted into it.
        grid()->setFocus();
        grid()->setCurrentIndex(grid()->model()->index(row, 0));
        grid()->edit(grid()->currentIndex());
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor);
        editor->selectAll();
        editor->insert(text);
    }
};

} // namespace

class TestEntryAidDialogs : public QObject {
    Q_OBJECT

private slots:
    // A database failure reaches the user as what could not be done, in
    // Japanese; the engine's text and the statement stay in the box's
    // details.
    void databaseFailureShowsNoSql()
    {
        PhraseDialog f;
        // Dropping the phrase table makes the dialog's next statement fail.
        sql::exec(f.dm->work(), QStringLiteral("DROP TABLE \"TEKIYOU\""));
        QString text, detail;
        // Polls every 5 ms for the modal box the failure raises, records its text and details and
        // accepts it, since the box would otherwise block the Return click below.
        QTimer boxes;
        boxes.callOnTimeout([&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                text = box->text();
                detail = box->detailedText();
                box->accept();
            }
        });
        boxes.start(5);
        // The last row is the empty one, so Return tries to register a new phrase; the details
        // then name the dropped table and a SELECT.
        f.typeInto(f.grid()->model()->rowCount() - 1, QStringLiteral("12月分給与"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(text, QStringLiteral("「摘要名の登録」を完了できませんでした。\nデータベースの読み書きに失敗しました。"));
        QVERIFY(detail.contains(QStringLiteral("TEKIYOU")));
        QVERIFY(detail.contains(QStringLiteral("SELECT")));
    }

    void phraseListShowsThePairWithARowForANewPhrase()
    {
        PhraseDialog f;
        // The five learned phrases most recent first, then one empty row for typing a new phrase.
        QCOMPARE(f.dialog->windowTitle(), QStringLiteral("tekiyou"));
        QCOMPARE(rowsOf(f.grid()), (QStringList{"O'Neil", "AxB", "A_B", "100円", "100%達成", ""}));
    }

    // Typed text is matched as it is: "%", "_" and "'" are no wildcards or
    // quotes. A result offers no row for a new phrase; an empty search
    // shows the whole list again.
    void searchMatchesTheTypedTextLiterally_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("percent") << QStringLiteral("%") << QStringList{"100%達成"};
        QTest::newRow("underscore") << QStringLiteral("_") << QStringList{"A_B"};
        QTest::newRow("apostrophe") << QStringLiteral("'") << QStringList{"O'Neil"};
        // "100" matches both phrases containing it, kept in list order, most recent first.
        QTest::newRow("plain text") << QStringLiteral("100") << QStringList{"100円", "100%達成"};
        QTest::newRow("nothing found") << QStringLiteral("zz") << QStringList();
        // A null QString types nothing, so Return on an empty field brings back the full list with
        // its new-phrase row.
        QTest::newRow("empty: the whole list") << QString() << QStringList{"O'Neil", "AxB", "A_B", "100円", "100%達成", ""};
    }

    void searchMatchesTheTypedTextLiterally()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, rows);
        PhraseDialog f;
        f.search()->setFocus();
        // Return in the search field runs the search and moves focus to the grid, so a result can
        // be picked with the keys at once.
        QTest::keyClicks(f.search(), typed);
        QTest::keyClick(f.search(), Qt::Key_Return);
        QCOMPARE(rowsOf(f.grid()), rows);
        QCOMPARE(QApplication::focusWidget(), f.grid());
    }

    void enterTakesThePhraseAndMovesItToTheFront()
    {
        PhraseDialog f;
        f.grid()->setFocus();
        // Two Down presses from row 0 reach row 2, A_B; Return accepts the dialog and moves A_B to
        // the front of the store, the other four keeping their order.
        QTest::keyClick(f.grid(), Qt::Key_Down);
        QTest::keyClick(f.grid(), Qt::Key_Down);
        QTest::keyClick(f.grid(), Qt::Key_Return);
        QCOMPARE(f.dialog->result(), int(QDialog::Accepted));
        QCOMPARE(f.dialog->chosenPhrase(), QStringLiteral("A_B"));
        QCOMPARE(stored(*f.dm), (QStringList{"A_B", "O'Neil", "AxB", "100円", "100%達成"}));
    }

    // A search result edited and taken replaces the phrase it came from.
    void editedSearchResultIsTaken()
    {
        PhraseDialog f;
        // Searching "_" leaves A_B alone at row 0; editing it to A_C replaces A_B in the store
        // rather than adding a sixth phrase, and A_C moves to the front.
        QTest::keyClicks(f.search(), QStringLiteral("_"));
        QTest::keyClick(f.search(), Qt::Key_Return);
        f.typeInto(0, QStringLiteral("A_C"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(f.dialog->chosenPhrase(), QStringLiteral("A_C"));
        QCOMPARE(stored(*f.dm), (QStringList{"A_C", "O'Neil", "AxB", "100円", "100%達成"}));
    }

    // A new phrase, typed on the empty last row or on a row inserted at the
    // top, goes into the summary whole and is learned up to its "／".
    void newPhraseIsTakenAndLearnedUpToTheSlash_data()
    {
        QTest::addColumn<bool>("inserted");
        QTest::newRow("empty last row") << false;
        QTest::newRow("挿入") << true;
    }

    void newPhraseIsTakenAndLearnedUpToTheSlash()
    {
        QFETCH(bool, inserted);
        PhraseDialog f;
        // Row 5 is the empty row after the five phrases; 挿入 adds a row, giving 7 with the new one
        // at row 0.
        int row = 5;
        if (inserted) {
            test::button(f.dialog.get(), QStringLiteral("挿　　入"))->click();
            QCOMPARE(f.grid()->model()->rowCount(), 7);
            row = 0;
        }
        // The whole text is returned as the chosen phrase, but only the part up to and including
        // the full-width ／ is stored, as a sixth phrase at the front.
        f.typeInto(row, QStringLiteral("水道代／６月分"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(f.dialog->chosenPhrase(), QStringLiteral("水道代／６月分"));
        QCOMPARE(stored(*f.dm).value(0), QStringLiteral("水道代／"));
        QCOMPARE(stored(*f.dm).size(), 6);
    }

    void editedPhraseLeftWithoutEnterKeepsItsPlace()
    {
        PhraseDialog f;
        // Down commits the edit without Return, so the dialog stays open and AyB keeps row 1
        // instead of moving to the front.
        f.typeInto(1, QStringLiteral("AyB"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QVERIFY(f.dialog->isVisible());
        QCOMPARE(stored(*f.dm), (QStringList{"O'Neil", "AyB", "A_B", "100円", "100%達成"}));
    }

    void deleteAndEscape()
    {
        PhraseDialog f;
        // Row 1 is AxB; the delete removes it from store and grid while the empty row stays last,
        // and Escape then rejects with no chosen phrase.
        f.grid()->setCurrentIndex(f.grid()->model()->index(1, 0));
        test::button(f.dialog.get(), QStringLiteral("不要な摘要名の削除"))->click();
        QCOMPARE(stored(*f.dm), (QStringList{"O'Neil", "A_B", "100円", "100%達成"}));
        QCOMPARE(rowsOf(f.grid()), (QStringList{"O'Neil", "A_B", "100円", "100%達成", ""}));
        QTest::keyClick(f.grid(), Qt::Key_Escape);
        QCOMPARE(f.dialog->result(), int(QDialog::Rejected));
        QCOMPARE(f.dialog->chosenPhrase(), QString());
    }

    void phrasesCannotChangeInAViewOnlySession()
    {
        PhraseDialog f;
        // ViewOnly is set after the dialog opened and still blocks the delete: exactly one box
        // appears and all five phrases remain.
        f.dm->state().ViewOnly = true;
        test::ModalAnswerer answerer;
        f.grid()->setCurrentIndex(f.grid()->model()->index(0, 0));
        test::button(f.dialog.get(), QStringLiteral("不要な摘要名の削除"))->click();
        QCOMPARE(answerer.texts.size(), 1);
        QCOMPARE(stored(*f.dm).size(), 5);
    }

    // The learned debit accounts with their names; "不要科目の削除" forgets
    // one, Enter takes the current one.
    void learnedAccountBoxForgetsAndTakes()
    {
        test::EntryBooks books;
        // Promoted last, 50200 is row 0 and shows its name 旅費 in column 1; the delete forgets that
        // current row, leaving 10100, which Return then takes.
        entry::promoteDebitAccount(*books.dm, QStringLiteral("10100"));
        entry::promoteDebitAccount(*books.dm, QStringLiteral("50200"));
        const entry::EntryChart chart = entry::EntryChart::load(books.dm->ledger(), 3);
        TWKTBL0 box(*books.dm, chart);
        box.show();
        box.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        auto* grid = test::child<QTableView>(&box, "learned");
        QCOMPARE(grid->model()->index(0, 1).data().toString(), QStringLiteral("旅費"));
        test::button(&box, QStringLiteral("不要科目の削除"))->click();
        QCOMPARE(entry::learnedDebitAccounts(*books.dm), QStringList{"10100"});
        QTest::keyClick(grid, Qt::Key_Return);
        QCOMPARE(box.result(), int(QDialog::Accepted));
        QCOMPARE(box.chosenCode(), QStringLiteral("10100"));
    }
};

QTEST_MAIN(TestEntryAidDialogs)
#include "TestEntryAidDialogs.moc"
