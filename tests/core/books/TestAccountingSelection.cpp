#include "tests/TestSupport.h"

#include "core/app/CashButtonOption.h"
#include "core/books/AccountingSelection.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"

#include <QtTest>

using namespace kumiai;

class TestAccountingSelection : public QObject {
    Q_OBJECT

private slots:
    void choiceRules_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("f1");
        QTest::addColumn<int>("f2");
        QTest::addColumn<int>("accessMode");
        QTest::addColumn<QString>("login");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("refusal");
        const QString subtotal = QStringLiteral("ここは[小計]であるので、選択できません。");
        const QString noRight = QStringLiteral("権限がないので、選択できません。");
        QTest::newRow("ordinary") << 3 << QStringLiteral("共済会計") << 1 << 0 << 0 << QString() << 3 << QString();
        QTest::newRow("unnamed: none") << 4 << QString() << 0 << 0 << 0 << QString() << -1 << QString();
        QTest::newRow("subtotal") << 5 << QStringLiteral("小計") << 2 << 0 << 0 << QString() << -1 << subtotal;
        QTest::newRow("code matches") << 3 << QStringLiteral("共済会計") << 1 << 2580 << 1 << QStringLiteral("2580") << 3 << QString();
        QTest::newRow("code differs") << 3 << QStringLiteral("共済会計") << 1 << 2580 << 1 << QStringLiteral("1234") << -1 << noRight;
        QTest::newRow("empty code never matches") << 3 << QStringLiteral("共済会計") << 1 << 0 << 1 << QStringLiteral("0000") << -1 << noRight;
        QTest::newRow("leading zero never matches") << 3 << QStringLiteral("共済会計") << 1 << 580 << 1 << QStringLiteral("0580") << -1 << noRight;
        QTest::newRow("unnamed under permission mode") << 4 << QString() << 0 << 0 << 1 << QStringLiteral("1234") << -1 << noRight;
    }

    void choiceRules()
    {
        QFETCH(int, item);
        QFETCH(QString, text);
        QFETCH(int, f1);
        QFETCH(int, f2);
        QFETCH(int, accessMode);
        QFETCH(QString, login);
        QFETCH(int, selected);
        QFETCH(QString, refusal);
        RunState state;
        state.AccountingF1[size_t(item)] = f1;
        state.AccountingF2[size_t(item)] = f2;
        state.AccountingAccessMode = accessMode;
        state.LoginPassword = login;
        const selection::Choice choice = selection::checkChoice(state, item, text);
        QCOMPARE(choice.accounting, selected);
        QCOMPARE(choice.refusal, refusal);
    }

    void commitRebuildsTheReportHeaderFromTheLedger()
    {
        test::OpenBooks books;
        TDM& dm = *books.dm;
        dm.state().OrganisationName = QStringLiteral("全日本サンプル労働組合");
        sql::exec(dm.ledger(), QStringLiteral("UPDATE head SET 職印１ = '委員長', PM1 = 0, PM2 = 0, 会計期首 = '2025-04-01'"));
        sql::exec(dm.home(), QStringLiteral("UPDATE HeadM SET 住所 = '東京都千代田区1-1'"));
        // A report header left over from another data folder.
        sql::exec(dm.work(), QStringLiteral("INSERT INTO Head (法人名, 代表者, 職印２) VALUES ('別の組合', '別人', '別')"));

        selection::commitSelection(dm, 1, QStringLiteral("一般会計"));

        QCOMPARE(sql::scalar(dm.work(), QStringLiteral("SELECT count(*) FROM Head")).toInt(), 1);
        QSqlQuery head = sql::exec(dm.work(), QStringLiteral("SELECT 法人名, 施設名, 代表者, 職印１, 職印２, 住所, 会計期首 FROM Head"));
        QVERIFY(head.next());
        QCOMPARE(head.value(0).toString(), QStringLiteral("全日本サンプル労働組合"));
        QCOMPARE(head.value(1).toString(), QStringLiteral("一般会計"));
        QVERIFY(head.value(2).isNull());
        QCOMPARE(head.value(3).toString(), QStringLiteral("委員長"));
        QVERIFY(head.value(4).isNull());
        QCOMPARE(head.value(5).toString(), QStringLiteral("東京都千代田区1-1"));
        QCOMPARE(head.value(6).toString(), QStringLiteral("2025-04-01"));
        QCOMPARE(dm.state().CurrentAccountingNo, 1);
        QCOMPARE(dm.state().VoucherNoMode, 0);
        QCOMPARE(dm.state().WesternYear, 0);
        QCOMPARE(dm.state().FiscalStart, QDate(2025, 4, 1));

        selection::commitSelection(dm, -1, QStringLiteral("ignored"));
        QCOMPARE(dm.state().CurrentAccountingName, QString());
        QVERIFY_THROWS_EXCEPTION(KumiaiError, selection::requireAccounting(dm.state()));
    }

    void cashButtonFollowsSettingsRow400()
    {
        test::OpenBooks books;
        const QSqlDatabase home = books.dm->home();
        auto shown = [&](int item) { return CashButtonOption::read(home, item); };
        QVERIFY(shown(1).cashEntryVisible);
        QCOMPARE(shown(1).voucherButtonHeight, 40);
        QVERIFY(!shown(0).cashEntryVisible);
        CashButtonOption::store(home, true);
        QVERIFY(!shown(1).cashEntryVisible);
        QCOMPARE(shown(1).voucherButtonHeight, 50);
        CashButtonOption::store(home, false);
        QVERIFY(shown(1).cashEntryVisible);
    }
};

QTEST_GUILESS_MAIN(TestAccountingSelection)
#include "TestAccountingSelection.moc"
