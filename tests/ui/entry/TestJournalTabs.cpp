/*
 * Exercises the tabs of the journal window TInput3 and its two print dialogs on the JournalBooks
 * fixture: correcting in the search grid, handing a selected voucher to the entry tab, checking
 * and repairing the journal, and building voucher and daybook reports. Widgets are reached by
 * object name or caption through the test helpers, tabs are switched by index through showTab, and
 * the stored journal is read through books.journal() before and after an action to show what was
 * written.
 */
#include "tests/core/entry/JournalBooks.h"
#include "tests/ui/UiTestSupport.h"

#include "core/data/KumiaiError.h"
#include "core/entry/JournalCheck.h"

#include "core/books/ReportQuery.h"
#include "core/reports/ReportCsv.h"

#include "ui/entry/TInput3.h"
#include "ui/entry/TInput3PForm.h"
#include "ui/entry/Tinput3PForm2.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using namespace kumiai;

namespace {

// Tab indexes in the order the window's QTabWidget holds them; showTab sets the index directly, so
// these values must follow any reordering of the tabs.
enum Tab { Entry, List, Search, Check };

// Takes the first QTabWidget findChild finds, so the window is expected to hold one.
void showTab(TInput3& window, int tab) { window.findChild<QTabWidget*>()->setCurrentIndex(tab); }

QAbstractItemView* grid(const TInput3& window, const char* name) { return test::child<QAbstractItemView>(&window, name); }

} // namespace

class TestJournalTabs : public QObject {
    Q_OBJECT

private slots:
    // A correction typed into the search grid stays on screen while the
    // user declines to save it, survives a search only when the user
    // agrees to lose it, and 変更確定 writes it.
    void searchGridCorrections()
    {
        test::JournalBooks books;
        TInput3 window(*books.dm, TInput3::Mode::NewEntry, 3);
        window.show();
        showTab(window, Search);
        test::child<QLineEdit>(&window, "text")->setText(QStringLiteral("会議費"));
        test::button(&window, QStringLiteral("検索実行"))->click();
        QAbstractItemView* results = grid(window, "searchGrid");
        QCOMPARE(test::shown(results, 0), (QStringList{"30001", "40001"}));
        QTRY_COMPARE(test::child<QLabel>(&window, "count")->text(), QStringLiteral("件数 2"));
        QAbstractItemModel* model = results->model();
        // Column 5 takes a new amount, while column 8 refuses a code the chart lacks and setData
        // returns false; the accepted edit alone enables 変更確定.
        QVERIFY(model->setData(model->index(0, 5), QStringLiteral("5000")));
        QVERIFY(!model->setData(model->index(0, 8), QStringLiteral("99999"))); // not in the chart
        QVERIFY(test::button(&window, QStringLiteral("変更確定"))->isEnabled());

        // Answering No to the save question keeps the edit on screen, shown formatted as 5,000,
        // and leaves the journal as it was; the save question is the first of two boxes.
        const QStringList before = books.journal();
        {
            test::ModalAnswerer answerer;
            answerer.answer = QMessageBox::No;
            test::button(&window, QStringLiteral("検索実行"))->click();
            QCOMPARE(answerer.texts.size(), 2);
            QCOMPARE(answerer.texts[0], QStringLiteral("変更したデータを保存しますか。"));
        }
        QCOMPARE(model->index(0, 5).data().toString(), QStringLiteral("5,000"));
        QCOMPARE(books.journal(), before);

        // Committing writes the edit into voucher 30001's stored line as 5000 and disables the
        // button until another edit.
        test::button(&window, QStringLiteral("変更確定"))->click();
        QVERIFY(!test::button(&window, QStringLiteral("変更確定"))->isEnabled());
        QCOMPARE(books.journal().first(), QStringLiteral("30001|1|2026-04-10|50100|~|10100|~|5000|5000|会議費 4月|1|~|3|~|~"));
    }

    // Moving onto a line of another tab and back on the entry tab opens
    // that voucher for correction, in its accounting.
    void tabsHandTheVoucherToTheEntryTab()
    {
        test::JournalBooks books;
        TInput3 window(*books.dm, TInput3::Mode::NewEntry, 3);
        window.show();
        showTab(window, Search);
        test::button(&window, QStringLiteral("検索実行"))->click();
        QAbstractItemView* results = grid(window, "searchGrid");
        // Row 5 of the unfiltered search belongs to voucher 40001; the entry tab opens it in
        // correction mode with its own FlgT of 4, not the window's 3.
        results->setCurrentIndex(results->model()->index(5, 0));
        showTab(window, Entry);
        QCOMPARE(window.mode(), TInput3::Mode::Correction);
        QCOMPARE(window.voucher().SNo, 40001);
        QCOMPARE(window.voucher().FlgT, 4);

        showTab(window, List);
        QAbstractItemView* list = grid(window, "listGrid");
        // Under the 日付 ordering the all-vouchers list holds only 40001; making it current hands it
        // to the entry tab just as the search grid did.
        test::choice(&window, "すべての一覧表", QStringLiteral("日　付"))->click();
        QCOMPARE(test::shown(list, 0), (QStringList{"40001"}));
        list->setCurrentIndex(list->model()->index(0, 0));
        showTab(window, Entry);
        QCOMPARE(window.voucher().SNo, 40001);
    }

    void checkTabListsAndRepairsOnlyWhenAsked()
    {
        test::JournalBooks books;
        TInput3 window(*books.dm, TInput3::Mode::NewEntry, 3);
        window.show();
        showTab(window, Check);
        test::ModalAnswerer answerer;
        // On the clean fixture the check reports only the passed message; after inserting a line
        // with the unknown code 77777, column 7 of the check grid lists both findings, and only
        // 税区分の修復 changes the data.
        test::button(&window, QStringLiteral("仕訳の点検"))->click();
        QCOMPARE(answerer.texts, QStringList{entry::journalCheckPassedMessage()});

        test::insertLine(books.dm->ledger(), {"30009", "1", "2026-07-02", "77777", "", "10100", "", "70", "70", "", "3", "", "", "", "1"});
        test::button(&window, QStringLiteral("仕訳の点検"))->click();
        QCOMPARE(test::shown(grid(window, "checkGrid"), 7),
                 (QStringList{"不正な科目コード1", "貸方の税区分1（消費税の対象外の科目）：修復で消します"}));
        test::button(&window, QStringLiteral("税区分の修復"))->click();
        QCOMPARE(test::shown(grid(window, "checkGrid"), 7).last(), QStringLiteral("貸方の税区分1（消費税の対象外の科目）：消しました"));
        // checkJournal runs on the store again, so the repair is shown in the data, not only in
        // the grid.
        QVERIFY(entry::checkJournal(*books.dm).strayTaxClasses.isEmpty());
    }

    // 単票印刷 prints the voucher on screen; a range that is not a number
    // is refused; the daybook leaves the stored period alone.
    void printDialogs()
    {
        test::JournalBooks books;
        TInput3PForm single(*books.dm, 3, 30003);
        // voucherReport builds the report model without printing; voucher 30003 gives a single
        // group.
        const report::Model forms = single.voucherReport();
        QCOMPARE(forms.groups.size(), 1);
        QVERIFY(forms.groups[0].caption.startsWith(QStringLiteral("伝票番号　30003-1")));
        // "3000l" ends in a lowercase letter l, so the lower bound fails as a number and
        // voucherReport throws KumiaiError instead of returning a model.
        test::group(&single, "伝票番号範囲")->findChildren<QLineEdit*>().first()->setText(QStringLiteral("3000l"));
        try {
            single.voucherReport();
            QFAIL("a range that is not a number was printed");
        } catch (const KumiaiError& e) {
            QCOMPARE(e.message(), QStringLiteral("伝票番号範囲（自）には伝票番号を数字で入力してください。"));
        }

        // The stored query is captured first so that accept() can be shown to leave it unchanged.
        const books::ReportQuery stored = books::storedQuery(*books.dm, 3);
        Tinput3PForm2 daybook(*books.dm, 3);
        test::child<QLineEdit>(&daybook, "from")->setText(QStringLiteral("2026-05-01"));
        test::child<QLineEdit>(&daybook, "to")->setText(QStringLiteral("2026-05-31"));
        QCOMPARE(daybook.daybook().rows.size(), 3 + 2 + 1); // three lines, two day totals, the total
        daybook.accept();
        QCOMPARE(books::storedQuery(*books.dm, 3), stored);
    }
};

QTEST_MAIN(TestJournalTabs)
#include "TestJournalTabs.moc"
