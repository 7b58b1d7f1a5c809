#pragma once

#include <QByteArrayView>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

namespace kumiai::sql {

// SQLite's own handle of a connection Qt Sql opened.
sqlite3* connectionHandle(const QSqlDatabase& db);

// A statement run through SQLite's own interface on a connection Qt Sql
// opened, for the loops over every line of a journal. Qt's driver builds a
// QVariant for each column of each row, which costs several times what
// SQLite itself needs; here values are read in place. It shares the
// connection, so it runs inside the connection's transaction and waits the
// same busy timeout. SQL text is constant; values are bound.
class NativeStatement {
public:
    NativeStatement(const QSqlDatabase& db, const QString& sql);
    ~NativeStatement();
    NativeStatement(const NativeStatement&) = delete;
    NativeStatement& operator=(const NativeStatement&) = delete;

    // Positions count from 0, like the values of sql::exec.
    void bind(int position, const QVariant& value);
    // Binds column `column` of the current row of `row` as it is (null,
    // number or text): copies a line between two statements unchanged.
    void bindColumn(int position, const NativeStatement& row, int column);
    void bindInteger(int position, qint64 value);

    // Steps to the next row of the result; false after the last. The first
    // call after a finished run starts again with the values bound.
    bool next();
    // Runs a statement without a result (an insert), ready to run again.
    void run();

    int columnCount() const;
    // Null reads as 0, as amounts do everywhere in the books.
    qint64 integer(int column) const;
    bool isNull(int column) const;
    // The UTF-8 bytes of a text column, valid until the next step.
    QByteArrayView text(int column) const;

private:
    void check(int result) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
    QString sql_;
    bool done_ = false;
};

} // namespace kumiai::sql
