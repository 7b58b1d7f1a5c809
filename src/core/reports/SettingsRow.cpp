/*
 * Saves one settings row by trying an UPDATE first and INSERTing only when the UPDATE touched no
 * row, both inside one transaction. Each column becomes a "column = ?" assignment, and the same
 * bound list feeds both statements.
 */
#include "core/reports/SettingsRow.h"

#include "core/data/Sql.h"

namespace kumiai::report {

void storeSettingsRow(const QSqlDatabase& db, int id, const QStringList& columns, const QVariantList& values, SettingsTable table)
{
    const QString name = table == SettingsTable::Home ? QStringLiteral("\"Regist\"") : QStringLiteral("\"Regist2\"");
    QStringList assignments;
    for (const QString& column : columns)
        assignments << sql::quote(column) + QStringLiteral(" = ?");
    // The id goes last because both statements put the ID placeholder after the column values.
    const QVariantList keyed = QVariantList(values) << id;
    sql::Transaction transaction(db);
    QSqlQuery update = sql::exec(db, QStringLiteral("UPDATE %1 SET %2 WHERE \"ID\" = ?").arg(name, assignments.join(QStringLiteral(", "))),
                                 keyed);
    // No affected row means the row is missing. For example, three columns give VALUES (?, ?, ?,
    // ?), where the last placeholder is the ID.
    if (update.numRowsAffected() == 0)
        sql::exec(db, QStringLiteral("INSERT INTO %1 (%2, \"ID\") VALUES (%3?)")
                            .arg(name, sql::quoteList(columns), QStringLiteral("?, ").repeated(columns.size())),
                  keyed);
    transaction.commit();
}

} // namespace kumiai::report
