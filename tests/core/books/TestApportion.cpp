/*
 * Tests apportion, which splits an amount over accountings 1 to 20 by percentage, and
 * apportionLine, which splits a common voucher line once. Each share is the amount times its
 * percentage over 100, truncated toward zero. What is left over goes to the lowest-numbered
 * accounting with the highest percentage. apportionLine uses the debit account's percentages when
 * it has them and the credit account's otherwise. It returns nothing when neither account is
 * apportioned.
 */
#include "core/books/Apportion.h"

#include <QtTest>

#include <numeric>

using namespace kumiai;

using Amounts = QList<qint64>;
using Ratios = QList<int>;

namespace {

// The first entries of a table of accountings 1..20; the rest are 0.
Percentages percentages(const Ratios& leading)
{
    // Value-initialised so every accounting past the given ones has percentage 0.
    Percentages out{};
    for (int k = 0; k < leading.size(); ++k)
        out[static_cast<size_t>(k)] = leading[k];
    return out;
}

Shares shares(const Amounts& leading)
{
    Shares out{};
    for (int k = 0; k < leading.size(); ++k)
        out[static_cast<size_t>(k)] = leading[k];
    return out;
}

// The qint64 start value keeps the sum in 64 bits, which the large-amount row needs.
qint64 total(const Shares& s) { return std::accumulate(s.begin(), s.end(), qint64{0}); }

} // namespace

class TestApportion : public QObject {
    Q_OBJECT

private slots:
    void splitsTruncatingAndGivesTheRemainderToTheFirstLargest_data()
    {
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<Ratios>("ratios");
        QTest::addColumn<Amounts>("expected");
        QTest::newRow("35/35/30 of 1000: nothing left over") << qint64(1000) << Ratios{35, 35, 30} << Amounts{350, 350, 300};
        // 1001 × 50% is 500.5, truncated to 500 for each; the 1 left over goes to accounting 1,
        // the first of the tied largest.
        QTest::newRow("50/50 of 1001: 1 yen to accounting 1") << qint64(1001) << Ratios{50, 50} << Amounts{501, 500};
        // 199.8, 499.5 and 299.7 truncate to 199, 499 and 299, which sum to 997. The 2 left go to
        // accounting 2, the largest at 50%, giving 501.
        QTest::newRow("largest in the middle takes the remainder") << qint64(999) << Ratios{20, 50, 30} << Amounts{199, 501, 299};
        // 100.1, 450.45 and 450.45 truncate to 100, 450 and 450; the 1 left goes to accounting 2,
        // the lower number of the tied 45s.
        QTest::newRow("tie of the largest goes to the lower number") << qint64(1001) << Ratios{10, 45, 45} << Amounts{100, 451, 450};
        QTest::newRow("negative amounts truncate toward zero") << qint64(-1001) << Ratios{50, 50} << Amounts{-501, -500};
        // -199.8, -499.5 and -299.7 truncate toward zero to -199, -499 and -299; the -2 left goes
        // to accounting 2.
        QTest::newRow("negative remainder to the largest") << qint64(-999) << Ratios{20, 50, 30} << Amounts{-199, -501, -299};
        // Three shares of 330 leave 10, because the percentages sum to 99. The whole 10 goes to
        // accounting 1.
        QTest::newRow("percentages short of 100 leave more over") << qint64(1000) << Ratios{33, 33, 33} << Amounts{340, 330, 330};
        QTest::newRow("accounting 20 alone") << qint64(777) << (Ratios(19, 0) << 100) << (Amounts(19, 0) << 777);
        QTest::newRow("all zero: nobody takes the amount") << qint64(1000) << Ratios{} << Amounts{};
        QTest::newRow("zero amount") << qint64(0) << Ratios{60, 40} << Amounts{};
        // 1% is 9,876,543,210.01 and 99% is 977,777,777,780.99; truncated, they leave 11, which
        // goes to accounting 2, giving 977,777,777,791.
        QTest::newRow("large amount stays exact") << qint64(987'654'321'001) << Ratios{1, 99}
                                                  << Amounts{9'876'543'210, 977'777'777'791};
    }

    void splitsTruncatingAndGivesTheRemainderToTheFirstLargest()
    {
        QFETCH(qint64, amount);
        QFETCH(Ratios, ratios);
        QFETCH(Amounts, expected);
        const Shares result = apportion(amount, percentages(ratios));
        QCOMPARE(result, shares(expected));
        // Only when some accounting has a percentage must the shares add back to the amount.
        if (std::any_of(ratios.begin(), ratios.end(), [](int r) { return r > 0; }))
            QCOMPARE(total(result), amount);
    }

    // A common line is split once, so its shares over accountings 1..20 add
    // up to its amount whichever of its accounts carry percentages.
    void splitsACommonLineOnce_data()
    {
        QTest::addColumn<qint64>("debitAmount");
        QTest::addColumn<qint64>("creditAmount");
        QTest::addColumn<Ratios>("debitRatios");  // empty: not apportioned
        QTest::addColumn<Ratios>("creditRatios"); // empty: not apportioned
        QTest::addColumn<Amounts>("expected");    // empty: counts in full everywhere
        QTest::newRow("debit account only") << qint64(1000) << qint64(1000) << Ratios{35, 35, 30} << Ratios{}
                                            << Amounts{350, 350, 300};
        QTest::newRow("credit account only") << qint64(1001) << qint64(1001) << Ratios{} << Ratios{50, 50}
                                             << Amounts{501, 500};
        // Only the debit percentages count: 700.35, 700.35 and 600.3 truncate to 700, 700 and 600,
        // and the 1 left goes to accounting 1.
        QTest::newRow("both: the debit split holds") << qint64(2001) << qint64(2001) << Ratios{35, 35, 30}
                                                     << Ratios{0, 0, 50, 50} << Amounts{701, 700, 600};
        // -200.1 and -1800.9 truncate to -200 and -1800, and the -1 left goes to accounting 3, the
        // largest at 90%.
        QTest::newRow("both, negative") << qint64(-2001) << qint64(-2001) << Ratios{10, 0, 90} << Ratios{50, 50}
                                        << Amounts{-200, 0, -1801};
        // A line with only a debit amount is split by the debit percentages alone.
        QTest::newRow("compound debit line: the debit share stands for both")
            << qint64(1000) << qint64(0) << Ratios{60, 40} << Ratios{} << Amounts{600, 400};
        // 499.5 truncates to 499 twice, and the 1 left goes to accounting 1.
        QTest::newRow("compound credit line") << qint64(0) << qint64(999) << Ratios{} << Ratios{50, 50}
                                              << Amounts{500, 499};
        QTest::newRow("neither account: balance-sheet line") << qint64(300) << qint64(300) << Ratios{} << Ratios{}
                                                              << Amounts{};
    }

    void splitsACommonLineOnce()
    {
        QFETCH(qint64, debitAmount);
        QFETCH(qint64, creditAmount);
        QFETCH(Ratios, debitRatios);
        QFETCH(Ratios, creditRatios);
        QFETCH(Amounts, expected);
        const Percentages debit = percentages(debitRatios);
        const Percentages credit = percentages(creditRatios);
        // A null pointer stands for an account that is not apportioned; an empty ratio list in the
        // data means that.
        const std::optional<Shares> result = apportionLine(debitAmount, creditAmount, debitRatios.isEmpty() ? nullptr : &debit,
                                                           creditRatios.isEmpty() ? nullptr : &credit);
        // An empty expected list means neither account is apportioned, so no split may be
        // returned.
        if (expected.isEmpty()) {
            QVERIFY(!result);
            return;
        }
        QVERIFY(result);
        QCOMPARE(*result, shares(expected));
        // The shares add up to the debit amount when the debit account was apportioned, and to the
        // credit amount otherwise.
        QCOMPARE(total(*result), debitRatios.isEmpty() ? creditAmount : debitAmount);
    }
};

QTEST_GUILESS_MAIN(TestApportion)
#include "TestApportion.moc"
