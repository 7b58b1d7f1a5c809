/*
 * Tests choosing an accounting and what that choice sets up. checkChoice decides from RunState's
 * per-item tables and access settings whether an item may be chosen, and why not. commitSelection
 * records the choice in RunState and fills the work database's report header copy from the ledger
 * and home headers. ReportQuery carries the fiscal year, the period and the voucher filter, and
 * storePeriod and storedQuery keep the last period across choices and restarts. The cash-button
 * option read from the home settings is tested here too.
 */
#include "tests/TestSupport.h"

#include "core/app/CashButtonOption.h"
#include "core/books/AccountingSelection.h"
#include "core/books/ReportQuery.h"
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
        // Columns: item index, its text, its F1 and F2 table values, the access mode and the login
        // string. The expected accounting is -1 when nothing is chosen, with the refusal text if
        // any.
        QTest::newRow("ordinary") << 3 << QStringLiteral("共済会計") << 1 << 0 << 0 << QString() << 3 << QString();
        // An item with no text and F1 0 gives no accounting and no refusal.
        QTest::newRow("unnamed: none") << 4 << QString() << 0 << 0 << 0 << QString() << -1 << QString();
        // F1 2 marks a subtotal item, which is refused with its own message.
        QTest::newRow("subtotal") << 5 << QStringLiteral("小計") << 2 << 0 << 0 << QString() << -1 << subtotal;
        // With access mode 1 the item's F2 code is compared with the login string; 2580 against
        // "2580" passes.
        QTest::newRow("code matches") << 3 << QStringLiteral("共済会計") << 1 << 2580 << 1 << QStringLiteral("2580") << 3 << QString();
        QTest::newRow("code differs") << 3 << QStringLiteral("共済会計") << 1 << 2580 << 1 << QStringLiteral("1234") << -1 << noRight;
        // F2 0 means no code set, and it is refused even against an all-zero login string.
        QTest::newRow("empty code never matches") << 3 << QStringLiteral("共済会計") << 1 << 0 << 1 << QStringLiteral("0000") << -1 << noRight;
        // The code 580 does not match "0580", so the comparison does not drop leading zeros.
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
        // The item number indexes the fixed-size per-item arrays directly.
        state.AccountingF1[size_t(item)] = f1;
        state.AccountingF2[size_t(item)] = f2;
        state.AccountingAccessMode = accessMode;
        state.LoginPassword = login;
        const selection::Choice choice = selection::checkChoice(state, item, text);
        QCOMPARE(choice.accounting, selected);
        QCOMPARE(choice.refusal, refusal);
    }

    // The report header copy keeps what it holds; an empty column
    // takes the ledger header's value; the seal captions, 法人名, 施設名
    // and 会計期首 are always set.
    void commitFillsOnlyWhatTheReportHeaderLacks()
    {
        test::OpenBooks books;
        TDM& dm = *books.dm;
        dm.state().OrganisationName = QStringLiteral("全日本サンプル労働組合");
        // The ledger header gives the seal caption, representative, phone and fiscal start that
        // the report header copy may take.
        sql::exec(dm.ledger(), QStringLiteral("UPDATE head SET 職印１ = '委員長', 代表者 = '山田', 電話 = '03-0000-0000', PM1 = 0, PM2 = 0, "
                                              "会計期首 = '2025-04-01'"));
        sql::exec(dm.home(), QStringLiteral("UPDATE HeadM SET 住所 = '東京都千代田区1-1'"));
        // A report header row already exists in the work database, with some columns filled and a
        // different fiscal start.
        sql::exec(dm.work(), QStringLiteral("INSERT INTO Head (法人名, 施設名, 代表者, 職印２, 会計期首) "
                                            "VALUES ('前の名前', '共済会計', '佐藤', '別', '2024-04-01')"));

        selection::commitSelection(dm, 1, QStringLiteral("一般会計"));

        // commitSelection updates the existing row instead of adding a second.
        QCOMPARE(sql::scalar(dm.work(), QStringLiteral("SELECT count(*) FROM Head")).toInt(), 1);
        QSqlQuery head = sql::exec(dm.work(), QStringLiteral("SELECT 法人名, 施設名, 代表者, 職印１, 職印２, 住所, 会計期首, 自期日, 至期日 FROM Head"));
        QVERIFY(head.next());
        QCOMPARE(head.value(0).toString(), QStringLiteral("全日本サンプル労働組合"));
        QCOMPARE(head.value(1).toString(), QStringLiteral("一般会計"));
        QCOMPARE(head.value(2).toString(), QStringLiteral("佐藤")); // kept
        QCOMPARE(head.value(3).toString(), QStringLiteral("委員長"));
        QVERIFY(head.value(4).isNull()); // always the ledger's
        QCOMPARE(head.value(5).toString(), QStringLiteral("東京都千代田区1-1"));
        // The ledger's fiscal start replaces the 2024 date the work row held.
        QCOMPARE(head.value(6).toString(), QStringLiteral("2025-04-01"));
        // Empty before: the ledger's period, set up with the folder.
        QCOMPARE(head.value(7).toString(), QStringLiteral("2026-04-01"));
        QCOMPARE(head.value(8).toString(), QStringLiteral("2027-03-31"));
        QCOMPARE(dm.state().CurrentAccountingNo, 1);
        QCOMPARE(dm.state().VoucherNoMode, 0);
        QCOMPARE(dm.state().WesternYear, 0);
        QCOMPARE(dm.state().FiscalStart, QDate(2025, 4, 1));

        // -1 clears the chosen accounting. requireAccounting then throws for the run state and for
        // a default ReportQuery, which has no accounting set.
        selection::commitSelection(dm, -1, QStringLiteral("ignored"));
        QCOMPARE(dm.state().CurrentAccountingName, QString());
        QVERIFY_THROWS_EXCEPTION(KumiaiError, selection::requireAccounting(dm.state()));
        QVERIFY_THROWS_EXCEPTION(KumiaiError, selection::requireAccounting(books::ReportQuery()));
    }

    // The period chosen last is offered again after another
    // accounting is chosen and after a restart.
    void storedPeriodSurvivesChoosingAndRestarting()
    {
        // Its own temporary root lets the same home and data folders be opened twice, once per
        // session.
        QTemporaryDir root;
        const QString home = root.filePath(QStringLiteral("home")), data = root.filePath(QStringLiteral("data"));
        QDir(root.path()).mkpath(QStringLiteral("data"));
        books::ReportQuery chosen;
        {
            std::unique_ptr<TDM> dm = test::openBooksAt(home, data, QDate(2026, 6, 1));
            selection::commitSelection(*dm, 1, QStringLiteral("一般会計"));
            // June to September, with the voucher-filter arguments 1 and 1, is the period stored
            // and expected back.
            chosen = books::storedQuery(*dm, 1).withPeriod(QDate(2026, 6, 1), QDate(2026, 9, 30), 1, 1);
            {
                // storePeriod writes inside a transaction on the work database; the commit makes
                // the period visible to later sessions.
                sql::Transaction transaction(dm->work());
                books::storePeriod(*dm, chosen);
                transaction.commit();
            }
            selection::commitSelection(*dm, 2, QStringLiteral("共済会計"));
            // Accounting 2 is offered accounting 1's stored period, with the fiscal start taken
            // from its own year.
            const books::ReportQuery offered = books::storedQuery(*dm, 2);
            QCOMPARE(offered.accounting, 2);
            QCOMPARE(offered.fiscalStart, QDate(2026, 4, 1));
            QCOMPARE(offered.periodStart, QDate(2026, 6, 1));
            QCOMPARE(offered.periodEnd, QDate(2026, 9, 30));
        }
        std::unique_ptr<TDM> restarted = test::openBooksAt(home, data, QDate(2026, 6, 2));
        selection::commitSelection(*restarted, 1, QStringLiteral("一般会計"));
        const books::ReportQuery offered = books::storedQuery(*restarted, 1);
        QCOMPARE(offered.periodStart, QDate(2026, 6, 1));
        QCOMPARE(offered.periodEnd, QDate(2026, 9, 30));
    }

    // The report query's own rules: the fiscal year, the ledgers' voucher
    // filter and the title suffix.
    void reportQueryRules()
    {
        // A fiscal year starting 2026-10-01 ends on 2027-09-30, the day before the next start.
        const books::ReportQuery year = books::ReportQuery::fiscalYear(QDate(2026, 10, 1), 3);
        QCOMPARE(year.accounting, 3);
        QCOMPARE(year.periodStart, QDate(2026, 10, 1));
        QCOMPARE(year.periodEnd, QDate(2027, 9, 30));
        QCOMPARE(year.shownRange(), QStringLiteral("2026/10/01 ～ 2027/09/30"));
        QVERIFY(year.listsVoucher(true, true));
        QCOMPARE(year.adjustingTitleSuffix(), QString());
        // Arguments 1 and 1 list only vouchers for which both listsVoucher arguments are false,
        // and the title gains the "excluding adjusting vouchers" suffix.
        const books::ReportQuery excluding = year.withPeriod(year.periodStart, year.periodEnd, 1, 1);
        QVERIFY(!excluding.listsVoucher(true, false));
        QVERIFY(!excluding.listsVoucher(false, true));
        QVERIFY(excluding.listsVoucher(false, false));
        QCOMPARE(excluding.adjustingTitleSuffix(), QStringLiteral(" 【整理伝票を除く】"));
        // Arguments 2 and 0 list (true, true) but not (false, false), also report
        // openingOnly(false) as true, and give the "adjusting vouchers only" suffix.
        const books::ReportQuery only = year.withPeriod(year.periodStart, year.periodEnd, 2, 0);
        QVERIFY(only.listsVoucher(true, true));
        QVERIFY(!only.listsVoucher(false, false));
        QVERIFY(only.openingOnly(false));
        QCOMPARE(only.adjustingTitleSuffix(), QStringLiteral(" 【整理伝票のみ】"));
    }

    void cashButtonFollowsSettingsRow400()
    {
        test::OpenBooks books;
        const QSqlDatabase home = books.dm->home();
        // Reads the option afresh for the given item each time, so each check sees the last store.
        auto shown = [&](int item) { return CashButtonOption::read(home, item); };
        // Before anything is stored, item 1 shows cash entry with a button height of 40, and item
        // 0 never shows it.
        QVERIFY(shown(1).cashEntryVisible);
        QCOMPARE(shown(1).voucherButtonHeight, 40);
        QVERIFY(!shown(0).cashEntryVisible);
        // Storing true hides cash entry for item 1 and raises the voucher button height to 50;
        // storing false shows cash entry again.
        CashButtonOption::store(home, true);
        QVERIFY(!shown(1).cashEntryVisible);
        QCOMPARE(shown(1).voucherButtonHeight, 50);
        CashButtonOption::store(home, false);
        QVERIFY(shown(1).cashEntryVisible);
    }
};

QTEST_GUILESS_MAIN(TestAccountingSelection)
#include "TestAccountingSelection.moc"
