#pragma once

#include <QSqlDatabase>
#include <QString>

namespace kumiai {

// Another database file attached read-only to a connection under the schema
// name "src", so that one statement copies rows between the two databases.
// Read-only matters: a write transaction on the connection then leaves the
// other file's write lock alone, and the ledger is shared by several PCs.
// SQLite refuses ATTACH inside a transaction, so attach first; the file is
// detached again when this goes out of scope.
class AttachedSource {
public:
    AttachedSource(const QSqlDatabase& db, const QString& file);
    ~AttachedSource();
    AttachedSource(const AttachedSource&) = delete;
    AttachedSource& operator=(const AttachedSource&) = delete;

    // src."name"
    static QString table(const QString& name);

private:
    QSqlDatabase db_;
};

// main."name": a table of the connection's own database, never one of the
// attached file's tables of the same name.
QString mainTable(const QString& name);

} // namespace kumiai
