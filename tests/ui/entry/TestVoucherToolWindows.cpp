#include "tests/core/entry/EntryBooks.h"
#include "tests/ui/UiTestSupport.h"

#include "core/books/WorkCharts.h"
#include "core/data/Sql.h"
#include "core/entry/VoucherStore.h"

#include "ui/entry/TCSV_Out.h"
#include "ui/entry/TCSV_denpyo.h"
#include "ui/entry/TInput3.h"
#include "ui/entry/TInput_Work2.h"
#include "ui/entry/TInput_Work3.h"
#include "ui/entry/Tdenpyo_Bhenkou.h"
#include "ui/entry/Tdenpyo_Load.h"
#include "ui/entry/TdenpyoReNo.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

using namespace kumiai;

namespace {

QStringList storedNumbers(const test::EntryBooks& books)
{
    QSqlQuery q = sql::exec(books.dm->ledger(), QStringLiteral("SELECT DISTINCT \"SNo\", \"FlgT\" FROM \"denpyou1\" ORDER BY \"SNo\""));
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString() + QLatin1Char(':') + q.value(1).toString();
    return rows;
}

void saveShot(QWidget* window, const QString& name)
{
    window->grab().save(QDir::temp().filePath(name + QStringLiteral(".png")));
}

} // namespace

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
        for (int i = 0; i < 3; ++i)
            entry::saveNewVoucher(*books.dm, test::EntryBooks::voucher(3, {"50200,10100,100"}));
        TInput3 entryWindow(*books.dm, TInput3::Mode::NewEntry, 3, 0);
        entryWindow.show();
        test::ModalAnswerer answers;
        const bool opened = test::whileOpen<TInput_Work2>(
            [&](TInput_Work2* tools) {
                saveShot(tools, QStringLiteral("tinput_work2"));
                const QList<QLineEdit*> fields = tools->findChildren<QLineEdit*>();
                fields.at(0)->setText(QStringLiteral("30002"));
                fields.at(1)->setText(QStringLiteral("30003"));
                test::button(tools, QStringLiteral("伝票削除の実行"))->click();
            },
            [&] { test::button(&entryWindow, QStringLiteral("補助作業"))->click(); });
        QVERIFY(opened);
        QCOMPARE(answers.texts, QStringList{"指定した範囲の伝票を削除します。"});
        QCOMPARE(storedNumbers(books), QStringList{"30001:3"});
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
        saveShot(&dialog, QStringLiteral("tdenpyo_bhenkou"));
        const QList<QLineEdit*> range = dialog.findChildren<QLineEdit*>();
        range.at(0)->setText(QStringLiteral("30001"));
        range.at(1)->setText(QStringLiteral("30002"));
        test::ModalAnswerer answers;
        test::button(&dialog, QStringLiteral("部門変更の実行"))->click();
        QVERIFY(!dialog.changed());
        dialog.findChildren<QComboBox*>().last()->setCurrentIndex(5); // accounting 4
        test::button(&dialog, QStringLiteral("部門変更の実行"))->click();
        QVERIFY(dialog.changed());
        QCOMPARE(answers.texts, (QStringList{"伝票の部門を変更します。", "設定項目が不備ですので、中断します。", "伝票の部門を変更します。",
                                             "伝票2件の部門を変更しました。"}));
        QCOMPARE(storedNumbers(books), (QStringList{"30001:4", "30002:4"}));
    }

    // The budget box of entry, with amounts as yen.
    void budgetBox()
    {
        test::EntryBooks books;
        books.copyChartToAccounting3();
        sql::exec(books.dm->ledger(), QStringLiteral("INSERT INTO \"Mkamoku2\" (\"B_ID\", \"SNo\", \"code\", \"科目名\", \"FlgC\", \"予算\") "
                                                     "VALUES (3, 1, '50200', '旅費交通費', 0, 1234567)"));
        TInput_Work3 box(*books.dm);
        QVERIFY(box.showAccount(3, QStringLiteral("50200")));
        box.show();
        saveShot(&box, QStringLiteral("tinput_work3"));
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
        for (auto [window, name] : {std::pair<QWidget*, const char*>(&csvDialog, "tcsv_out"), {&conversion, "tdenpyoreno"}, {&loader, "tdenpyo_load"},
                                    {&officeFile, "tcsv_denpyo"}}) {
            window->show();
            saveShot(window, QString::fromLatin1(name));
            QVERIFY(window->isVisible());
        }
    }
};

QTEST_MAIN(TestVoucherToolWindows)
#include "TestVoucherToolWindows.moc"
