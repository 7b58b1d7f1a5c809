/*
 * Tests the chart-editing functions on a fresh fixture database: saving, recoding and deleting
 * account lines, fund lines and sub-accounts, and the refusals these raise. Each test builds its
 * own EditedBooks, runs one operation, and checks both the refusal text and the tables. A refused
 * change must leave the rows as they were, and an accepted recode or renumbering must carry
 * budgets, sub-accounts and fund-line links along with it. messageOf turns a thrown KumiaiError
 * into a string, so a success and a refusal can be compared the same way. Fund-line naming,
 * view-only refusal and model-chart editing are also covered.
 */
#include "ChartFixture.h"

#include "core/data/KumiaiError.h"
#include "core/master/AccountChart.h"
#include "core/master/ChartSync.h"
#include "core/master/FundChart.h"
#include "core/master/FundNamesCopy.h"
#include "core/master/ModelChart.h"
#include "core/master/SubAccounts.h"

#include <QtTest>

#include <functional>

using namespace kumiai;
using namespace kumiai::books;
using namespace kumiai::master;

namespace {

// Flags A, B and C are always 0, 1 and 0. D comes from the caller and stays empty unless given;
// the tests pass 1 to the lines that carry sub-accounts.
AccountLine account(const QString& code, const QString& name, std::optional<int> flagD = std::nullopt)
{
    AccountLine line{code, name, {}};
    line.flags[ChartFlags::A] = 0;
    line.flags[ChartFlags::B] = 1;
    line.flags[ChartFlags::C] = 0;
    line.flags[ChartFlags::D] = flagD;
    return line;
}

// The sequence number is optional so that tests can save a new fund line with no number typed.
FundLine fundLine(std::optional<int> sNo, const QString& code, const QString& name)
{
    FundLine line{sNo, code, name, {}};
    line.flags[ChartFlags::A] = 0;
    line.flags[ChartFlags::B] = 2;
    return line;
}

// The message of the error `operation` throws, or "" when it succeeds.
QString messageOf(const std::function<void()>& operation)
{
    // Only KumiaiError is caught, so any other exception escapes and fails the test instead of
    // reading as a success.
    try {
        operation();
    } catch (const KumiaiError& e) {
        return e.message();
    }
    return {};
}

// Books with cash, a bank account with sub-account 001 and a payable; the
// fund chart links the bank account on both sides.
struct EditedBooks : test::ChartBooks {
    // The order is needed: 10200 must exist before its sub-account 001 is saved. The
    // synchronisation runs last so every accounting gets per-accounting rows for the lines, the
    // sub-account and both fund lines. Later tests write balances and budgets into those rows.
    EditedBooks()
    {
        saveAccountLine(*chart, {}, account(QStringLiteral("10100"), QStringLiteral("現金")));
        // The name starts with a full-width space. D is 1 for this line only.
        saveAccountLine(*chart, {}, account(QStringLiteral("10200"), QStringLiteral("　普通預金"), 1));
        saveAccountLine(*chart, {}, account(QStringLiteral("20100"), QStringLiteral("未払金")));
        saveSubAccount(*chart, QStringLiteral("10200"), {}, {QStringLiteral("001"), QStringLiteral("労働金庫")});
        saveFundLine(*chart, std::nullopt, fundLine(100, QStringLiteral("10200"), QStringLiteral("預金取崩収入")));
        saveFundLine(*chart, std::nullopt, fundLine(200, QStringLiteral("10200"), QStringLiteral("預金預入支出")));
        SynchroniseAccountingCharts(db(), SubAccountNaming::PerAccounting);
    }
};

} // namespace

class TestChartEditing : public QObject {
    Q_OBJECT

private slots:
    // An empty original means a new line. The three badCode rows show that only five half-width
    // digits pass: four, six or full-width digits are refused. 21 full-width characters is one
    // past the 20 that the message prefix allows. 20100 is used by no voucher or balance, so it
    // can be recoded.
    void accountLineChecks_data()
    {
        QTest::addColumn<QString>("original");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal");
        const QString badCode = QStringLiteral("科目コードが不備です。科目コードの桁数などを確認してください。");
        QTest::newRow("four characters") << "" << "1030" << "定期預金" << badCode;
        QTest::newRow("six characters") << "" << "103000" << "定期預金" << badCode;
        QTest::newRow("full-width digits") << "" << "１０３００" << "定期預金" << badCode;
        QTest::newRow("taken code") << "" << "20100" << "定期預金" << "科目コード「20100」は既に登録されています。";
        QTest::newRow("name over 40 bytes") << "" << "10300" << QString(21, QChar(u'預')) << "「科目名」は全角20文字";
        QTest::newRow("changed to a taken code") << "20100" << "10100" << "未払金" << "科目コード「10100」は既に登録されています。";
        QTest::newRow("new line") << "" << "10300" << "定期預金" << "";
        QTest::newRow("unused line renamed and recoded") << "20100" << "20200" << "未払費用" << "";
    }
    // Refusals are matched by prefix because the full message may go on. After a refusal the line
    // count must not change. After a success the line must be found under its new code with the
    // new name, and a recoded line must be gone from its old code.
    void accountLineChecks()
    {
        QFETCH(QString, original);
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        EditedBooks books;
        const QList<AccountLine> before = accountLines(books.db());
        const QString message = messageOf([&] { saveAccountLine(*books.chart, original, account(code, name)); });
        QVERIFY2(refusal.isEmpty() ? message.isEmpty() : message.startsWith(refusal), qPrintable(message));
        if (!refusal.isEmpty()) {
            QCOMPARE(accountLines(books.db()).size(), before.size());
            return;
        }
        const auto saved = findAccountLine(books.db(), code);
        QVERIFY(saved);
        QCOMPARE(saved->name, name);
        if (!original.isEmpty())
            QVERIFY(!findAccountLine(books.db(), original));
    }

    // A line that vouchers or amounts use cannot be deleted, recoded or
    // lose its sub-accounts; the message names the use.
    void linesInUseStay_data()
    {
        // Three uses times three actions make nine rows. The opening-balance row is skipped for
        // dropping sub-accounts, which leaves eight. named is the text the refusal must contain.
        QTest::addColumn<QString>("use");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("named");
        for (const char* action : {"delete", "recode", "drop sub-accounts"}) {
            QTest::addRow("voucher, %s", action) << "voucher" << action << "伝票（1行）";
            // The account's own balance does not hang on its sub-accounts.
            if (QByteArray(action) != "drop sub-accounts")
                QTest::addRow("opening balance, %s", action) << "balance" << action << "会計「一般会計」の金額";
            QTest::addRow("sub-account balance, %s", action) << "sub balance" << action << "会計「共済会計」";
        }
    }
    // Each row marks 10200 as used in one way and then tries one change to it. Whatever was
    // refused, the line must keep D 1 and its one sub-account.
    void linesInUseStay()
    {
        QFETCH(QString, use);
        QFETCH(QString, action);
        QFETCH(QString, named);
        EditedBooks books;
        if (use == QLatin1String("voucher"))
            books.addVoucherLine(1, QStringLiteral("10200"), QStringLiteral("001"), QStringLiteral("10100"));
        else if (use == QLatin1String("balance"))
            sql::exec(books.db(), QStringLiteral("UPDATE \"Mkamoku\" SET \"期首繰越\" = 500 WHERE \"B_ID\" = 1 AND \"code\" = '10200'"));
        else
            sql::exec(books.db(), QStringLiteral("UPDATE \"Mhojokamoku\" SET \"期首繰越\" = 300 WHERE \"B_ID\" = 2"));

        // Recode keeps D 1 and moves to 10250. The third action saves 10200 under its own code
        // with D left empty, and that is what the rows call dropping sub-accounts.
        QString message;
        if (action == QLatin1String("delete"))
            message = messageOf([&] { deleteAccountLine(*books.chart, QStringLiteral("10200")); });
        else if (action == QLatin1String("recode"))
            message = messageOf([&] { saveAccountLine(*books.chart, QStringLiteral("10200"), account(QStringLiteral("10250"), QStringLiteral("普通預金"), 1)); });
        else
            message = messageOf([&] { saveAccountLine(*books.chart, QStringLiteral("10200"), account(QStringLiteral("10200"), QStringLiteral("普通預金"))); });
        QVERIFY2(message.contains(named), qPrintable(message));
        QVERIFY2(message.endsWith(QStringLiteral("できません。")), qPrintable(message));
        const auto line = findAccountLine(books.db(), QStringLiteral("10200"));
        QVERIFY(line);
        QCOMPARE(line->flags[ChartFlags::D], std::optional<int>(1));
        QCOMPARE(subAccounts(books.db(), QStringLiteral("10200")).size(), 1);
    }

    void unusedLinesTakeTheirReferencesAlong()
    {
        EditedBooks books;
        saveAccountLine(*books.chart, QStringLiteral("10200"), account(QStringLiteral("10250"), QStringLiteral("普通預金"), 1));
        QCOMPARE(subAccounts(books.db(), QStringLiteral("10250")).size(), 1);
        QCOMPARE(books.count(QStringLiteral("SELECT count(*) FROM \"kamoku2\" WHERE \"code\" = '10250'")), 2);

        deleteAccountLine(*books.chart, QStringLiteral("10250"));
        QVERIFY(!findAccountLine(books.db(), QStringLiteral("10250")));
        QCOMPARE(books.count(QStringLiteral("SELECT count(*) FROM \"hojokamoku\"")), 0);
    }

    // Rows cover a new line with no number, a new line or a moved line landing on the taken 200,
    // and two accepted cases.
    void fundLineChecks_data()
    {
        QTest::addColumn<int>("original"); // 0 = new line
        QTest::addColumn<int>("sNo");      // 0 = none typed
        QTest::addColumn<QString>("refusal");
        QTest::newRow("no number") << 0 << 0 << "連番がありませんので確認してください。";
        QTest::newRow("number taken") << 0 << 200 << "連番「200」は既に使われています。";
        QTest::newRow("moved onto a taken number") << 100 << 200 << "連番「200」は既に使われています。";
        QTest::newRow("new line") << 0 << 150 << "";
        QTest::newRow("moved to a free number") << 100 << 50 << "";
    }
    // The budget at 100 is set to 7000 in both accountings. A successful move must leave 2 × 7000
    // = 14000 under the new number and no line at 100. A refusal is compared exactly and must
    // leave both fund lines in place.
    void fundLineChecks()
    {
        QFETCH(int, original);
        QFETCH(int, sNo);
        QFETCH(QString, refusal);
        EditedBooks books;
        sql::exec(books.db(), QStringLiteral("UPDATE \"Mkamoku2\" SET \"当初予算\" = 7000 WHERE \"SNo\" = 100"));
        const QString message = messageOf([&] {
            saveFundLine(*books.chart, original ? std::optional<int>(original) : std::nullopt,
                         fundLine(sNo ? std::optional<int>(sNo) : std::nullopt, QStringLiteral("10200"), QStringLiteral("預金取崩収入")));
        });
        QCOMPARE(message, refusal);
        if (refusal.isEmpty() && original) {
            // The accountings' budgets moved with the line.
            QCOMPARE(books.count(QStringLiteral("SELECT sum(\"当初予算\") FROM \"Mkamoku2\" WHERE \"SNo\" = ?"), {sNo}), 14000);
            QVERIFY(!findFundLine(books.db(), original));
        }
        if (!refusal.isEmpty())
            QCOMPARE(fundLines(books.db()).size(), 2);
    }

    void fundLinesWithBudgetsStayAndRenumberingKeepsThem()
    {
        EditedBooks books;
        saveFundLine(*books.chart, std::nullopt, fundLine(250, QString(), QStringLiteral("収入合計")));
        SynchroniseAccountingCharts(books.db(), SubAccountNaming::PerAccounting);
        sql::exec(books.db(), QStringLiteral("UPDATE \"Mkamoku2\" SET \"当初予算\" = \"B_ID\" * 1000 + \"SNo\""));
        const QString message = messageOf([&] { deleteFundLine(*books.chart, 200); });
        QVERIFY2(message.contains(QStringLiteral("会計「一般会計」の予算・金額")), qPrintable(message));

        sql::exec(books.db(), QStringLiteral("UPDATE \"kamoku2\" SET \"SNo\" = 7 WHERE \"SNo\" = 100"));
        sql::exec(books.db(), QStringLiteral("UPDATE \"Mkamoku2\" SET \"SNo\" = 7 WHERE \"SNo\" = 100"));
        sql::exec(books.db(), QStringLiteral("INSERT INTO \"Mkamoku2\" (\"B_ID\", \"SNo\", \"当初予算\") VALUES (5, 300, 1)"));
        // The expected lines show the old numbers 7, 200 and 250, in that order, becoming 100, 200
        // and 300.
        renumberFundLines(*books.chart);
        QSqlQuery rows = sql::exec(books.db(), QStringLiteral("SELECT \"SNo\", \"科目名\" FROM \"kamoku2\" ORDER BY \"SNo\""));
        QStringList lines;
        while (rows.next())
            lines << rows.value(0).toString() + QLatin1Char(' ') + rows.value(1).toString();
        QCOMPARE(lines, (QStringList{"100 預金取崩収入", "200 預金預入支出", "300 収入合計"}));
        // Budgets travel with their lines; the stray row of a gone line is dropped.
        QSqlQuery budgets = sql::exec(books.db(), QStringLiteral("SELECT \"B_ID\", \"SNo\", \"当初予算\" FROM \"Mkamoku2\" ORDER BY 1, 2"));
        QStringList found;
        while (budgets.next())
            found << QStringLiteral("%1/%2=%3").arg(budgets.value(0).toInt()).arg(budgets.value(1).toInt()).arg(budgets.value(2).toInt());
        QCOMPARE(found, (QStringList{"1/100=1100", "1/200=1200", "1/300=1250", "2/100=2100", "2/200=2200", "2/300=2250"}));
    }

    // 10100 was saved without D, so it is refused any sub-account. 1 and 000 fall outside 001–999,
    // and 001 already exists. Recoding 001 is refused only when a voucher uses it. 900 is accepted
    // as a new code.
    void subAccountChecks_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("original");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("usedByVoucher");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("account without sub-accounts") << "10100" << "" << "001" << false << "勘定科目「10100」は補助科目を持つ科目";
        QTest::newRow("code typed as 1") << "10200" << "" << "1" << false << "補助科目コードは 001～999";
        QTest::newRow("code 000") << "10200" << "" << "000" << false << "補助科目コードは 001～999";
        QTest::newRow("code taken") << "10200" << "" << "001" << false << "補助科目コード「001」は既に登録されています。";
        QTest::newRow("used one recoded") << "10200" << "001" << "005" << true << "補助科目「10200-001 労働金庫」は伝票（1行）で使われているため、コードを変更できません。";
        QTest::newRow("common code") << "10200" << "" << "900" << false << "";
        QTest::newRow("unused one recoded") << "10200" << "001" << "005" << false << "";
    }
    void subAccountChecks()
    {
        QFETCH(QString, account);
        QFETCH(QString, original);
        QFETCH(QString, code);
        QFETCH(bool, usedByVoucher);
        QFETCH(QString, refusal);
        EditedBooks books;
        if (usedByVoucher)
            books.addVoucherLine(1, QStringLiteral("10200"), QStringLiteral("001"), QStringLiteral("10100"));
        const QString message = messageOf([&] { saveSubAccount(*books.chart, account, original, {code, QStringLiteral("その他")}); });
        QVERIFY2(refusal.isEmpty() ? message.isEmpty() : message.startsWith(refusal), qPrintable(message));
        // On success exactly one row has the typed code. On refusal none does, except for 001,
        // whose row for 10200 already exists from the fixture.
        QCOMPARE(books.count(QStringLiteral("SELECT count(*) FROM \"hojokamoku\" WHERE \"hojo_CD\" = ?"), {code}),
                 refusal.isEmpty() || code == QLatin1String("001") ? 1 : 0);
    }

    // The delete is refused while a voucher uses 001. It succeeds once every denpyou1 row is
    // removed.
    void usedSubAccountsCannotBeDeleted()
    {
        EditedBooks books;
        books.addVoucherLine(1, QStringLiteral("10200"), QStringLiteral("001"), QStringLiteral("10100"));
        QVERIFY(messageOf([&] { deleteSubAccount(*books.chart, QStringLiteral("10200"), QStringLiteral("001")); }).contains(QStringLiteral("伝票（1行）")));
        sql::exec(books.db(), QStringLiteral("DELETE FROM \"denpyou1\""));
        deleteSubAccount(*books.chart, QStringLiteral("10200"), QStringLiteral("001"));
        QCOMPARE(subAccounts(books.db(), QStringLiteral("10200")).size(), 0);
    }

    // Only three-digit codes from 001 to 999 come back unchanged. 1 is cleared rather than padded,
    // and 1000 and abc are cleared too.
    void subAccountCodesOutsideTheRangeAreCleared_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("one digit") << "1" << "";
        QTest::newRow("zero") << "000" << "";
        QTest::newRow("first") << "001" << "001";
        QTest::newRow("last") << "999" << "999";
        QTest::newRow("four digits") << "1000" << "";
        QTest::newRow("letters after digits") << "abc" << "";
    }
    void subAccountCodesOutsideTheRangeAreCleared()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(normalisedSubAccountCode(typed), kept);
    }

    // A line with flag A 4 and D 1 is refused as a place for sub-accounts, while 10200 passes.
    // hasSubAccounts is true for 10200 and false for 10100.
    void postingAccountsOnlyCarrySubAccounts()
    {
        EditedBooks books;
        AccountLine total = account(QStringLiteral("19000"), QStringLiteral("資産合計"), 1);
        total.flags[ChartFlags::A] = 4;
        saveAccountLine(*books.chart, {}, total);
        QCOMPARE(messageOf([&] { requirePostingAccount(books.db(), QStringLiteral("19000")); }),
                 QStringLiteral("ここは入力科目ではありませんので、補助科目の設定は出来ません。"));
        QVERIFY(messageOf([&] { requirePostingAccount(books.db(), QStringLiteral("10200")); }).isEmpty());
        QVERIFY(hasSubAccounts(books.db(), QStringLiteral("10200")));
        QVERIFY(!hasSubAccounts(books.db(), QStringLiteral("10100")));
    }

    // Only flags A (level) and E (subItem) are set. Side 0 appends the 支出 ending and side 1 the 収入
    // ending, unless the name already ends in it. Text up to the slash is dropped, the half-width
    // space inside 家 賃 goes, and side 0 drops a trailing 益. The last row shows that the result's
    // indent does not simply copy the input's.
    void fundLineNamesFromAccountNames_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("subItem");
        QTest::addColumn<int>("side");
        QTest::addColumn<QString>("fund");
        QTest::newRow("major total, payment") << "人件費" << 3 << 0 << 0 << "人件費支出";
        QTest::newRow("account total") << "　組織活動費" << 2 << 0 << 0 << "　組織活動費支出";
        QTest::newRow("sub-item") << "　　　家 賃" << 0 << 1 << 0 << "　　　家賃支出";
        QTest::newRow("prefix before slash dropped") << "　　事業／物品販売益" << 0 << 0 << 0 << "　　物品販売支出";
        QTest::newRow("receipt keeps 益") << "　　事業／物品販売益" << 0 << 0 << 1 << "　　物品販売益収入";
        QTest::newRow("ending not doubled") << "　　雑収入" << 0 << 0 << 1 << "　　雑収入";
        QTest::newRow("income without 収益") << "受取利息収益" << 1 << 0 << 0 << "　　受取利息支出";
    }
    void fundLineNamesFromAccountNames()
    {
        QFETCH(QString, account);
        QFETCH(int, level);
        QFETCH(int, subItem);
        QFETCH(int, side);
        QFETCH(QString, fund);
        ChartFlags flags;
        flags[ChartFlags::A] = level;
        flags[ChartFlags::E] = subItem;
        QCOMPARE(fundLineName(account, flags, side), fund);
    }

    void copyingNamesSkipsLinkedSides()
    {
        EditedBooks books;
        AccountLine income = account(QStringLiteral("41100"), QStringLiteral("　　組合費"));
        income.flags[ChartFlags::B] = 2;
        income.flags[ChartFlags::H] = 11; // no receipt line copied
        saveAccountLine(*books.chart, {}, income);
        saveFundLine(*books.chart, std::nullopt, fundLine(300, QStringLiteral("41100"), QStringLiteral("旧支出")));
        saveFundLine(*books.chart, std::nullopt, fundLine(400, QStringLiteral("41100"), QStringLiteral("旧収入")));
        sql::exec(books.db(), QStringLiteral("UPDATE \"kamoku2\" SET \"FlgC\" = \"SNo\" / 400 WHERE \"SNo\" IN (300, 400)"));
        CopyIncomeNamesToFundChart(*books.chart);
        QCOMPARE(findFundLine(books.db(), 300)->name, QStringLiteral("　　組合費支出"));
        QCOMPARE(findFundLine(books.db(), 400)->name, QStringLiteral("旧収入"));
        QCOMPARE(findFundLine(books.db(), 100)->name, QStringLiteral("預金取崩収入")); // balance-sheet accounts give nothing
    }

    // Each of the nine operations must throw the view-only message.
    void viewOnlySessionsChangeNothing()
    {
        EditedBooks books;
        books.dm->state().ViewOnly = true;
        const QList<std::function<void()>> changes{
            [&] { saveAccountLine(*books.chart, {}, account(QStringLiteral("10300"), QStringLiteral("定期預金"))); },
            [&] { deleteAccountLine(*books.chart, QStringLiteral("20100")); },
            [&] { saveFundLine(*books.chart, std::nullopt, fundLine(300, {}, QStringLiteral("合計"))); },
            [&] { deleteFundLine(*books.chart, 100); },
            [&] { renumberFundLines(*books.chart); },
            [&] { saveSubAccount(*books.chart, QStringLiteral("10200"), {}, {QStringLiteral("002"), QStringLiteral("信用金庫")}); },
            [&] { deleteSubAccount(*books.chart, QStringLiteral("10200"), QStringLiteral("001")); },
            [&] { FinishChartEditing(*books.chart, SubAccountNaming::PerAccounting); },
            [&] { CopyIncomeNamesToFundChart(*books.chart); },
        };
        for (const auto& change : changes)
            QCOMPARE(messageOf(change), viewOnlyMessage());
    }

    // A model chart is edited in its own folder; closing it leaves the data
    // folder's per-accounting rows alone.
    void modelChartsAreEditedInTheirFolder()
    {
        // The model chart is opened on the customised model folder, and the Mkamoku count of the
        // books is taken before editing. The new line must reach only the model. The books'
        // per-accounting rows must not change, and the model's Mkamoku stays empty after closing.
        EditedBooks books;
        const QString folder = modelChartFolder(books.dm->state().ProgramDir, ModelChart::Customised);
        ChartDatabase model(*books.dm, folder);
        QVERIFY(model.isModelChart());
        const int rows = books.count(QStringLiteral("SELECT count(*) FROM \"Mkamoku\""));
        saveAccountLine(model, {}, account(QStringLiteral("10900"), QStringLiteral("　小口現金")));
        FinishChartEditing(model, SubAccountNaming::PerAccounting);
        QVERIFY(findAccountLine(model.db(), QStringLiteral("10900")));
        QVERIFY(!findAccountLine(books.db(), QStringLiteral("10900")));
        QCOMPARE(books.count(QStringLiteral("SELECT count(*) FROM \"Mkamoku\"")), rows);
        QCOMPARE(sql::scalar(model.db(), QStringLiteral("SELECT count(*) FROM \"Mkamoku\"")).toInt(), 0);
    }
};

// The Q_OBJECT class sits in this .cpp, so the moc output is included here. The test runs without
// a GUI application.
QTEST_GUILESS_MAIN(TestChartEditing)
#include "TestChartEditing.moc"
