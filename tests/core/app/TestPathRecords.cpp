/*
 * Tests the list of data-folder path records kept in the home database through pathrecords::add,
 * update, remove and list. add returns the number it gives the new record. update replaces one
 * record's label and path, and a refused update leaves the list as it was. A view-only session may
 * not change the list at all.
 */
#include "tests/TestSupport.h"

#include "core/app/PathRecords.h"
#include "core/data/KumiaiError.h"

#include <QtTest>

using namespace kumiai;

class TestPathRecords : public QObject {
    Q_OBJECT

private slots:
    // Each row removes records from 1, 2 and 3 and gives the number the next add must return. A
    // new number is one past the highest remaining, so a middle gap is not reused, a removed last
    // number is, and an empty list restarts at 1.
    void newRecordsFollowTheLastNumber_data()
    {
        QTest::addColumn<QList<int>>("removed");
        QTest::addColumn<int>("expected");
        QTest::newRow("no gaps") << QList<int>{} << 4;
        QTest::newRow("middle removed") << QList<int>{2} << 4;
        QTest::newRow("last removed") << QList<int>{3} << 3;
        QTest::newRow("all removed") << QList<int>{1, 2, 3} << 1;
    }

    void newRecordsFollowTheLastNumber()
    {
        QFETCH(QList<int>, removed);
        QFETCH(int, expected);
        test::OpenBooks books;
        const QSqlDatabase home = books.dm->home();
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(pathrecords::add(*books.dm), i);
        for (int no : removed)
            pathrecords::remove(*books.dm, no);
        QCOMPARE(pathrecords::add(*books.dm), expected);
        QCOMPARE(pathrecords::list(home).last().no, expected);
        // Three records plus the new one, less the removed ones; for example {2} leaves 1, 3 and
        // 4.
        QCOMPARE(pathrecords::list(home).size(), 4 - removed.size());
    }

    void updateChangesOnlyItsRecord()
    {
        test::OpenBooks books;
        const QSqlDatabase home = books.dm->home();
        pathrecords::add(*books.dm);
        pathrecords::add(*books.dm);
        // Only record 2 gets a label and path; the full-width label also exercises non-ASCII text.
        pathrecords::update(*books.dm, {2, QStringLiteral("２０２６年度会計"), QStringLiteral("2026")});
        const auto records = pathrecords::list(home);
        QCOMPARE(records.size(), 2);
        // Record 1 still holds the empty fiscal year and path that add gives a new record.
        QCOMPARE(records[0].fiscalYear, QString());
        QCOMPARE(records[0].path, QString());
        QCOMPARE(records[1].fiscalYear, QStringLiteral("２０２６年度会計"));
        QCOMPARE(records[1].path, QStringLiteral("2026"));
    }

    void refusedUpdatesChangeNothing_data()
    {
        QTest::addColumn<int>("no");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("path");
        // Record 9 does not exist; only record 1 was added.
        QTest::newRow("missing record") << 9 << QStringLiteral("会計") << QStringLiteral("2026");
        // 26 full-width characters are 52 CP932 bytes; the label holds 50.
        QTest::newRow("label too wide") << 1 << QString(26, QChar(0x4F1A)) << QStringLiteral("2026");
        // 101 ASCII characters are one more than the path holds.
        QTest::newRow("path too wide") << 1 << QStringLiteral("会計") << QString(101, QLatin1Char('a'));
    }

    void refusedUpdatesChangeNothing()
    {
        QFETCH(int, no);
        QFETCH(QString, label);
        QFETCH(QString, path);
        test::OpenBooks books;
        const QSqlDatabase home = books.dm->home();
        pathrecords::add(*books.dm);
        // Every row must throw KumiaiError and then leave the single record with its empty label
        // and path.
        QVERIFY_THROWS_EXCEPTION(KumiaiError, pathrecords::update(*books.dm, {no, label, path}));
        const auto records = pathrecords::list(home);
        QCOMPARE(records.size(), 1);
        QCOMPARE(records[0].fiscalYear, QString());
        QCOMPARE(records[0].path, QString());
    }

    void viewOnlySessionCannotChangeTheList()
    {
        test::OpenBooks books;
        pathrecords::add(*books.dm);
        // The flag is set after one record exists, so the count of 1 at the end shows none of the
        // three calls changed the list.
        books.dm->state().ViewOnly = true;
        QVERIFY_THROWS_EXCEPTION(KumiaiError, pathrecords::add(*books.dm));
        QVERIFY_THROWS_EXCEPTION(KumiaiError, pathrecords::update(*books.dm, {1, QStringLiteral("会計"), QStringLiteral("2026")}));
        QVERIFY_THROWS_EXCEPTION(KumiaiError, pathrecords::remove(*books.dm, 1));
        QCOMPARE(pathrecords::list(books.dm->home()).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestPathRecords)
#include "TestPathRecords.moc"
