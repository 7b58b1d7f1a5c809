/*
 * Checks locking between two processes on one data folder. LOCK_HOLDER is the path of a helper
 * program that takes the header or a write lock, prints ready and keeps the lock until told to
 * stop through standard input. holdInOtherProcess starts it with its own home folder, home2, and
 * this test's data path. release sends it the line that ends the hold and expects exit code 0, so
 * the lock is gone by the time the test continues.
 */
#include "tests/TestSupport.h"

#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"

#include <QProcess>
#include <QtTest>

using namespace kumiai;

namespace {

// Starts the lock holder on the same data folder and waits until it holds.
std::unique_ptr<QProcess> holdInOtherProcess(const char* what, const test::OpenBooks& books)
{
    auto process = std::make_unique<QProcess>();
    process->start(QStringLiteral(LOCK_HOLDER),
                   {QString::fromLatin1(what), books.root.filePath(QStringLiteral("home2")), books.dm->state().DataPath});
    // Waits up to 20 seconds for the first output. A null return makes the test fail at its
    // QVERIFY instead of going on without the lock being held.
    if (!process->waitForReadyRead(20000) || !process->readAll().startsWith("ready"))
        return nullptr;
    return process;
}

void release(QProcess& process)
{
    process.write("done\n");
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(20000));
    QCOMPARE(process.exitCode(), 0);
}

} // namespace

class TestLocking : public QObject {
    Q_OBJECT

private slots:
    void headerHeldElsewhereRefusesSetupDialogs()
    {
        test::OpenBooks books;
        auto other = holdInOtherProcess("header", books);
        QVERIFY(other);
        try {
            // chkhead throws while the other process holds the header.
            books.dm->chkhead();
            QFAIL("the header is held by the other process");
        } catch (const KumiaiError& e) {
            QCOMPARE(e.message(), QStringLiteral("他のユーザーが編集中なので実行できません。"));
        }
        release(*other);
        // Once the helper has finished, chkhead succeeds in this process.
        QVERIFY(books.dm->chkhead());
    }

    void headerHeldHereRefusesTheOtherProcess()
    {
        test::OpenBooks books;
        // mine keeps the header lock for the rest of the test, so the helper cannot take it and
        // exits with a non-zero code.
        auto mine = books.dm->chkhead();
        QProcess other;
        other.start(QStringLiteral(LOCK_HOLDER), {QStringLiteral("header"), books.root.filePath(QStringLiteral("home2")),
                                                   books.dm->state().DataPath});
        QVERIFY(other.waitForFinished(20000));
        QVERIFY(other.exitCode() != 0);
    }

    // A blocked write fails after the bounded wait with a message the user
    // can read, and goes through once the other process lets go.
    void writeBlockedByAnotherProcessFailsThenSucceeds()
    {
        test::OpenBooks books;
        auto other = holdInOtherProcess("write", books);
        QVERIFY(other);
        // Starting a transaction on the ledger throws LockConflictError while the helper holds its
        // write lock.
        QVERIFY_THROWS_EXCEPTION(LockConflictError, sql::Transaction(books.dm->ledger()));
        release(*other);
        // After release, the same transaction starts, writes and commits.
        sql::Transaction transaction(books.dm->ledger());
        sql::exec(books.dm->ledger(), QStringLiteral("UPDATE head SET 代表者 = '委員長'"));
        transaction.commit();
        QCOMPARE(sql::scalar(books.dm->ledger(), QStringLiteral("SELECT 代表者 FROM head")).toString(), QStringLiteral("委員長"));
    }
};

QTEST_GUILESS_MAIN(TestLocking)
#include "TestLocking.moc"
