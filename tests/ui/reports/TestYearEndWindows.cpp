/*
 * Tests the year-end windows: the opening-balance window Tkurikoshi with its sub-account dialog
 * Tkurikoshi2, and the new-year dialog TShinnendo. rowOfCode locates a grid row by account code.
 * storedOpening reads back what was written to the ledger, so each check sees stored values and
 * not just the screen. The carry-forward test drives the modal sub-account dialog with a
 * zero-delay timer. The new-year test collects message boxes with ModalAnswerer, first on a
 * refused folder and then on a good one.
 */
#include "tests/core/totals/TotalsBooks.h"
#include "tests/ui/UiTestSupport.h"

#include "core/data/Sql.h"
#include "core/demo/DemoBooks.h"

#include "ui/budget/TShinnendo.h"
#include "ui/budget/Tkurikoshi.h"
#include "ui/budget/Tkurikoshi2.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTableWidget>
#include <QtTest>

using namespace kumiai;

namespace {

// Linear scan of column 0; returns -1 when no row has the code, and expects every row to have an
// item in column 0.
int rowOfCode(const QTableWidget* grid, const QString& code)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 0)->text() == code)
            return r;
    return -1;
}

QString storedOpening(test::TotalsBooks& b, const char* code)
{
    return sql::scalar(b.ledger(), QStringLiteral("SELECT \"期首繰越\" FROM \"Mkamoku\" WHERE \"B_ID\" = 1 AND \"code\" = ?"), {QString::fromLatin1(code)})
        .toString();
}

} // namespace

class TestYearEndWindows : public QObject {
    Q_OBJECT

private slots:
    // The deposit is typed through its sub-accounts only and becomes their
    // sum; a typed balance moves the totals at once and is stored on
    // 再計算; an unbalanced sheet is kept and its difference shown.
    void carryForwardWindow()
    {
        test::TotalsBooks b;
        test::addSmallChart(b);
        sql::exec(b.ledger(), QStringLiteral("UPDATE \"Mkamoku\" SET \"FlgD\" = 1 WHERE \"code\" = '10200'"));
        Tkurikoshi window(b.dm(), 1);
        QTableWidget* grid = window.grid();
        const int deposit = rowOfCode(grid, QStringLiteral("10200")), cash = rowOfCode(grid, QStringLiteral("10100"));
        // Column 2 holds the opening balance; the deposit and the 10000 heading are locked, while
        // cash can be typed.
        QVERIFY(!(grid->item(deposit, 2)->flags() & Qt::ItemIsEditable));
        QVERIFY(!(grid->item(rowOfCode(grid, QStringLiteral("10000")), 2)->flags() & Qt::ItemIsEditable));
        QVERIFY(grid->item(cash, 2)->flags() & Qt::ItemIsEditable);

        // The zero-delay timer fires inside the modal loop of editSubAccounts, types 300 and 700
        // into the first two sub-accounts, and accepts.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<Tkurikoshi2*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->grid()->item(0, 2)->setText(QStringLiteral("300"));
            dialog->grid()->item(1, 2)->setText(QStringLiteral("700"));
            dialog->accept();
        });
        window.editSubAccounts(deposit);
        QCOMPARE(window.grid()->item(rowOfCode(window.grid(), QStringLiteral("10200")), 2)->text(), QStringLiteral("1,000"));
        // The sum 300 + 700 = 1,000 is stored straight away, with no 再計算 needed.
        QCOMPARE(storedOpening(b, "10200"), QStringLiteral("1000"));

        grid = window.grid();
        grid->item(rowOfCode(grid, QStringLiteral("10100")), 2)->setText(QStringLiteral("4900"));
        // Typing 4,900 for cash updates the difference label at once, before anything is stored.
        QVERIFY(window.differenceLabel()->text().contains(QStringLiteral("貸借が一致していません")));
        test::button(&window, QStringLiteral("再計算"))->click();
        QCOMPARE(storedOpening(b, "10100"), QStringLiteral("4900"));
        // The asset total is stored as 4,900 of cash plus 1,000 of deposit = 5,900.
        QCOMPARE(storedOpening(b, "19990"), QStringLiteral("5900"));
        // 5,900 of assets against 6,200 of liabilities and net assets.
        QVERIFY(window.differenceLabel()->text().contains(QStringLiteral("-300")));
        test::saveScreenshot(window, QStringLiteral("kumiai-tkurikoshi"));
    }

    // A refused folder is said and changes nothing; a good one runs the
    // update and leaves the program on the new folder.
    void newYearDialog()
    {
        test::OpenBooks books;
        TDM& dm = *books.dm;
        // Demo books with a year starting 2026-04-01, so the dialog proposes a closing date of
        // 2027-03-31.
        demo::BuildDemoBooks(dm, {200, 2, 3, QDate(2026, 4, 1)});
        const QString old = dm.state().DataPath;
        TShinnendo dialog(dm);
        QCOMPARE(dialog.closingDate(), QDate(2027, 3, 31));
        // The new-folder field starts on the current folder, so the first run is refused.
        QCOMPARE(dialog.newFolderEdit()->text(), old);
        test::saveScreenshot(dialog, QStringLiteral("kumiai-tshinnendo"));
        {
            test::ModalAnswerer answerer;
            QVERIFY(!dialog.runUpdate());
            QVERIFY(answerer.texts.join(u'\n').contains(QStringLiteral("同名のデータフォルダが既に存在しますので、実行できません。")));
        }
        QCOMPARE(dm.state().DataPath, old);
        dialog.newFolderEdit()->setText(books.root.filePath(QStringLiteral("2027")));
        test::ModalAnswerer answerer;
        QVERIFY(dialog.runUpdate());
        QCOMPARE(dm.state().DataPath, books.root.filePath(QStringLiteral("2027")));
        // A finished update leaves the progress gauge at its maximum.
        QCOMPARE(dialog.gauge()->value(), dialog.gauge()->maximum());
    }
};

QTEST_MAIN(TestYearEndWindows)
#include "TestYearEndWindows.moc"
