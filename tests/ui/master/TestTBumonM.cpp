#include "tests/TestSupport.h"
#include "tests/ui/UiTestSupport.h"

#include "core/data/Sql.h"
#include "core/master/ModelChart.h"

#include "ui/master/TBumonM.h"
#include "ui/master/Tkamoku.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

using namespace kumiai;

namespace {

// The exact question shown before a move, compared as a whole.
const QString MoveQuestion = QStringLiteral("部門移動をします。実行してもいいですか。\n\nこの処理を実行する前に必ずデータのバックアップコピーをしてデータを保全してください。");

// Accountings 1..5 named, 4 a subtotal; a voucher line of accounting 2.
struct Register : test::OpenBooks {
    // Declared in the derived struct, so it is destroyed before the books of the base class.
    std::unique_ptr<TBumonM> dialog;

    // withChart false leaves the kamoku table empty, the only case in which a model chart may be
    // chosen.
    explicit Register(bool withChart = true)
    {
        const QSqlDatabase db = dm->ledger();
        const QStringList names{QStringLiteral("一般会計"), QStringLiteral("共済会計"), QStringLiteral("闘争資金"), QStringLiteral("小計"),
                                QStringLiteral("青年部")};
        // Code 4 gets F1 2 and the others F1 1; the grid shows F1 in column 2, which is why row 3
        // reads "2".
        for (int code = 1; code <= names.size(); ++code)
            sql::exec(db, QStringLiteral("UPDATE BUMON SET Bumonmei = ?, F1 = ? WHERE code = ?"), {names[code - 1], code == 4 ? 2 : 1, code});
        if (withChart)
            sql::exec(db, QStringLiteral("INSERT INTO kamoku (code, 科目名, FlgA, FlgB) VALUES ('10100', '現金', 0, 1)"));
        dialog = std::make_unique<TBumonM>(*dm);
        dialog->show();
    }

    // Looked up by the object name "register".
    QTableWidget* grid() const { return test::child<QTableWidget>(dialog.get(), "register"); }

    // Names of accountings 1..n as the grid shows them.
    QStringList shownNames(int n = 6) const
    {
        QStringList names;
        for (int row = 0; row < n; ++row)
            names << grid()->item(row, 1)->text();
        return names;
    }

    QStringList storedNames(int n = 6) const
    {
        QStringList names;
        // coalesce turns NULL names into empty strings so they compare equal to empty grid cells;
        // starting at 1 leaves code 0 out.
        QSqlQuery q = sql::exec(dm->ledger(), QStringLiteral("SELECT coalesce(Bumonmei, '') FROM BUMON WHERE code BETWEEN 1 AND ? ORDER BY code"), {n});
        while (q.next())
            names << q.value(0).toString();
        return names;
    }
};

} // namespace

class TestTBumonM : public QObject {
    Q_OBJECT

private slots:
    void opensWithTheRegisterAndTheConsolidatedName()
    {
        Register r;
        // The grid has 20 rows, one for each of accountings 1 to 20.
        QCOMPARE(r.grid()->rowCount(), 20);
        QCOMPARE(r.shownNames(), (QStringList{"一般会計", "共済会計", "闘争資金", "小計", "青年部", ""}));
        QCOMPARE(r.grid()->item(3, 2)->text(), QStringLiteral("2"));
        // Code 0 is not among the grid rows, so its stored name is read directly.
        QCOMPARE(sql::scalar(r.dm->ledger(), QStringLiteral("SELECT Bumonmei FROM BUMON WHERE code = 0")).toString(), QStringLiteral("合　計"));
    }

    void modelChartIsOfferedOnlyForAnEmptyChart_data()
    {
        QTest::addColumn<bool>("withChart");
        QTest::newRow("empty chart") << false;
        QTest::newRow("chart with lines") << true;
    }

    void modelChartIsOfferedOnlyForAnEmptyChart()
    {
        QFETCH(bool, withChart);
        Register r(withChart);
        QGroupBox* choice = nullptr;
        // If several group boxes have this title, the last one is used.
        for (QGroupBox* box : r.dialog->findChildren<QGroupBox*>())
            if (box->title() == QStringLiteral("選　択"))
                choice = box;
        QVERIFY(choice);
        // The model chart choice is enabled only while the chart has no lines.
        QCOMPARE(choice->isEnabled(), !withChart);

        // Declining the model chart keeps the dialog open; a chart that has
        // lines goes straight on.
        test::ModalAnswerer answers;
        // No declines the confirmation.
        answers.answer = QMessageBox::No;
        test::button(r.dialog.get(), QStringLiteral("実　　行"))->click();
        QCOMPARE(answers.texts, withChart ? QStringList{} : QStringList{QStringLiteral("雛形科目の選択は間違いないですか。")});
        // With an empty chart the question is asked, and No keeps the dialog open with the result
        // Rejected. With lines present no question is asked, and the dialog accepts and closes.
        QCOMPARE(r.dialog->isVisible(), !withChart);
        QCOMPARE(r.dialog->result(), withChart ? int(QDialog::Accepted) : int(QDialog::Rejected));
    }

    void typedCellsAreStoredAndEnterMovesOn()
    {
        Register r;
        QTableWidget* grid = r.grid();
        grid->setFocus();
        // Row 5, column 1 is the name of accounting 6.
        grid->setCurrentCell(5, 1);
        QTest::keyClick(grid, Qt::Key_X); // any key opens the cell
        QLineEdit* editor = grid->findChild<QLineEdit*>();
        QVERIFY(editor);
        editor->setText(QStringLiteral("特別会計"));
        QTest::keyClick(editor, Qt::Key_Return);
        // Enter both stores the name and moves the cursor.
        QCOMPARE(r.storedNames()[5], QStringLiteral("特別会計"));
        QCOMPARE(grid->currentRow(), 6); // the name column goes down
        QCOMPARE(grid->currentColumn(), 1);

        // Column 2 of row 5 is F1 of accounting 6; the typed digit opens the editor.
        grid->setCurrentCell(5, 2);
        QTest::keyClick(grid, Qt::Key_1);
        QTest::keyClick(grid->findChild<QLineEdit*>(), Qt::Key_Return);
        QCOMPARE(sql::scalar(r.dm->ledger(), QStringLiteral("SELECT F1 FROM BUMON WHERE code = 6")).toInt(), 1);
        QCOMPARE(grid->currentRow(), 6); // the last column goes on to the next row's name
        QCOMPARE(grid->currentColumn(), 1);
    }

    void refusedCellIsShownAndPutBack()
    {
        Register r;
        test::ModalAnswerer answers;
        // Twenty-one copies of one character are too long for a name. The refusal names the field,
        // and both the grid and BUMON keep the old name.
        r.grid()->item(0, 1)->setText(QString(21, QChar(0x4F1A))); // 42 bytes
        QCOMPARE(answers.texts.size(), 1);
        QVERIFY2(answers.texts[0].contains(QStringLiteral("会計の名称")), qPrintable(answers.texts[0]));
        QCOMPARE(r.shownNames()[0], QStringLiteral("一般会計"));
        QCOMPARE(r.storedNames()[0], QStringLiteral("一般会計"));
    }

    void moveAsksAndTheGridFollows_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("yes") << QMessageBox::Yes << QStringList{"一般会計", "青年部", "闘争資金", "小計", "共済会計", ""};
        QTest::newRow("no") << QMessageBox::No << QStringList{"一般会計", "共済会計", "闘争資金", "小計", "青年部", ""};
    }

    void moveAsksAndTheGridFollows()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(QStringList, names);
        Register r;
        // A voucher line of accounting 2 shows whether a move also rewrites the vouchers.
        sql::exec(r.dm->ledger(), QStringLiteral("INSERT INTO denpyou1 (SNo, Sub_No, FlgT, hizuke) VALUES (20003, 1, 2, '2026-05-01')"));
        // The cursor is put on row 3 to see where it ends up: row 0 after a move, unchanged when
        // the move is declined.
        r.grid()->setCurrentCell(3, 1);
        test::child<QLineEdit>(r.dialog.get(), "moveFrom")->setText(QStringLiteral("2"));
        test::child<QLineEdit>(r.dialog.get(), "moveTo")->setText(QStringLiteral("5"));
        test::ModalAnswerer answers;
        answers.answer = answer;
        test::button(r.dialog.get(), QStringLiteral("部門移動の実行"))->click();

        QCOMPARE(answers.texts, QStringList{MoveQuestion});
        // With Yes, accountings 2 and 5 swap names in both the grid and BUMON, and the voucher's
        // FlgT goes from 2 to 5; with No, all of them stay as they were.
        QCOMPARE(r.shownNames(), names);
        QCOMPARE(r.storedNames(), names);
        QCOMPARE(sql::scalar(r.dm->ledger(), QStringLiteral("SELECT FlgT FROM denpyou1")).toInt(), answer == QMessageBox::Yes ? 5 : 2);
        QCOMPARE(r.grid()->currentRow(), answer == QMessageBox::Yes ? 0 : 3);
        QVERIFY(test::button(r.dialog.get(), QStringLiteral("中　　断"))->isEnabled());
    }

    void moveNumbersOutsideTheRegisterAreRefused_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // The rows cover zero, a number past the 20 rows, letters and an empty field. Each gets
        // the one refusal message with no question before it, and nothing is stored.
        QTest::newRow("zero") << "0" << "3";
        QTest::newRow("21") << "2" << "21";
        QTest::newRow("letters") << "a" << "3";
        QTest::newRow("empty") << "2" << "";
    }

    void moveNumbersOutsideTheRegisterAreRefused()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        Register r;
        test::child<QLineEdit>(r.dialog.get(), "moveFrom")->setText(from);
        test::child<QLineEdit>(r.dialog.get(), "moveTo")->setText(to);
        test::ModalAnswerer answers;
        test::button(r.dialog.get(), QStringLiteral("部門移動の実行"))->click();
        QCOMPARE(answers.texts, QStringList{QStringLiteral("設定に間違いがありますので、処理を中断します。")});
        QCOMPARE(r.storedNames(), (QStringList{"一般会計", "共済会計", "闘争資金", "小計", "青年部", ""}));
    }

    void insertAndDeleteLeaveOnlyTheRunButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<QStringList>("names");
        // With the cursor on accounting 3, delete moves 4 and 5 up one place and leaves 5 and 6
        // empty. Insert puts an empty accounting at 3 and moves the rest down. A No answer changes
        // nothing.
        QTest::newRow("delete") << "部門削除" << QMessageBox::Yes << QStringList{"一般会計", "共済会計", "小計", "青年部", "", ""};
        QTest::newRow("insert") << "部門挿入" << QMessageBox::Yes << QStringList{"一般会計", "共済会計", "", "闘争資金", "小計", "青年部"};
        QTest::newRow("declined") << "部門削除" << QMessageBox::No << QStringList{"一般会計", "共済会計", "闘争資金", "小計", "青年部", ""};
    }

    void insertAndDeleteLeaveOnlyTheRunButton()
    {
        QFETCH(QString, button);
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(QStringList, names);
        Register r;
        r.grid()->setCurrentCell(2, 1); // accounting 3
        {
            test::ModalAnswerer answers;
            answers.answer = answer;
            test::button(r.dialog.get(), button)->click();
            QCOMPARE(answers.texts.size(), 1);
        }
        QCOMPARE(r.shownNames(), names);
        QCOMPARE(r.storedNames(), names);

        const bool changed = answer == QMessageBox::Yes;
        QCOMPARE(test::button(r.dialog.get(), QStringLiteral("中　　断"))->isEnabled(), !changed);
        r.dialog->reject();
        QCOMPARE(r.dialog->isVisible(), changed);
        if (changed) {
            test::button(r.dialog.get(), QStringLiteral("実　　行"))->click();
            QVERIFY(!r.dialog->isVisible());
            QCOMPARE(r.dialog->result(), int(QDialog::Accepted));
        }
    }

    // "科目編集" opens the chart dialog on the chosen model chart; afterwards
    // the data folder's chart is the one edited again.
    void chartEditingOpensTheModelChart()
    {
        Register r(false);
        r.dialog->findChildren<QRadioButton*>().at(1)->click(); // 科目マスタ（カスタマイズ）
        // Folder of the customised model chart under the program folder; the chart editor's title
        // is expected to contain it.
        const QString folder = master::modelChartFolder(r.dm->state().ProgramDir, master::ModelChart::Customised);
        QString editedTitle;
        QTimer closer;
        // The chart editor runs modally from the click, so a 5 ms timer finds it as the active
        // modal widget, records its title and accepts it.
        closer.callOnTimeout([&] {
            if (auto* chart = qobject_cast<Tkamoku*>(QApplication::activeModalWidget())) {
                editedTitle = chart->windowTitle();
                chart->accept();
            }
        });
        closer.start(5);
        r.dialog->findChild<QPushButton*>(QStringLiteral("科目編集"))->click();
        QVERIFY2(editedTitle.contains(folder), qPrintable(editedTitle));
        // After editing, TemplateDir is empty again and nothing was copied into Mkamoku.
        QVERIFY(r.dm->state().TemplateDir.isEmpty());
        QCOMPARE(sql::scalar(r.dm->ledger(), QStringLiteral("SELECT COUNT(*) FROM Mkamoku")).toInt(), 0);
    }
};

QTEST_MAIN(TestTBumonM)
#include "TestTBumonM.moc"
