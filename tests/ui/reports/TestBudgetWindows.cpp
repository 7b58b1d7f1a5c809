/*
 * UI tests for the budget windows: the budget grid and the previous-year results grid take typed
 * amounts and store them on 再計算, and the two budget print dialogs take their print font from a
 * font dialog. Each test builds fresh books through BudgetBooks, opens one window on them, types
 * into QTableWidget items or clicks captioned buttons, then checks the grid texts or reads the
 * stored rows back through SQL. View-only mode is a flag on the shared books state, so a test sets
 * it only after any window that must stay editable is gone.
 */
#include "tests/core/totals/TotalsBooks.h"
#include "tests/ui/UiTestSupport.h"

#include "core/data/Sql.h"

#include "ui/budget/Tyosan.h"
#include "ui/budget/TyosanPForm.h"
#include "ui/budget/Tyosansyo2.h"
#include "ui/budget/Tzenjitu.h"

#include <QButtonGroup>
#include <QFontDialog>
#include <QLabel>
#include <QTableWidget>
#include <QtTest>

using namespace kumiai;

namespace {

// The small account and fund charts, with 一般会計 committed as the selection; the query is then
// replaced by the fiscal year starting 2026-04-01 for the same accounting.
struct BudgetBooks : test::TotalsBooks {
    BudgetBooks()
    {
        test::addSmallChart(*this);
        test::addSmallFundChart(*this);
        selection::commitSelection(dm(), accounting, QStringLiteral("一般会計"));
        query = books::ReportQuery::fiscalYear(QDate(2026, 4, 1), accounting);
    }
};

// Matches the name in column 1 exactly, so a name padded with spaces is not found; returns -1 when
// no row matches.
int rowNamed(const QTableWidget* grid, const QString& name)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 1)->text() == name)
            return r;
    return -1;
}

// The column name is quoted because the budget columns have Japanese names; the value comes back
// as text, so amounts compare without separators, e.g. "1250".
QString storedBudget(BudgetBooks& b, int accounting, int sNo, const char* column)
{
    return sql::scalar(b.ledger(), QStringLiteral("SELECT %1 FROM \"Mkamoku2\" WHERE \"B_ID\" = ? AND \"SNo\" = ?").arg(sql::quote(QString::fromUtf8(column))),
                       {accounting, sNo})
        .toString();
}

} // namespace

class TestBudgetWindows : public QObject {
    Q_OBJECT

private slots:
    // Typing on an account row applies the row rule at once; 再計算 stores
    // and computes the totals; headings and totals take no typing.
    void typedBudgetIsComputedAndStored()
    {
        BudgetBooks b;
        // The grid of tab 0 is the one holding the income lines used below.
        Tyosan window(b.dm(), b.query);
        QTableWidget* grid = window.grid(0);
        const int dues = rowNamed(grid, QStringLiteral("組合費収入"));
        const int total = rowNamed(grid, QStringLiteral("収入合計"));
        QVERIFY(dues >= 0 && total >= 0);
        QVERIFY(!(grid->item(total, 2)->flags() & Qt::ItemIsEditable));
        QVERIFY(!(grid->item(dues, 7)->flags() & Qt::ItemIsEditable)); // 予算 is computed
        // Typing in columns 2 and 3 recomputes column 7 at once: 1,000 + 250 gives 1,250, before
        // anything is stored.
        grid->item(dues, 2)->setText(QStringLiteral("1,000"));
        grid->item(dues, 3)->setText(QStringLiteral("250"));
        QCOMPARE(grid->item(dues, 7)->text(), QStringLiteral("1,250"));
        grid->item(dues, 10)->setText(QStringLiteral("月額"));
        test::button(&window, QStringLiteral("再計算"))->click();
        // Only 再計算 writes the rows; SNo 190 also gets 1250 because the typed line is the only
        // amount under it.
        QCOMPARE(storedBudget(b, 1, 110, "予算"), QStringLiteral("1250"));
        QCOMPARE(storedBudget(b, 1, 110, "注記"), QStringLiteral("月額")); // a note is text, not an amount
        QCOMPARE(storedBudget(b, 1, 190, "予算"), QStringLiteral("1250"));
        QCOMPARE(window.grid(0)->item(rowNamed(window.grid(0), QStringLiteral("収入合計")), 7)->text(), QStringLiteral("1,250"));
    }

    // The total and a view-only session take no typing; the total says so.
    void totalAndViewOnlyAreReadOnly()
    {
        BudgetBooks b;
        // Accounting 0 is the total, which has no Mkamoku2 rows of its own, so accounting 1's
        // lines are copied under B_ID 0 to give the window rows to show.
        b.query.accounting = 0;
        sql::exec(b.ledger(), QStringLiteral("INSERT INTO \"Mkamoku2\" (\"B_ID\", \"SNo\", \"code\", \"科目名\", \"FlgA\", \"FlgB\", \"FlgC\") "
                                             "SELECT 0, \"SNo\", \"code\", \"科目名\", \"FlgA\", \"FlgB\", \"FlgC\" FROM \"Mkamoku2\" WHERE \"B_ID\" = 1"));
        {
            Tyosan total(b.dm(), b.query);
            const int dues = rowNamed(total.grid(0), QStringLiteral("組合費収入"));
            QVERIFY(!(total.grid(0)->item(dues, 2)->flags() & Qt::ItemIsEditable));
            // The note column stays editable even on the total, while amounts do not.
            QVERIFY(total.grid(0)->item(dues, 10)->flags() & Qt::ItemIsEditable); // the note
            bool told = false;
            for (QLabel* label : total.findChildren<QLabel*>())
                told = told || label->text() == QStringLiteral("合計には入力できません。");
            QVERIFY(told);
        }
        // ViewOnly is set only after the total window's scope has closed, so it cannot affect that
        // check.
        b.query.accounting = 1;
        b.dm().state().ViewOnly = true;
        Tyosan viewOnly(b.dm(), b.query);
        const int dues = rowNamed(viewOnly.grid(0), QStringLiteral("組合費収入"));
        QVERIFY(!(viewOnly.grid(0)->item(dues, 2)->flags() & Qt::ItemIsEditable));
    }

    // Results typed on account lines count in the side sums at once and in
    // the headings after 再計算, which stores them; the carried-in surplus
    // lowers both. Computed lines take no typing.
    void previousYearResultsAreTypedAndStored()
    {
        BudgetBooks b;
        sql::exec(b.ledger(), QStringLiteral("UPDATE \"Mkamoku\" SET \"FlgE\" = 10 WHERE \"code\" = '60200'"));
        Tzenjitu window(b.dm(), 1);
        QTableWidget* grid = window.grid();
        // Amounts are typed both with and without separators; the side sum is 300,000 + 200,000 −
        // 50,000 = 450,000, the carried-in surplus subtracting.
        for (const auto& [name, typed] : {std::pair{"組合費", "300,000"}, {"臨時組合費", "200000"}, {"前期繰越剰余金", "50,000"}})
            grid->item(rowNamed(grid, QString::fromUtf8(name)), 2)->setText(QString::fromUtf8(typed));
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("貸方合計"))->text(), QStringLiteral("450,000"));
        for (const char* computed : {"組合費収入", "収入合計", "印刷費"})
            QVERIFY2(!(grid->item(rowNamed(grid, QString::fromUtf8(computed)), 2)->flags() & Qt::ItemIsEditable), computed);
        // Before this click the heading 組合費収入 has not taken the typed lines; afterwards it shows
        // and stores 450,000.
        test::button(&window, QStringLiteral("再計算"))->click();
        QCOMPARE(grid->item(rowNamed(grid, QStringLiteral("組合費収入")), 2)->text(), QStringLiteral("450,000"));
        QCOMPARE(sql::scalar(b.ledger(), QStringLiteral("SELECT \"当初予算\" FROM \"Mkamoku\" WHERE \"B_ID\" = 1 AND \"code\" = '59990'")).toLongLong(),
                 450000);

        // The side chosen filters the lines.
        test::choice(&window, "", QStringLiteral("支　出"))->click();
        QVERIFY(grid->isRowHidden(rowNamed(grid, QStringLiteral("組合費"))));
        QVERIFY(!grid->isRowHidden(rowNamed(grid, QStringLiteral("会場費"))));
    }

    // The total and a view-only session take no typing; the total says so.
    void previousYearTotalAndViewOnlyAreReadOnly()
    {
        BudgetBooks b;
        // As with the budget rows, accounting 1's lines are copied to B_ID 0 so the total window
        // has rows.
        sql::exec(b.ledger(), QStringLiteral("INSERT INTO \"Mkamoku\" (\"B_ID\", \"code\", \"科目名\", \"FlgA\", \"FlgB\", \"FlgC\") "
                                             "SELECT 0, \"code\", \"科目名\", \"FlgA\", \"FlgB\", \"FlgC\" FROM \"Mkamoku\" WHERE \"B_ID\" = 1"));
        {
            Tzenjitu total(b.dm(), 0);
            QVERIFY(!(total.grid()->item(rowNamed(total.grid(), QStringLiteral("組合費")), 2)->flags() & Qt::ItemIsEditable));
            bool told = false;
            for (QLabel* label : total.findChildren<QLabel*>())
                told = told || label->text() == QStringLiteral("合計には入力できません。");
            QVERIFY(told);
        }
        b.dm().state().ViewOnly = true;
        Tzenjitu viewOnly(b.dm(), 1);
        QVERIFY(!(viewOnly.grid()->item(rowNamed(viewOnly.grid(), QStringLiteral("組合費")), 2)->flags() & Qt::ItemIsEditable));
    }

    // Double-clicking the font size's caption chooses the rows' font of
    // the prints and its size, in both budget print dialogs.
    void fontDialogSetsThePrintFont_data()
    {
        QTest::addColumn<bool>("supplementary");
        QTest::addColumn<QString>("caption");
        QTest::newRow("予算書の印刷") << false << QStringLiteral("フォントサイズ");
        QTest::newRow("補正予算書") << true << QStringLiteral("金額のフォントサイズ");
    }

    void fontDialogSetsThePrintFont()
    {
        QFETCH(bool, supplementary);
        QFETCH(QString, caption);
        BudgetBooks b;
        // The dialog owns the window; the print lambda keeps only its raw pointer, which stays
        // valid until the dialog is destroyed at the end of the test.
        std::unique_ptr<QDialog> dialog;
        std::function<report::Model()> print;
        if (supplementary) {
            auto* d = new Tyosansyo2(b.dm(), b.query);
            print = [d] { return d->supplementaryReport(); };
            dialog.reset(d);
        } else {
            auto* d = new TyosanPForm(b.dm(), b.query, report::BudgetYear::ThisYear);
            print = [d] { return d->budgetReport(report::BudgetForm::A); };
            dialog.reset(d);
        }
        // startsWith lets the caption match a label carrying further text after it; the last
        // matching label wins.
        QLabel* label = nullptr;
        for (QLabel* l : dialog->findChildren<QLabel*>())
            if (l->text().startsWith(caption))
                label = l;
        QVERIFY(label);
        QString offered;
        // The zero-delay timer fires inside the modal font dialog's own event loop, opened by the
        // double-click below, so it can read the offered family, set 12 points and accept.
        QTimer::singleShot(0, [&] {
            auto* fonts = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            QVERIFY(fonts);
            offered = fonts->currentFont().family();
            QFont chosen = fonts->currentFont();
            chosen.setPointSize(12);
            fonts->setCurrentFont(chosen);
            fonts->accept();
        });
        QTest::mouseDClick(label, Qt::LeftButton);
        // An empty family here means no font dialog was opened by the double-click.
        QVERIFY(!offered.isEmpty());
        // The report is built after the dialog closes, so it must carry the family that was
        // offered and the 12-point size chosen.
        const report::Model model = print();
        QCOMPARE(model.options.detailFontFamily, offered);
        QCOMPARE(model.options.fontSize, 12.0);
    }

    // Next year's statement has print A only.
    void nextYearHidesPrintB()
    {
        BudgetBooks b;
        // Both dialogs are built on the same books; only the year differs, so the hidden button
        // depends on the year alone.
        TyosanPForm thisYear(b.dm(), b.query, report::BudgetYear::ThisYear);
        TyosanPForm nextYear(b.dm(), b.query, report::BudgetYear::NextYear);
        QVERIFY(!test::button(&thisYear, QStringLiteral("印　刷　Ｂ"))->isHidden());
        QVERIFY(test::button(&nextYear, QStringLiteral("印　刷　Ｂ"))->isHidden());
    }
};

QTEST_MAIN(TestBudgetWindows)
#include "TestBudgetWindows.moc"
