#pragma once

#include "core/data/KumiaiError.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariantList>

namespace kumiai::sql {

// Double-quotes an identifier (many table and column names are Japanese).
QString quote(const QString& identifier);
// Quoted identifiers separated by ", " (column lists of a statement).
QString quoteList(const QStringList& identifiers);

// Prepares constant SQL text, binds the values in order and executes it.
// Throws KumiaiError naming the statement on failure, LockConflictError
// when another process held the database past the busy timeout.
QSqlQuery exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

// Throws the error for an SQLite result code (primary or extended):
// LockConflictError for a busy or locked database, for a read-only one the
// refusal of a read-only folder (when databaseFile or its folder is
// read-only) or else of a view-only login, for a duplicate key or missing
// value a refusal that says so, else KumiaiError; the engine's text and the
// statement are the detail.
[[noreturn]] void fail(int resultCode, const QString& text, const QString& sql, const QString& databaseFile = {});

// First column of the first row, or an invalid QVariant when there is none.
QVariant scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {});

bool tableExists(const QSqlDatabase& db, const QString& table);

// The LIKE pattern "%text%" for typed text, with "%", "_" and the escape
// character itself escaped: use it with `LIKE ? ESCAPE '\'`.
QString containsPattern(const QString& text);

// A statement prepared once and run many times with new values: bulk
// inserts, and large results read once (forward-only, nothing cached).
class Statement {
public:
    Statement(const QSqlDatabase& db, const QString& sql);
    // Binds the values by position and executes; the query then iterates
    // the result, if any.
    QSqlQuery& exec(const QVariantList& values = {});

private:
    QSqlQuery query_;
    QString sql_;
    QString databaseFile_;
};

// A write transaction. It takes the write lock at once (BEGIN IMMEDIATE), so
// a conflicting writer waits the busy timeout up front instead of failing
// half-way. Rolls back unless commit() was called.
class Transaction {
public:
    explicit Transaction(const QSqlDatabase& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    QSqlDatabase db_;
    bool open_ = false;
};

} // namespace kumiai::sql
