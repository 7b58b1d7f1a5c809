/*
 * Checks sql::NativeStatement, a prepared statement on a QSqlDatabase connection. next steps
 * through result rows, integer and text read a column, bindColumn passes one statement's column to
 * another statement's parameter, and run executes a statement again. Preparing a bad statement,
 * binding where there is nothing to bind, and stepping into a locked database must each surface as
 * KumiaiError or LockConflictError instead of being ignored.
 */
#include "tests/TestSupport.h"

#include "core/data/KumiaiError.h"
#include "core/data/NativeStatement.h"
#include "core/data/Sql.h"

#include <QtTest>

using namespace kumiai;

class TestNativeStatement : public QObject {
    Q_OBJECT

private slots:
    // Lines copied between statements keep nulls, numbers and texts apart,
    // and an insert runs again and again with new values.
    void copiesLinesUnchangedAndRunsRepeatedly()
    {
        test::ScratchDb scratch;
        sql::exec(scratch.db, QStringLiteral("CREATE TABLE a (n INTEGER, t TEXT)"));
        sql::exec(scratch.db, QStringLiteral("CREATE TABLE b (n INTEGER, t TEXT)"));
        // Three rows cover a NULL number with text, a zero with NULL text, and a negative number
        // with empty text.
        sql::exec(scratch.db, QStringLiteral("INSERT INTO a VALUES (NULL, '組合費／4月分'), (0, NULL), (-1500, '')"));

        sql::NativeStatement read(scratch.db, QStringLiteral("SELECT n, t FROM a ORDER BY rowid"));
        sql::NativeStatement insert(scratch.db, QStringLiteral("INSERT INTO b VALUES (?, ?)"));
        QList<qint64> amounts;
        QStringList texts;
        while (read.next()) {
            // integer and text give 0 and a null QString for NULL, so these lists cannot tell NULL
            // from zero or empty; the copied table below must.
            amounts << read.integer(0);
            texts << QString::fromUtf8(read.text(1));
            insert.bindColumn(0, read, 0);
            insert.bindColumn(1, read, 1);
            // The same insert statement runs once per row, each time with the values just bound.
            insert.run();
        }
        QCOMPARE(amounts, (QList<qint64>{0, 0, -1500}));
        QCOMPARE(texts, (QStringList{QStringLiteral("組合費／4月分"), QString(), QString()}));
        // coalesce turns NULL into the word null, so this dump shows that NULLs stayed NULL and
        // the empty text stayed empty after the copy.
        QCOMPARE(sql::scalar(scratch.db, QStringLiteral("SELECT group_concat(coalesce(n, 'null') || ':' || coalesce(t, 'null'), '|') "
                                                          "FROM b")).toString(),
                 QStringLiteral("null:組合費／4月分|0:null|-1500:"));

        // A misuse is an error, not a silent no-op.
        QVERIFY_THROWS_EXCEPTION(KumiaiError, read.bind(0, QVariant()));
    }

    void errorsNameTheStatementOrTheLock()
    {
        test::ScratchDb scratch;
        // Preparing against a table that does not exist throws at construction.
        QVERIFY_THROWS_EXCEPTION(KumiaiError, sql::NativeStatement(scratch.db, QStringLiteral("SELECT * FROM missing")));

        sql::exec(scratch.db, QStringLiteral("CREATE TABLE a (n INTEGER)"));
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        {
            other.setDatabaseName(scratch.db.databaseName());
            // A 100 ms busy timeout keeps the wait on the lock short.
            other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=100"));
            QVERIFY(other.open());
            {
                // read is prepared on the second connection before the other takes an exclusive
                // lock. Stepping it then throws LockConflictError, and after COMMIT it steps
                // normally, finding no rows because a is empty.
                sql::NativeStatement read(other, QStringLiteral("SELECT n FROM a"));
                sql::exec(scratch.db, QStringLiteral("BEGIN EXCLUSIVE"));
                QVERIFY_THROWS_EXCEPTION(LockConflictError, read.next());
                sql::exec(scratch.db, QStringLiteral("COMMIT"));
                QVERIFY(!read.next());
            } // a connection closes only when its statements are gone
            other.close();
        }
        // The handle is reset first because removeDatabase warns while a QSqlDatabase still refers
        // to the connection.
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
    }
};

QTEST_GUILESS_MAIN(TestNativeStatement)
#include "TestNativeStatement.moc"
