#pragma once

#include "core/data/TableRegistry.h"

#include <QSqlDatabase>

namespace kumiai {

// Creates every fixed table of a database that is missing and brings tables
// written by older versions to the current layout, keeping their rows. The
// whole database is changed in one transaction: a row that cannot be copied
// aborts with an error naming it, and the old tables stay as they were.
// Running it again on current tables changes nothing.
class TMakeTable {
public:
    static void MakeLedgerTables(const QSqlDatabase& db);
    static void MakeWorkTables(const QSqlDatabase& db);
    static void MakeHomeTables(const QSqlDatabase& db);

    // The columns of a live table as SQLite declares them, in order.
    static QList<LiveColumn> liveColumns(const QSqlDatabase& db, const QString& table);
};

} // namespace kumiai
