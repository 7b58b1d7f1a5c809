#include "TotalsBooks.h"

#include "core/master/ChartSync.h"
#include "core/master/ModelChart.h"

#include <QtTest>

using namespace kumiai;

namespace {

// A year of a union's general account on the standard model chart: opening
// balances, dues, wages with tax withheld, office costs, the federation
// fee, a purchase of equipment, a transfer into the strike fund, a loan
// taken and partly repaid.
struct StandardYear : test::TotalsBooks {
    StandardYear()
    {
        master::FillChartFromModel(dm(), master::ModelChart::Standard);
        master::SynchroniseAccountingCharts(ledger(), master::SubAccountNaming::Common);
        const std::pair<const char*, qint64> openings[] = {
            {"10100", 100000}, {"10200", 500000}, {"15500", 300000}, {"30200", 300000}, {"30100", 200000}, {"30500", 400000},
            // The net-assets total carries the opening surplus in, as the
            // carry-forward setting totals it.
            {"39000", 900000}};
        for (const auto& [code, amount] : openings)
            sql::exec(ledger(), QStringLiteral("UPDATE \"Mkamoku\" SET \"期首繰越\" = ? WHERE \"B_ID\" = 1 AND \"code\" = ?"),
                      {amount, QString::fromLatin1(code)});
        sql::exec(ledger(), QStringLiteral("UPDATE \"Mhojokamoku\" SET \"期首繰越\" = 500000 WHERE \"B_ID\" = 1 AND \"kamoku_CD\" = '10200' "
                                           "AND \"hojo_CD\" = '001'"));
        const QString bank = QStringLiteral("001");
        voucher({"2026-04-25", "10200", "41100", 1200000, "4月分組合費", 0, 0, {}, bank});
        voucher({"2026-05-25", "51100", "10200", 300000, "書記給与", 0, 0, {}, {}, bank});
        voucher({"2026-05-25", "51100", "20200", 30000, "源泉所得税", 0, 0, {}, {}, QStringLiteral("001")});
        voucher({"2026-06-10", "20200", "10100", 30000, "源泉所得税納付", 0, 0, {}, QStringLiteral("001")});
        voucher({"2026-06-01", "52100", "10100", 12345, "切手代"});
        voucher({"2026-07-01", "55100", "10200", 240000, "上部団体会費", 0, 0, {}, {}, bank});
        voucher({"2026-08-01", "15100", "10200", 150000, "コピー機", 0, 0, {}, {}, bank});
        voucher({"2026-09-01", "15500", "10200", 100000, "闘争資金積立", 0, 0, {}, {}, bank});
        voucher({"2026-10-01", "10200", "25100", 500000, "労金融資", 0, 0, {}, bank, QStringLiteral("201")});
        voucher({"2026-11-01", "25100", "10200", 50000, "返済", 0, 0, {}, QStringLiteral("201"), bank});
        voucher({"2027-03-31", "54100", "10100", 20000, "定期大会", 1});
    }

    qint64 closing(const char* code) { return value(QStringLiteral("kamoku"), QStringLiteral("残高合計"), QStringLiteral("\"code\" = ?"), {QString::fromLatin1(code)}).toLongLong(); }
    qint64 opening(const char* code) { return value(QStringLiteral("kamoku"), QStringLiteral("前残高"), QStringLiteral("\"code\" = ?"), {QString::fromLatin1(code)}).toLongLong(); }
    qint64 fund(const char* code)
    {
        return value(QStringLiteral("kamoku2"), QStringLiteral("残高合計"), QStringLiteral("\"code\" = ?"), {QString::fromLatin1(code)}).toLongLong();
    }
};

} // namespace

class TestStandardChartTotals : public QObject {
    Q_OBJECT

private slots:
    // The statements of the standard chart agree with one another, in every
    // adjusting mode.
    void statementsBalance_data()
    {
        QTest::addColumn<int>("adjusting");
        QTest::newRow("all vouchers") << 0;
        QTest::newRow("without adjusting vouchers") << 1;
    }

    void statementsBalance()
    {
        QFETCH(int, adjusting);
        StandardYear year;
        books::ReportQuery period = books::ReportQuery::fiscalYear(QDate(2026, 4, 1));
        period.adjustingMode = adjusting;
        QCOMPARE(year.run(period), QStringList());

        // The balance sheet's two sides agree.
        QCOMPARE(year.closing("99910"), year.closing("99920"));
        QVERIFY(year.closing("99910") > 0);
        // The year's surplus is the change in net assets, and the surplus
        // carried forward is the closing net assets.
        const qint64 surplus = year.closing("48000") - year.closing("59000");
        QCOMPARE(year.closing("63000"), surplus);
        QCOMPARE(year.closing("39000") - year.opening("39000"), surplus);
        QCOMPARE(year.closing("62000"), year.closing("39000"));
        // The fund statement ends on current assets less current liabilities.
        QCOMPARE(year.fund("#0020"), year.closing("10000") - year.closing("20000"));
    }
};

QTEST_GUILESS_MAIN(TestStandardChartTotals)
#include "TestStandardChartTotals.moc"
