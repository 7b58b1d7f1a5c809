/*
 * Tests the picker helpers: which account and fund lines isPickable accepts for given flag values
 * and codes, and where jumpRow lands for typed text. It also covers the restricted account list
 * with its stored setting, and the sub-account list for one account or all accounts. The list
 * tests write rows straight into the work database of test::OpenBooks and read them back through
 * pickerAccounts and pickerSubAccounts.
 */
#include "tests/TestSupport.h"

#include "core/books/FundLine.h"
#include "core/data/Sql.h"
#include "core/master/ChartPicking.h"

#include <QtTest>

using namespace kumiai;
using namespace kumiai::books;
using namespace kumiai::master;

namespace {

// Only A, B, G and H are set; every other flag stays empty.
ChartFlags flags(std::optional<int> a, std::optional<int> b, std::optional<int> g, std::optional<int> h)
{
    ChartFlags f;
    f[ChartFlags::A] = a;
    f[ChartFlags::B] = b;
    f[ChartFlags::G] = g;
    f[ChartFlags::H] = h;
    return f;
}

// The name is 科目 followed by the code. An empty flagJ is stored as NULL, not 0.
void addWorkAccount(const QSqlDatabase& work, const QString& code, int flagA, std::optional<int> flagJ)
{
    sql::exec(work, QStringLiteral("INSERT INTO kamoku (code, 科目名, FlgA, FlgJ) VALUES (?, ?, ?, ?)"),
              {code, QStringLiteral("科目") + code, flagA, flagJ ? QVariant(*flagJ) : QVariant()});
}

} // namespace

class TestChartPicking : public QObject {
    Q_OBJECT

private slots:
    // Any nonzero A refuses a line. The G rows probe the edges around 110–120 and 121, and H 130
    // refuses. With B 1, G 901 and 919 refuse while 920 passes. With B 2, G 905 passes, so that
    // refusal depends on B.
    void selectableAccounts_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("g");
        QTest::addColumn<int>("h");
        QTest::addColumn<bool>("selectable");
        QTest::newRow("posting line") << 0 << 2 << 0 << 0 << true;
        QTest::newRow("total line") << 1 << 2 << 0 << 0 << false;
        QTest::newRow("reserved FlgG 110") << 0 << 2 << 110 << 0 << false;
        QTest::newRow("reserved FlgG 112") << 0 << 2 << 112 << 0 << false;
        QTest::newRow("reserved FlgG 119") << 0 << 2 << 119 << 0 << false;
        QTest::newRow("reserved FlgG 120") << 0 << 2 << 120 << 0 << false;
        QTest::newRow("FlgG 121 is bookable") << 0 << 2 << 121 << 0 << true;
        QTest::newRow("FlgH 130") << 0 << 2 << 0 << 130 << false;
        QTest::newRow("balance sheet FlgG 901") << 0 << 1 << 901 << 0 << false;
        QTest::newRow("balance sheet FlgG 919") << 0 << 1 << 919 << 0 << false;
        QTest::newRow("balance sheet FlgG 920") << 0 << 1 << 920 << 0 << true;
        QTest::newRow("income FlgG 905") << 0 << 2 << 905 << 0 << true;
    }
    void selectableAccounts()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, g);
        QFETCH(int, h);
        QFETCH(bool, selectable);
        QCOMPARE((AccountLine{{}, {}, flags(a, b, g, h)}.isPickable()), selectable);
    }

    // A nonzero A refuses, and so do both tested codes that begin with #.
    void selectableFundLines_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("a");
        QTest::addColumn<bool>("selectable");
        QTest::newRow("posting line") << "52100" << 0 << true;
        QTest::newRow("total line") << "52000" << 1 << false;
        QTest::newRow("difference #0020") << "#0020" << 0 << false;
        QTest::newRow("difference #1020") << "#1020" << 0 << false;
    }
    void selectableFundLines()
    {
        QFETCH(QString, code);
        QFETCH(int, a);
        QFETCH(bool, selectable);
        QCOMPARE((FundLine{std::nullopt, code, {}, flags(a, 2, std::nullopt, std::nullopt)}.isPickable()), selectable);
    }

    // In text order, a key lands on the first code not less than what was typed: 102 gives row 1
    // and 4 gives 41100 at row 2. Past every code it lands on the last row, and with no rows it
    // gives -1. In number order 900 lands on 1000 at row 3; compared as text, 900 would fall after
    // 8500.
    void jumps_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("numbers");
        QTest::addColumn<int>("row");
        const QStringList codes{"10100", "10200", "41100", "52100"};
        QTest::newRow("a first digit lands on the first code after it") << codes << "4" << false << 2;
        QTest::newRow("an exact code") << codes << "10200" << false << 1;
        QTest::newRow("between codes") << codes << "102" << false << 1;
        QTest::newRow("after every code: the last") << codes << "9" << false << 3;
        const QStringList sequence{"100", "200", "800", "1000", "8500"};
        QTest::newRow("sequence numbers compare as numbers") << sequence << "900" << true << 3;
        QTest::newRow("a sequence number at the start") << sequence << "1" << true << 0;
        QTest::newRow("no rows") << QStringList{} << "1" << false << -1;
    }
    void jumps()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, typed);
        QFETCH(bool, numbers);
        QFETCH(int, row);
        QCOMPARE(jumpRow(keys, typed, numbers ? JumpOrder::Numbers : JumpOrder::Text), row);
    }

    // "選択した科目のみ" shows the total lines and the accounts offered by
    // the selected accounting; the choice is kept in the settings.
    void restrictedListAndItsSetting()
    {
        test::OpenBooks books;
        const QSqlDatabase work = books.dm->work();
        addWorkAccount(work, QStringLiteral("50000"), 3, std::nullopt);
        addWorkAccount(work, QStringLiteral("52100"), 0, 1);
        addWorkAccount(work, QStringLiteral("52200"), 0, std::nullopt);
        addWorkAccount(work, QStringLiteral("52300"), 0, 0);
        const auto codes = [&](bool restricted) {
            QStringList list;
            for (const AccountLine& a : pickerAccounts(work, restricted))
                list << a.code;
            return list;
        };
        QCOMPARE(codes(false), (QStringList{"50000", "52100", "52200", "52300"}));
        QCOMPARE(codes(true), (QStringList{"50000", "52100"}));
        QVERIFY(pickerAccounts(work, true).at(1).isOfferedToAccounting());

        QVERIFY(!readPickerRestriction(books.dm->home()));
        storePickerRestriction(books.dm->home(), true);
        QVERIFY(readPickerRestriction(books.dm->home()));
        storePickerRestriction(books.dm->home(), false);
        QVERIFY(!readPickerRestriction(books.dm->home()));
    }

    // 001 is inserted after 002 but comes first for 10200, and the account name is taken from
    // kamoku. 20200 has no kamoku row, so its sub-account comes last in the full list with an
    // empty account name.
    void subAccountsOfOneAccountOrAll()
    {
        test::OpenBooks books;
        const QSqlDatabase work = books.dm->work();
        addWorkAccount(work, QStringLiteral("10200"), 0, std::nullopt);
        for (const auto& [account, code] : {std::pair{"10200", "002"}, std::pair{"10200", "001"}, std::pair{"20200", "001"}})
            sql::exec(work, QStringLiteral("INSERT INTO hojokamoku (kamoku_CD, hojo_CD, 補助科目名) VALUES (?, ?, ?)"),
                      {QString::fromLatin1(account), QString::fromLatin1(code), QStringLiteral("名")});
        const QList<PickerSubAccount> bank = pickerSubAccounts(work, QStringLiteral("10200"));
        QCOMPARE(bank.size(), 2);
        QCOMPARE(bank.first().code, QStringLiteral("001"));
        QCOMPARE(bank.first().accountName, QStringLiteral("科目10200"));
        QCOMPARE(pickerSubAccounts(work).size(), 3);
        QVERIFY(pickerSubAccounts(work).last().accountName.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestChartPicking)
#include "TestChartPicking.moc"
