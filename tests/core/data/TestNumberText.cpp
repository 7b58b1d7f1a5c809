/*
 * Checks the money and numbertext helpers. They cover checked sums and differences of qint64
 * amounts, the amount bound money::MaxAmount, thousands separators, and the cleaning and
 * formatting of numbers typed by the user. Results are compared as strings, and a refused sum is
 * recognised only by the KumiaiError it throws and that error's message.
 */
#include "core/data/KumiaiError.h"
#include "core/data/Money.h"
#include "core/data/NumberText.h"

#include <QtTest>

using namespace kumiai;

class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    // Sums of amounts either hold exactly or are refused; they never wrap.
    void checkedSums_data()
    {
        constexpr qint64 top = std::numeric_limits<qint64>::max();
        constexpr qint64 bottom = std::numeric_limits<qint64>::min();
        QTest::addColumn<qint64>("a");
        QTest::addColumn<qint64>("b");
        QTest::addColumn<bool>("subtract");
        QTest::addColumn<QString>("result"); // empty: refused
        QTest::newRow("ordinary") << qint64(1500) << qint64(-2000) << false << "-500";
        QTest::newRow("up to the top") << top - 1 << qint64(1) << false << QString::number(top);
        // Adding the largest qint64 to itself overflows, so the call must throw instead of
        // wrapping round.
        QTest::newRow("two largest qint64") << top << top << false << "";
        // Each 5 x 10^18 fits in qint64, but their sum, 10^19, is above its maximum of about 9.22
        // x 10^18.
        QTest::newRow("two of 5 x 10^18") << qint64(5'000'000'000'000'000'000) << qint64(5'000'000'000'000'000'000) << false << "";
        QTest::newRow("below the bottom") << bottom << qint64(-1) << false << "";
        QTest::newRow("difference within") << qint64(-1000) << qint64(-3000) << true << "2000";
        // -2 minus the largest qint64 is one below the smallest qint64, so it is refused.
        QTest::newRow("difference beyond") << qint64(-2) << top << true << "";
        // plus does not apply MaxAmount: two maximum amounts add up to 1999999999999998.
        QTest::newRow("the bound summed") << money::MaxAmount << money::MaxAmount << false << "1999999999999998";
    }
    void checkedSums()
    {
        QFETCH(qint64, a);
        QFETCH(qint64, b);
        QFETCH(bool, subtract);
        QFETCH(QString, result);
        try {
            // A row with an expected result must not throw. A throw is accepted only for rows
            // whose result is empty, and then its message is checked.
            QCOMPARE(QString::number(subtract ? money::minus(a, b) : money::plus(a, b)), result);
        } catch (const KumiaiError& e) {
            QVERIFY2(result.isEmpty(), qPrintable(e.message()));
            QCOMPARE(e.message(), QStringLiteral("金額の合計が大きすぎて計算できません。"));
        }
    }

    void amountBound_data()
    {
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<bool>("within");
        QTest::newRow("largest") << money::MaxAmount << true;
        QTest::newRow("smallest") << -money::MaxAmount << true;
        // MaxAmount + 1 is 10^15, the first amount past the bound.
        QTest::newRow("10^15") << money::MaxAmount + 1 << false;
        QTest::newRow("-10^15") << -money::MaxAmount - 1 << false;
    }
    void amountBound()
    {
        QFETCH(qint64, amount);
        QFETCH(bool, within);
        QCOMPARE(money::withinBound(amount), within);
        try {
            // requireWithinBound starts its message with the field name it is given.
            money::requireWithinBound(amount, QStringLiteral("金額"));
            QVERIFY(within);
        } catch (const KumiaiError& e) {
            QVERIFY(!within);
            QCOMPARE(e.message(), QStringLiteral("金額は999,999,999,999,999円以内で入力してください。"));
        }
    }

    void thousands_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("shown");
        QTest::newRow("three digits") << QStringLiteral("305") << QStringLiteral("305");
        QTest::newRow("four digits") << QStringLiteral("2468") << QStringLiteral("2,468");
        QTest::newRow("seven digits") << QStringLiteral("3050700") << QStringLiteral("3,050,700");
        // Grouping counts from the last digit, so the minus sign never gets a separator after it.
        QTest::newRow("negative, no separator after the sign") << QStringLiteral("-123456") << QStringLiteral("-123,456");
        QTest::newRow("negative four digits") << QStringLiteral("-1234") << QStringLiteral("-1,234");
        // Only the integer part is grouped; digits after the point stay as they are.
        QTest::newRow("decimals untouched") << QStringLiteral("1234.5678") << QStringLiteral("1,234.5678");
        QTest::newRow("empty") << QString() << QString();
    }

    void thousands()
    {
        QFETCH(QString, plain);
        QFETCH(QString, shown);
        QCOMPARE(numbertext::withThousands(plain), shown);
        // Grouped text passes through withThousands unchanged, and withoutThousands strips it back
        // to the plain form.
        QCOMPARE(numbertext::withThousands(shown), shown); // idempotent while typing
        QCOMPARE(numbertext::withoutThousands(shown), plain);
    }

    void typedNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("normalised");
        QTest::addColumn<QString>("formatted");
        QTest::newRow("plain") << QStringLiteral("1500") << QStringLiteral("1500") << QStringLiteral("1,500");
        // A minus anywhere in the input makes the number negative, and the sign moves to the
        // front.
        QTest::newRow("minus anywhere") << QStringLiteral("15-00") << QStringLiteral("-1500") << QStringLiteral("-1,500");
        // Full-width digits are dropped, not converted, so only the 3 remains.
        QTest::newRow("full-width dropped") << QStringLiteral("１２3") << QStringLiteral("3") << QStringLiteral("3");
        QTest::newRow("second point dropped") << QStringLiteral("1.2.5") << QStringLiteral("1.25") << QStringLiteral("1.25");
        // normaliseTyped keeps every decimal, while formatDecimal shows four at most, cutting
        // 0.123456 to 0.1234 without rounding.
        QTest::newRow("four decimals at most") << QStringLiteral("0.123456") << QStringLiteral("0.123456") << QStringLiteral("0.1234");
        QTest::newRow("letters dropped") << QStringLiteral("a1,0b0") << QStringLiteral("100") << QStringLiteral("100");
        // Empty input and a lone minus both normalise to 0.
        QTest::newRow("nothing is zero") << QString() << QStringLiteral("0") << QStringLiteral("0");
        QTest::newRow("a lone minus is zero") << QStringLiteral("-") << QStringLiteral("0") << QStringLiteral("0");
        // normaliseTyped leaves leading and trailing zeros in place; formatDecimal drops both and
        // groups the integer part.
        QTest::newRow("leading zeros") << QStringLiteral("0012345.50") << QStringLiteral("0012345.50") << QStringLiteral("12,345.5");
    }

    void typedNumbers()
    {
        QFETCH(QString, typed);
        QFETCH(QString, normalised);
        QFETCH(QString, formatted);
        QCOMPARE(numbertext::normaliseTyped(typed), normalised);
        QCOMPARE(numbertext::formatDecimal(normalised), formatted);
    }
};

QTEST_GUILESS_MAIN(TestNumberText)
#include "TestNumberText.moc"
