#pragma once

#include "core/data/RowWriter.h"
#include "core/data/TableRegistry.h"

#include <QSqlDatabase>

namespace kumiai {

// Copies the rows of one table into another, possibly of another database
// (another data folder). A missing target is created with the source's
// columns, primary key and indexes. Values go by position (column i to
// column i, as far as both tables have columns), converted to the target's
// column types. keyMode 0 overwrites the target's first row (single-row
// tables such as the ledger header); 1..3 update the target row whose first
// 1..3 columns equal the source row's, else append it. sourceFilter limits
// the rows copied (e.g. one accounting's B_ID). The target changes in one
// transaction: a value that does not fit aborts with an error naming table,
// row and column, and nothing is written. Returns the number of rows copied.
int CopyTableRows(const QSqlDatabase& sourceDb, const QString& sourceTable, const QSqlDatabase& targetDb,
                  const QString& targetTable, int keyMode, const RowFilter& sourceFilter = {});

// Moves the rows of oldTable into newLayoutTable (same database) by column
// name, converting each value to its new column's type, then drops oldTable
// and gives newLayoutTable its name (its indexes are renamed with it).
// Columns the new layout does not have are left behind. A row that cannot be
// moved aborts with an error naming table, row and column, never skipped.
// Runs inside the caller's transaction (sql::Transaction), which keeps the
// old table when anything fails.
void MigrateTableRows(const QSqlDatabase& db, const QString& oldTable, const QString& newLayoutTable);

// Brings a table whose live layout is one of the older layouts of our own
// tables (legacyLayouts()) to the current layout of that database kind,
// keeping its rows, in one transaction. With deleteOld false the old rows
// are also kept in the old layout as table + "$old" (replacing an earlier
// such copy). Returns false when there is nothing to convert: the table is
// missing or already current. Throws KumiaiError when its layout is neither
// current nor a known older one, or when a row cannot be moved; the table is
// then left as it was.
bool ConvertLegacyTable(const QSqlDatabase& db, DatabaseKind kind, const QString& table, bool deleteOld);

} // namespace kumiai
