#include "tests/core/reports/BreakdownBooks.h"
#include "tests/ui/UiTestSupport.h"

#include "ui/entry/TInput3.h"
#include "ui/entry/Tcyosyosettei.h"

#include <QLineEdit>

using namespace kumiai;

class TestTcyosyosettei : public QObject {
    Q_OBJECT

private slots:
    // Opened on one voucher, it prints that voucher in the chosen format
    // and shows only the fields the format uses; closing keeps the texts.
    void printsTheVoucherItWasOpenedOn()
    {
        test::BreakdownBooks books;
        {
            Tcyosyosettei dialog(*books.dm, 30002);
            dialog.show();
            QCOMPARE(test::child<QLineEdit>(&dialog, "Edit2")->text(), QStringLiteral("30002"));
            QCOMPARE(test::child<QLineEdit>(&dialog, "Edit1")->text(), report::BreakdownSettings::defaultYearText(QDate::currentDate()));
            test::choice(&dialog, "書式選択", QStringLiteral("書式１"))->click();
            test::child<QLineEdit>(&dialog, "Edit7")->setText(QStringLiteral("委員長"));
            // breakdown() is taken while 書式１ is chosen, so the model holds the single receipts
            // group and seal 0 carries the Edit7 text.
            const report::Model model = dialog.breakdown();
            QCOMPARE(model.groups.size(), 1);
            QCOMPARE(model.groups[0].title, QStringLiteral("収　入　調　書"));
            QCOMPARE(model.heading.seals[0], QStringLiteral("委員長"));
            QVERIFY(test::group(&dialog, "科目コード")->isVisible());
            QVERIFY(!test::group(&dialog, "上）団体名　　下）氏名")->isVisible());
            test::choice(&dialog, "書式選択", QStringLiteral("書式３"))->click();
            QVERIFY(!test::group(&dialog, "起票日・年度・方法・会計名称")->isVisible());
            QVERIFY(!test::group(&dialog, "科目コード")->isVisible());
            test::saveScreenshot(dialog, QStringLiteral("tcyosyosettei"));
            dialog.reject();
        }
        // The inner scope has already destroyed the dialog, so load sees what the rejected dialog
        // left stored.
        const report::BreakdownSettings kept = report::BreakdownSettings::load(*books.dm);
        // Format 3 is the last one clicked, not the format used for the report above.
        QCOMPARE(kept.format, 3);
        QCOMPARE(kept.titles[0], QStringLiteral("委員長"));
    }

    void voucherEntryOpensItOnTheVoucherShown()
    {
        test::BreakdownBooks books;
        TInput3 entry(*books.dm, TInput3::Mode::Correction, 3, 30002);
        entry.show();
        QString from, to;
        // whileOpen runs the first lambda on the dialog that the second lambda's click opens.
        QVERIFY(test::whileOpen<Tcyosyosettei>(
            [&](Tcyosyosettei* d) {
                from = test::child<QLineEdit>(d, "Edit2")->text();
                to = test::child<QLineEdit>(d, "Edit3")->text();
            },
            [&] { test::button(&entry, QStringLiteral("調　書"))->click(); }));
        // Both range ends hold the voucher the entry window was opened on, so the range covers
        // that one voucher.
        QCOMPARE(from + QLatin1Char('~') + to, QStringLiteral("30002~30002"));
    }
};

QTEST_MAIN(TestTcyosyosettei)
#include "TestTcyosyosettei.moc"
