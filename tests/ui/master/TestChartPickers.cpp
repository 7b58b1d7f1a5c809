#include "tests/TestSupport.h"
#include "tests/ui/UiTestSupport.h"

#include "core/data/Sql.h"
#include "core/data/TDM.h"

#include "ui/master/Thojo_SEL.h"
#include "ui/master/Tkamoku2_SEL.h"
#include "ui/master/Tkamoku_SEL.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

using namespace kumiai;

namespace {

// A small work chart: a heading, two bookable accounts (one offered by the
// selected accounting), a reserved total; two sub-accounts.
struct PickerBooks : test::OpenBooks {
    PickerBooks()
    {
        const QSqlDatabase work = dm->work();
        const auto add = [&](const char* code, int a, QVariant g, QVariant j) {
            sql::exec(work, QStringLiteral("INSERT INTO kamoku (code, 科目名, FlgA, FlgB, FlgG, FlgJ) VALUES (?, ?, ?, 2, ?, ?)"),
                      {QString::fromLatin1(code), QStringLiteral("科目") + QString::fromLatin1(code), a, g, j});
        };
        add("40000", 3, QVariant(), QVariant());
        add("41100", 0, QVariant(), 1);
        add("41200", 0, 120, QVariant());
        add("41300", 0, QVariant(), QVariant());
        for (const char* sub : {"001", "002"})
            sql::exec(work, QStringLiteral("INSERT INTO hojokamoku (kamoku_CD, hojo_CD, 補助科目名) VALUES ('41100', ?, '先')"),
                      {QString::fromLatin1(sub)});
    }
};

QTableView* listOf(QWidget* picker)
{
    return test::child<QTableView>(picker, "picker");
}

void typeKeys(QWidget* target, const QString& keys)
{
    for (const QChar c : keys)
        QTest::keyClick(target, c.toLatin1());
}

} // namespace

class TestChartPickers : public QObject {
    Q_OBJECT

private slots:
    // Typed digits jump on Enter; Enter on a bookable row chooses it, on
    // another row moves down; other keys move down.
    void accountPickerKeys()
    {
        PickerBooks books;
        Tkamoku_SEL picker(*books.dm);
        picker.show();
        QTableView* list = listOf(&picker);
        list->setFocus();
        typeKeys(list, QStringLiteral("412"));
        QCOMPARE(picker.jumpBuffer(), QStringLiteral("412"));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(list->currentIndex().row(), 2); // 41200, a reserved total
        QVERIFY(picker.jumpBuffer().isEmpty());
        QTest::keyClick(list, Qt::Key_Return); // not bookable: moves down
        QCOMPARE(list->currentIndex().row(), 3);
        QVERIFY(picker.isVisible());
        typeKeys(list, QStringLiteral("4"));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(list->currentIndex().row(), 0); // the first code at or after "4"
        QTest::keyClick(list, Qt::Key_X);        // any other key moves down
        QCOMPARE(list->currentIndex().row(), 1);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(picker.result(), int(QDialog::Accepted));
        QCOMPARE(picker.chosenCode(), QStringLiteral("41100"));
    }

    // "選択した科目のみ" shows the totals and the offered accounts, keeps the
    // cursor's code, and the choice is there the next time.
    void restrictionIsKept()
    {
        PickerBooks books;
        {
            Tkamoku_SEL picker(*books.dm);
            picker.show();
            QTableView* list = listOf(&picker);
            QCOMPARE(list->model()->rowCount(), 4);
            list->setCurrentIndex(list->model()->index(1, 0));
            auto* restricted = picker.findChildren<QRadioButton*>().at(1);
            restricted->click();
            QCOMPARE(list->model()->rowCount(), 2); // 40000, 41100
            QCOMPARE(list->model()->index(list->currentIndex().row(), 0).data().toString(), QStringLiteral("41100"));
            picker.reject();
        }
        Tkamoku_SEL again(*books.dm);
        QCOMPARE(listOf(&again)->model()->rowCount(), 2);
        QCOMPARE(again.chosenCode(), QString());
    }

    // Every picker titles its columns in words, never with a table's raw
    // column names (FlgA, hojo_CD …).
    void columnsAreTitledInWords()
    {
        PickerBooks books;
        const QString account = QStringLiteral("41100");
        const std::unique_ptr<QDialog> pickers[] = {std::make_unique<Tkamoku_SEL>(*books.dm), std::make_unique<Tkamoku2_SEL>(*books.dm),
                                                     std::make_unique<Thojo_SEL>(*books.dm, account),
                                                     std::make_unique<Thojo_SEL2>(*books.dm, account)};
        static const QRegularExpression columnName(QStringLiteral("^[A-Za-z_]+$"));
        for (const auto& picker : pickers) {
            const QTableView* list = listOf(picker.get());
            for (int c = 0; c < list->model()->columnCount(); ++c) {
                const QString title = list->model()->headerData(c, Qt::Horizontal).toString();
                QVERIFY2(list->isColumnHidden(c) || !columnName.match(title).hasMatch(), qPrintable(picker->metaObject()->className() + (": " + title)));
            }
        }
    }

    // The sub-account picker with jumping chooses by Enter or double-click.
    void subAccountPicker()
    {
        PickerBooks books;
        Thojo_SEL2 picker(*books.dm, QStringLiteral("41100"));
        picker.show();
        QTableView* list = listOf(&picker);
        list->setFocus();
        typeKeys(list, QStringLiteral("41100002"));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(list->currentIndex().row(), 1);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(picker.chosen()->code, QStringLiteral("002"));
    }
};

QTEST_MAIN(TestChartPickers)
#include "TestChartPickers.moc"
