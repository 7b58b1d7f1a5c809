#include "ReportTestSupport.h"
#include "tests/core/totals/TotalsBooks.h"

#include "core/data/Sql.h"
#include "core/reports/AccountHierarchy.h"
#include "core/reports/FundLedgerReport.h"
#include "core/reports/IndexLabels.h"

#include <QtTest>

Q_DECLARE_METATYPE(kumiai::report::FundLedgerRequest)

using namespace kumiai;
using namespace kumiai::report;

namespace {

// The small charts, with a miscellaneous income whose refunds go to the
// fixed receipt line "-1011" (link number 11) and a miscellaneous expense
// whose refunds go to the fixed payment line "-0011" (link number 13).
struct FundBooks : test::TotalsBooks {
    FundBooks()
    {
        test::addSmallChart(*this);
        test::addSmallFundChart(*this);
        account({"50300", "雑収入", 0, 2, 1, 0, 0, 11});
        account({"60300", "雑費", 0, 2, 0, 0, 0, 13});
        fundLine({125, "50300", "雑収入", 0, 2, 1});
        fundLine({130, "-1011", "戻入収入", 0, 2, 1});
        fundLine({225, "60300", "雑費支出", 0, 2, 0});
        fundLine({240, "-0011", "戻入支出", 0, 2, 0});
    }
    // The accounting selected and the totals run over the fiscal year.
    void runYear(int adjusting = 0, const QDate& from = QDate(2026, 4, 1))
    {
        selection::commitSelection(dm(), accounting, QStringLiteral("一般会計"));
        runPeriod(from, QDate(2027, 3, 31), adjusting);
    }
    void summaries(int voucher, const QString& second)
    {
        sql::exec(ledger(), QStringLiteral("UPDATE \"denpyou1\" SET \"tekiyou2\" = ? WHERE \"SNo\" = ?"), {second, voucher});
    }
};

// A year of vouchers on the fund lines: dues in three months (two on one
// date), a refund of dues, hall hire, a compound line.
struct YearBooks : FundBooks {
    explicit YearBooks(int adjusting = 0, const QDate& from = QDate(2026, 4, 1))
    {
        voucher({"2026-04-10", "10100", "50100", 3000, "組合費"});
        voucher({"2026-04-10", "10200", "50100", 2000, "組合費"});
        voucher({"2026-05-15", "60110", "10100", 1200, "会場費"});
        voucher({"2026-06-01", "50100", "10100", 300, "組合費返金"});
        voucher({"2026-06-20", "10100", "50100", 1000, "組合費", 1});
        voucher({"2027-03-31", "60120", "20100", 800, "茶菓代", 0, 0, 500});
        summaries(1, "4月分");
        runYear(adjusting, from);
    }
};

// The postings of WTBL2 as "line:D amount" (debit column) or "line:C
// amount", with "/r" on a receipt-side posting.
QStringList postings(const QSqlDatabase& work)
{
    QSqlQuery q = sql::exec(work, QStringLiteral("SELECT \"Code\", \"Lkingaku\", \"Rkingaku\", \"FlgC\" FROM \"WTBL2\" WHERE \"SNo\" > 0 "
                                                 "ORDER BY \"SNo\""));
    QStringList out;
    while (q.next())
        out << QStringLiteral("%1:%2%3%4").arg(q.value(0).toString(), q.isNull(1) ? "C" : "D", q.isNull(1) ? q.value(2).toString() : q.value(1).toString(),
                                              q.value(3).toInt() == 1 ? "/r" : "");
    return out;
}

// The fund statement's movements of the posting lines fed by vouchers, in
// the same form.
QStringList statementMovements(const QSqlDatabase& work)
{
    QSqlQuery q = sql::exec(work, QStringLiteral("SELECT \"SNo\", \"借方\", \"貸方\", \"FlgC\" FROM \"kamoku2\" WHERE \"FlgA\" = 0 "
                                                 "AND \"code\" NOT LIKE '#%' ORDER BY \"SNo\""));
    QStringList out;
    while (q.next()) {
        const QString receipt = q.value(3).toInt() == 1 ? QStringLiteral("/r") : QString();
        if (q.value(1).toLongLong() != 0)
            out << QStringLiteral("%1:D%2%3").arg(q.value(0).toString(), q.value(1).toString(), receipt);
        if (q.value(2).toLongLong() != 0)
            out << QStringLiteral("%1:C%2%3").arg(q.value(0).toString(), q.value(2).toString(), receipt);
    }
    return out;
}

} // namespace

class TestFundLedger : public QObject {
    Q_OBJECT

private slots:
    // Which fund lines the sides of one voucher reach in the ledger, next
    // to what the fund statement posts for it; the sides the rule sends to
    // the fund chart that no line takes are listed.
    void postingRule_data()
    {
        QTest::addColumn<QString>("debit");
        QTest::addColumn<QString>("credit");
        QTest::addColumn<qint64>("creditAmount"); // the debit amount is 1000
        QTest::addColumn<QStringList>("ledger");
        QTest::addColumn<QStringList>("statement");
        QTest::addColumn<QStringList>("unlinked");
        const QStringList none;
        QTest::newRow("dues into cash") << "10100" << "50100" << qint64(1000) << QStringList{"110:C1000/r"} << QStringList{"110:C1000/r"} << none;
        QTest::newRow("hall hire paid in cash") << "60110" << "10100" << qint64(1000) << QStringList{"200:D1000"} << QStringList{"200:D1000"}
                                                << none;
        QTest::newRow("expense against income, direct")
            << "60110" << "50100" << qint64(1000) << QStringList{"200:D1000", "110:C1000/r"} << QStringList{"110:C1000/r", "200:D1000"} << none;
        QTest::newRow("expense against a loan, no funds") << "60200" << "20100" << qint64(1000) << none << none << none;
        // The ledger posts a compound line of an expense against the
        // balance sheet; the statement does not.
        QTest::newRow("expense against a loan, compound")
            << "60200" << "20100" << qint64(700) << QStringList{"220:D1000", "230:C700"} << none << none;
        QTest::newRow("loan into cash, by link number") << "10100" << "20100" << qint64(1000) << QStringList{"140:C1000/r"}
                                                        << QStringList{"140:C1000/r"} << none;
        QTest::newRow("refund of dues on the receipt line") << "50100" << "10100" << qint64(1000) << QStringList{"110:D1000/r"}
                                                            << QStringList{"110:D1000/r"} << none;
        // The fixed lines of link numbers 11 and 13 are the ledger's own.
        QTest::newRow("refund of income, link number 11") << "50300" << "10100" << qint64(1000) << QStringList{"130:D1000/r"}
                                                          << QStringList{"125:D1000/r"} << none;
        QTest::newRow("refund of an expense, link number 13") << "10100" << "60300" << qint64(1000) << QStringList{"240:C1000"}
                                                              << QStringList{"225:C1000"} << none;
        QTest::newRow("advance paid in cash: no fund line") << "10300" << "10100" << qint64(1000) << none << none << QStringList{"D 10300"};
        QTest::newRow("cash into the bank") << "10200" << "10100" << qint64(1000) << none << none << none;
        QTest::newRow("compound, unknown account") << "10100" << "77777" << qint64(600) << none << none << QStringList{"C 77777"};
    }

    void postingRule()
    {
        QFETCH(QString, debit);
        QFETCH(QString, credit);
        QFETCH(qint64, creditAmount);
        QFETCH(QStringList, ledger);
        QFETCH(QStringList, statement);
        QFETCH(QStringList, unlinked);
        FundBooks books;
        books.voucher({"2026-05-01", debit, credit, 1000, "摘要", 0, 0, creditAmount});
        books.runYear();
        QStringList missing;
        for (const UnlinkedSide& side : BuildFundPostings(books.dm(), books.query))
            missing << (side.debitSide ? "D " : "C ") + side.account;
        QCOMPARE(postings(books.work()), ledger);
        QCOMPARE(statementMovements(books.work()), statement);
        QCOMPARE(missing, unlinked);
    }

    // Summaries: joined by a full-width space, except on the receipt side
    // under the direct rule, which keeps them apart.
    void summaries()
    {
        FundBooks books;
        books.voucher({"2026-05-01", "10100", "50100", 1000, "組合費"});
        books.voucher({"2026-05-02", "60110", "50100", 500, "相殺"});
        books.summaries(1, "5月分");
        books.summaries(2, "会場");
        books.runYear();
        BuildFundPostings(books.dm(), books.query);
        QSqlQuery q = sql::exec(books.work(), QStringLiteral("SELECT \"Code\", \"tekiyou1\", \"tekiyou2\" FROM \"WTBL2\" WHERE \"SNo\" > 0 "
                                                             "ORDER BY \"SNo\""));
        QStringList rows;
        while (q.next())
            rows << QStringLiteral("%1|%2|%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
        QCOMPARE(rows, (QStringList{"110|組合費　5月分|", "200|相殺　会場|", "110|相殺|会場"}));
    }

    // Ledgers of one line and of ranges, with the adjusting filter and the
    // option that leaves out lines without postings, against the reviewed
    // CSV files; the summary is the last ledger's.
    void ledgersMatchGoldenFiles_data()
    {
        QTest::addColumn<FundLedgerRequest>("request");
        QTest::addColumn<int>("adjusting");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<bool>("printWithoutTransactions");
        QTest::addColumn<QString>("golden");
        QTest::addColumn<QString>("summary"); // lines, debit, credit, balance
        const QDate april(2026, 4, 1), june(2026, 6, 1);
        QTest::newRow("dues") << FundLedgerRequest{110, {}} << 0 << april << true << "fl-dues.csv" << "4 300 6000 5700";
        QTest::newRow("dues without adjusting") << FundLedgerRequest{110, {}} << 1 << april << true << "fl-dues-settled.csv"
                                                << "3 300 5000 4700";
        // From June the hall hire of May is the opening balance of its line.
        QTest::newRow("all lines from June") << FundLedgerRequest::all() << 0 << june << true << "fl-all-from-june.csv" << "0 0 0 3800";
        QTest::newRow("a range from June, with postings only")
            << FundLedgerRequest{110, 240} << 0 << june << false << "fl-range-with-postings.csv" << "0 0 0 0";
    }

    void ledgersMatchGoldenFiles()
    {
        QFETCH(FundLedgerRequest, request);
        QFETCH(int, adjusting);
        QFETCH(QDate, from);
        QFETCH(bool, printWithoutTransactions);
        QFETCH(QString, golden);
        QFETCH(QString, summary);
        YearBooks books(adjusting, from);
        GeneralLedgerPrintOptions options;
        options.printWithoutTransactions = printWithoutTransactions;
        test::compareWithGolden(fundLedgerReport(books.dm(), books.query, request, options), golden);
        BuildFundPostings(books.dm(), books.query);
        const LedgerSummary s = BuildFundLedger(books.dm(), request);
        QCOMPARE(QStringLiteral("%1 %2 %3 %4").arg(s.lines).arg(s.debit).arg(s.credit).arg(s.balance), summary);
    }

    // A ledger's closing balance is the fund statement's closing figure of
    // the line where the two rules agree.
    void closingBalancesMatchTheStatement()
    {
        YearBooks books;
        BuildFundPostings(books.dm(), books.query);
        for (const int line : {110, 200}) {
            const LedgerSummary s = BuildFundLedger(books.dm(), {line, {}});
            QCOMPARE(QString::number(s.balance), books.fundFigure(line, QStringLiteral("残高合計")));
        }
    }

    // Print groups: titled with the names above the line in the fund chart,
    // captioned with its number; the unlinked sides close the print.
    void groupsOfAPrint()
    {
        YearBooks books;
        books.voucher({"2026-07-01", "10300", "10100", 400, "仮払"});
        books.runYear(1);
        GeneralLedgerPrintOptions options;
        options.printWithoutTransactions = false;
        const Model model = fundLedgerReport(books.dm(), books.query, {200, 200}, options);
        QStringList titles;
        for (const Group& g : model.groups)
            titles << g.caption + QLatin1Char(' ') + g.title;
        QCOMPARE(titles, (QStringList{"科目コード　200 決算整理 資金収支元帳　【//会場費支出/】",
                                      " 資金収支元帳に載らない仕訳　1件"}));
        QCOMPARE(model.rows.last().cells.at(2).toString(), QStringLiteral("10300 仮払金　仮払"));
        QCOMPARE(model.rows.last().cells.at(3).toLongLong(), 400);
    }

    // Index tabs of the fund chart, in SNo order: receipts and payments of
    // the levels chosen, all or only those with figures.
    void indexLabelsOfTheFundChart()
    {
        YearBooks books;
        IndexLabelChoice choice;
        choice.chart = IndexChart::Fund;
        QCOMPARE(indexLabelNames(books.work(), choice), (QStringList{"組合費収入", "会場費支出"}));
        choice.usedOnly = false;
        choice.expenditure = false;
        QCOMPARE(indexLabelNames(books.work(), choice), (QStringList{"組合費収入", "臨時組合費収入", "雑収入", "戻入収入", "借入金収入"}));
    }
};

QTEST_GUILESS_MAIN(TestFundLedger)
#include "TestFundLedger.moc"
