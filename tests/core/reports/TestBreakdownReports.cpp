/*
 * Compares whole breakdown prints against reviewed CSV files: one per format, plus one with a code
 * range and changed options. It also checks that with several lines, each statement's total covers
 * only its own rows. Each test builds fresh BreakdownBooks and passes an empty range, except where
 * a single voucher is chosen.
 */
#include "tests/core/reports/BreakdownBooks.h"
#include "tests/core/reports/ReportTestSupport.h"

#include "core/reports/BreakdownReports.h"

using namespace kumiai;

class TestBreakdownReports : public QObject {
    Q_OBJECT

private slots:
    // Every format on the same vouchers: the compound voucher, the line
    // without an account and the line that is both receipt and payment
    // (30006) show how each format classifies.
    void everyFormatMatchesItsGoldenFile_data()
    {
        QTest::addColumn<int>("format");
        // One data row per format from 1 to BreakdownFormatCount, named after the format so a
        // failing golden file can be told apart.
        for (int format = 1; format <= report::BreakdownFormatCount; ++format)
            QTest::newRow(qPrintable(report::breakdownFormatName(format))) << format;
    }
    void everyFormatMatchesItsGoldenFile()
    {
        QFETCH(int, format);
        test::BreakdownBooks books;
        test::compareWithGolden(report::breakdownReport(*books.dm, books.settings(format), {}), QStringLiteral("breakdown-%1.csv").arg(format));
    }

    void codeRangeAndSummaryOrderAndHiddenParts()
    {
        test::BreakdownBooks books;
        report::BreakdownSettings s = books.settings(5);
        s.codeFrom = s.codeTo = QStringLiteral("10100"); // cash decides
        s.contentFirst = true;
        s.hideReceiptParts = true;
        s.method.clear();
        // Only voucher 30005 goes into this print.
        test::compareWithGolden(report::breakdownReport(*books.dm, s, {30005, 30005, {}, {}}), QStringLiteral("breakdown-5-cash-range.csv"));
    }

    void eachStatementTotalsItsOwnRows()
    {
        test::BreakdownBooks books;
        report::BreakdownSettings s = books.settings(6);
        s.severalLines = true;
        QStringList totals;
        // Keeps the statement heading rows and the total rows, each reduced to its first and third
        // CSV fields.
        for (const QString& line : test::rowsOf(report::breakdownReport(*books.dm, s, {})))
            if (line.startsWith(QStringLiteral("\"合　　　　計\"")) || line.contains(QStringLiteral("調書\",\"伝票番号")))
                totals << line.section(QLatin1Char(','), 0, 0) + QLatin1Char(' ') + line.section(QLatin1Char(','), 2, 2);
        // One receipt statement of 3000, three payment statements of 1000, 300 and 700, and one
        // transfer of 2000. Each heading has an empty third field and is followed directly by its
        // own total.
        QCOMPARE(totals, (QStringList{"\"収入調書\" ", "\"合　　　　計\" 3000", "\"支出調書\" ", "\"合　　　　計\" 1000", "\"支出調書\" ",
                                      "\"合　　　　計\" 300", "\"支出調書\" ", "\"合　　　　計\" 700", "\"振替調書\" ", "\"合　　　　計\" 2000"}));
    }
};

QTEST_GUILESS_MAIN(TestBreakdownReports)
#include "TestBreakdownReports.moc"
