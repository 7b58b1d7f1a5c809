#include "TotalsBooks.h"

#include "core/data/KumiaiError.h"
#include "core/totals/PreviousYearResults.h"

#include <QtTest>

using namespace kumiai;

namespace {

// The small chart's results of accounting `a`: dues, the extra levy, the
// carried-in surplus (counting negatively), the two small items and the
// printing cost; a stale amount on the caption.
void typeResults(test::TotalsBooks& b, int a, qint64 scale)
{
    const QList<std::pair<const char*, qint64>> results{{"50100", 300000}, {"50200", 200000}, {"50900", 50000}, {"60110", 1000},
                                                        {"60120", 500},    {"60200", 2000},   {"99800", 7}};
    for (const auto& [code, amount] : results)
        sql::exec(b.ledger(), QStringLiteral("UPDATE \"Mkamoku\" SET \"当初予算\" = ? WHERE \"B_ID\" = ? AND \"code\" = ?"),
                  {amount * scale, a, QString::fromUtf8(code)});
}

void copyChart(test::TotalsBooks& b, int to)
{
    sql::exec(b.ledger(), QStringLiteral("INSERT INTO \"Mkamoku\" (\"B_ID\", \"code\", \"科目名\", \"FlgA\", \"FlgB\", \"FlgC\", \"FlgE\", \"FlgG\") "
                                         "SELECT ?, \"code\", \"科目名\", \"FlgA\", \"FlgB\", \"FlgC\", \"FlgE\", \"FlgG\" FROM \"Mkamoku\" WHERE \"B_ID\" = 1"),
              {to});
}

QString storedFigure(test::TotalsBooks& b, int a, const QString& check)
{
    const QString target = check.section(u'=', 0, 0);
    QSqlQuery q = sql::exec(b.ledger(), QStringLiteral("SELECT %1 FROM \"Mkamoku\" WHERE \"B_ID\" = ? AND \"code\" = ?")
                                            .arg(sql::quote(target.section(u':', 1))),
                            {a, target.section(u':', 0, 0)});
    return target + u'=' + (q.next() ? test::TotalsBooks::shown(q.isNull(0) ? QVariant() : q.value(0)) : QStringLiteral("(no row)"));
}

} // namespace

class TestPreviousYearResults : public QObject {
    Q_OBJECT

private slots:
    // Headings and totals of the results: the carried-in surplus lowers
    // them, the middle total takes the small items only, the caption keeps
    // nothing; 予算 follows the result; the side totals.
    void computesHeadingsAndTotals()
    {
        test::TotalsBooks b;
        test::addSmallChart(b);
        typeResults(b, 1, 1);
        totals::changePreviousYear(b.dm(), 1);
        for (const QString check : {
                 "50000:当初予算=450000", "59990:当初予算=450000", "50000:予算=450000", "50100:予算=300000",
                 "60100:当初予算=1500", "60000:当初予算=3500", "69990:当初予算=3500", "99910:当初予算=3500",
                 "99800:当初予算=∅", "50100:前年度予算=∅",
             })
            QCOMPARE(storedFigure(b, 1, check), check);
        const totals::PreviousYearTotals sums = totals::previousYearTotals(totals::previousYearLines(b.ledger(), 1));
        QCOMPARE(sums, (totals::PreviousYearTotals{3500, 450000}));
    }

    // Accounting 0 := the chosen ordinary accountings by code; a subtotal
    // column adds nothing.
    void consolidatesTheChosenOrdinaryAccountings()
    {
        test::TotalsBooks b;
        test::addSmallChart(b);
        for (int a : {0, 2, 3})
            copyChart(b, a);
        typeResults(b, 0, 1000);
        typeResults(b, 1, 1);
        typeResults(b, 2, 2);
        typeResults(b, 3, 5);
        books::ConsolidationChoice choice;
        choice.entries = {{1, "A", 1}, {2, "B", 1}, {3, "C", 2}};
        totals::consolidatePreviousYear(b.dm(), choice);
        QCOMPARE(storedFigure(b, 0, "50100:当初予算=900000"), QStringLiteral("50100:当初予算=900000"));
        QCOMPARE(storedFigure(b, 0, "59990:当初予算=1350000"), QStringLiteral("59990:当初予算=1350000"));
    }

    // The CSV exchange: a round trip (the computed lines' figures are not
    // read back), and a file with an unknown code or an amount that is not a
    // number changes nothing; the total takes none.
    void csvExchange()
    {
        test::TotalsBooks b;
        test::addSmallChart(b);
        typeResults(b, 1, 1);
        const QString file = b.books->root.filePath(QStringLiteral("results.csv"));
        const auto yes = [](const QString&) { return OverwriteAnswer::Yes; };
        QVERIFY(totals::exportPreviousYearCsv(b.dm(), 1, file, yes));
        sql::exec(b.ledger(), QStringLiteral("UPDATE \"Mkamoku\" SET \"当初予算\" = NULL WHERE \"B_ID\" = 1"));
        QCOMPARE(totals::importPreviousYearCsv(b.dm(), 1, file), int(totals::previousYearLines(b.ledger(), 1).size()));
        QCOMPARE(storedFigure(b, 1, "50000:当初予算=450000"), QStringLiteral("50000:当初予算=450000"));

        const auto write = [&](const QByteArray& text) {
            QFile f(file);
            f.open(QIODevice::WriteOnly);
            f.write(text);
        };
        for (const QByteArray& bad : {QByteArray("code,科目名,前年度実績\r\n50100,x,1\r\n77777,x,1\r\n"), QByteArray("code,科目名,前年度実績\r\n50100,x,abc\r\n")}) {
            write(bad);
            QVERIFY_THROWS_EXCEPTION(KumiaiError, totals::importPreviousYearCsv(b.dm(), 1, file));
            QCOMPARE(storedFigure(b, 1, "50100:当初予算=300000"), QStringLiteral("50100:当初予算=300000"));
        }
        QVERIFY_THROWS_EXCEPTION(KumiaiError, totals::importPreviousYearCsv(b.dm(), 0, file));
    }
};

QTEST_GUILESS_MAIN(TestPreviousYearResults)
#include "TestPreviousYearResults.moc"
