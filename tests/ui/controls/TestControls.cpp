/*
 * Qt Test cases for the custom input controls: keys are typed with QTest, then the shown text and
 * the parsed accessors (amount, value, plainText, isComplete) are compared. Focus tests put the
 * controls in a shown, active window so that focus can actually move. The grid case fills a
 * QStandardItemModel, hides one column, and checks the exact bytes written to a CP932 CSV file and
 * the exact text put on the clipboard.
 */
#include "tests/TestSupport.h"

#include "core/data/Cp932.h"

#include "ui/controls/TCodeEdit.h"
#include "ui/controls/TEditEx.h"
#include "ui/controls/TLibEdit.h"
#include "ui/controls/TLibXGrid.h"
#include "ui/controls/TREdit.h"

#include <QApplication>
#include <QClipboard>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <QtTest>

using namespace kumiai;

class TestControls : public QObject {
    Q_OBJECT

private slots:
    void amountFieldShowsSeparatorsWhileTyping_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<qint64>("amount");
        // Letters are dropped as they are typed, so 12a34 reads as 1234; a leading minus is kept.
        QTest::newRow("millions") << QStringLiteral("3050700") << QStringLiteral("3,050,700") << qint64(3050700);
        QTest::newRow("negative") << QStringLiteral("-1234") << QStringLiteral("-1,234") << qint64(-1234);
        QTest::newRow("letters refused") << QStringLiteral("12a34") << QStringLiteral("1,234") << qint64(1234);
    }

    void amountFieldShowsSeparatorsWhileTyping()
    {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(qint64, amount);
        TEditEx edit;
        edit.show();
        QTest::keyClicks(&edit, keys);
        QCOMPARE(edit.text(), shown);
        QCOMPARE(edit.amount(), amount);
        // Text set in code gets separators as well; plainText gives the digits without them.
        edit.setPlainText(QStringLiteral("2468"));
        QCOMPARE(edit.text(), QStringLiteral("2,468"));
        QCOMPARE(edit.plainText(), QStringLiteral("2468"));
    }

    void enterAndArrowsMoveBetweenFields()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* first = new TREdit;
        auto* second = new TREdit;
        layout->addWidget(first);
        layout->addWidget(second);
        window.show();
        // The window has to be active for setFocus and the key-driven focus moves to take effect;
        // QTRY_VERIFY waits for the moves.
        QApplication::setActiveWindow(&window);
        first->setFocus();
        QTest::keyClick(first, Qt::Key_Return);
        QTRY_VERIFY(second->hasFocus());
        QTest::keyClick(second, Qt::Key_Up);
        QTRY_VERIFY(first->hasFocus());
        QTest::keyClick(first, Qt::Key_Down);
        QTRY_VERIFY(second->hasFocus());
    }

    void typedNumberFieldNormalisesOnLeaving()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* edit = new TLibEdit;
        auto* other = new QLineEdit;
        layout->addWidget(edit);
        layout->addWidget(other);
        window.show();
        QApplication::setActiveWindow(&window);
        edit->setFocus();
        edit->selectAll();
        // x is refused, while a trailing minus is accepted while typing.
        QTest::keyClicks(edit, QStringLiteral("12x345.6-"));
        QCOMPARE(edit->text(), QStringLiteral("12345.6-")); // x refused
        other->setFocus();
        // On leaving, the trailing minus moves to the front and separators are added: 12345.6-
        // becomes -12,345.6.
        QTRY_COMPARE(edit->text(), QStringLiteral("-12,345.6"));
        // value() gives the number with its sign in front and without separators.
        QCOMPARE(edit->value(), QStringLiteral("-12345.6"));
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("9"));
        // Escape drops the 9 typed after refocusing and brings back the last normalised text.
        QTest::keyClick(edit, Qt::Key_Escape);
        QCOMPARE(edit->text(), QStringLiteral("-12,345.6"));
    }

    void codeFieldTakesOnlyCodeCharacters()
    {
        // Holds at most 5 characters: from 1a-#!23 45, ! is refused, 1 a - # 2 fill the five
        // places, and the rest is dropped.
        TCodeEdit edit(5);
        edit.show();
        QTest::keyClicks(&edit, QStringLiteral("1a-#!23 45"));
        QCOMPARE(edit.text(), QStringLiteral("1a-#2"));
        // Complete once all five places are filled.
        QVERIFY(edit.isComplete());
    }

    // Hidden columns stay out; amounts go as numbers, text quoted with
    // inner quotes doubled; the clipboard gets tab-separated rows.
    void gridHandsOverItsVisibleColumns()
    {
        QStandardItemModel model(2, 3);
        model.setHorizontalHeaderLabels({QStringLiteral("科目名"), QStringLiteral("内部"), QStringLiteral("金額")});
        model.setData(model.index(0, 0), QStringLiteral("会費\"特別\"収入"));
        model.setData(model.index(0, 1), QStringLiteral("hidden"));
        model.setData(model.index(0, 2), qint64(1500000));
        // Cell (1,1) is left empty; it is in the hidden column anyway.
        model.setData(model.index(1, 0), QStringLiteral("=cmd"));
        model.setData(model.index(1, 2), qint64(-300));
        TLibXGrid grid;
        grid.setModel(&model);
        grid.setColumnHidden(1, true);
        grid.show();

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("grid.csv"));
        // Returns 3 here, the header line and both data rows.
        QCOMPARE(grid.CopyCsvFile(file), 3);
        QFile csv(file);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        // A text starting with = is written with a leading apostrophe, inside quotes, and lines
        // end in CRLF.
        QCOMPARE(*cp932::decode(csv.readAll()),
                 QStringLiteral("\"科目名\",\"金額\"\r\n\"会費\"\"特別\"\"収入\",1500000\r\n\"'=cmd\",-300\r\n"));

        grid.copyToClipboard();
        // The clipboard uses tabs and LF, leaves text unquoted, and keeps the apostrophe before =.
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("科目名\t金額\n会費\"特別\"収入\t1500000\n'=cmd\t-300\n"));

        grid.setShowMessages(false);
        // With messages off, a path whose folder does not exist writes nothing and returns 0.
        QCOMPARE(grid.CopyCsvFile(dir.filePath(QStringLiteral("missing/folder/grid.csv"))), 0);
    }
};

// Builds the application object and runs every private slot in turn.
QTEST_MAIN(TestControls)
#include "TestControls.moc"
