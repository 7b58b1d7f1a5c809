/*
 * A thin layer over Qt's SQLite driver. Statements are prepared and their values bound by
 * position, and every failure goes through fail, which picks a KumiaiError or a LockConflictError
 * from SQLite's result code. Statement keeps one prepared query for repeated runs. Transaction
 * pairs BEGIN IMMEDIATE with COMMIT and rolls back on destruction otherwise.
 */
#include "core/data/Sql.h"

#include "core/data/FileUtils.h"

#include <QSqlError>

namespace kumiai::sql {

namespace {

constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteReadOnly = 8;
constexpr int SqliteConstraint = 19;

[[noreturn]] void failQuery(const QString& databaseFile, const QSqlError& error, const QString& sql)
{
    // The driver reports the engine's result code as text. Text that is not a number converts to
    // 0, matches no case below, and ends in the generic database failure.
    fail(error.nativeErrorCode().toInt(), error.text(), sql, databaseFile);
}

} // namespace

void fail(int resultCode, const QString& text, const QString& sql, const QString& databaseFile)
{
    // An extended result code carries its primary code in the low byte.
    const int sqliteCode = resultCode & 0xff;
    // For example, the extended code 2067 (a unique-constraint failure) masks to 19 and gets the
    // duplicate-key message.
    if (sqliteCode == SqliteBusy || sqliteCode == SqliteLocked)
        throw LockConflictError(QStringLiteral("他のユーザーがデータを使用中のため、処理できませんでした。しばらくしてから再度実行してください。"));
    if (sqliteCode == SqliteReadOnly)
        throw KumiaiError(!databaseFile.isEmpty() && isReadOnlyLedger(databaseFile) ? readOnlyFolderMessage() : viewOnlyMessage());
    if (sqliteCode == SqliteConstraint)
        throw KumiaiError(QStringLiteral("同じキーの行が既にあるか、必要な値がないため、書き込めませんでした。"), QStringLiteral("%1\n%2").arg(text, sql));
    throw KumiaiError(databaseFailureMessage(), QStringLiteral("%1\n%2").arg(text, sql));
}

QString quote(const QString& identifier)
{
    QString escaped = identifier;
    // Embedded quotes are doubled, so a"b becomes "a""b" and cannot end the identifier early.
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString quoteList(const QStringList& identifiers)
{
    QStringList quoted;
    for (const QString& identifier : identifiers)
        quoted << quote(identifier);
    return quoted.join(QLatin1String(", "));
}

QSqlQuery exec(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery query(db);
    if (!query.prepare(sql))
        failQuery(db.databaseName(), query.lastError(), sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (!query.exec())
        failQuery(db.databaseName(), query.lastError(), sql);
    return query;
}

QVariant scalar(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    QSqlQuery query = exec(db, sql, values);
    return query.next() ? query.value(0) : QVariant();
}

bool tableExists(const QSqlDatabase& db, const QString& table)
{
    return scalar(db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                  {table}).toInt() > 0;
}

QString containsPattern(const QString& text)
{
    QString escaped = text;
    // The backslash is escaped first, so the backslashes added for % and _ are not doubled again.
    // "10%_off" becomes "%10\%\_off%".
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('%'), QLatin1String("\\%"));
    escaped.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

Statement::Statement(const QSqlDatabase& db, const QString& sql) : query_(db), sql_(sql), databaseFile_(db.databaseName())
{
    query_.setForwardOnly(true);
    if (!query_.prepare(sql_))
        failQuery(databaseFile_, query_.lastError(), sql_);
}

QSqlQuery& Statement::exec(const QVariantList& values)
{
    for (int i = 0; i < values.size(); ++i)
        query_.bindValue(i, values[i]);
    if (!query_.exec())
        failQuery(databaseFile_, query_.lastError(), sql_);
    return query_;
}

Transaction::Transaction(const QSqlDatabase& db) : db_(db)
{
    exec(db_, QStringLiteral("BEGIN IMMEDIATE"));
    // open_ is set only after BEGIN succeeds. If BEGIN throws, the constructor fails and no
    // rollback is attempted.
    open_ = true;
}

Transaction::~Transaction()
{
    if (open_) {
        // The rollback runs through a bare QSqlQuery and ignores any failure, because a destructor
        // must not throw.
        QSqlQuery rollback(db_);
        rollback.exec(QStringLiteral("ROLLBACK"));
    }
}

void Transaction::commit()
{
    exec(db_, QStringLiteral("COMMIT"));
    // If COMMIT throws, open_ stays true, so the destructor rolls back.
    open_ = false;
}

} // namespace kumiai::sql
