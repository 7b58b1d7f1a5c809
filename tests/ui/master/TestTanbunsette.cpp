/*
 * Checks the apportionment ratio dialog Tanbunsette, which edits each chart line's percentages per
 * accounting in a TLibXGrid. Ratios writes four income lines and three accountings into the
 * ledger, loads master::ApportionmentRatios and opens the dialog. cell maps a line and an
 * accounting to model column 2 + accounting, where accounting 0 is the line total. Tests type
 * through the editor or through setData, then compare the cells shown and the stored A00/A01/A02
 * columns, and check the refusals and confirmations the dialog shows.
 */
#include "tests/TestSupport.h"
#include "tests/ui/UiTestSupport.h"

#include "core/data/Sql.h"

#include "ui/controls/TLibXGrid.h"
#include "ui/master/Tanbunsette.h"

#include <QLabel>
#include <QLineEdit>

using namespace kumiai;

namespace {

// Income lines: a heading, two posting lines and a total; accountings 1
// and 2 are ordinary, 3 is a subtotal (grey).
struct Ratios : test::OpenBooks {
    std::unique_ptr<Tanbunsette> dialog;

    Ratios()
    {
        const QSqlDatabase db = dm->ledger();
        sql::exec(db, QStringLiteral("INSERT INTO kamoku (code, 科目名, FlgA, FlgB, A00, A01, A02) VALUES "
                                     "('40000', '収入の部', 9, 2, NULL, NULL, NULL), "
                                     "('40100', '組合費収入', 0, 2, 100, 70, 30), "
                                     "('40200', '雑収入', 0, 2, NULL, NULL, NULL), "
                                     "('49000', '収入合計', 4, 2, NULL, NULL, NULL)"));
        // The stored name contains a space, yet the header and the name field show 一般会計 without
        // it.
        sql::exec(db, QStringLiteral("UPDATE BUMON SET Bumonmei = ?, F1 = 1 WHERE code = 1"), {QStringLiteral("一般 会計")});
        sql::exec(db, QStringLiteral("UPDATE BUMON SET Bumonmei = ?, F1 = 1 WHERE code = 2"), {QStringLiteral("共済会計")});
        // F1 2 makes accounting 3 a grey subtotal column.
        sql::exec(db, QStringLiteral("UPDATE BUMON SET Bumonmei = ?, F1 = 2 WHERE code = 3"), {QStringLiteral("小計")});
        dialog = std::make_unique<Tanbunsette>(*dm, master::ApportionmentRatios::load(*dm));
        dialog->show();
    }

    TLibXGrid* grid() const { return test::child<TLibXGrid>(dialog.get(), "ratios"); }
    // Column 2 is the line total, column 3 accounting 1, and so on; with 23 columns this reaches
    // accounting 20.
    QModelIndex cell(int row, int accounting) const { return grid()->model()->index(row, 2 + accounting); }
    QString shown(int row, int accounting) const { return cell(row, accounting).data().toString(); }
    // Writes through the model the way an accepted edit would, without the editor or Enter.
    void type(int row, int accounting, const QString& value) { QVERIFY(grid()->model()->setData(cell(row, accounting), value)); }

    // A00/A01/A02 of every line, as stored.
    QString stored() const
    {
        // Joins A00/A01/A02 of each line in code order, with NULL as empty, so the untouched
        // fixture reads "// 100/70/30 // //".
        return sql::scalar(dm->ledger(), QStringLiteral("SELECT group_concat(coalesce(A00, '') || '/' || coalesce(A01, '') || '/' || coalesce(A02, ''), ' ') "
                                                        "FROM (SELECT * FROM kamoku ORDER BY code)"))
            .toString();
    }
};

// Row indexes of the lines in code order; row 0 is the heading 40000.
constexpr int Dues = 1;
constexpr int Misc = 2;
constexpr int Total = 3;
// What stored() returns for the untouched fixture.
const QString Unchanged = QStringLiteral("// 100/70/30 // //");

} // namespace

class TestTanbunsette : public QObject {
    Q_OBJECT

private slots:
    void columnsAreTitledAndGreyedByTheRegister()
    {
        Ratios r;
        QAbstractItemModel* model = r.grid()->model();
        QCOMPARE(model->columnCount(), 23);
        QCOMPARE(model->headerData(3, Qt::Horizontal).toString(), QStringLiteral("一般会計"));
        QCOMPARE(model->headerData(5, Qt::Horizontal).toString(), QStringLiteral("小計"));
        QCOMPARE(test::child<QLineEdit>(r.dialog.get(), "accountingName")->text(), QStringLiteral("一般会計"));
        // Accounting 2 is editable, the grey accounting 3 is not, and neither is any cell of the
        // total line.
        QVERIFY(model->flags(r.cell(Dues, 2)) & Qt::ItemIsEditable);
        QVERIFY(!(model->flags(r.cell(Dues, 3)) & Qt::ItemIsEditable));
        QVERIFY(!(model->flags(r.cell(Total, 1)) & Qt::ItemIsEditable));

        r.grid()->setCurrentIndex(r.cell(Misc, 2));
        QCOMPARE(test::child<QLineEdit>(r.dialog.get(), "accountingName")->text(), QStringLiteral("共済会計"));

        // The note unlocks the grey accounting columns, not the total.
        QTest::mouseDClick(test::child<QLabel>(r.dialog.get(), "unlockNote"), Qt::LeftButton);
        QVERIFY(model->flags(r.cell(Dues, 3)) & Qt::ItemIsEditable);
        // The line-total column stays read-only after unlocking.
        QVERIFY(!(model->flags(r.cell(Dues, 0)) & Qt::ItemIsEditable));
    }

    void enterTotalsTheLineAndMovesOn_data()
    {
        QTest::addColumn<int>("accounting");
        QTest::addColumn<int>("nextRow");
        QTest::addColumn<int>("nextAccounting");
        // Enter moves to the next accounting on the same line; from accounting 20, the last, it
        // goes to the total column of the next line.
        QTest::newRow("next column") << 1 << Misc << 2;
        QTest::newRow("last column") << 20 << Total << 0;
    }

    void enterTotalsTheLineAndMovesOn()
    {
        QFETCH(int, accounting);
        QFETCH(int, nextRow);
        QFETCH(int, nextAccounting);
        Ratios r;
        QTest::mouseDClick(test::child<QLabel>(r.dialog.get(), "unlockNote"), Qt::LeftButton);
        TLibXGrid* grid = r.grid();
        grid->setFocus();
        grid->setCurrentIndex(r.cell(Misc, accounting));
        QTest::keyClick(grid, Qt::Key_4);
        QLineEdit* editor = grid->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->setText(QStringLiteral("40"));
        QTest::keyClick(editor, Qt::Key_Return);
        QCOMPARE(r.shown(Misc, accounting), QStringLiteral("40"));
        // The line total follows the typed value: 40 with no other share gives 40.
        QCOMPARE(r.shown(Misc, 0), QStringLiteral("40"));
        QCOMPARE(grid->currentIndex(), r.cell(nextRow, nextAccounting));
    }

    void typingOnATotalLineMovesOn()
    {
        Ratios r;
        TLibXGrid* grid = r.grid();
        grid->setFocus();
        // Row 0 is the heading: the typed digit moves the cursor to the next line and is not
        // entered.
        grid->setCurrentIndex(r.cell(0, 1));
        QTest::keyClick(grid, Qt::Key_5);
        QCOMPARE(grid->currentIndex(), r.cell(Dues, 1));
        QCOMPARE(r.shown(0, 1), QString());
    }

    void percentOutsideTheRangeIsRefused()
    {
        Ratios r;
        test::ModalAnswerer answers;
        // 101 is outside 0 to 100, so setData returns false and the cell stays empty.
        QVERIFY(!r.grid()->model()->setData(r.cell(Misc, 1), QStringLiteral("101")));
        QCOMPARE(answers.texts, QStringList{QStringLiteral("按分比は０～１００の整数で入力してください。")});
        QCOMPARE(r.shown(Misc, 1), QString());
    }

    void badTotalKeepsTheDialogOpenAndStoresNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("close") << "閉じる";
        QTest::newRow("recalculate") << "再計算";
    }

    void badTotalKeepsTheDialogOpenAndStoresNothing()
    {
        QFETCH(QString, button);
        Ratios r;
        // 60 + 30 totals 90, not 100.
        r.type(Misc, 1, QStringLiteral("60"));
        r.type(Misc, 2, QStringLiteral("30"));
        r.grid()->setCurrentIndex(r.cell(0, 2));
        {
            test::ModalAnswerer answers;
            test::button(r.dialog.get(), button)->click();
            // Either button checks the totals before going on.
            QCOMPARE(answers.texts, QStringList{QStringLiteral("合計が１００％になりません。")});
        }
        QVERIFY(r.dialog->isVisible());
        // The cursor is put back on the line whose total is wrong.
        QCOMPARE(r.grid()->currentIndex().row(), Misc);
        QCOMPARE(r.shown(Misc, 0), QStringLiteral("90")); // not confirmed with Enter, still totalled
        QCOMPARE(r.stored(), Unchanged);

        // Corrected, the percentages are stored as the dialog closes.
        r.type(Misc, 2, QStringLiteral("40"));
        test::button(r.dialog.get(), QStringLiteral("閉じる"))->click();
        QVERIFY(!r.dialog->isVisible());
        // Only the corrected Misc line changes in storage.
        QCOMPARE(r.stored(), QStringLiteral("// 100/70/30 100/60/40 //"));
    }

    void spreadCopiesTheCursorLineOnlyOnYes_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<QString>("misc");
        // Only Yes copies the cursor line's ratios (Dues: 70 and 30, total 100) onto the other
        // lines; No and Cancel leave Misc empty.
        QTest::newRow("yes") << QMessageBox::Yes << "100/70/30";
        QTest::newRow("no") << QMessageBox::No << "//";
        QTest::newRow("cancel") << QMessageBox::Cancel << "//";
    }

    void spreadCopiesTheCursorLineOnlyOnYes()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(QString, misc);
        Ratios r;
        r.grid()->setCurrentIndex(r.cell(Dues, 2));
        test::ModalAnswerer answers;
        answers.answer = answer;
        test::button(r.dialog.get(), QStringLiteral("按分比自動設定"))->click();
        QCOMPARE(answers.texts, QStringList{QStringLiteral("カーソル行の按分比で、自動設定します。")});
        QCOMPARE(QStringList({r.shown(Misc, 0), r.shown(Misc, 1), r.shown(Misc, 2)}).join(QLatin1Char('/')), misc);
        QCOMPARE(r.shown(Total, 1), QString()); // total lines take nothing
    }
};

// QTEST_MAIN creates the QApplication and runs the slots; the .moc include is needed because the
// Q_OBJECT class lives in this .cpp file.
QTEST_MAIN(TestTanbunsette)
#include "TestTanbunsette.moc"
