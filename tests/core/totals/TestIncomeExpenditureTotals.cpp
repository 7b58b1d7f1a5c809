#include "TotalsBooks.h"

#include "core/totals/JournalSummary.h"

#include <QtTest>

using namespace kumiai;
using namespace kumiai::test;
using V = TotalsBooks::Voucher;

namespace {

const books::ReportQuery SecondHalf{QDate(2026, 4, 1), QDate(2026, 10, 1), QDate(2027, 3, 31)};

// "code:column=value" checks against the work chart.
void checkFigures(TotalsBooks& b, const QStringList& expected)
{
    for (const QString& check : expected) {
        const QString target = check.section(u'=', 0, 0);
        QCOMPARE(target + u'=' + b.figure(target.section(u':', 0, 0), target.section(u':', 1)), check);
    }
}

QString phraseRow(TotalsBooks& b, const QString& code, const QString& phrase)
{
    QSqlQuery q = sql::exec(b.work(), QStringLiteral("SELECT \"Cnt\", \"kin0\", \"kinL\", \"kinR\", \"kin1\", \"kin2\" FROM \"WTBL7\" "
                                                     "WHERE \"code\" = ? AND \"tekiyoumei\" = ?"),
                            {code, phrase});
    if (!q.next())
        return QStringLiteral("none");
    QStringList values;
    for (int i = 0; i < 6; ++i)
        values << q.value(i).toString();
    return values.join(u' ');
}

} // namespace

class TestIncomeExpenditureTotals : public QObject {
    Q_OBJECT

private slots:
    // One cash receipt of 100 yen on a date around the second half-year.
    void openingVersusPeriod_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("phrase"); // Cnt kin0 kinL kinR kin1 kin2 of the income account
        QTest::newRow("before the fiscal year") << "2026-03-31" << QStringList{"50200:前残高=0", "50200:貸方=0", "10100:前残高=1000"} << "none";
        QTest::newRow("first day of the year") << "2026-04-01"
                                               << QStringList{"50200:前残高=100", "50200:貸方=0", "50200:残高合計=100", "10100:前残高=1100",
                                                              "10100:借方=0"}
                                               << "1 100 0 0 100 0";
        QTest::newRow("day before the period") << "2026-09-30" << QStringList{"50200:前残高=100", "50200:貸方=0"} << "1 100 0 0 100 0";
        QTest::newRow("period start") << "2026-10-01"
                                      << QStringList{"50200:前残高=0", "50200:貸方=100", "50200:残高=100", "10100:前残高=1000",
                                                     "10100:借方=100", "10100:残高合計=1100"}
                                      << "1 0 0 100 100 100";
        QTest::newRow("period end") << "2027-03-31" << QStringList{"50200:前残高=0", "50200:貸方=100"} << "1 0 0 100 100 100";
        QTest::newRow("after the period") << "2027-04-01" << QStringList{"50200:前残高=0", "50200:貸方=0", "10100:残高合計=1000"} << "none";
    }
    void openingVersusPeriod()
    {
        QFETCH(QString, date);
        QFETCH(QStringList, expected);
        QFETCH(QString, phrase);
        TotalsBooks b;
        addSmallChart(b);
        b.voucher(V{date, "10100", "50200", 100, "臨時徴収"});
        b.run(SecondHalf);
        checkFigures(b, expected);
        QCOMPARE(phraseRow(b, QStringLiteral("50200"), QStringLiteral("臨時徴収")), phrase);
    }

    // Amounts stored before they were bounded, or by another program, can
    // add up beyond any integer: the run is refused rather than showing a
    // wrapped, negative balance.
    void sumsBeyondAnyIntegerAreRefused()
    {
        TotalsBooks b;
        addSmallChart(b);
        b.voucher(V{"2026-05-01", "10100", "50200", 5'000'000'000'000'000'000});
        b.voucher(V{"2026-06-01", "10100", "50200", 5'000'000'000'000'000'000});
        try {
            b.run();
            QFAIL("the totals were computed");
        } catch (const KumiaiError& e) {
            QCOMPARE(e.message(), QStringLiteral("金額の合計が大きすぎて計算できません。"));
        }
    }

    // A normal (100), an adjusting (20) and an unsettled (3) receipt in the
    // period, under each choice of the period dialog.
    void voucherFilters_data()
    {
        QTest::addColumn<int>("adjusting");
        QTest::addColumn<int>("unsettled");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("phrase");
        QTest::newRow("all vouchers") << 0 << 0 << QStringList{"50100:前残高=0", "50100:貸方=123"} << "3 0 0 123 123 123";
        QTest::newRow("without adjusting") << 1 << 0 << QStringList{"50100:前残高=0", "50100:貸方=103"} << "2 0 0 103 103 103";
        QTest::newRow("adjusting only") << 2 << 0 << QStringList{"50100:前残高=103", "50100:貸方=20", "50100:残高合計=123"}
                                        << "3 0 0 123 123 123";
        QTest::newRow("without unsettled") << 0 << 1 << QStringList{"50100:前残高=0", "50100:貸方=120"} << "2 0 0 120 120 120";
        QTest::newRow("adjusting only, without unsettled")
            << 2 << 1 << QStringList{"50100:前残高=100", "50100:貸方=20"} << "2 0 0 120 120 120";
    }
    void voucherFilters()
    {
        QFETCH(int, adjusting);
        QFETCH(int, unsettled);
        QFETCH(QStringList, expected);
        QFETCH(QString, phrase);
        TotalsBooks b;
        addSmallChart(b);
        b.voucher(V{"2026-11-01", "10100", "50100", 100, "会費"});
        b.voucher(V{"2026-11-02", "10100", "50100", 20, "会費", 1, 0});
        b.voucher(V{"2026-11-03", "10100", "50100", 3, "会費", 0, 1});
        b.run({QDate(2026, 4, 1), QDate(2026, 10, 1), QDate(2027, 3, 31), adjusting, unsettled});
        checkFigures(b, expected);
        QCOMPARE(phraseRow(b, QStringLiteral("50100"), QStringLiteral("会費")), phrase);
    }

    void summaryPhrases_data()
    {
        QTest::addColumn<QString>("summary");
        QTest::addColumn<QString>("phrase");
        QTest::newRow("plain") << "交通費" << "交通費";
        QTest::newRow("cut at the slash") << "会費／4月分" << "会費";
        QTest::newRow("only the first slash counts") << "会費／4月／追加" << "会費";
        QTest::newRow("empty") << "" << "その他";
        QTest::newRow("starts with a slash") << "／4月分" << "その他";
        QTest::newRow("half-width slash is text") << "会費/4月" << "会費/4月";
    }
    void summaryPhrases()
    {
        QFETCH(QString, summary);
        QFETCH(QString, phrase);
        QCOMPARE(totals::summaryPhrase(summary), phrase);
    }

    // Phrases gather their vouchers per account, in the account's direction.
    void phraseTotalsPerAccount()
    {
        TotalsBooks b;
        addSmallChart(b);
        b.voucher(V{"2026-05-01", "10100", "50100", 100, "会費／4月"});
        b.voucher(V{"2026-11-01", "10100", "50100", 200, "会費／11月"});
        b.voucher(V{"2026-11-02", "10100", "50100", 50, ""});
        b.voucher(V{"2026-11-03", "99999", "50100", 7, "会費"}); // unknown debit account
        b.run(SecondHalf);
        QCOMPARE(phraseRow(b, QStringLiteral("50100"), QStringLiteral("会費")), QStringLiteral("3 100 0 207 307 207"));
        QCOMPARE(phraseRow(b, QStringLiteral("50100"), QStringLiteral("その他")), QStringLiteral("1 0 0 50 50 50"));
        QCOMPARE(phraseRow(b, QStringLiteral("10100"), QStringLiteral("会費")), QStringLiteral("2 100 200 0 300 200"));
        QCOMPARE(phraseRow(b, QStringLiteral("99999"), QStringLiteral("会費")), QStringLiteral("none"));
    }

    void subAccounts()
    {
        TotalsBooks b;
        addSmallChart(b);
        b.voucher(V{"2026-05-01", "10200", "50100", 500, "", 0, 0, {}, "001"});
        b.voucher(V{"2026-11-01", "60110", "10200", 70, "", 0, 0, {}, {}, "002"});
        b.voucher(V{"2026-11-02", "60110", "10200", 9, "", 0, 0, {}, {}, "003"}); // no such sub-account
        b.run(SecondHalf);
        const auto sub = [&b](const char* code, const char* column) {
            return TotalsBooks::shown(b.value(QStringLiteral("hojokamoku"), QString::fromUtf8(column),
                                              QStringLiteral("\"kamoku_CD\" = '10200' AND \"hojo_CD\" = ?"), {QString::fromLatin1(code)}));
        };
        QCOMPARE(sub("001", "前残高"), QStringLiteral("2500"));
        QCOMPARE(sub("001", "残高合計"), QStringLiteral("2500"));
        QCOMPARE(sub("002", "前残高"), QStringLiteral("3000"));
        QCOMPARE(sub("002", "貸方"), QStringLiteral("70"));
        QCOMPARE(sub("002", "残高"), QStringLiteral("-70"));
        QCOMPARE(sub("002", "残高合計"), QStringLiteral("2930"));
        checkFigures(b, {"10200:前残高=5500", "10200:貸方=79", "10200:残高合計=5421"});
    }

    // Receipts 1000 + 300, expenses 200 + 50 (both in the meeting total)
    // + 400, all paid in cash within the year: every total, difference and
    // surplus line, the budget ratios and the closing of empty amounts.
    void totalLines()
    {
        TotalsBooks b;
        addSmallChart(b);
        b.voucher(V{"2026-05-01", "10100", "50100", 1000});
        b.voucher(V{"2026-05-02", "10100", "50200", 300});
        b.voucher(V{"2026-06-01", "60110", "10100", 200});
        b.voucher(V{"2026-06-02", "60120", "10100", 50});
        b.voucher(V{"2026-06-03", "60200", "10100", 400});
        b.run();
        checkFigures(b, {
                            // level 1 sums only its FlgE lines, level 3 the whole section
                            "60100:借方=250", "60000:借方=650", "60000:残高合計=650", "69990:残高合計=650",
                            // level 2 with the carried-in surplus (119) counted negatively
                            "50000:貸方=1300", "50000:前残高=-5700", "50000:残高合計=-4400", "59990:残高合計=-4400",
                            "50900:前残高=5700",
                            // assets, liabilities and net assets; the grand total
                            "10000:残高合計=6650", "19990:残高合計=6650", "20000:残高合計=300", "29990:残高合計=300",
                            "39990:残高合計=6350", "99920:残高合計=6650", "99910:残高合計=7300",
                            // current surplus account: period result, no carried amount
                            "30200:前残高=0", "30200:貸方=650", "30200:残高合計=650",
                            // difference lines: income minus expenditure, movements unsigned
                            "99810:残高合計=6350", "99810:借方=650", "99810:貸方=1300", "99820:残高合計=6350",
                            // carry-forward (120) and current (121) surplus
                            "99830:前残高=5700", "99830:借方=650", "99830:残高合計=6350", "99840:前残高=0",
                            "99840:残高合計=650",
                            // variance: result minus budget, closing minus opening
                            "50100:差異=-9000", "10100:差異=650",
                            // budget ratio, empty above 1000 %
                            "50100:比=10", "50200:比=60", "60110:比=10", "60120:比=∅", "30200:比=∅",
                            // empty amounts become 0, headings carry none
                            "10300:前残高=0", "20200:借方=0", "99800:残高合計=∅", "99800:予算=∅",
                        });
    }

    // An account whose level and side are empty is a debit-side posting
    // account in every walk of the chart: its balance counts in the totals
    // above it, and only the closing step leaves it without amounts.
    void emptyFlagsReadAsZero()
    {
        TotalsBooks b;
        const QVariant none;
        b.account({"10000", "流動資産", 3, 1, 0});
        b.account({"10050", "預け金", none, 1, none, 0, 0, none, 100});
        b.account({"10100", "現金", 0, 1, 0, 0, 1, none, 1000});
        b.account({"19990", "資産合計", 4, 1, 0});
        b.voucher(V{"2026-05-01", "10050", "10100", 40});
        b.run();
        checkFigures(b, {"10000:前残高=1100", "10000:借方=40", "10000:残高合計=1100", "19990:残高合計=1100", "10050:残高合計=∅"});
    }

    // Members of mirror group 2 and their mirror line: opening 30, debit 80,
    // credit 10 on the member appear exchanged on the mirror.
    void mirrorGroups()
    {
        TotalsBooks b;
        addSmallChart(b);
        b.voucher(V{"2026-05-01", "10300", "10100", 30});
        b.voucher(V{"2026-11-01", "10300", "10100", 80});
        b.voucher(V{"2026-11-02", "60200", "10300", 10});
        b.run(SecondHalf);
        checkFigures(b, {"10300:前残高=30", "10300:借方=80", "10300:貸方=10", "10300:残高合計=100", "20200:前残高=30",
                         "20200:借方=10", "20200:貸方=80", "20200:残高合計=100"});
    }

    // A common voucher: accounting 1 takes 60 % of the apportioned expense.
    void commonVouchersApportioned()
    {
        TotalsBooks b;
        addSmallChart(b);
        b.ratios(QStringLiteral("60200"), 60, 40);
        b.voucher(V{"2026-06-01", "60200", "10100", 1001, "", 0, 0, {}, {}, {}, 0});
        b.voucher(V{"2026-06-02", "60200", "10100", 5, "", 0, 0, {}, {}, {}, 2}); // another accounting's own
        b.run();
        checkFigures(b, {"60200:借方=601", "10100:貸方=601"});
    }

    // The invariants of a chart whose balance-sheet accounts are all real
    // accounts: the balance sheet balances and the current surplus equals
    // the surplus account's balance. (A mirror line is a balance-sheet line
    // too and moves the surplus account by what it mirrors.)
    void balanceSheetBalances()
    {
        TotalsBooks b;
        addSmallChart(b);
        b.voucher(V{"2026-04-10", "10200", "50100", 4000, "", 0, 0, {}, "001"});
        b.voucher(V{"2026-07-01", "60200", "20100", 700});
        b.voucher(V{"2026-08-01", "20100", "10100", 500});
        b.voucher(V{"2026-12-01", "10100", "10200", 90, "", 0, 0, {}, {}, "002"});
        b.voucher(V{"2026-12-02", "60110", "10100", 60});
        b.run(SecondHalf);
        QCOMPARE(b.figure(QStringLiteral("19990"), QStringLiteral("残高合計")), b.figure(QStringLiteral("99920"), QStringLiteral("残高合計")));
        QCOMPARE(b.figure(QStringLiteral("99840"), QStringLiteral("残高合計")), b.figure(QStringLiteral("30200"), QStringLiteral("残高合計")));
        QCOMPARE(b.figure(QStringLiteral("99840"), QStringLiteral("残高合計")), QStringLiteral("3240"));
    }

    // A chart kept in another data folder loads as it is.
    void chartFromALedgerFolder()
    {
        TotalsBooks model;
        addSmallChart(model);
        model.voucher(V{"2026-05-01", "10100", "50100", 1000});
        TotalsBooks b(model.dm().state().DataPath);
        b.run();
        checkFigures(b, {"50100:残高合計=1000", "99920:残高合計=7000"});
    }
};

QTEST_GUILESS_MAIN(TestIncomeExpenditureTotals)
#include "TestIncomeExpenditureTotals.moc"
