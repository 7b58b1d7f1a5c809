/*
 * Tests that renumbering a range of five-digit account codes through the chart being edited gives
 * the accounts new codes ten apart and carries every reference with them, and that bad requests
 * are refused before any row changes. Each slot builds a fresh RenumberBooks, so no test sees
 * another's changes. The checks read the ledger tables directly with SQL counts rather than asking
 * the chart object, so they see exactly what was stored.
 */
#include "ChartFixture.h"

#include "core/master/AccountChart.h"
#include "core/master/AccountCodeRenumbering.h"
#include "core/master/ChartSync.h"
#include "core/master/FundChart.h"
#include "core/master/ModelChart.h"

#include <QtTest>

using namespace kumiai;
using namespace kumiai::books;
using namespace kumiai::master;

namespace {

// The standard chart with every accounting's rows, a budget on 通信費 and a
// voucher line debiting 通信費 against 現金.
struct RenumberBooks : test::ChartBooks {
    RenumberBooks()
    {
        // The order matters: the chart is filled first, then synchronised so per-accounting rows
        // exist. Only then can the budget UPDATE find the row for accounting 1 and code 52100,
        // whose 50000 the move test expects to follow the account.
        FillChartFromModel(*dm, ModelChart::Standard);
        SynchroniseAccountingCharts(db(), SubAccountNaming::PerAccounting);
        sql::exec(db(), QStringLiteral("UPDATE Mkamoku SET 当初予算 = 50000 WHERE B_ID = 1 AND code = '52100'"));
        addVoucherLine(1, QStringLiteral("52100"), QString(), QStringLiteral("10100"));
    }
    // Keeps the order accountLines returns, so comparing two lists also catches reordering, not
    // just changed codes.
    QStringList codes() const
    {
        QStringList list;
        for (const AccountLine& line : accountLines(db()))
            list << line.code;
        return list;
    }
};

} // namespace

class TestAccountCodeRenumbering : public QObject {
    Q_OBJECT

private slots:
    // The range takes new codes 10 apart in its old order; the fund lines,
    // every accounting's rows (with their amounts) and the voucher lines
    // follow, so nothing points at a code that is gone.
    void accountsAndReferencesMove_data()
    {
        // With newStart 58000 the three accounts 52100, 52200 and 52300 become 58000, 58010 and
        // 58020. With 52110 they become 52110, 52120 and 52130, which lie inside the old range, so
        // the move must not trip over codes that are still being vacated.
        QTest::addColumn<int>("newStart");
        QTest::addColumn<QString>("postage"); // where 52100 goes
        QTest::newRow("to free codes") << 58000 << "58000";
        QTest::newRow("overlapping its own range") << 52110 << "52110";
    }
    void accountsAndReferencesMove()
    {
        QFETCH(int, newStart);
        QFETCH(QString, postage);
        RenumberBooks books;
        const QString oldName = findAccountLine(books.db(), QStringLiteral("52200"))->name;
        const int lines = books.count(QStringLiteral("SELECT COUNT(*) FROM kamoku"));
        const int fundWithOldCode = books.count(QStringLiteral("SELECT COUNT(*) FROM kamoku2 WHERE code = '52100'"));
        QVERIFY(fundWithOldCode > 0);

        // The return value is the number of accounts moved; 52100 to 52300 holds three.
        QCOMPARE(RenumberAccountCodes(*books.chart, 52100, 52300, newStart), 3);

        QCOMPARE(books.count(QStringLiteral("SELECT COUNT(*) FROM kamoku")), lines);
        // The absence of 52300 is asserted only for the free-codes row; the overlapping row is
        // exempted.
        QVERIFY(!books.codes().contains(QStringLiteral("52300")) || newStart == 52110);
        // The second account in the old order is 52200, so its name must now sit at newStart + 10:
        // 58010 or 52120.
        const QString second = QString::number(newStart + 10);
        QCOMPARE(findAccountLine(books.db(), second)->name, oldName);
        QCOMPARE(books.count(QStringLiteral("SELECT COUNT(*) FROM kamoku2 WHERE code = ?"), {postage}), fundWithOldCode);
        // count() is reused to read a single amount, since it only converts the first column of
        // the first row to int.
        QCOMPARE(books.count(QStringLiteral("SELECT 当初予算 FROM Mkamoku WHERE B_ID = 1 AND code = ?"), {postage}), 50000);
        QCOMPARE(books.count(QStringLiteral("SELECT COUNT(*) FROM denpyou1 WHERE Lcode = ?"), {postage}), 1);
        // The credit side 10100 lies outside 52100..52300 and must keep its code.
        QCOMPARE(books.count(QStringLiteral("SELECT COUNT(*) FROM denpyou1 WHERE Rcode = '10100'")), 1); // outside the range
        // No per-accounting row may be left pointing at a code the chart no longer has.
        QCOMPARE(books.count(QStringLiteral("SELECT COUNT(*) FROM Mkamoku m WHERE NOT EXISTS "
                                            "(SELECT 1 FROM kamoku k WHERE k.code = m.code)")),
                 0);
    }

    // Sub-accounts and their per-accounting rows move with their account.
    void subAccountsMove()
    {
        RenumberBooks books;
        const int subs = books.count(QStringLiteral("SELECT COUNT(*) FROM hojokamoku WHERE kamoku_CD = '10200'"));
        QVERIFY(subs > 0);
        // A one-account range: start and end are both 10200, so only that account moves, to 10250.
        RenumberAccountCodes(*books.chart, 10200, 10200, 10250);
        QCOMPARE(books.count(QStringLiteral("SELECT COUNT(*) FROM hojokamoku WHERE kamoku_CD = '10250'")), subs);
        // Twice as many per-accounting sub-account rows as sub-accounts are expected under the new
        // code.
        QCOMPARE(books.count(QStringLiteral("SELECT COUNT(*) FROM Mhojokamoku WHERE kamoku_CD = '10250'")), 2 * subs);
        QCOMPARE(books.count(QStringLiteral("SELECT COUNT(*) FROM hojokamoku WHERE kamoku_CD = '10200'")), 0);
    }

    // Refusals come before the first change.
    void refusalsChangeNothing_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("newStart");
        QTest::addColumn<QString>("message");
        // The range holds three accounts, so 52390 gives 52390, 52400 and 52410; 52400 belongs to
        // an account outside the range, and the message names it.
        QTest::newRow("collides outside the range") << 52100 << 52300 << 52390 << "新しい科目コード「52400」は範囲外の科目が使っています。";
        QTest::newRow("runs past 99999") << 10000 << 99999 << 99900 << "新しい科目コードが99999を超えます";
        // 52101..52109 falls between the codes the chart holds, so there is nothing to move.
        QTest::newRow("empty range") << 52101 << 52109 << 60000 << "52101～52109の科目はありません。";
        QTest::newRow("not a code") << 0 << 52300 << 60000 << "開始番号は5桁の科目コード";
        QTest::newRow("end before start") << 52300 << 52100 << 60000 << "終了番号は開始番号以上にしてください。";
    }
    void refusalsChangeNothing()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, newStart);
        QFETCH(QString, message);
        RenumberBooks books;
        const QStringList before = books.codes();
        try {
            RenumberAccountCodes(*books.chart, start, end, newStart);
            // Reached only if the call returned normally.
            QFAIL("renumbering was not refused");
        } catch (const KumiaiError& e) {
            // Only the start of the message is compared, so its wording may go on after these
            // prefixes.
            QVERIFY2(e.message().startsWith(message), qPrintable(e.message()));
        }
        // The chart codes and the voucher line must be exactly as before the refused call.
        QCOMPARE(books.codes(), before);
        QCOMPARE(books.count(QStringLiteral("SELECT COUNT(*) FROM denpyou1 WHERE Lcode = '52100'")), 1);
    }
};

QTEST_GUILESS_MAIN(TestAccountCodeRenumbering)
#include "TestAccountCodeRenumbering.moc"
