/*
 * Checks that demo::prepareSampleBooks builds sample books in the program folder's "sample-books"
 * folder and points DataPath at it when no data folder is chosen. A later call reuses those books,
 * and the call returns an empty string once HeadM.PathName1 holds a folder.
 */
#include "tests/TestSupport.h"

#include "core/data/Sql.h"
#include "core/demo/SampleBooks.h"

#include <QtTest>

using namespace kumiai;

class TestSampleBooks : public QObject {
    Q_OBJECT

private slots:
    // Built once while no data folder is chosen, reused afterwards, never
    // in place of a folder the user chose.
    void sampleBooksOnlyWhileNoFolderIsChosen()
    {
        QTemporaryDir root;
        TDM dm(root.filePath(QStringLiteral("home")));
        dm.OpenHome();
        const QString folder = demo::prepareSampleBooks(dm);
        QCOMPARE(folder, QDir(dm.state().ProgramDir).filePath(QStringLiteral("sample-books")));
        QCOMPARE(dm.state().DataPath, folder);
        const int lines = sql::scalar(dm.ledger(), QStringLiteral("SELECT count(*) FROM denpyou1")).toInt();
        QVERIFY(lines > 1000);
        // Dropping the last line sets the reused books apart from a fresh build.
        sql::exec(dm.ledger(), QStringLiteral("DELETE FROM denpyou1 WHERE SNo = (SELECT max(SNo) FROM denpyou1)"));
        const int afterChange = sql::scalar(dm.ledger(), QStringLiteral("SELECT count(*) FROM denpyou1")).toInt();

        QCOMPARE(demo::prepareSampleBooks(dm), folder);
        QCOMPARE(sql::scalar(dm.ledger(), QStringLiteral("SELECT count(*) FROM denpyou1")).toInt(), afterChange);
        // The sample folder is never recorded as the user's choice.
        QCOMPARE(sql::scalar(dm.home(), QStringLiteral("SELECT coalesce(PathName1, '') FROM HeadM")).toString(), QString());

        sql::exec(dm.home(), QStringLiteral("UPDATE HeadM SET PathName1 = '2026'"));
        QCOMPARE(demo::prepareSampleBooks(dm), QString());
    }
};

QTEST_GUILESS_MAIN(TestSampleBooks)
#include "TestSampleBooks.moc"
