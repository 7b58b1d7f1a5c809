/*
 * Opens the SQLite ledger of a given folder on a connection named by a fresh UUID, so its name
 * cannot match any other connection's. The constructor creates the folder, opens the file and
 * creates or upgrades the ledger tables. On any failure it closes and removes the connection
 * before the exception leaves. The destructor closes and removes the connection, and db() hands
 * out that same named connection without opening it again.
 */
#include "core/master/FolderLedger.h"

#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/data/TableCreation.h"

#include <QDir>
#include <QSqlError>
#include <QUuid>

namespace kumiai::master {

FolderLedger::FolderLedger(const QString& folder)
    : folder_(QDir::cleanPath(QDir(folder).absolutePath())), connection_(QUuid::createUuid().toString())
{
    if (!QDir().mkpath(folder_))
        throw KumiaiError(QStringLiteral("フォルダ「%1」を作成できません。").arg(folder_));
    QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection_);
    connection.setDatabaseName(TDM::ledgerFile(folder_));
    connection.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=1500;QSQLITE_OPEN_URI"));
    if (!connection.open()) {
        const QString reason = connection.lastError().text();
        // The local handle is dropped before removeDatabase, because Qt reports a connection as
        // still in use while a QSqlDatabase refers to it; the destructor's inner block does the
        // same.
        connection = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection_);
        throw KumiaiError(QStringLiteral("データベース「%1」を開けません。").arg(TDM::ledgerFile(folder_)), reason);
    }
    try {
        sql::exec(connection, QStringLiteral("PRAGMA journal_mode=DELETE"));
        TMakeTable::MakeLedgerTables(connection);
    } catch (...) {
        connection.close();
        connection = QSqlDatabase();
        QSqlDatabase::removeDatabase(connection_);
        throw;
    }
}

FolderLedger::~FolderLedger()
{
    {
        QSqlDatabase connection = QSqlDatabase::database(connection_, false);
        connection.close();
    }
    QSqlDatabase::removeDatabase(connection_);
}

QSqlDatabase FolderLedger::db() const { return QSqlDatabase::database(connection_, false); }

} // namespace kumiai::master
