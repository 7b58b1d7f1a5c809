#include "core/data/NumberText.h"

#include <QtTest>

using namespace kumiai;

class TestNumberText : public QObject {
    Q_OBJECT

private slots:
    void thousands_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::addColumn<QString>("shown");
        QTest::newRow("three digits") << QStringLiteral("305") << QStringLiteral("305");
        QTest::newRow("four digits") << QStringLiteral("2468") << QStringLiteral("2,468");
        QTest::newRow("seven digits") << QStringLiteral("3050700") << QStringLiteral("3,050,700");
        QTest::newRow("negative, no separator after the sign") << QStringLiteral("-123456") << QStringLiteral("-123,456");
        QTest::newRow("negative four digits") << QStringLiteral("-1234") << QStringLiteral("-1,234");
        QTest::newRow("decimals untouched") << QStringLiteral("1234.5678") << QStringLiteral("1,234.5678");
        QTest::newRow("empty") << QString() << QString();
    }

    void thousands()
    {
        QFETCH(QString, plain);
        QFETCH(QString, shown);
        QCOMPARE(numbertext::withThousands(plain), shown);
        QCOMPARE(numbertext::withThousands(shown), shown); // idempotent while typing
        QCOMPARE(numbertext::withoutThousands(shown), plain);
    }

    void typedNumbers_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("normalised");
        QTest::addColumn<QString>("formatted");
        QTest::newRow("plain") << QStringLiteral("1500") << QStringLiteral("1500") << QStringLiteral("1,500");
        QTest::newRow("minus anywhere") << QStringLiteral("15-00") << QStringLiteral("-1500") << QStringLiteral("-1,500");
        QTest::newRow("full-width dropped") << QStringLiteral("１２3") << QStringLiteral("3") << QStringLiteral("3");
        QTest::newRow("second point dropped") << QStringLiteral("1.2.5") << QStringLiteral("1.25") << QStringLiteral("1.25");
        QTest::newRow("four decimals at most") << QStringLiteral("0.123456") << QStringLiteral("0.123456") << QStringLiteral("0.1234");
        QTest::newRow("letters dropped") << QStringLiteral("a1,0b0") << QStringLiteral("100") << QStringLiteral("100");
        QTest::newRow("nothing is zero") << QString() << QStringLiteral("0") << QStringLiteral("0");
        QTest::newRow("a lone minus is zero") << QStringLiteral("-") << QStringLiteral("0") << QStringLiteral("0");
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
