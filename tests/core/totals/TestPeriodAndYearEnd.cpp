/*
 * Tests how period choices are stored, which accounting the totals chain accepts, date validation,
 * the year-end roll-over and the journal purge. Each test builds its own books. The roll-over test
 * first runs the normal totals, then reads the work tables into a TotalsWork, applies CalcA before
 * CalcB1 and writes the result back before any figure is checked. The purge test fills the journal
 * by hand and checks the renumbering under each numbering mode.
 */
#include "TotalsBooks.h"

#include "core/data/KumiaiError.h"
#include "core/totals/PeriodSelection.h"
#include "core/totals/TCalc1.h"
#include "core/totals/TotalsWork.h"

#include <QtTest>

using namespace kumiai;
using namespace kumiai::test;
using V = TotalsBooks::Voucher;

class TestPeriodAndYearEnd : public QObject {
    Q_OBJECT

private slots:
    // What the period dialogs store and show again.
    void periodDialogs()
    {
        TotalsBooks b;
        addSmallChart(b);
        // The sixth field marks this voucher as adjusting.
        b.voucher(V{"2026-05-01", "10100", "50100", 1000, "", 1});
        // Committing accounting 1 stores the selection that storedQuery reads back, including the
        // fiscal start.
        selection::commitSelection(b.dm(), 1, QStringLiteral("一般会計"));
        const books::ReportQuery initial = books::storedQuery(b.dm(), 1);
        QCOMPARE(initial.fiscalStart, QDate(2026, 4, 1));
        QCOMPARE(initial.accounting, 1);

        // Runs June to September with the adjusting-only filter 2 and unsettled filter 1; the
        // stored query keeps the dates but not these filters.
        b.runPeriod(QDate(2026, 6, 1), QDate(2026, 9, 30), 2, 1);
        const books::ReportQuery stored = books::storedQuery(b.dm(), 1);
        QCOMPARE(stored.periodStart, QDate(2026, 6, 1));
        QCOMPARE(stored.periodEnd, QDate(2026, 9, 30));
        // The filters are the query's, not stored.
        QCOMPARE(stored.adjustingMode, 0);
        QCOMPARE(stored.unsettledMode, 0);
        // The May voucher lies before the June period start, so it appears as the opening 1000.
        QCOMPARE(b.figure(QStringLiteral("50100"), QStringLiteral("前残高")), QStringLiteral("1000"));

        // The monthly totals' dialog always starts at the fiscal start.
        const books::ReportQuery monthly = totals::storeMonthlyPeriod(b.dm(), stored.withPeriod(QDate(2026, 6, 1), QDate(2026, 12, 31), 0, 0));
        // The June start passed in is replaced by the fiscal start, while the December end is kept
        // and stored.
        QCOMPARE(monthly.periodStart, QDate(2026, 4, 1));
        QCOMPARE(books::storedQuery(b.dm(), 1).periodStart, QDate(2026, 4, 1));
        QCOMPARE(books::storedQuery(b.dm(), 1).periodEnd, QDate(2026, 12, 31));
    }

    // The totals run for the query's accounting, which must be the one the
    // work tables were selected for.
    void chainRunsForTheQuerysAccounting()
    {
        TotalsBooks b;
        addSmallChart(b);
        selection::commitSelection(b.dm(), 1, QStringLiteral("一般会計"));
        // Neither a query built without an accounting nor one for accounting 2 matches the
        // committed accounting 1, so both runs throw.
        QVERIFY_THROWS_EXCEPTION(KumiaiError, totals::RunTotalsChain(b.dm(), books::ReportQuery::fiscalYear(QDate(2026, 4, 1))));
        QVERIFY_THROWS_EXCEPTION(KumiaiError, totals::RunTotalsChain(b.dm(), books::ReportQuery::fiscalYear(QDate(2026, 4, 1), 2)));
        // The accounting selected: it runs (the small chart's missing fund
        // lines are its only warnings).
        QVERIFY(!totals::RunTotalsChain(b.dm(), books::ReportQuery::fiscalYear(QDate(2026, 4, 1), 1)).isEmpty());
    }

    void impossibleDatesAreRefused()
    {
        QCOMPARE(totals::periodDate(2027, 2, 28), QDate(2027, 2, 28));
        // An impossible day throws instead of producing an invalid QDate.
        QVERIFY_THROWS_EXCEPTION(KumiaiError, totals::periodDate(2027, 2, 30));
    }

    // A full-year run rolled over: balances carried in, results become the
    // initial budget and the previous-year result, period figures emptied, fund budgets moved on.
    void yearEndRollOver()
    {
        TotalsBooks b;
        addSmallChart(b);
        addSmallFundChart(b);
        sql::exec(b.ledger(), QStringLiteral("UPDATE \"Mkamoku2\" SET \"次年度予算\" = 1500, \"予算\" = 1200 WHERE \"SNo\" = 110"));
        // Sub-account 001 of 10200 receives 1000, so 10200 carries 5000 + 1000 = 6000 and
        // sub-account 001 carries 2000 + 1000 = 3000.
        b.voucher(V{"2026-05-01", "10200", "50100", 1000, "", 0, 0, {}, "001"});
        b.run();
        totals::TotalsWork work = totals::TotalsWork::read(b.work(), books::ReportQuery::fiscalYear(QDate(2026, 4, 1)));
        totals::TCalc1 calc(work);
        // CalcA runs before CalcB1, and the changes exist only in the in-memory work until write.
        calc.CalcA();
        calc.CalcB1();
        work.write(b.work());
        QCOMPARE(b.figure(QStringLiteral("10200"), QStringLiteral("期首繰越")), QStringLiteral("6000"));
        QCOMPARE(b.figure(QStringLiteral("10200"), QStringLiteral("残高合計")), QStringLiteral("∅"));
        // The year's result 1000 becomes the new initial budget.
        QCOMPARE(b.figure(QStringLiteral("50100"), QStringLiteral("当初予算")), QStringLiteral("1000"));
        QCOMPARE(b.figure(QStringLiteral("50100"), QStringLiteral("予算")), QStringLiteral("1000")); // 前年実績 of the new year
        QCOMPARE(TotalsBooks::shown(b.value(QStringLiteral("hojokamoku"), QStringLiteral("期首繰越"),
                                            QStringLiteral("\"kamoku_CD\" = '10200' AND \"hojo_CD\" = '001'"), {})),
                 QStringLiteral("3000"));
        QCOMPARE(b.fundFigure(110, QStringLiteral("前年度予算")), QStringLiteral("1200"));
        QCOMPARE(b.fundFigure(110, QStringLiteral("予算")), QStringLiteral("1500"));
        QCOMPARE(b.fundFigure(110, QStringLiteral("次年度予算")), QStringLiteral("∅"));
    }

    // The closed year's vouchers go; the rest are renumbered by date.
    void journalPurge_data()
    {
        QTest::addColumn<int>("numbering");
        QTest::addColumn<QStringList>("expected"); // SNo/Sub_No date FlgT
        // The 03-31 voucher is purged; voucher 9 and voucher 990002 (both 04-01) become 1 and 2,
        // and voucher 7 (04-02) becomes 3. The sub-numbers 3 and 7 close up to 1 and 2.
        QTest::newRow("one running number")
            << 0 << QStringList{"1/1 2027-04-01 1", "1/2 2027-04-01 1", "2/1 2027-04-01 0", "3/1 2027-04-02 2"};
        QTest::newRow("per accounting")
            << 1 << QStringList{"10001/1 2027-04-01 1", "10001/2 2027-04-01 1", "20001/1 2027-04-02 2", "990001/1 2027-04-01 0"};
    }
    void journalPurge()
    {
        QFETCH(int, numbering);
        QFETCH(QStringList, expected);
        TotalsBooks b;
        // Fills only the columns the purge and renumbering read.
        const auto line = [&b](int sno, int sub, const char* date, int accounting) {
            sql::exec(b.ledger(), QStringLiteral("INSERT INTO \"denpyou1\" (\"SNo\", \"Sub_No\", \"hizuke\", \"FlgT\") VALUES (?, ?, ?, ?)"),
                      {sno, sub, QString::fromLatin1(date), accounting});
        };
        line(5, 1, "2027-03-31", 1); // closed year
        line(9, 3, "2027-04-01", 1);
        line(9, 7, "2027-04-01", 1);
        line(7, 1, "2027-04-02", 2);
        line(990002, 1, "2027-04-01", 0);
        // The numbering mode decides whether one running sequence or per-accounting ranges are
        // used.
        b.dm().state().VoucherNoMode = numbering;
        // With closing date 2027-03-31, the voucher dated that day goes and the later ones are
        // renumbered.
        totals::TCalc1::CalcB2(b.dm(), QDate(2027, 3, 31));
        QStringList rows;
        QSqlQuery q = sql::exec(b.ledger(), QStringLiteral("SELECT \"SNo\", \"Sub_No\", \"hizuke\", \"FlgT\" FROM \"denpyou1\" "
                                                           "ORDER BY \"SNo\", \"Sub_No\""));
        while (q.next())
            rows << QStringLiteral("%1/%2 %3 %4").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString());
        QCOMPARE(rows, expected);
        // After the purge, exactly one schema object whose name contains hizuke remains.
        QVERIFY(sql::scalar(b.ledger(), QStringLiteral("SELECT count(*) FROM sqlite_master WHERE \"name\" LIKE '%hizuke%'")).toInt() == 1);
    }
};

QTEST_GUILESS_MAIN(TestPeriodAndYearEnd)
#include "TestPeriodAndYearEnd.moc"
