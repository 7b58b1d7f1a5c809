/*
 * Tests how SynchroniseAccountingCharts copies the chart into per-accounting tables for
 * accountings 1 and 2, keeping their own balances and leaving other accountings' rows alone. It
 * also covers per-accounting sub-account names under both naming modes, and the editing and
 * preparing of those names. Further cases show that closing with FinishChartEditing drops cleared
 * sub-accounts over two closes and refreshes the work copy. SyncedBooks gives every test three
 * accounts, with 10200 holding sub-accounts 001 and 900, already synchronised.
 */
#include "ChartFixture.h"

#include "core/data/KumiaiError.h"
#include "core/master/AccountChart.h"
#include "core/master/AccountingSubAccountNames.h"
#include "core/master/ChartSync.h"
#include "core/master/SubAccounts.h"

#include <QtTest>

using namespace kumiai;
using namespace kumiai::books;
using namespace kumiai::master;

// This lets SubAccountNaming be a QTest data column.
Q_DECLARE_METATYPE(kumiai::master::SubAccountNaming)

namespace {

// Unlike the editing tests' helper, this one leaves flag C empty.
AccountLine accountLine(const QString& code, const QString& name, std::optional<int> flagD = std::nullopt)
{
    AccountLine line{code, name, {}};
    line.flags[ChartFlags::A] = 0;
    line.flags[ChartFlags::B] = 1;
    line.flags[ChartFlags::D] = flagD;
    return line;
}

struct SyncedBooks : test::ChartBooks {
    SyncedBooks()
    {
        saveAccountLine(*chart, {}, accountLine(QStringLiteral("10100"), QStringLiteral("現金")));
        saveAccountLine(*chart, {}, accountLine(QStringLiteral("10200"), QStringLiteral("普通預金"), 1));
        saveAccountLine(*chart, {}, accountLine(QStringLiteral("20100"), QStringLiteral("未払金")));
        saveSubAccount(*chart, QStringLiteral("10200"), {}, {QStringLiteral("001"), QStringLiteral("労働金庫")});
        saveSubAccount(*chart, QStringLiteral("10200"), {}, {QStringLiteral("900"), QStringLiteral("その他")});
        SynchroniseAccountingCharts(db(), SubAccountNaming::PerAccounting);
    }

    // The sentinel "(none)" tells a missing row apart from an empty or blank name.
    QString accountingName(int accounting, const QString& code) const
    {
        for (const SubAccount& sub : accountingSubAccountNames(db(), accounting, QStringLiteral("10200")))
            if (sub.code == code)
                return sub.name;
        return QStringLiteral("(none)");
    }
};

} // namespace

class TestChartSync : public QObject {
    Q_OBJECT

private slots:
    // Three accounts in accountings 1 and 2 give 6 rows. After the rename, the new line and the
    // delete, both accountings must show the new name and G 1 with the balance of 800 kept. 20100
    // must be gone from both, while B_ID 5 keeps its 20100 row. Empty fields print as empty
    // strings, which is why the expected rows have trailing spaces.
    void linesFollowEveryNamedAccounting()
    {
        SyncedBooks books;
        QCOMPARE(books.count(QStringLiteral("SELECT count(*) FROM \"Mkamoku\"")), 6);
        QCOMPARE(books.count(QStringLiteral("SELECT count(*) FROM \"Mkamoku\" WHERE \"B_ID\" NOT IN (1, 2)")), 0);
        sql::exec(books.db(), QStringLiteral("UPDATE \"Mkamoku\" SET \"期首繰越\" = 800 WHERE \"code\" = '10100'"));
        // An unnamed accounting's stray row is left alone.
        sql::exec(books.db(), QStringLiteral("INSERT INTO \"Mkamoku\" (\"B_ID\", \"code\") VALUES (5, '20100')"));

        AccountLine renamed = accountLine(QStringLiteral("10100"), QStringLiteral("手許現金"));
        renamed.flags[ChartFlags::G] = 1;
        saveAccountLine(*books.chart, QStringLiteral("10100"), renamed);
        saveAccountLine(*books.chart, {}, accountLine(QStringLiteral("10300"), QStringLiteral("定期預金")));
        deleteAccountLine(*books.chart, QStringLiteral("20100"));
        SynchroniseAccountingCharts(books.db(), SubAccountNaming::PerAccounting);

        QSqlQuery rows = sql::exec(books.db(), QStringLiteral("SELECT \"B_ID\", \"code\", \"科目名\", \"FlgG\", \"期首繰越\" FROM \"Mkamoku\" ORDER BY 1, 2"));
        QStringList found;
        while (rows.next())
            found << QStringLiteral("%1 %2 %3 %4 %5").arg(rows.value(0).toString(), rows.value(1).toString(), rows.value(2).toString(),
                                                          rows.value(3).toString(), rows.value(4).toString());
        QCOMPARE(found, (QStringList{"1 10100 手許現金 1 800", "1 10200 普通預金  ", "1 10300 定期預金  ",
                                     "2 10100 手許現金 1 800", "2 10200 普通預金  ", "2 10300 定期預金  ", "5 20100   "}));
    }

    // Under per-accounting naming, an own name stays, even a single blank, and only an empty name
    // takes the common one. Code 900 always takes the common name, and common naming overwrites
    // any own name.
    void subAccountNamesPerAccounting_data()
    {
        QTest::addColumn<SubAccountNaming>("naming");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("after");
        const auto perAccounting = SubAccountNaming::PerAccounting;
        QTest::newRow("own name kept") << perAccounting << "001" << "本部口座" << "本部口座";
        QTest::newRow("empty name takes the common one") << perAccounting << "001" << "" << "労働金庫";
        QTest::newRow("a blank is a name") << perAccounting << "001" << " " << " ";
        QTest::newRow("common code always common") << perAccounting << "900" << "雑" << "その他";
        QTest::newRow("common naming overwrites") << SubAccountNaming::Common << "001" << "本部口座" << "労働金庫";
    }
    void subAccountNamesPerAccounting()
    {
        QFETCH(SubAccountNaming, naming);
        QFETCH(QString, code);
        QFETCH(QString, own);
        QFETCH(QString, after);
        SyncedBooks books;
        // Only accounting 1 gets its own name, so accounting 2 must always end with the common
        // name.
        sql::exec(books.db(), QStringLiteral("UPDATE \"Mhojokamoku\" SET \"補助科目名\" = ? WHERE \"B_ID\" = 1 AND \"hojo_CD\" = ?"), {own, code});
        SynchroniseAccountingCharts(books.db(), naming);
        QCOMPARE(books.accountingName(1, code), after);
        QCOMPARE(books.accountingName(2, code), code == QLatin1String("001") ? QStringLiteral("労働金庫") : QStringLiteral("その他"));
    }

    // An ordinary code can be renamed for accounting 2. Code 900 and the absent accounting 7 are
    // refused.
    void accountingNamesAreEditedForOrdinaryCodesOnly()
    {
        SyncedBooks books;
        setAccountingSubAccountName(*books.chart, 2, QStringLiteral("10200"), QStringLiteral("001"), QStringLiteral("共済口座"));
        QCOMPARE(books.accountingName(2, QStringLiteral("001")), QStringLiteral("共済口座"));
        const auto refusal = [&](const QString& code, int accounting) {
            try {
                setAccountingSubAccountName(*books.chart, accounting, QStringLiteral("10200"), code, QStringLiteral("別名"));
            } catch (const KumiaiError& e) {
                return e.message();
            }
            return QString();
        };
        QVERIFY(refusal(QStringLiteral("900"), 2).contains(QStringLiteral("全会計共通")));
        QVERIFY(refusal(QStringLiteral("001"), 7).contains(QStringLiteral("会計 7 にありません")));

        // Preparing the names dialog fills empty and missing rows only.
        sql::exec(books.db(), QStringLiteral("UPDATE \"Mhojokamoku\" SET \"補助科目名\" = NULL WHERE \"B_ID\" = 1"));
        // Once BUMON row 3 has a Bumonmei, preparing gives accounting 3 rows. Accounting 1's NULL
        // names are refilled, and accounting 2's edited name survives.
        sql::exec(books.db(), QStringLiteral("UPDATE \"BUMON\" SET \"Bumonmei\" = '闘争会計' WHERE \"code\" = 3"));
        PrepareAccountingSubAccountNames(*books.chart);
        QCOMPARE(books.accountingName(1, QStringLiteral("001")), QStringLiteral("労働金庫"));
        QCOMPARE(books.accountingName(2, QStringLiteral("001")), QStringLiteral("共済口座"));
        QCOMPARE(books.accountingName(3, QStringLiteral("900")), QStringLiteral("その他"));
    }

    // Clearing FlgD drops the sub-accounts when editing ends; their
    // per-accounting rows go at the following close.
    void clearingSubAccountFlagDropsThemInTwoCloses()
    {
        // The account is saved under its own code without D. After the first close hojokamoku is
        // empty, but the 4 Mhojokamoku rows (2 codes × 2 accountings) remain until the second
        // close.
        SyncedBooks books;
        saveAccountLine(*books.chart, QStringLiteral("10200"), accountLine(QStringLiteral("10200"), QStringLiteral("普通預金")));
        FinishChartEditing(*books.chart, SubAccountNaming::PerAccounting);
        QCOMPARE(books.count(QStringLiteral("SELECT count(*) FROM \"hojokamoku\"")), 0);
        QCOMPARE(books.count(QStringLiteral("SELECT count(*) FROM \"Mhojokamoku\"")), 4);
        FinishChartEditing(*books.chart, SubAccountNaming::PerAccounting);
        QCOMPARE(books.count(QStringLiteral("SELECT count(*) FROM \"Mhojokamoku\"")), 0);
    }

    // The work kamoku must hold the three fixture accounts plus 10300, and accounting 2 must still
    // be the selected one.
    void closingRefreshesTheSelectedAccountingsWorkCopy()
    {
        SyncedBooks books;
        books.dm->state().CurrentAccountingNo = 2;
        saveAccountLine(*books.chart, {}, accountLine(QStringLiteral("10300"), QStringLiteral("定期預金")));
        FinishChartEditing(*books.chart, SubAccountNaming::PerAccounting);
        QCOMPARE(sql::scalar(books.dm->work(), QStringLiteral("SELECT count(*) FROM \"kamoku\"")).toInt(), 4);
        QCOMPARE(books.dm->state().CurrentAccountingNo, 2);
    }
};

QTEST_GUILESS_MAIN(TestChartSync)
#include "TestChartSync.moc"
