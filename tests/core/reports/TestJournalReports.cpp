#include "tests/core/entry/JournalBooks.h"
#include "tests/core/reports/ReportTestSupport.h"

#include "core/entry/JournalCheck.h"
#include "core/reports/JournalReport.h"

using namespace kumiai;

class TestJournalReports : public QObject {
    Q_OBJECT

private slots:
    void journalPrintsMatchGoldenFiles()
    {
        test::JournalBooks books;
        const QList<entry::JournalLine> list =
            entry::searchJournal(*books.dm, entry::JournalCriteria::listOf(3, entry::JournalOrder::ByDate));
        test::compareWithGolden(report::journalLinesReport(*books.dm, list, QStringLiteral("仕訳一覧表")), "journal-list-by-date.csv");

        test::insertLine(books.dm->ledger(), {"30005", "1", "2026-07-02", "77777", "", "10300", "", "70", "70", "", "3", "", "", "", "1"});
        test::compareWithGolden(report::journalCheckReport(*books.dm, entry::checkJournal(*books.dm), false), "journal-check.csv");
    }
};

QTEST_GUILESS_MAIN(TestJournalReports)
#include "TestJournalReports.moc"
