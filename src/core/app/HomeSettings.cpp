/*
 * Reads, inserts or updates, and deletes rows of the home database's Settings key/value table, one
 * statement each. A missing key reads as std::nullopt, not as an empty string, so callers can tell
 * a key that was never set from one set to an empty value.
 */
#include "core/app/HomeSettings.h"

#include "core/data/Sql.h"

namespace kumiai::homesettings {

std::optional<QString> value(const QSqlDatabase& home, const QString& key)
{
    QSqlQuery q = sql::exec(home, QStringLiteral("SELECT \"Value\" FROM \"Settings\" WHERE \"Key\" = ?"), {key});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

void setValue(const QSqlDatabase& home, const QString& key, const QString& value)
{
    // The upsert depends on Key being unique: ON CONFLICT(Key) replaces the old value, so each key
    // holds at most one value.
    sql::exec(home, QStringLiteral("INSERT INTO \"Settings\" (\"Key\", \"Value\") VALUES (?, ?) "
                                   "ON CONFLICT(\"Key\") DO UPDATE SET \"Value\" = excluded.\"Value\""),
              {key, value});
}

void remove(const QSqlDatabase& home, const QString& key)
{
    sql::exec(home, QStringLiteral("DELETE FROM \"Settings\" WHERE \"Key\" = ?"), {key});
}

} // namespace kumiai::homesettings
