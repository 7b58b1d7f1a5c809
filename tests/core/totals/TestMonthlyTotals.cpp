#include "tests/core/totals/TotalsBooks.h"

#include "core/totals/MonthlyTotals.h"

#include <QtTest>

using namespace kumiai;
using test::TotalsBooks;

namespace {

// The small charts with a year of vouchers across the calendar year's end:
// April income, December and March expenses, a January income, a May loan
// (reaching its fund line by link number) and an adjusting voucher in June.
struct MonthlyBooks : TotalsBooks {
    MonthlyBooks()
    {
        test::addSmallChart(*this);
        test::addSmallFundChart(*this);
        for (const Voucher& v : {
                 Voucher{"2026-04-10", "10100", "50100", 1000},
                 Voucher{"2026-05-15", "10100", "20100", 400},
                 Voucher{"2026-06-30", "60200", "10100", 50, {}, 1},
                 Voucher{"2026-12-20", "60200", "10100", 300},
                 Voucher{"2027-01-05", "10100", "50200", 500},
                 Voucher{"2027-03-31", "60110", "10100", 200},
             })
            voucher(v);
        selection::commitSelection(dm(), accounting, QStringLiteral("一般会計"));
    }

    totals::MonthlyTotals run(const QDate& end, totals::MonthlyView view, int adjusting = 0)
    {
        const books::ReportQuery query =
            books::ReportQuery::fiscalYear(QDate(2026, 4, 1), accounting).withPeriod(QDate(2026, 4, 1), end, adjusting, 0);
        return totals::RunMonthlyTotals(dm(), query, view);
    }

    // Month m (1 … 12, 13 the 月合計, 15 M15) of an account or a fund line
    // as stored, "∅" when empty.
    QString month(const QString& code, int m)
    {
        return shown(value(QStringLiteral("tukibetu"), column(m), QStringLiteral("\"code\" = ?"), {code}));
    }
    QString fundMonth(int SNo, int m)
    {
        return shown(value(QStringLiteral("tukibetu2"), column(m), QStringLiteral("\"SNo\" = ?"), {SNo}));
    }
    static QString column(int m) { return m == 13 ? QStringLiteral("月合計") : QStringLiteral("M%1").arg(m); }
};

} // namespace

class TestMonthlyTotals : public QObject {
    Q_OBJECT

    // Every run recomputes both tables, so the cases share one set of books.
    std::unique_ptr<MonthlyBooks> books_;

private slots:
    void initTestCase() { books_ = std::make_unique<MonthlyBooks>(); }
    void cleanupTestCase() { books_.reset(); }

    // One row per (view, period end, adjusting filter, line, month).
    void figures_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<int>("adjusting");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("expected");
        const int movements = int(totals::MonthlyView::Movements), cumulative = int(totals::MonthlyView::Cumulative);
        const QDate year(2027, 3, 31), december(2026, 12, 31);
        // Months in fiscal order, the calendar year's end kept apart.
        QTest::newRow("April income") << movements << year << 0 << "50100" << 1 << "1000";
        QTest::newRow("December expense") << movements << year << 0 << "60200" << 9 << "300";
        QTest::newRow("January income") << movements << year << 0 << "50200" << 10 << "500";
        QTest::newRow("March expense") << movements << year << 0 << "60110" << 12 << "200";
        QTest::newRow("quiet month empty") << movements << year << 0 << "50100" << 2 << "∅";
        QTest::newRow("cash year total") << movements << year << 0 << "10100" << 13 << "1350";
        QTest::newRow("cash M15") << movements << year << 0 << "10100" << 15 << "1350";
        // Totals and the surplus lines.
        QTest::newRow("middle total") << movements << year << 0 << "60100" << 12 << "200";
        QTest::newRow("expenditure total") << movements << year << 0 << "69990" << 13 << "550";
        QTest::newRow("surplus account") << movements << year << 0 << "30200" << 1 << "1000";
        QTest::newRow("carry-forward surplus") << movements << year << 0 << "99830" << 9 << "-300";
        QTest::newRow("current surplus") << movements << year << 0 << "99840" << 10 << "500";
        // Difference lines: income minus expenditure.
        QTest::newRow("difference April") << movements << year << 0 << "99810" << 1 << "1000";
        QTest::newRow("difference December") << movements << year << 0 << "99810" << 9 << "-300";
        QTest::newRow("running difference") << movements << year << 0 << "99820" << 13 << "950";
        // Running balance from the carried-in amount, not beyond the period end.
        QTest::newRow("cumulative first month") << cumulative << december << 0 << "10100" << 1 << "2000";
        QTest::newRow("cumulative carried") << cumulative << december << 0 << "10100" << 8 << "2350";
        QTest::newRow("cumulative December") << cumulative << december << 0 << "10100" << 9 << "2050";
        QTest::newRow("cumulative after end") << cumulative << december << 0 << "10100" << 10 << "∅";
        QTest::newRow("cumulative no year total") << cumulative << december << 0 << "10100" << 13 << "∅";
        // Adjusting vouchers only: the others are not counted at all.
        QTest::newRow("adjusting only counted") << movements << year << 2 << "60200" << 3 << "50";
        QTest::newRow("adjusting only others") << movements << year << 2 << "50100" << 1 << "∅";
        QTest::newRow("adjusting left out") << movements << year << 1 << "60200" << 13 << "300";
    }
    void figures()
    {
        QFETCH(int, view);
        QFETCH(QDate, end);
        QFETCH(int, adjusting);
        QFETCH(QString, code);
        QFETCH(int, month);
        QFETCH(QString, expected);
        books_->run(end, totals::MonthlyView(view), adjusting);
        QCOMPARE(books_->month(code, month), expected);
    }

    // The fund lines: receipts and payments by month, the credit side of a
    // loan found by its link number, the closing funds from the cash
    // account's months, the fund difference from the two totals.
    void fundLines_data()
    {
        QTest::addColumn<int>("SNo");
        QTest::addColumn<int>("month");
        QTest::addColumn<QString>("expected");
        QTest::newRow("receipt") << 110 << 1 << "1000";
        QTest::newRow("receipt after new year") << 120 << 10 << "500";
        QTest::newRow("linked by number") << 140 << 2 << "400";
        QTest::newRow("payment") << 220 << 13 << "350";
        QTest::newRow("closing funds") << 300 << 9 << "-300";
        QTest::newRow("closing funds year") << 300 << 13 << "1350";
        QTest::newRow("receipts total") << 190 << 13 << "1900";
        QTest::newRow("fund difference") << 500 << 13 << "1350";
    }
    void fundLines()
    {
        QFETCH(int, SNo);
        QFETCH(int, month);
        QFETCH(QString, expected);
        books_->run(QDate(2027, 3, 31), totals::MonthlyView::Movements);
        QCOMPARE(books_->fundMonth(SNo, month), expected);
    }

    void monthCaptions()
    {
        totals::MonthlyTotals totals;
        totals.query = books::ReportQuery::fiscalYear(QDate(2026, 4, 1));
        const QStringList captions = totals.monthCaptions();
        QCOMPARE(captions.size(), 12);
        QCOMPARE(captions.at(0), QStringLiteral(" 26年04月"));
        QCOMPARE(captions.at(9), QStringLiteral(" 27年01月"));
    }
};

QTEST_GUILESS_MAIN(TestMonthlyTotals)
#include "TestMonthlyTotals.moc"
