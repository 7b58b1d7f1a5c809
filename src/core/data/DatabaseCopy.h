#pragma once

#include <QSqlDatabase>
#include <QString>

namespace kumiai::sql {

// Writes a consistent copy of the database to a new file through SQLite's
// online backup: the copy is what one reader sees at one moment, whatever
// other connections or PCs write meanwhile.
void backupTo(const QSqlDatabase& source, const QString& file);

// Opens a database file read-only on a connection of its own and runs
// SQLite's full integrity check. Empty when the file passed and holds the
// table `requiredTable`; otherwise what failed.
QString integrityProblem(const QString& file, const QString& requiredTable);

} // namespace kumiai::sql
