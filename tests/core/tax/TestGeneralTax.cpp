/*
 * Checks the general consumption-tax path against the rate schedule the data folder is seeded
 * with: dated rate lookup, splitting each taxed voucher side into taxable amount and tax, summing
 * sides per account and tax class, computing the worksheet under both apportionment methods, and
 * printing its formulas. Helpers in the anonymous namespace build a fixed three-account chart,
 * voucher sides and lines, and preset class sums, so each slot feeds buildGeneralTaxTables or
 * computeWorksheet directly without posting vouchers. The chart and the rate schedule are
 * function-local statics, built on first use and shared by every slot; the schedule is read once
 * from the ledger of one open books kept alive for the whole run.
 */
#include "tests/TestSupport.h"

#include "core/books/AccountChart.h"
#include "core/data/KumiaiError.h"
#include "core/tax/GeneralTaxReports.h"
#include "core/tax/GeneralTaxTables.h"
#include "core/tax/TaxRun.h"
#include "core/tax/TaxWorksheet.h"

#include <QtTest>

using namespace kumiai;
using namespace kumiai::tax;
using Figures = QList<qint64>;
using Classes = QList<int>;

namespace {

// The three codes used by both the chart and every test line; only Sales is given nature 1 in
// chart().
const QString Cash = QStringLiteral("10100");
const QString Sales = QStringLiteral("41100");     // income, credit-natured
const QString Purchases = QStringLiteral("51000"); // expense, debit-natured

// The nature goes into flag C and is what buildGeneralTaxTables uses to sign sides; flag F is set
// to 1 on every account of this chart.
books::AccountLine account(const QString& code, const char* name, int nature)
{
    books::AccountLine line{code, QString::fromUtf8(name), {}};
    line.flags[books::ChartFlags::C] = nature;
    line.flags[books::ChartFlags::F] = 1;
    return line;
}

// Built once; the names keep their spaces so the tests can check that the tables strip them, as
// 講習会 収入 comes back as 講習会収入.
const books::AccountChart& chart()
{
    static const books::AccountChart c({account(Cash, "現　金", 0), account(Sales, "講習会 収入", 1), account(Purchases, "物品 仕入", 0)});
    return c;
}

// The rates the data folder is seeded with.
const TaxRateSchedule& seededRates()
{
    // Static so the books outlive the first call; the schedule is read from its ledger only once
    // and then returned by reference, which keeps the references taken in the slots valid.
    static test::OpenBooks books;
    static const TaxRateSchedule rates = TaxRateSchedule::read(books.dm->ledger());
    return rates;
}

// Leaving the class out gives a side with no tax class, which the tables put in the untaxed column
// and in no side row.
TaxSide side(const QString& code, qint64 amount, std::optional<int> taxClass = std::nullopt) { return {code, amount, taxClass}; }

// Voucher line is always 1, so a side's voucher line reads as the voucher padded to five digits, a
// dash and 01, and its summary is the two text parts joined by a space.
TaxLine line(const QDate& date, TaxSide debit, TaxSide credit, int voucher = 1)
{
    return {voucher, 1, date, QStringLiteral("摘要"), QStringLiteral("二"), debit, credit};
}

// Income by class 0 … 4 on one account, purchases by class 1 and 2 on another.
QList<AccountClassSums> sums(qint64 S0, qint64 S1, qint64 S2, qint64 S3, qint64 S4, qint64 B5, qint64 B6)
{
    // Only classes 0 to 4 of the income account and classes 1 and 2 of the purchase account are
    // filled; every other column stays zero.
    AccountClassSums income{Sales, {}, books::ChartFlags::CreditSide, 1};
    income.byClass = {S0, S1, S2, S3, S4};
    AccountClassSums expense{Purchases, {}, books::ChartFlags::DebitSide, 1};
    expense.byClass[1] = B5;
    expense.byClass[2] = B6;
    return {income, expense};
}

// S0 S1 S1b S2 S3 S4 B5 B6 X Y Z TB ① ②a ②b ② ③a ③b ③ ④ ⑤ ⑥ ⑦ ⑧
Figures figures(const TaxWorksheet& w)
{
    // The order must match the header comment above and the expected lists in worksheet_data,
    // since they are compared as one flat list of 24 values.
    return {w.S0,   w.S1,    w.S1b,   w.S2,   w.S3,    w.S4,    w.B5,   w.B6,   w.X,    w.Y,    w.Z,    w.TB,
            w.tax1, w.tax2a, w.tax2b, w.tax2, w.tax3a, w.tax3b, w.tax3, w.tax4, w.tax5, w.tax6, w.tax7, w.tax8};
}

} // namespace

class TestGeneralTax : public QObject {
    Q_OBJECT

private slots:
    // Rows sit on both sides of each change date; before() gives the rate preceding the one in
    // force, and on the earliest rate it gives that same rate, 105.
    void ratesFollowTheDate_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<Figures>("rate"); // factor %, national ‰, local share
        QTest::addColumn<int>("oldFactor");
        QTest::newRow("5 %") << QDate(2014, 3, 31) << Figures{105, 40, 25, 100} << 105;
        QTest::newRow("8 % from 2014-04-01") << QDate(2014, 4, 1) << Figures{108, 63, 17, 63} << 105;
        QTest::newRow("8 % to 2019-09-30") << QDate(2019, 9, 30) << Figures{108, 63, 17, 63} << 105;
        QTest::newRow("10 % from 2019-10-01") << QDate(2019, 10, 1) << Figures{110, 78, 22, 78} << 108;
    }
    void ratesFollowTheDate()
    {
        QFETCH(QDate, date);
        QFETCH(Figures, rate);
        QFETCH(int, oldFactor);
        const TaxRate& r = seededRates().on(date);
        QCOMPARE((Figures{r.factorPercent, r.nationalPermille, r.localNumerator, r.localDenominator}), rate);
        QCOMPARE(seededRates().before(date).factorPercent, oldFactor);
    }

    // Each taxable side with its tax: the sales tax on the income account,
    // the purchase tax on the other, both taken back by a side against the
    // account's nature; class 11 at the rate before the one of the date.
    void taxOfEachSide_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<bool>("debit");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("taxClass");
        QTest::addColumn<qint64>("amount");
        // For a 10 % sale of 11000 the sales tax is 11000 * 10 / 110 = 1000; for 10800 it is
        // 981.8, truncated to 981. Class 11 uses the previous rate: 10800 under 8 % is taxed at 5
        // %, 10800 * 5 / 105 = 514.
        QTest::addColumn<Figures>("row"); // taxable, old-rate taxable, purchase tax, sales tax; empty: no row
        const QDate five(2013, 5, 1), eight(2015, 5, 1), ten(2020, 5, 1);
        QTest::newRow("sale at 5 %") << five << false << Sales << 1 << qint64(10500) << Figures{10500, 0, 0, 500};
        QTest::newRow("sale at 8 %") << eight << false << Sales << 1 << qint64(10800) << Figures{10800, 0, 0, 800};
        QTest::newRow("sale at 10 %") << ten << false << Sales << 1 << qint64(11000) << Figures{11000, 0, 0, 1000};
        QTest::newRow("10 % truncated") << ten << false << Sales << 1 << qint64(10800) << Figures{10800, 0, 0, 981};
        QTest::newRow("old rate under 8 %") << eight << false << Sales << 11 << qint64(10800) << Figures{0, 10800, 0, 514};
        QTest::newRow("old rate under 10 %") << ten << false << Sales << 11 << qint64(10800) << Figures{0, 10800, 0, 800};
        QTest::newRow("specific correspondence") << eight << true << Purchases << 2 << qint64(10800) << Figures{10800, 0, 800, 0};
        QTest::newRow("purchase at 10 %") << ten << true << Purchases << 1 << qint64(5500) << Figures{5500, 0, 500, 0};
        // A sale on the debit side, against the account's credit nature, gives a negative taxable
        // amount and tax: -1100 and -100.
        QTest::newRow("refund of a sale") << ten << true << Sales << 1 << qint64(1100) << Figures{-1100, 0, 0, -100};
        QTest::newRow("returned purchase") << ten << false << Purchases << 1 << qint64(2200) << Figures{-2200, 0, -200, 0};
        QTest::newRow("specific income is not taxed") << ten << false << Sales << 3 << qint64(1100) << Figures{};
        QTest::newRow("old specific correspondence is not taxed") << ten << true << Purchases << 12 << qint64(1100) << Figures{};
    }
    void taxOfEachSide()
    {
        QFETCH(QDate, date);
        QFETCH(bool, debit);
        QFETCH(QString, code);
        QFETCH(int, taxClass);
        QFETCH(qint64, amount);
        QFETCH(Figures, row);
        const TaxSide taxed = side(code, amount, taxClass);
        const TaxSide cash = side(Cash, amount);
        // The taxed side goes on the debit or the credit as the row asks, with a cash side of the
        // same amount on the other.
        const GeneralTaxTables tables = buildGeneralTaxTables({debit ? line(date, taxed, cash) : line(date, cash, taxed)}, chart(), seededRates());
        // An empty expected list means the side yields no taxable row at all.
        QCOMPARE(tables.taxable.size(), row.isEmpty() ? 0 : 1);
        if (row.isEmpty())
            return;
        const TaxableSide& t = tables.taxable.first();
        QCOMPARE((Figures{t.taxable, t.oldRateTaxable, t.purchaseTax, t.salesTax}), row);
    }

    // A line with an old-rate side and a current-rate side: each side keeps
    // its own rate.
    void oldRateStaysOnItsSide()
    {
        // The class 11 purchase dated in the 10 % period is taxed at 8 %, 10800 * 8 / 108 = 800,
        // while the sale on the same line keeps 10 %; taxable rows come out debit side first.
        const GeneralTaxTables tables = buildGeneralTaxTables(
            {line(QDate(2020, 1, 10), side(Purchases, 10800, 11), side(Sales, 11000, 1))}, chart(), seededRates());
        QCOMPARE(tables.taxable.size(), 2);
        QCOMPARE(tables.taxable[0].purchaseTax, 800);
        QCOMPARE(tables.taxable[1].salesTax, 1000);
    }

    // Each side in its account's class column, signed by the account's
    // nature; a side without a class in 課税対象外 (6) and in no side row.
    void sidesByAccountAndClass()
    {
        const QDate d(2020, 4, 1);
        // Cash gets 15000 on its debit from the five sales, less the 600 and the 700 + 800 it pays
        // out, so 12900 in all; the sale of 600 on the debit side comes off the sales account's
        // class 1 column.
        const QList<TaxLine> lines{
            line(d, side(Cash, 1000), side(Sales, 1000, 0), 123456), line(d, side(Cash, 2000), side(Sales, 2000, 1)),
            line(d, side(Cash, 3000), side(Sales, 3000, 3)),         line(d, side(Cash, 4000), side(Sales, 4000, 4)),
            line(d, side(Cash, 5000), side(Sales, 5000, 11)),        line(d, side(Sales, 600, 1), side(Cash, 600)),
            line(d, side(Purchases, 700, 12), side(Cash, 700)),      line(d, side(Purchases, 800, 5), side(Cash, 800)),
        };
        const GeneralTaxTables tables = buildGeneralTaxTables(lines, chart(), seededRates());
        QCOMPARE(tables.accounts.size(), 3);
        const AccountClassSums& cash = tables.accounts[0];
        const AccountClassSums& sales = tables.accounts[1];
        const AccountClassSums& purchases = tables.accounts[2];
        QCOMPARE(cash.code, Cash);
        QCOMPARE(cash.total, 15000 - 600 - 1500);
        QCOMPARE(cash.byClass[TaxClass::Untaxed], cash.total);
        QCOMPARE(sales.name, QStringLiteral("講習会収入"));
        QCOMPARE(sales.total, 15000 - 600);
        // Fourteen class columns; the class 11 sale of 5000 sits in column 11 and the refund
        // leaves 2000 - 600 in column 1.
        QCOMPARE((Figures{sales.byClass.begin(), sales.byClass.end()}),
                 (Figures{1000, 2000 - 600, 0, 3000, 4000, 0, 0, 0, 0, 0, 0, 5000, 0, 0}));
        QCOMPARE(purchases.byClass[12], 700);
        QCOMPARE(purchases.byClass[5], 800);

        // Each of the eight lines has exactly one classed side, so eight side rows.
        QCOMPARE(tables.sides.size(), 8); // the cash sides carry no class
        QCOMPARE(tables.sides[0].voucherLine, QStringLiteral("123456-01"));
        QCOMPARE(tables.sides[0].summary, QStringLiteral("摘要 二"));
        QCOMPARE(tables.sides[5].amount, -600);
        QCOMPARE(tables.sides[5].taxClass, 1);
        QCOMPARE(tables.sides[6].voucherLine, QStringLiteral("00001-01"));
    }

    void worksheet_data()
    {
        QTest::addColumn<QList<AccountClassSums>>("accounts");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("method");
        QTest::addColumn<Figures>("expected");
        const QDate eight(2016, 4, 1), ten(2021, 4, 1);
        // Method 0 is proportional, 1 itemised. X comes from S1b over S0 + S1b in hundredths of a
        // percent: 5,000,000 / 6,000,000 gives 8333; S1b is S1 net of tax, 5,400,000 / 1.08.
        const auto every8 = sums(1000000, 5400000, 216000, 300000, 200000, 3240000, 540000);
        // S0 S1 S1b S2 S3 S4 B5 B6 X Y Z TB ① ②a ②b ② ③a ③b ③ ④ ⑤ ⑥ ⑦ ⑧
        QTest::newRow("every class, proportional")
            << every8 << eight << 0
            << Figures{1000000, 5400000, 5000000, 216000, 300000, 200000, 3240000, 540000, 8333, 1066, 323, 5000000,
                       315000,  0,       0,       183742, 0,      0,      25082,  5124,   153536, 161400, 43500, 204900};
        QTest::newRow("every class, itemised")
            << every8 << eight << 1
            << Figures{1000000, 5400000, 5000000, 216000, 300000, 200000, 3240000, 540000, 8333, 1066, 323, 5000000,
                       315000,  157493,  31500,   188993, 14582,  12600,  27182,  5226,   156585, 158400, 42700, 201100};
        QTest::newRow("every class at 10 %, itemised")
            << sums(1000000, 5500000, 220000, 330000, 200000, 3300000, 550000) << ten << 1
            << Figures{1000000, 5500000, 5000000, 220000, 330000, 200000, 3300000, 550000, 8333, 1111, 323, 5000000,
                       390000,  194992,  39000,   233992, 19499,  15600,  35099,  6424,   192469, 197500, 55700, 253200};
        // X is 5,000,000 / 5,200,000 = 96.15 %, so ② takes the whole purchase tax, 1,080,000 /
        // 1.08 * 0.063 = 63000, and ③ is 6300.
        QTest::newRow("sales ratio 95 % or more counts whole")
            << sums(200000, 5400000, 0, 108000, 0, 1080000, 0) << eight << 0
            << Figures{200000, 5400000, 5000000, 0, 108000, 0, 1080000, 0, 9615, 203, 0, 5000000,
                       315000, 0,       0,       63000, 0, 0, 6300, 0, 56700, 258300, 69700, 328000};
        // With Z at exactly 5.00 % ④ stays zero; at 5.94 % in the next row it becomes 7484.
        QTest::newRow("specific income of exactly 5 % leaves out the adjustment")
            << sums(0, 10260000, 0, 0, 500000, 2160000, 0) << eight << 0
            << Figures{0,      10260000, 9500000, 0,      0, 500000, 2160000, 0, 10000, 500, 500, 9500000,
                       598500, 0,        0,       126000, 0, 0,      0,       0, 126000, 472500, 127500, 600000};
        QTest::newRow("specific income above 5 %")
            << sums(0, 10260000, 0, 0, 600000, 2160000, 0) << eight << 0
            << Figures{0,      10260000, 9500000, 0,      0, 600000, 2160000, 0, 10000, 594, 594, 9500000,
                       598500, 0,        0,       126000, 0, 0,      0,       7484, 118516, 479900, 129400, 609300};
        QTest::newRow("refund of a multiple of 100 stays whole")
            << sums(0, 1080000, 0, 0, 0, 1100572, 0) << eight << 0
            << Figures{0, 1080000, 1000000, 0, 0, 0, 1100572, 0, 10000, 0, 0, 1000000, 63000, 0, 0, 64200, 0, 0, 0, 0, 64200, -1200, -300, -1500};
        // ⑤ of 64250 against ① of 63000 gives -1250, which ⑥ truncates toward zero to -1200, not
        // -1300; ⑦ is then -300.
        QTest::newRow("refund truncated toward zero")
            << sums(0, 1080000, 0, 0, 0, 1101429, 0) << eight << 0
            << Figures{0, 1080000, 1000000, 0, 0, 0, 1101429, 0, 10000, 0, 0, 1000000, 63000, 0, 0, 64250, 0, 0, 0, 0, 64250, -1200, -300, -1500};
        // With no accounts every one of the 24 figures is zero.
        QTest::newRow("empty period") << QList<AccountClassSums>{} << ten << 1 << Figures(24, 0);
    }
    void worksheet()
    {
        QFETCH(QList<AccountClassSums>, accounts);
        QFETCH(QDate, date);
        QFETCH(int, method);
        QFETCH(Figures, expected);
        // The integer column is cast straight to Apportionment, so the data rows rely on 0 and 1
        // naming the two methods.
        const TaxWorksheet w = computeWorksheet(accounts, seededRates().on(date), static_cast<Apportionment>(method));
        QCOMPARE(figures(w), expected);
    }

    // The formulas name the rates in force and the ratios' operands; the
    // print heads its columns in Japanese while the CSV keeps item, value.
    void worksheetFormulasFollowTheRate_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<int>("method");
        QTest::addColumn<QStringList>("formulas"); // item=formula
        QTest::newRow("5 %, proportional") << QDate(2013, 4, 1) << 0
                                            << QStringList{"①=標準課税額 * 0.040", "②a=", "③=( 2 + 3 ) / 1.05 * 0.040 * [X]", "⑦=⑥ * 25 / 100",
                                                           "X=83.33 = 5,000,000 / 6,000,000 * 100"};
        QTest::newRow("8 %, proportional") << QDate(2016, 4, 1) << 0
                                            << QStringList{"①=標準課税額 * 0.063", "②=( 5 + 6 ) / 1.08 * 0.063 * [X]", "④=( ② - ③ ) * [Z]",
                                                           "⑦=⑥ * 17 / 63", "Z=3.23 = 200,000 / 6,200,000 * 100"};
        QTest::newRow("10 %, itemised") << QDate(2021, 4, 1) << 1
                                         << QStringList{"②a=5 / 1.10 * 0.078 * [X]", "②b=6 / 1.10 * 0.078", "②=②a + ②b", "⑦=⑥ * 22 / 78"};
    }
    void worksheetFormulasFollowTheRate()
    {
        QFETCH(QDate, date);
        QFETCH(int, method);
        QFETCH(QStringList, formulas);
        const TaxRate& rate = seededRates().on(date);
        // S1 is 5,000,000 net of tax at every rate.
        const qint64 S1 = 5000000 * rate.factorPercent / 100;
        const TaxWorksheet w = computeWorksheet(sums(1000000, S1, 216000, 300000, 200000, 3240000, 540000), rate, static_cast<Apportionment>(method));
        QStringList shown;
        for (const WorksheetItem& item : worksheetItems(w))
            shown << item.name + u'=' + item.formula;
        for (const QString& formula : formulas)
            QVERIFY2(shown.contains(formula), qPrintable(formula + QStringLiteral(" in ") + shown.join(u'|')));

        // Only the column titles are checked: Japanese for the print and the item, value pair for
        // the CSV.
        const report::Model print = worksheetReport(nullptr, {}, w);
        QCOMPARE(print.columns.value(0).title, QStringLiteral("項目"));
        QCOMPARE(print.columns.value(1).title, QStringLiteral("金額"));
        QCOMPARE(print.columns.value(0).csvTitle + u',' + print.columns.value(1).csvTitle, QStringLiteral("item,value"));
    }

    void periodSpanningARateChangeIsRefused()
    {
        // A period wholly after the 2019-10-01 change gets the 10 % rate; one running from April
        // over that date is refused with the change date named in slash form.
        QCOMPARE(rateForPeriod(seededRates(), QDate(2019, 10, 1), QDate(2020, 3, 31)).factorPercent, 110);
        try {
            rateForPeriod(seededRates(), QDate(2019, 4, 1), QDate(2020, 3, 31));
            QFAIL("a period over the change must be refused");
        } catch (const KumiaiError& e) {
            QVERIFY2(e.message().contains(QStringLiteral("2019/10/01")), qPrintable(e.message()));
        }
    }
};

QTEST_GUILESS_MAIN(TestGeneralTax)
#include "TestGeneralTax.moc"
