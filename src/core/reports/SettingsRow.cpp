#include "core/reports/SettingsRow.h"

#include "core/data/Sql.h"

namespace kumiai::report {

void storeSettingsRow(const QSqlDatabase& home, int id, const QStringList& columns, const QVariantList& values)
{
    QStringList assignments;
    for (const QString& column : columns)
        assignments << sql::quote(column) + QStringLiteral(" = ?");
    const QVariantList keyed = QVariantList(values) << id;
    sql::Transaction transaction(home);
    QSqlQuery update = sql::exec(home, QStringLiteral("UPDATE \"Regist\" SET %1 WHERE \"ID\" = ?").arg(assignments.join(QStringLiteral(", "))),
                                 keyed);
    if (update.numRowsAffected() == 0)
        sql::exec(home, QStringLiteral("INSERT INTO \"Regist\" (%1, \"ID\") VALUES (%2?)")
                            .arg(sql::quoteList(columns), QStringLiteral("?, ").repeated(columns.size())),
                  keyed);
    transaction.commit();
}

} // namespace kumiai::report
