#include "tests/TestSupport.h"

#include "core/books/ReportQuery.h"
#include "core/data/KumiaiError.h"
#include "core/reports/DepartmentReport.h"

#include <QtTest>

using namespace kumiai;
using report::BreakdownView;

namespace {

// A choice of accountings named A, B, …: "h" hidden, "s" a subtotal
// column, "i" named 内部取引消去, "." an ordinary one.
BreakdownView viewOf(const QString& kinds)
{
    BreakdownView view;
    view.totalHeading = QStringLiteral("合計");
    for (int i = 0; i < kinds.size(); ++i) {
        books::ConsolidatedAccounting entry{i + 1, QString(QChar(u'A' + i)), 1, false};
        if (kinds[i] == u'h')
            entry.hidden = true;
        if (kinds[i] == u's')
            entry.selection = 2;
        if (kinds[i] == u'i')
            entry.name = QStringLiteral("内部取引 消去");
        view.choice.entries << entry;
    }
    return view;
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
        QTest::newRow("a hidden column leaves an empty slot") << ".h.." << 5 << false << QList<QList<int>>{{1, 3, 4, 0, -1}};
        QTest::newRow("as many columns as shown: a page of the total")
            << "..." << 3 << false << QList<QList<int>>{{1, 2, 3}, {0, 0, -1}};
        QTest::newRow("later pages go on after the columns used")
            << ".h...s." << 2 << false << QList<QList<int>>{{1, 3}, {4, 5}, {6, 7}, {0, -1}};
        QTest::newRow("internal eliminations left out") << ".i." << 4 << true << QList<QList<int>>{{1, 3, 0, -1}};
        QTest::newRow("internal eliminations kept") << ".i." << 4 << false << QList<QList<int>>{{1, 2, 3, -1}};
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
        QCOMPARE(report::breakdownColumnsPerPage(QStringLiteral("abc")), 6);
        for (const char* refused : {"0", "-1"})
            QVERIFY_THROWS_EXCEPTION(KumiaiError, report::breakdownColumnsPerPage(QString::fromLatin1(refused)));
    }

    // The next year's budget of a year starting on 29 February starts on
    // 28 February; spacing and font sizes that are not numbers print with
    // the defaults. Headings come from the view's choice.
    void nextYearAndOddOptions()
    {
        test::OpenBooks books;
        TDM& dm = *books.dm;
        const books::ReportQuery query = books::ReportQuery::fiscalYear(QDate(2028, 2, 29), 0);
        books::storePeriod(dm, query);
        report::BreakdownPrintOptions options;
        options.rowSpacing = QStringLiteral("広め");
        options.amountFontSize = QStringLiteral("");
        options.columns = QStringLiteral("2");
        const report::Model model = report::breakdownReport(dm, query, viewOf(".."), report::Breakdown::NextBudget, options);
        QCOMPARE(model.heading.subtitles.size(), 2);
        QVERIFY2(model.heading.subtitles[0].contains(QStringLiteral("2月28日")), qPrintable(model.heading.subtitles[0]));
        QVERIFY2(model.heading.subtitles[1].contains(QStringLiteral("2月27日")), qPrintable(model.heading.subtitles[1]));
        QCOMPARE(model.options.fontSize, 9.0);
        QVERIFY(model.options.rowHeightMm > 4 && model.options.rowHeightMm < 4.5);
        QCOMPARE(model.groups.size(), 2);
        QCOMPARE(model.groupColumnTitles[0], (QStringList{QStringLiteral("科　目　＼　部　門"), "A", "B"}));
        QCOMPARE(model.groupColumnTitles[1], (QStringList{QStringLiteral("科　目　＼　部　門"), "", QStringLiteral("合計")}));
    }
};

QTEST_GUILESS_MAIN(TestDepartmentReport)
#include "TestDepartmentReport.moc"
