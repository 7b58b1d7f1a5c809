/*
 * Checks the backup and repair services of the core on books opened by the test helper. Backups
 * run in one of two modes: time-series creates a new folder named after the given time, and
 * overwrite reuses one copy. Each backup is checked by opening it as books or by counting folders.
 * Repair is checked through its per-table reports, its renumbering of learned accounts, and the
 * table descriptions those reports use.
 */
#include "tests/TestSupport.h"

#include "core/app/Backup.h"
#include "core/app/Repair.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TableMeaning.h"

#include <QtTest>

using namespace kumiai;

class TestBackupAndRepair : public QObject {
    Q_OBJECT

private slots:
    void timeSeriesBackupsGetFoldersOfTheirOwnAndVerify()
    {
        test::OpenBooks books;
        TDM& dm = *books.dm;
        // Gives accounting 1 a known name, so the restored copy can be recognised below.
        sql::exec(dm.ledger(), QStringLiteral("UPDATE BUMON SET Bumonmei = '一般会計' WHERE code = 1"));
        // A plain text file in the data folder shows that backups also carry files other than the
        // databases.
        QFile note(QDir(dm.state().DataPath).filePath(QStringLiteral("cyuki1.txt")));
        QVERIFY(note.open(QIODevice::WriteOnly));
        note.write("注記");
        note.close();

        const backup::Settings settings{books.root.filePath(QStringLiteral("backups")), backup::Method::TimeSeries};
        const QDateTime at(QDate(2026, 4, 1), QTime(10, 30, 15));
        // The folder name carries the time down to seconds, so runs one second apart give distinct
        // folders. The first contains 2026年04月01日10時30分15秒.
        const QString first = backup::run(dm, settings, at);
        const QString second = backup::run(dm, settings, at.addSecs(1));
        QVERIFY(first != second);
        QVERIFY(first.contains(QStringLiteral("2026年04月01日10時30分15秒")));
        QVERIFY(QFile::exists(QDir(first).filePath(QStringLiteral("cyuki1.txt"))));
        // The lock file is left behind, so a restored copy does not open as already locked.
        QVERIFY(!QFile::exists(QDir(first).filePath(QStringLiteral("head.lock"))));

        // A separate TDM with its own home is pointed at the backup folder and initialised;
        // reading the renamed accounting proves the copy works as books.
        TDM copy(books.root.filePath(QStringLiteral("home-copy")));
        copy.OpenHome();
        copy.state().DataPath = first;
        copy.Init();
        QCOMPARE(sql::scalar(copy.ledger(), QStringLiteral("SELECT Bumonmei FROM BUMON WHERE code = 1")).toString(), QStringLiteral("一般会計"));
    }

    void overwriteReplacesTheCopy()
    {
        test::OpenBooks books;
        TDM& dm = *books.dm;
        const backup::Settings settings{books.root.filePath(QStringLiteral("usb")), backup::Method::Overwrite};
        const QString first = backup::run(dm, settings, QDateTime::currentDateTime());
        sql::exec(dm.ledger(), QStringLiteral("UPDATE head SET 代表者 = '新委員長'"));
        // Overwrite mode returns the same path after a change, and the destination still holds
        // exactly one folder, hidden ones included.
        const QString second = backup::run(dm, settings, QDateTime::currentDateTime());
        QCOMPARE(second, first);
        QCOMPARE(QDir(settings.destination).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).size(), 1);

        // Store and load must round-trip both the destination and the method.
        settings.store(dm);
        const backup::Settings loaded = backup::Settings::load(dm);
        QCOMPARE(loaded.destination, settings.destination);
        QCOMPARE(int(loaded.method), int(backup::Method::Overwrite));
    }

    void unusableDestinationsAreRefused_data()
    {
        QTest::addColumn<QString>("destination");
        // A one-character path and a relative path into the data folder both get the same refusal
        // message.
        QTest::newRow("one character") << QStringLiteral("D");
        QTest::newRow("inside the data folder") << QStringLiteral("../data/backup");
    }

    void unusableDestinationsAreRefused()
    {
        QFETCH(QString, destination);
        test::OpenBooks books;
        try {
            backup::run(*books.dm, {destination, backup::Method::Overwrite}, QDateTime::currentDateTime());
            QFAIL("the destination should be refused");
        } catch (const KumiaiError& e) {
            QCOMPARE(e.message(), QStringLiteral("保存先のデータパス名が正しくないので、確かめてください。"));
        }
    }

    void repairReportsEveryTableAndRenumbersLearnedAccounts()
    {
        test::OpenBooks books;
        TDM& dm = *books.dm;
        // Learned rows with gaps in `renNo` (3, 7, 12) for repair to renumber.
        sql::exec(dm.work(), QStringLiteral("INSERT INTO WKTBL0 (renNo, code1) VALUES (3, '01111'), (7, '02222'), (12, '03333')"));
        const QList<repair::TableReport> reports = repair::run(dm);
        QStringList tables;
        for (const repair::TableReport& r : reports) {
            // Every table report must be ok; the table name and detail are shown on failure.
            QVERIFY2(r.ok, qPrintable(r.table + r.detail));
            tables << r.database + '.' + r.table;
        }
        QVERIFY(tables.contains(QStringLiteral("ledger.denpyou1")));
        // denpyou1 exists in both the ledger and the work database, and each copy gets its own
        // description.
        for (const repair::TableReport& r : reports)
            if (r.table == QLatin1String("denpyou1"))
                QCOMPARE(r.meaning, r.database == QLatin1String("ledger") ? QStringLiteral("仕訳帳") : QStringLiteral("集計用の仕訳の写し"));
        QVERIFY(tables.contains(QStringLiteral("work.kamoku")));
        // After repair, the numbers run 1, 2, 3 in the old order, so concatenating `renNo` and
        // `code1` gives 101111,202222,303333.
        QCOMPARE(sql::scalar(dm.work(), QStringLiteral("SELECT group_concat(renNo || code1) FROM (SELECT * FROM WKTBL0 ORDER BY renNo)")).toString(),
                 QStringLiteral("101111,202222,303333"));
    }

    // The repair report names tables by what they hold: every table the
    // program creates has words of its own.
    void everyFixedTableHasAMeaning()
    {
        // 作業用の表 is the fallback description. No fixed table of any database may end up with it.
        for (const DatabaseKind kind : {DatabaseKind::Ledger, DatabaseKind::Work, DatabaseKind::Home})
            for (const TableLayout& table : tablesOf(kind))
                QVERIFY2(tableMeaning(kind, table.name) != QStringLiteral("作業用の表"), qPrintable(table.name));
        // Tables the computations make for themselves have words too.
        for (const char* table : {"BS", "WTBL", "WTBL2", "WTBL7"})
            QVERIFY2(tableMeaning(DatabaseKind::Work, QString::fromLatin1(table)) != QStringLiteral("作業用の表"), table);
        // An unknown name gets the fallback.
        QCOMPARE(tableMeaning(DatabaseKind::Ledger, QStringLiteral("XXXX")), QStringLiteral("作業用の表"));
    }
};

QTEST_GUILESS_MAIN(TestBackupAndRepair)
#include "TestBackupAndRepair.moc"
