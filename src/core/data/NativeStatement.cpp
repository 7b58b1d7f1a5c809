/*
 * Runs SQL straight through SQLite on the handle behind a Qt connection. The statement is prepared
 * once in the constructor; bind, then next or run, may repeat any number of times; it is finalised
 * in the destructor. done_ records that a run ended, so that the next step first resets the
 * statement. Every SQLite result passes through check, which reports failures through fail.
 */
#include "core/data/NativeStatement.h"

#include "core/data/Sql.h"

#include <QSqlDriver>

#include <sqlite3.h>

namespace kumiai::sql {

sqlite3* connectionHandle(const QSqlDatabase& db)
{
    const QVariant handle = db.driver()->handle();
    // The type name is checked before the raw pointer is read out of the variant, so that a
    // connection from another driver is refused.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw KumiaiError(QStringLiteral("データベースの接続がSQLiteではありません。"));
    return *static_cast<sqlite3* const*>(handle.constData());
}

NativeStatement::NativeStatement(const QSqlDatabase& db, const QString& sql) : db_(connectionHandle(db)), sql_(sql)
{
    const QByteArray text = sql.toUtf8();
    check(sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &statement_, nullptr));
}

NativeStatement::~NativeStatement()
{
    sqlite3_finalize(statement_);
}

void NativeStatement::check(int result) const
{
    if (result != SQLITE_OK && result != SQLITE_ROW && result != SQLITE_DONE)
        fail(result & 0xff, QString::fromUtf8(sqlite3_errmsg(db_)), sql_, QString::fromUtf8(sqlite3_db_filename(db_, "main")));
}

void NativeStatement::bind(int position, const QVariant& value)
{
    if (value.isNull()) {
        // SQLite numbers parameters from 1 and callers number them from 0, hence position + 1.
        check(sqlite3_bind_null(statement_, position + 1));
        return;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        bindInteger(position, value.toLongLong());
        return;
    // Every other type, a double among them, is bound as UTF-8 text of its toString form.
    default: {
        const QByteArray text = value.toString().toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, because text is destroyed at the end of
        // this block.
        check(sqlite3_bind_text(statement_, position + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT));
    }
    }
}

void NativeStatement::bindColumn(int position, const NativeStatement& row, int column)
{
    check(sqlite3_bind_value(statement_, position + 1, sqlite3_column_value(row.statement_, column)));
}

void NativeStatement::bindInteger(int position, qint64 value)
{
    check(sqlite3_bind_int64(statement_, position + 1, value));
}

bool NativeStatement::next()
{
    if (done_) {
        // Resetting keeps the bound values, so the repeated run uses them again.
        sqlite3_reset(statement_);
        done_ = false;
    }
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW)
        return true;
    done_ = true;
    if (result != SQLITE_DONE) {
        // The statement is reset before check throws, so that it does not stay mid-step.
        sqlite3_reset(statement_);
        check(result);
    }
    return false;
}

void NativeStatement::run()
{
    while (next()) {
    }
    // New values can only be bound to a reset statement.
    sqlite3_reset(statement_);
    done_ = false;
}

int NativeStatement::columnCount() const
{
    return sqlite3_column_count(statement_);
}

qint64 NativeStatement::integer(int column) const
{
    return sqlite3_column_int64(statement_, column);
}

bool NativeStatement::isNull(int column) const
{
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

QByteArrayView NativeStatement::text(int column) const
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    // The text is fetched before the byte count, as SQLite requires when it converts the value. A
    // null column gives an empty view.
    return bytes ? QByteArrayView(bytes, sqlite3_column_bytes(statement_, column)) : QByteArrayView();
}

} // namespace kumiai::sql
