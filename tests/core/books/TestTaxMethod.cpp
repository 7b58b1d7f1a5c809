/*
 * Checks that LoadTaxMethod and SetTaxRatesForDate fill the run state of opened books: the method
 * from head.PM3 with its switch date and tax class captions, and the rates on either side of
 * 2014-04-01. Each test loads or sets twice, first for another value, so anything kept from the
 * first call fails the comparison.
 */
#include "tests/TestSupport.h"

#include "core/books/TaxMethod.h"
#include "core/data/Sql.h"

#include <QtTest>

using namespace kumiai;

using Captions = QMap<int, QString>;

class TestTaxMethod : public QObject {
    Q_OBJECT

private slots:
    void captionsFollowTheTaxMethodOfTheBooks_data()
    {
        QTest::addColumn<int>("method");
        // The test rebuilds the same map from every non-empty caption in the run state, so a stray
        // caption at an unlisted index fails as much as a wrong one.
        QTest::addColumn<Captions>("captions"); // every other index is empty
        const Captions general{{0, "非課税"},    {1, "課　税"}, {2, "個別対応"}, {3, "使途特定"},
                               {4, "使途不特定"}, {5, "その他"}, {11, "課　税5%"}};
        const Captions simplified{{0, "非課税"},    {1, "第一種90%"}, {2, "第二種80%"}, {3, "第三種70%"},
                                  {4, "第四種60%"}, {5, "第五種50%"}, {6, "第六種40%"}};
        QTest::newRow("general") << 0 << general;
        QTest::newRow("simplified") << 1 << simplified;
        // Method 2 is loaded right after method 0, so the general caption at index 11 has to be
        // cleared by the second load.
        QTest::newRow("none shows the simplified kinds") << 2 << simplified;
    }

    void captionsFollowTheTaxMethodOfTheBooks()
    {
        QFETCH(int, method);
        QFETCH(Captions, captions);
        test::OpenBooks books;
        TDM& dm = *books.dm;
        // Captions of the method loaded before must not linger.
        sql::exec(dm.ledger(), QStringLiteral("UPDATE head SET PM3 = ?"), {method == 0 ? 1 : 0});
        kumiai::books::LoadTaxMethod(dm);
        sql::exec(dm.ledger(), QStringLiteral("UPDATE head SET PM3 = ?"), {method});
        kumiai::books::LoadTaxMethod(dm);

        QCOMPARE(dm.state().TaxMethod, method);
        QCOMPARE(dm.state().TaxSwitchDate, QDate(2014, 4, 1));
        Captions loaded;
        for (int i = 0; i < RunState::TaxClassCount; ++i)
            if (!dm.state().TaxClassCaption[static_cast<size_t>(i)].isEmpty())
                loaded.insert(i, dm.state().TaxClassCaption[static_cast<size_t>(i)]);
        QCOMPARE(loaded, captions);
    }

    void ratesSwitchOnTheFirstOfApril2014_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("rate");
        QTest::addColumn<double>("nationalRate");
        QTest::addColumn<double>("localShare");
        QTest::newRow("last day of 5 %") << QDate(2014, 3, 31) << 1.05 << 0.05 << 0.04 << 0.25;
        // 0.063 plus 17/63 of it makes 0.08 and the factor 1.08, just as 0.04 plus a quarter made
        // 0.05. QCOMPARE compares doubles fuzzily, so 17.0 / 63.0 need not match bit for bit.
        QTest::newRow("first day of 8 %") << QDate(2014, 4, 1) << 1.08 << 0.08 << 0.063 << 17.0 / 63.0;
        QTest::newRow("later dates stay at 8 %") << QDate(2020, 1, 1) << 1.08 << 0.08 << 0.063 << 17.0 / 63.0;
    }

    void ratesSwitchOnTheFirstOfApril2014()
    {
        QFETCH(QDate, date);
        QFETCH(double, factor);
        QFETCH(double, rate);
        QFETCH(double, nationalRate);
        QFETCH(double, localShare);
        test::OpenBooks books;
        TDM& dm = *books.dm;
        kumiai::books::LoadTaxMethod(dm);
        // From the other side of the switch, so every value has to change.
        kumiai::books::SetTaxRatesForDate(dm, date < QDate(2014, 4, 1) ? QDate(2014, 4, 1) : QDate(2014, 3, 31));
        kumiai::books::SetTaxRatesForDate(dm, date);
        const RunState& state = dm.state();
        QCOMPARE(state.TaxFactor, factor);
        QCOMPARE(state.TaxRate, rate);
        QCOMPARE(state.NationalTaxRate, nationalRate);
        QCOMPARE(state.LocalTaxShare, localShare);
        // Class 0 is expected at factor 0, classes 1 and 2 at the date's full factor.
        QCOMPARE(state.TaxFactorByClass(0), 0.0);
        QCOMPARE(state.TaxFactorByClass(1), factor);
        QCOMPARE(state.TaxFactorByClass(2), factor);
    }
};

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestTaxMethod)
#include "TestTaxMethod.moc"
