/*
 * Checks how sales lines are sorted into per-account, per-kind tables for the simplified tax, and
 * how one tax-inclusive amount is split by kind at the rate in force on a date. The helpers build
 * chart lines and two-sided tax lines in memory; only the rate test opens real books, to read the
 * rate schedule from the ledger.
 */
#include "tests/TestSupport.h"

#include "core/books/AccountChart.h"
#include "core/tax/SimplifiedTax.h"

#include <QtTest>

using namespace kumiai;
using namespace kumiai::tax;
using Figures = QList<qint64>;

namespace {

books::AccountLine account(const char* code, const char* name, int nature, std::optional<int> taxDefault)
{
    books::AccountLine line{QString::fromLatin1(code), QString::fromUtf8(name), {}};
    // Flag C holds the account's nature, 1 being credit-natured in this data; flag F holds the
    // account's default tax class, possibly none.
    line.flags[books::ChartFlags::C] = nature;
    line.flags[books::ChartFlags::F] = taxDefault;
    return line;
}

TaxLine line(const char* date, TaxSide debit, TaxSide credit)
{
    // Both leading fields are fixed at 1 and the summary is always 販売, so the tests differ only in
    // date and sides.
    return {1, 1, QDate::fromString(QString::fromLatin1(date), Qt::ISODate), QStringLiteral("販売"), QStringLiteral("二"), debit, credit};
}

TaxSide side(const char* code, qint64 amount, std::optional<int> kind = std::nullopt) { return {QString::fromLatin1(code), amount, kind}; }

} // namespace

class TestSimplifiedTax : public QObject {
    Q_OBJECT

private slots:
    // Sales by kind on one account: a refund against the account's nature
    // reduces its kind; a side without a class is listed but not summed; a
    // general-method class makes the account's row without amounts; a side
    // on an account missing from the chart counts as debit-natured.
    void sidesByAccountAndKind()
    {
        // The sales name contains a space that the expected account row no longer shows.
        const books::AccountChart chart({account("10100", "現　金", 0, std::nullopt), account("43100", "物品 販売", 1, 1),
                                         account("44100", "講習会", 1, 5)});
        const QList<TaxLine> lines{
            line("2026-05-01", side("10100", 1000), side("43100", 1000, 1)), line("2026-05-02", side("10100", 2000), side("43100", 2000, 6)),
            line("2026-05-03", side("43100", 300, 1), side("10100", 300)),   line("2026-05-04", side("10100", 400), side("43100", 400)),
            line("2026-05-05", side("10100", 500), side("44100", 500, 11)),  line("2026-05-06", side("99999", 600, 0), side("10100", 600)),
        };
        const SimplifiedTaxTables tables = buildSimplifiedTaxTables(lines, chart);
        QCOMPARE(tables.accounts.size(), 3);
        QCOMPARE(tables.accounts[0].name, QStringLiteral("物品販売"));
        // Kind 1 is 1000 credited less the 300 debited, giving 700; kind 6 holds 2000; the
        // unclassed 400 is absent.
        QCOMPARE((Figures{tables.accounts[0].byKind.begin(), tables.accounts[0].byKind.end()}), (Figures{0, 700, 0, 0, 0, 0, 2000}));
        QCOMPARE((Figures{tables.accounts[1].byKind.begin(), tables.accounts[1].byKind.end()}), Figures(7, 0));
        // Its 600 sits on the debit side and stays positive.
        QCOMPARE(tables.accounts[2].code, QStringLiteral("99999"));
        QCOMPARE(tables.accounts[2].byKind[0], 600);

        QCOMPARE(tables.sides.size(), 5); // the sales and course sides, not cash nor the unknown account
        QCOMPARE(tables.sides[2].amount, -300);
        QCOMPARE(tables.sides[3].kind, std::nullopt);
        QCOMPARE(tables.sides[3].summary, QStringLiteral("販売"));
    }

    void kindFiguresAtTheRateInForce_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("withTax");
        QTest::addColumn<Figures>("figures"); // without tax, taxable base, tax
        QTest::newRow("first kind at 10 %") << QDate(2020, 4, 1) << 1 << qint64(110000) << Figures{100000, 10000, 1000};
        QTest::newRow("fifth kind at 8 %") << QDate(2015, 4, 1) << 5 << qint64(108000) << Figures{100000, 50000, 4000};
        QTest::newRow("third kind at 5 %") << QDate(2013, 4, 1) << 3 << qint64(10500) << Figures{10000, 3000, 150};
        // 1000 / 1.1 = 909.09 gives 909; 20 % of 909 = 181.8 gives 182; 10 % of 182 = 18.2 gives
        // 18.
        QTest::newRow("rounded to whole yen") << QDate(2020, 4, 1) << 2 << qint64(1000) << Figures{909, 182, 18};
        // The base is 60 % of the net amount, and the signs follow the negative input through
        // every figure.
        QTest::newRow("sixth kind, a refund") << QDate(2020, 4, 1) << 6 << qint64(-2200) << Figures{-2000, -1200, -120};
    }
    void kindFiguresAtTheRateInForce()
    {
        QFETCH(QDate, date);
        QFETCH(int, kind);
        QFETCH(qint64, withTax);
        QFETCH(Figures, figures);
        test::OpenBooks books;
        // The rate comes from the schedule stored in the opened ledger, picked for the row's date.
        const TaxRate rate = TaxRateSchedule::read(books.dm->ledger()).on(date);
        const KindFigures f = kindFigures(withTax, kind, rate);
        QCOMPARE(f.withTax, withTax);
        QCOMPARE((Figures{f.withoutTax, f.taxableBase, f.tax}), figures);
    }
};

QTEST_GUILESS_MAIN(TestSimplifiedTax)
#include "TestSimplifiedTax.moc"
