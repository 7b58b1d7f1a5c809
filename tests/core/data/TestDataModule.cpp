/*
 * Drives TDM through test::OpenBooks and checks several things: the default fiscal start, what a
 * new data folder receives, what reopening keeps and reads, report heading dates, view-only
 * rights, read-only ledgers and folders, and unusable home or data paths. TDM exposes three
 * connections, ledger(), work() and home(), plus a state() record that the report helpers read and
 * fill. The tests write straight into these connections with the sql:: helpers, then call Init
 * again to see what it keeps or reads. Failures arrive as KumiaiError, whose message text is
 * compared exactly.
 */
#include "tests/TestSupport.h"

#include "core/books/HeadDates.h"
#include "core/books/ReportQuery.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"

#include <QFile>
#include <QtTest>

using namespace kumiai;

class TestDataModule : public QObject {
    Q_OBJECT

private slots:
    void defaultFiscalStartCountsJanuaryAndFebruaryToThePreviousYear_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("start");
        // The fiscal year starts on 1 April. A January or February date belongs to the year that
        // began the April before, so 2026-01-15 gives 2025-04-01. From March on, the result is 1
        // April of the same calendar year, so 2026-03-31 already gives 2026-04-01.
        QTest::newRow("January") << QDate(2026, 1, 15) << QDate(2025, 4, 1);
        QTest::newRow("end of February, leap year") << QDate(2024, 2, 29) << QDate(2023, 4, 1);
        QTest::newRow("March") << QDate(2026, 3, 31) << QDate(2026, 4, 1);
        QTest::newRow("first of April") << QDate(2026, 4, 1) << QDate(2026, 4, 1);
        QTest::newRow("December") << QDate(2026, 12, 31) << QDate(2026, 4, 1);
    }

    void defaultFiscalStartCountsJanuaryAndFebruaryToThePreviousYear()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, start);
        QCOMPARE(TDM::defaultFiscalStart(today), start);
    }

    void newDataFolderGetsHeaderRegisterAndWorkTables()
    {
        // Opening on 2026-02-10 gives a fiscal start of 2025-04-01 and a period from that day to
        // 2026-03-31.
        test::OpenBooks books(QDate(2026, 2, 10));
        TDM& dm = *books.dm;
        // The values below are read by position, 0 to 5, in the order of this SELECT.
        QSqlQuery head = sql::exec(dm.ledger(), QStringLiteral("SELECT 会計期首, 自期日, 至期日, PM1, PM2, PassWord FROM head"));
        QVERIFY(head.next());
        QCOMPARE(head.value(0).toString(), QStringLiteral("2025-04-01"));
        QCOMPARE(head.value(1).toString(), QStringLiteral("2025-04-01"));
        QCOMPARE(head.value(2).toString(), QStringLiteral("2026-03-31"));
        QCOMPARE(head.value(3).toInt(), 1);
        QCOMPARE(head.value(4).toInt(), 1);
        QCOMPARE(head.value(5).toString(), QStringLiteral("zkbook7"));
        // The header table holds exactly one row.
        QVERIFY(!head.next());

        // The register BUMON starts with 21 rows, codes 0 to 20, and none of them has a name yet.
        QCOMPARE(sql::scalar(dm.ledger(), QStringLiteral("SELECT count(*) || ',' || min(code) || ',' || max(code) FROM BUMON")).toString(),
                 QStringLiteral("21,0,20"));
        QCOMPARE(sql::scalar(dm.ledger(), QStringLiteral("SELECT count(*) FROM BUMON WHERE Bumonmei IS NOT NULL")).toInt(), 0);
        // The work table is created in the work database, not the ledger.
        QVERIFY(sql::tableExists(dm.work(), QStringLiteral("Bumonbetu2")));
        QCOMPARE(sql::scalar(dm.home(), QStringLiteral("SELECT count(*) FROM HeadM")).toInt(), 1);
        // CurrentAccountingNo is -1 after a fresh opening.
        QCOMPARE(dm.state().CurrentAccountingNo, -1);
    }

    void reopeningKeepsTheFiscalYearAndReadsTheRegister()
    {
        test::OpenBooks books(QDate(2026, 6, 1));
        TDM& dm = *books.dm;
        // The stored fiscal start is changed, and Init then runs with a date in another year; the
        // stored value must survive instead of being worked out again from that date.
        sql::exec(dm.ledger(), QStringLiteral("UPDATE head SET 会計期首 = '2020-10-01'"));
        sql::exec(dm.ledger(), QStringLiteral("UPDATE BUMON SET Bumonmei = '一般会計', F1 = 1, F2 = 1234 WHERE code = 1"));
        sql::exec(dm.ledger(), QStringLiteral("UPDATE BUMON SET F1 = 2 WHERE code = 5"));
        // Reopening adds no rows to BUMON and loads F1 and F2 into state arrays indexed by code,
        // so codes 1 and 5 show the values written above.
        dm.Init(QDate(2027, 1, 1));
        QCOMPARE(sql::scalar(dm.ledger(), QStringLiteral("SELECT 会計期首 FROM head")).toString(), QStringLiteral("2020-10-01"));
        QCOMPARE(sql::scalar(dm.ledger(), QStringLiteral("SELECT count(*) FROM BUMON")).toInt(), 21);
        QCOMPARE(dm.state().AccountingF1[1], 1);
        QCOMPARE(dm.state().AccountingF2[1], 1234);
        QCOMPARE(dm.state().AccountingF1[5], 2);
    }

    // Report headings follow the run's calendar and the period stored in the
    // report header.
    void headingDatesFollowThePeriodAndCalendar()
    {
        test::OpenBooks books;
        TDM& dm = *books.dm;
        // The report header in the work database gets the period 2015-04-01 to 2016-03-31 before
        // the query for report 1 is taken from the books.
        sql::exec(dm.work(), QStringLiteral("INSERT INTO Head (自期日, 至期日) VALUES ('2015-04-01', '2016-03-31')"));
        const kumiai::books::ReportQuery query = kumiai::books::storedQuery(dm, 1);
        // WesternYear 1 prints western years and 0 prints era years. SetHeadDateFormats runs again
        // after each change because it leaves its patterns in state().HeadDates.
        dm.state().WesternYear = 1;
        kumiai::books::SetHeadDateFormats(dm, query, 0);
        QCOMPARE(formatDate(dm.state().HeadDates.periodFrom, QDate(2015, 4, 1)), QStringLiteral("2015年 4月 1日から"));
        QCOMPARE(kumiai::books::FormatReportDate(dm, 1, QDate(2015, 4, 1)), QStringLiteral("2015年 4月 1日から"));
        dm.state().WesternYear = 0;
        kumiai::books::SetHeadDateFormats(dm, query, 1);
        // With 1 as the last argument, the period end pattern prints a plain date with no padding
        // and no suffix, while FormatReportDate kind 2 below prints the same day as a period end.
        QCOMPARE(formatDate(dm.state().HeadDates.periodTo, QDate(2016, 3, 31)), QStringLiteral("平成28年3月31日"));
        QCOMPARE(kumiai::books::FormatReportDate(dm, 2, QDate(2016, 3, 31)), QStringLiteral("平成28年 3月31日まで"));
    }

    // View-only rights hold in the data module itself: every write to the
    // books fails, whichever window or command asks.
    void viewOnlySessionCannotWriteTheBooks()
    {
        test::OpenBooks books;
        TDM& dm = *books.dm;
        // ViewOnly is set and then Init runs again; reading the register still works afterwards.
        dm.state().ViewOnly = true;
        dm.Init();
        QCOMPARE(sql::scalar(dm.ledger(), QStringLiteral("SELECT count(*) FROM BUMON")).toInt(), 21);
        // The write must throw, so reaching QFAIL means a view-only session changed the ledger.
        try {
            sql::exec(dm.ledger(), QStringLiteral("UPDATE head SET 代表者 = '誰か'"));
            QFAIL("a view-only session wrote the books");
        } catch (const KumiaiError& e) {
            QVERIFY(e.message().contains(QStringLiteral("見るだけ")));
        }
        // The work database stays writable under view-only rights.
        sql::exec(dm.work(), QStringLiteral("DELETE FROM denpyou1")); // computations still run
    }

    // Books whose ledger file or folder is read-only open for reading, with
    // nothing written on opening; a write names the read-only folder.
    void readOnlyBooksOpenForReading_data()
    {
        QTest::addColumn<bool>("folder");
        QTest::newRow("ledger file") << false;
        QTest::newRow("data folder") << true;
    }

    void readOnlyBooksOpenForReading()
    {
        QFETCH(bool, folder);
        test::OpenBooks books;
        TDM& dm = *books.dm;
        const QString ledger = TDM::ledgerFile(dm.state().DataPath);
        const QString target = folder ? dm.state().DataPath : ledger;
        const QFile::Permissions before = QFile::permissions(target);
        // All write bits are cleared either on the ledger file or on the whole folder. The guard
        // puts the old permissions back when the test leaves, including after a failed check.
        QFile::setPermissions(target, before & ~(QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther));
        const auto restore = qScopeGuard([&] { QFile::setPermissions(target, before); });
        // The ledger's modification time is taken before Init, so any write made on opening would
        // show in the comparison at the end.
        const QDateTime modified = QFileInfo(ledger).lastModified();

        dm.Init();
        // Init detects the missing write permission on its own and records it in ReadOnlyFolder.
        QVERIFY(dm.state().ReadOnlyFolder);
        QCOMPARE(sql::scalar(dm.ledger(), QStringLiteral("SELECT count(*) FROM BUMON")).toInt(), 21);
        // A direct SQL write and requireChangeRight must both throw the same read-only message.
        for (const auto& write : std::initializer_list<std::function<void()>>{
                 [&] { sql::exec(dm.ledger(), QStringLiteral("UPDATE head SET 代表者 = '誰か'")); },
                 [&] { dm.state().requireChangeRight(); }}) {
            try {
                write();
                QFAIL("read-only books were written");
            } catch (const KumiaiError& e) {
                QCOMPARE(e.message(), readOnlyFolderMessage());
            }
        }
        QCOMPARE(QFileInfo(ledger).lastModified(), modified);
        // No rollback journal is left beside the ledger either.
        QVERIFY(!QFileInfo::exists(ledger + QStringLiteral("-journal")));
    }

    void unusableFoldersAreReportedInJapanese()
    {
        QTemporaryDir root;
        // A plain file stands where a folder would be needed, so file/home can never be created.
        QFile blocker(root.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        TDM homeless(root.filePath(QStringLiteral("file/home")));
        try {
            // OpenHome refuses to run when it cannot create its home folder.
            homeless.OpenHome();
            QFAIL("a home inside a file cannot be created");
        } catch (const KumiaiError& e) {
            QCOMPARE(e.message(), QStringLiteral("実行できる環境ではありませんので、終了します。"));
        }

        TDM dm(root.filePath(QStringLiteral("home")));
        dm.OpenHome();
        // The home opens, but the data path points at a folder that does not exist, so Init must
        // report the data path.
        dm.state().DataPath = root.filePath(QStringLiteral("missing"));
        try {
            dm.Init();
            QFAIL("a missing data folder cannot be opened");
        } catch (const KumiaiError& e) {
            QCOMPARE(e.message(), QStringLiteral("データパス名が不正ですので、データパス名の設定で確認してください。　"));
        }
    }
};

QTEST_GUILESS_MAIN(TestDataModule)
#include "TestDataModule.moc"
