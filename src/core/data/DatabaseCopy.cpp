/*
 * Copies a live database into a new file, and checks a database file before it is used. backupTo
 * opens its own SQLite handle on the target and copies every page from the raw handle of the Qt
 * connection through SQLite's backup interface. On any failure it deletes the target again, so
 * only a whole copy stays. integrityProblem opens the file on a throw-away, uniquely named
 * read-only Qt connection and removes that connection before it returns.
 */
#include "core/data/DatabaseCopy.h"

#include "core/data/KumiaiError.h"
#include "core/data/NativeStatement.h"
#include "core/data/Sql.h"

#include <QFile>
#include <QUuid>

#include <sqlite3.h>

namespace kumiai::sql {

void backupTo(const QSqlDatabase& source, const QString& file)
{
    // Refusing an existing file means the failure path below only ever deletes a file this call
    // created.
    if (QFile::exists(file))
        throw KumiaiError(QStringLiteral("コピー先のファイル「%1」が既にあります。").arg(file));
    sqlite3* target = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    QString problem;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(target, 1500);
        sqlite3_backup* backup = sqlite3_backup_init(target, "main", connectionHandle(source), "main");
        if (!backup) {
            rc = sqlite3_errcode(target);
        } else {
            // One step copies every page under one read lock of the source.
            rc = sqlite3_backup_step(backup, -1);
            // The backup is finished before its outcome is read. Even after a step that reports
            // done, the target connection can still carry an error, and errcode then returns it.
            sqlite3_backup_finish(backup);
            if (rc == SQLITE_DONE)
                rc = sqlite3_errcode(target);
        }
    }
    if (rc != SQLITE_OK)
        problem = QString::fromUtf8(target ? sqlite3_errmsg(target) : sqlite3_errstr(rc));
    sqlite3_close(target);
    if (!problem.isEmpty()) {
        QFile::remove(file);
        throw KumiaiError(QStringLiteral("データベースをコピーできませんでした。"), problem);
    }
}

QString integrityProblem(const QString& file, const QString& requiredTable)
{
    // A fresh UUID names the connection, so it cannot clash with one already registered.
    const QString name = QUuid::createUuid().toString();
    QString problem;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            problem = file;
        } else {
            try {
                const QString result = scalar(db, QStringLiteral("PRAGMA integrity_check")).toString();
                if (result != QLatin1String("ok"))
                    problem = result;
                else if (!tableExists(db, requiredTable))
                    problem = requiredTable;
            } catch (const KumiaiError& e) {
                problem = e.message();
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return problem;
}

} // namespace kumiai::sql
