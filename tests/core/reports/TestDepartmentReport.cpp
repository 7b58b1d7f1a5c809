/*
 * Tests department breakdowns: how accounting columns split into page groups, the columns-per-page
 * setting, print headings and option fallbacks, subtotal looks, page starts by side, and the
 * net-assets statements. viewOf builds a BreakdownView from a string of column kinds. PeriodBooks
 * gives empty books with a stored fiscal period for printing, and lineOn makes uniform lines, so
 * most tests need no postings. Only the last test uses DepartmentBooks with real totals.
 */
#include "tests/DepartmentBooks.h"

#include "core/data/KumiaiError.h"
#include "core/reports/DepartmentReport.h"

#include <QtTest>

using namespace kumiai;
using report::BreakdownView;

namespace {

// A choice of accountings named A, B, …: "h" hidden, "s" a subtotal
// column of class 2, "t" one of class 3, "i" named 内部取引消去, "." an
// ordinary one.
BreakdownView viewOf(const QString& kinds)
{
    BreakdownView view;
    view.totalHeading = QStringLiteral("合計");
    for (int i = 0; i < kinds.size(); ++i) {
        // Each entry's number is its 1-based position, which the slot lists in pageGroups refer
        // to, and its name is the letter A, B, ….
        books::ConsolidatedAccounting entry{i + 1, QString(QChar(u'A' + i)), 1, false};
        if (kinds[i] == u'h')
            entry.hidden = true;
        if (kinds[i] == u's')
            entry.selection = 2;
        if (kinds[i] == u't')
            entry.selection = 3;
        if (kinds[i] == u'i')
            entry.name = QStringLiteral("内部取引 消去");
        view.choice.entries << entry;
    }
    return view;
}

// Empty books with the year's period stored, for the print's heading.
struct PeriodBooks {
    test::OpenBooks open;
    // Declared after open so the reference binds to books that already exist; placing it above
    // open would read a member not yet constructed.
    TDM& dm = *open.dm;
    books::ReportQuery query;

    // query is built in the initializer list before the body stores its period into the books.
    explicit PeriodBooks(const QDate& start) : query(books::ReportQuery::fiscalYear(start, 0)) { books::storePeriod(dm, query); }

    report::Model print(const BreakdownView& view, report::Breakdown kind, const report::BreakdownPrintOptions& options)
    {
        return report::breakdownReport(dm, query, view, kind, options);
    }
};

// A line of a breakdown on the given side with 100 yen in every column.
report::BreakdownRow lineOn(int side)
{
    // Code and name end in the side: side 1 gives 10001 and 科目1.
    report::BreakdownRow row{QStringLiteral("1000%1").arg(side), QStringLiteral("科目%1").arg(side), {}, {}};
    row.flags[books::ChartFlags::B] = 1;
    row.flags[books::ChartFlags::C] = side;
    // Every amount column, the total included, holds 100.
    row.amounts.fill(100);
    return row;
}

QList<bool> pageStarts(const report::Model& model)
{
    QList<bool> out;
    for (const report::Row& row : model.rows)
        out << row.startsPage;
    return out;
}

} // namespace

class TestDepartmentReport : public QObject {
    Q_OBJECT

private slots:
    // The slots of each page group: positions, 0 empty, -1 the total.
    void pageGroups_data()
    {
        QTest::addColumn<QString>("kinds");
        QTest::addColumn<int>("perPage");
        QTest::addColumn<bool>("leaveOutInternal");
        QTest::addColumn<QList<QList<int>>>("pages");
        QTest::newRow("one page, the total after the last") << "..." << 4 << false << QList<QList<int>>{{1, 2, 3, -1}};
        // Hidden B takes no slot, so A, C and D print at positions 1, 3 and 4. The free slot
        // before the total stays 0.
        QTest::newRow("a hidden column leaves an empty slot") << ".h.." << 5 << false << QList<QList<int>>{{1, 3, 4, 0, -1}};
        // Three columns fill the page, so the total gets a page of its own, padded with 0 in front
        // so it stays in the last slot.
        QTest::newRow("as many columns as shown: a page of the total")
            << "..." << 3 << false << QList<QList<int>>{{1, 2, 3}, {0, 0, -1}};
        // With two per page the groups are 1 and 3, then 4 and 5, then 6 and the subtotal 7, with
        // the total alone on a fourth page. A subtotal column takes a slot like any other.
        QTest::newRow("later pages go on after the columns used")
            << ".h...s." << 2 << false << QList<QList<int>>{{1, 3}, {4, 5}, {6, 7}, {0, -1}};
        QTest::newRow("internal eliminations left out") << ".i." << 4 << true << QList<QList<int>>{{1, 3, 0, -1}};
        QTest::newRow("internal eliminations kept") << ".i." << 4 << false << QList<QList<int>>{{1, 2, 3, -1}};
        // Dropping C frees the third slot, so the total fits on the first page.
        QTest::newRow("a column left out at the end leaves no empty group")
            << "..i" << 3 << true << QList<QList<int>>{{1, 2, -1}};
        // With one per page, each dropped column leaves no page behind.
        QTest::newRow("columns left out leave no empty groups between")
            << ".i.i.i" << 1 << true << QList<QList<int>>{{1}, {3}, {5}, {-1}};
        // Hidden columns take no slot, so the total goes to a second page after A and B fill the
        // first.
        QTest::newRow("hidden columns at the end") << "..hh" << 2 << false << QList<QList<int>>{{1, 2}, {0, -1}};
    }
    void pageGroups()
    {
        QFETCH(QString, kinds);
        QFETCH(int, perPage);
        QFETCH(bool, leaveOutInternal);
        QFETCH(QList<QList<int>>, pages);
        QCOMPARE(report::breakdownPages(viewOf(kinds), perPage, leaveOutInternal), pages);
    }

    void columnsPerPage()
    {
        QCOMPARE(report::breakdownColumnsPerPage(QStringLiteral("3")), 3);
        // Text that is not a number falls back to 6, while zero and negative numbers throw
        // KumiaiError.
        QCOMPARE(report::breakdownColumnsPerPage(QStringLiteral("abc")), 6);
        for (const char* refused : {"0", "-1"})
            QVERIFY_THROWS_EXCEPTION(KumiaiError, report::breakdownColumnsPerPage(QString::fromLatin1(refused)));
    }

    // The next year's budget of a year starting on 29 February starts on
    // 28 February; spacing and font sizes that are not numbers print with
    // the defaults. Headings come from the view's choice.
    void nextYearAndOddOptions()
    {
        // 2028 is a leap year, and the following year has no 29 February.
        PeriodBooks b(QDate(2028, 2, 29));
        report::BreakdownPrintOptions options;
        options.rowSpacing = QStringLiteral("広め");
        options.amountFontSize = QStringLiteral("");
        options.columns = QStringLiteral("2");
        const report::Model model = b.print(viewOf(".."), report::Breakdown::NextBudget, options);
        QCOMPARE(model.heading.subtitles.size(), 2);
        // The next budget year starts on 28 February, and its end, 27 February, follows from that
        // start.
        QVERIFY2(model.heading.subtitles[0].contains(QStringLiteral("2月28日")), qPrintable(model.heading.subtitles[0]));
        QVERIFY2(model.heading.subtitles[1].contains(QStringLiteral("2月27日")), qPrintable(model.heading.subtitles[1]));
        QCOMPARE(model.options.fontSize, 9.0);
        // A spacing that is not a number gives a row height a little over 4 mm.
        QVERIFY(model.options.rowHeightMm > 4 && model.options.rowHeightMm < 4.5);
        // Two columns per page hold A and B, which puts the total in a second group with an empty
        // slot before it.
        QCOMPARE(model.groups.size(), 2);
        QCOMPARE(model.groupColumnTitles[0], (QStringList{QStringLiteral("科　目　＼　部　門"), "A", "B"}));
        QCOMPARE(model.groupColumnTitles[1], (QStringList{QStringLiteral("科　目　＼　部　門"), "", QStringLiteral("合計")}));
    }

    // On screen the subtotal columns are tinted by their class; in print
    // they take the Gothic face under a grey heading wherever they fall,
    // the other columns and the names the serif face, the names at their
    // own size; the heading of the names is crossed by a diagonal.
    void subtotalColumnsStandOut()
    {
        const BreakdownView view = viewOf(".st.");
        const report::Model grid = report::breakdownGrid(view, true);
        // Of the five columns from index 3 on, only those of class 2 and class 3 are tinted, pale
        // green and pale yellow. The ordinary ones stay untinted.
        const QList<report::Tint> tints{grid.columns[3].look.tint, grid.columns[4].look.tint, grid.columns[5].look.tint,
                                        grid.columns[6].look.tint, grid.columns[7].look.tint};
        QCOMPARE(tints, (QList<report::Tint>{report::Tint::None, report::Tint::PaleGreen, report::Tint::PaleYellow, report::Tint::None,
                                             report::Tint::None}));

        PeriodBooks b(QDate(2026, 4, 1));
        report::BreakdownPrintOptions options;
        options.columns = QStringLiteral("3");
        options.nameFontSize = QStringLiteral("11");
        const report::Model model = b.print(view, report::Breakdown::IncomeStatement, options);
        const report::ColumnLook serif{report::Tint::None, report::Tint::None, report::Face::Mincho};
        const report::ColumnLook subtotal{report::Tint::None, report::Tint::Grey, report::Face::Gothic};
        QCOMPARE(model.groupColumnLooks.size(), 2);
        // With three per page, the first group holds A, B and C. B and C, of classes 2 and 3, both
        // print as subtotals.
        QCOMPARE(model.groupColumnLooks[0].mid(1), (QList<report::ColumnLook>{serif, subtotal, subtotal}));
        // The second group holds D, an empty slot and the total, all in the serif face.
        QCOMPARE(model.groupColumnLooks[1].mid(1), (QList<report::ColumnLook>{serif, serif, serif}));
        // Index 0 is the names column, printed at the nameFontSize of 11.
        QCOMPARE(model.groupColumnLooks[0][0].fontSize, 11.0);
        QVERIFY(!model.columns[0].diagonal.isEmpty());
        QCOMPARE(model.columns[0].title, QStringLiteral("科　目　＼　部　門"));
        QVERIFY(model.options.numberPagesPerGroup);
        options.nameFontSize = QStringLiteral("大");
        // A size that is not a number falls back to 8 points for the names.
        QCOMPARE(b.print(view, report::Breakdown::IncomeStatement, options).groupColumnLooks[0][0].fontSize, 8.0);
    }

    // 改ページ starts the credit side on a page of its own, in every page
    // group, and only in the balance sheet.
    void sidesStartPagesOnlyWhenAsked_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("pageBreak");
        QTest::addColumn<QList<bool>>("starts");
        const QList<bool> none{false, false, false, false, false, false};
        // Each of the two groups repeats the three lines, and the side-1 line, the third in each
        // group, starts a page.
        QTest::newRow("balance sheet, asked") << int(report::Breakdown::BalanceSheet) << true
                                              << QList<bool>{false, false, true, false, false, true};
        QTest::newRow("balance sheet, not asked") << int(report::Breakdown::BalanceSheet) << false << none;
        QTest::newRow("income statement") << int(report::Breakdown::IncomeStatement) << true << none;
    }
    void sidesStartPagesOnlyWhenAsked()
    {
        QFETCH(int, kind);
        QFETCH(bool, pageBreak);
        QFETCH(QList<bool>, starts);
        PeriodBooks b(QDate(2026, 4, 1));
        BreakdownView view = viewOf("..");
        // Two lines on side 0 and one on side 1, so the side changes at the third line.
        view.rows = {lineOn(0), lineOn(0), lineOn(1)};
        report::BreakdownPrintOptions options;
        options.columns = QStringLiteral("2");
        options.pageBreakBySide = pageBreak;
        const report::Model model = b.print(view, report::Breakdown(kind), options);
        QCOMPARE(model.groups.size(), 2);
        QCOMPARE(pageStarts(model), starts);
    }

    // The net-assets statements show and print every line the totals wrote,
    // headings and zero lines included, in their order, in the window's
    // tabs after the five chart breakdowns.
    void netAssetsStatementsShowEveryLine_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("present");
        QTest::newRow("by cause") << int(report::Breakdown::NetAssetsByCause) << QStringLiteral("Ⅰ　増加原因の部") << QStringLiteral("Ⅱ　減少原因の部");
        QTest::newRow("by movement") << int(report::Breakdown::NetAssetsByMovement) << QStringLiteral("１　増加の部")
                                     << QStringLiteral("当期正味財産増減額");
    }
    void netAssetsStatementsShowEveryLine()
    {
        QFETCH(int, kind);
        QFETCH(QString, first);
        QFETCH(QString, present);
        test::DepartmentBooks b(3, 200);
        TDM& dm = b.dm;
        const books::ReportQuery& query = b.query;

        // The view is read from the totals in the work database for the query's consolidated
        // choice.
        const BreakdownView view = report::breakdownView(dm.work(), query.consolidated, report::Breakdown(kind));
        QVERIFY(view.rows.size() > 5);
        QCOMPARE(view.rows.first().name, first);
        QVERIFY(std::any_of(view.rows.begin(), view.rows.end(), [&](const report::BreakdownRow& r) { return r.name == present; }));
        for (const report::BreakdownRow& row : view.rows) {
            qint64 sum = 0;
            // Column 0 holds the sum of columns 1 to 3 on every line, headings included.
            for (int n = 1; n <= 3; ++n)
                sum += books::yen(row.amounts[size_t(n)]);
            QCOMPARE(books::yen(row.amounts[0]), sum);
        }
        // The screen grid keeps one row per line of the view.
        QCOMPARE(report::breakdownGrid(view, false).rows.size(), view.rows.size());
        const report::Model printed = report::breakdownReport(dm, query, view, report::Breakdown(kind), report::BreakdownPrintOptions{});
        // Each page group prints every line again, so the printed rows number the view's lines
        // times the groups.
        QCOMPARE(printed.rows.size(), view.rows.size() * printed.groups.size());
        QCOMPARE(printed.rows.first().cells.first().toString(), first);
    }
};

QTEST_GUILESS_MAIN(TestDepartmentReport)
#include "TestDepartmentReport.moc"
