/*
 * Tests the consumption tax windows. Tsyohizei stores the period and opens the Tsyohizei_fm form,
 * and Tsyohizei2 previews a simplified-method report. Books sets up four accounts and inserts
 * three vouchers by SQL, so each voucher carries its own tax flags. Both tests click a run button
 * that blocks in a modal loop, so a repeating 5 ms timer inspects whichever modal widget is
 * active.
 */
#include "tests/core/totals/TotalsBooks.h"
#include "tests/ui/UiTestSupport.h"

#include "core/books/ReportQuery.h"
#include "core/data/Sql.h"

#include "ui/controls/TDateEdit.h"
#include "ui/tax/Tsyohizei.h"
#include "ui/tax/Tsyohizei2.h"
#include "ui/tax/Tsyohizei_fm.h"

#include <QButtonGroup>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QTabWidget>
#include <QtTest>

using namespace kumiai;

namespace {

// Accounting 1 over the fiscal year from 2026-04-01: sales of 1,100,000 and
// interest of 100,000 (taxable sales ratio 90.9 %), a purchase of 330,000.
struct Books : test::TotalsBooks {
    // The fiscal-year query handed to both dialogs.
    books::ReportQuery query;

    Books()
    {
        account({"10100", "現金", 0, 1, 0});
        account({"43100", "物品販売収入", 0, 2, 1});
        account({"44100", "受取利息", 0, 2, 1});
        account({"52200", "消耗品費", 0, 2, 0});
        // Every account but cash gets FlgF = 1.
        sql::exec(ledger(), QStringLiteral("UPDATE \"Mkamoku\" SET \"FlgF\" = 1 WHERE \"code\" <> '10100'"));
        // The sale is marked RflgS 1, the interest RflgS 0 and the purchase LflgS 1; all three
        // carry FlgT 1.
        sql::exec(ledger(), QStringLiteral("INSERT INTO \"denpyou1\" (\"SNo\", \"Sub_No\", \"hizuke\", \"Lcode\", \"Rcode\", \"Lkingaku\", "
                                           "\"Rkingaku\", \"tekiyou1\", \"LflgS\", \"RflgS\", \"FlgT\") VALUES "
                                           "(1, 1, '2026-05-01', '10100', '43100', 1100000, 1100000, '販売', NULL, 1, 1), "
                                           "(2, 1, '2026-05-02', '10100', '44100', 100000, 100000, '利息', NULL, 0, 1), "
                                           "(3, 1, '2026-05-03', '52200', '10100', 330000, 330000, '用紙', 1, NULL, 1)"));
        selection::commitSelection(dm(), accounting, QStringLiteral("一般会計"));
        query = books::ReportQuery::fiscalYear(QDate(2026, 4, 1), accounting);
    }
};

} // namespace

class TestTaxWindows : public QObject {
    Q_OBJECT

private slots:
    // 実　行 stores the period and opens the form on the worksheet: X =
    // 1,000,000 / 1,100,000 below 95 % (yellow), ② = 330,000 × 7.8 / 110 ×
    // 0.9091 cut; the other method fills the parts; the lists on their tabs.
    void worksheetOfThePeriod()
    {
        Books books;
        Tsyohizei dialog(books.dm(), books.query);
        // Starting the period on 2026-05-01 still covers all three vouchers, which are dated May 1
        // to 3.
        dialog.fromEdit()->setDate(QDate(2026, 5, 1));
        QStringList shown;
        bool excelOnWorksheet = true;
        QTimer driver;
        driver.callOnTimeout([&] {
            auto* form = qobject_cast<Tsyohizei_fm*>(QApplication::activeModalWidget());
            // Each poll leaves until the form is the active modal; the driver then stops, so the
            // checks run only once.
            if (!form)
                return;
            driver.stop();
            excelOnWorksheet = form->excelButton()->isVisibleTo(form);
            shown << form->figureBox(QStringLiteral("X"))->text() << form->figureBox(QStringLiteral("②"))->text()
                  << form->figureBox(QStringLiteral("⑧"))->text() << form->figureBox(QStringLiteral("②a"))->text();
            QVERIFY(form->figureBox(QStringLiteral("X"))->styleSheet().contains(QStringLiteral("yellow")));
            QVERIFY(form->figureBox(QStringLiteral("Y"))->styleSheet().contains(QStringLiteral("silver")));
            test::saveScreenshot(*form, QStringLiteral("tsyohizei_fm"));
            // Switching to the itemised method fills ②a with 21,272, the same as ②, where it was
            // blank before.
            form->chooseMethod(tax::Apportionment::Itemised);
            shown << form->figureBox(QStringLiteral("②a"))->text();
            // The Excel button is hidden on the worksheet and shown on the taxable tab.
            form->tabs()->setCurrentIndex(Tsyohizei_fm::TaxableTab);
            QVERIFY(form->excelButton()->isVisibleTo(form));
            QCOMPARE(form->currentReport(nullptr).rows.size(), 3); // two sides and the sums
            form->accept();
        });
        driver.start(5);
        dialog.runButton()->click();
        QVERIFY(!excelOnWorksheet);
        // ① = 1,000,000 × 7.8 % = 78,000; ② = 23,400 × 0.9091 = 21,272;
        // ⑥ = 56,700; ⑦ = 56,700 × 22 / 78 = 15,992 → 15,900.
        QCOMPARE(shown, (QStringList{"0.9091", "21,272", "72,600", "", "21,272"}));
        // Reading the stored query back shows that the period was saved for the accounting, not
        // only kept in the dialog.
        const books::ReportQuery stored = books::storedQuery(books.dm(), books.accounting);
        QCOMPARE(stored.periodStart, QDate(2026, 5, 1));
        QCOMPARE(dialog.query().periodStart, QDate(2026, 5, 1));
    }

    // The simplified method previews the chosen report.
    void simplifiedReportIsPreviewed()
    {
        Books books;
        Tsyohizei2 dialog(books.dm(), books.query);
        // Picks the report with button id 1 in the report choice group.
        dialog.reportChoice()->button(1)->setChecked(true);
        QString previewed;
        QTimer closer;
        // The closer keeps polling; when a preview is the active modal it records the title and
        // rejects it, which lets the click return.
        closer.callOnTimeout([&] {
            if (auto* preview = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget())) {
                previewed = preview->windowTitle();
                preview->reject();
            }
        });
        closer.start(5);
        dialog.runButton()->click();
        // A title that is no longer null shows that a preview opened.
        QVERIFY(!previewed.isNull());
    }
};

QTEST_MAIN(TestTaxWindows)
#include "TestTaxWindows.moc"
