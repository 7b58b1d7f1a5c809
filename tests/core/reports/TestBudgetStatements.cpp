#include "ReportTestSupport.h"
#include "tests/core/totals/TotalsBooks.h"

#include "core/data/KumiaiError.h"
#include "core/reports/BudgetStatementReport.h"
#include "core/totals/BudgetChart.h"

#include <QtTest>

using namespace kumiai;
using namespace kumiai::report;

namespace {

// The small fund chart with a budget: dues with two revisions and a note,
// an extra levy with none, a loan receipt without any budget, payments
// with a transfer, last year's budget and next year's.
struct BudgetBooks : test::TotalsBooks {
    BudgetBooks()
    {
        test::addSmallChart(*this);
        test::addSmallFundChart(*this);
        // SNo, 当初予算, 補正額１, 補正額２, 補正額４, 前年度予算, 次年度予算, 注記, 注記２
        const QList<std::tuple<int, qint64, qint64, qint64, qint64, qint64, qint64, const char*, const char*>> budgets{
            {110, 1000, 200, -50, 0, 900, 1300, "月額", "値上げ"},
            {120, 300, 0, 0, 0, 300, 0, "", ""},
            {200, 400, 0, 0, 100, 0, 450, "", ""},
            {220, 0, 0, 50, 0, 80, 0, "", ""},
        };
        for (const auto& [sNo, initial, r1, r2, r4, previous, next, note, note2] : budgets)
            sql::exec(ledger(), QStringLiteral("UPDATE \"Mkamoku2\" SET \"当初予算\" = ?, \"補正額１\" = ?, \"補正額２\" = ?, \"補正額４\" = ?, "
                                               "\"前年度予算\" = ?, \"次年度予算\" = ?, \"注記\" = ?, \"注記２\" = ? WHERE \"SNo\" = ?"),
                      {initial, r1, r2, r4, previous, next, QString::fromUtf8(note), QString::fromUtf8(note2), sNo});
        totals::recomputeBudget(dm(), accounting);
        run();
        query.adjustingMode = 1; // the budget prints never name a voucher filter
    }
};

} // namespace

class TestBudgetStatements : public QObject {
    Q_OBJECT

private slots:
    // Each print against its reviewed CSV: this year's and next year's
    // statement, print B with the revisions, zero rows and headings left out,
    // the notes column, and the supplementary statements.
    void printsMatchGoldenFiles()
    {
        BudgetBooks b;
        BudgetPrintOptions plain;
        BudgetPrintOptions noZero;
        noZero.printZeroRows = false;
        noZero.printZeroMajor = false;
        BudgetPrintOptions withNotes;
        withNotes.notes = true;
        const QList<std::tuple<Model, QString>> cases{
            {budgetStatementReport(b.dm(), b.query, BudgetYear::ThisYear, BudgetForm::A, plain), "budget-this-a.csv"},
            {budgetStatementReport(b.dm(), b.query, BudgetYear::ThisYear, BudgetForm::B, plain), "budget-this-b.csv"},
            {budgetStatementReport(b.dm(), b.query, BudgetYear::NextYear, BudgetForm::A, plain), "budget-next-a.csv"},
            {budgetStatementReport(b.dm(), b.query, BudgetYear::NextYear, BudgetForm::A, withNotes), "budget-next-a-notes.csv"},
            {budgetStatementReport(b.dm(), b.query, BudgetYear::ThisYear, BudgetForm::A, noZero), "budget-this-a-no-zero.csv"},
            {supplementaryBudgetReport(b.dm(), b.query, 2, QDate(2026, 9, 1), {}), "supplementary-2.csv"},
        };
        for (const auto& [model, golden] : cases)
            test::compareWithGolden(model, golden);
    }

    // The heading: no voucher filter in the title, the fiscal year (next
    // year one later) or the chosen end; the supplementary title names the
    // year and the revision.
    void headings()
    {
        BudgetBooks b;
        BudgetPrintOptions options;
        const Model thisYear = budgetStatementReport(b.dm(), b.query, BudgetYear::ThisYear, BudgetForm::A, options);
        QCOMPARE(thisYear.heading.title, QStringLiteral("収 支 予 算 書"));
        QCOMPARE(thisYear.heading.unit, QStringLiteral("（単位　円）"));
        QVERIFY(thisYear.heading.subtitles.join(QString()).contains(QStringLiteral("3月31日まで")));
        const Model nextYear = budgetStatementReport(b.dm(), b.query, BudgetYear::NextYear, BudgetForm::A, options);
        QVERIFY(nextYear.heading.subtitles.join(QString()) != thisYear.heading.subtitles.join(QString()));
        options.periodEnd = QDate(2026, 9, 30);
        QVERIFY(budgetStatementReport(b.dm(), b.query, BudgetYear::ThisYear, BudgetForm::A, options)
                    .heading.subtitles.join(QString())
                    .contains(QStringLiteral("9月30日まで")));
        QVERIFY_THROWS_EXCEPTION(KumiaiError, budgetStatementReport(b.dm(), b.query, BudgetYear::NextYear, BudgetForm::B, options));

        const Model second = supplementaryBudgetReport(b.dm(), b.query, 2, QDate(2026, 9, 1), {});
        QVERIFY2(second.heading.title.endsWith(QStringLiteral("年度 ２次補正予算書")), qPrintable(second.heading.title));
        QCOMPARE(second.heading.leftLines.value(0), QStringLiteral("2026年09月01日"));
        QVERIFY(second.heading.leftLines.value(1).startsWith(QStringLiteral("法人名　")));
        QCOMPARE(second.heading.leftLines.value(2), QStringLiteral("部門名　一般会計"));
    }

    // Sizes that are not numbers print with the defaults; the start page
    // and the page-number style carry through; stored options come back.
    void optionsFallBackAndRoundTrip()
    {
        BudgetBooks b;
        BudgetPrintOptions options;
        options.rowSpacing = QStringLiteral("abc");
        options.fontSize = QString();
        options.leftMargin = QStringLiteral("x");
        options.startPage = QStringLiteral("5");
        options.pageNumbers = true;
        const Model model = budgetStatementReport(b.dm(), b.query, BudgetYear::ThisYear, BudgetForm::A, options);
        QCOMPARE(model.options.rowHeightMm, 5.0);
        QCOMPARE(model.options.fontSize, 9.0);
        QCOMPARE(model.options.leftMarginMm, 20.0);
        QCOMPARE(model.options.firstPageNumber, 5);
        QCOMPARE(model.options.pageNumbers, PageNumbers::Dashed);

        options.rowSpacing = QStringLiteral("12");
        options.range = PrintRange::SemiMajorAndUp;
        options.notes = true;
        options.store(b.dm().home());
        const BudgetPrintOptions loaded = BudgetPrintOptions::load(b.dm().home());
        QCOMPARE(loaded.rowSpacing, QStringLiteral("5")); // above 10 mm
        QCOMPARE(loaded.range, PrintRange::SemiMajorAndUp);
        QVERIFY(loaded.notes);
        QVERIFY(loaded.pageNumbers);

        SupplementaryPrintOptions supplementary;
        supplementary.shade = SupplementaryShade::SemiMajorAndUp;
        supplementary.smallItems = true;
        supplementary.nameFontSize = QStringLiteral("?");
        supplementary.store(b.dm().home());
        const SupplementaryPrintOptions back = SupplementaryPrintOptions::load(b.dm().home());
        QCOMPARE(back.shade, SupplementaryShade::SemiMajorAndUp);
        QVERIFY(back.smallItems);
        QCOMPARE(back.nameFontPoints(), 8.0);
    }
};

QTEST_GUILESS_MAIN(TestBudgetStatements)
#include "TestBudgetStatements.moc"
