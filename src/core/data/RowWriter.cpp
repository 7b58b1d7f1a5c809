/*
 * Writes value lists into one SQLite table, either as an update of a matching row or as an insert.
 * The constructor fixes the table, columns, key mode and optional filter. Each write builds its
 * SQL from these, quotes every name with sql::quote and binds every value, the filter value
 * included.
 */
#include "core/data/RowWriter.h"

#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"

namespace kumiai {

namespace {

QString assignments(const QStringList& columns, qsizetype count)
{
    QStringList parts;
    for (qsizetype i = 0; i < count; ++i)
        parts << sql::quote(columns[i]) + QStringLiteral(" = ?");
    return parts.join(QLatin1String(", "));
}

} // namespace

void RowFilter::checkColumnOf(const TableLayout& table) const
{
    if (isSet() && !table.column(column))
        throw KumiaiError(QStringLiteral("テーブル「%1」に列「%2」がありません。").arg(table.name, column));
}

RowWriter::RowWriter(const QSqlDatabase& db, const QString& table, const QStringList& columns, int keyMode,
                     KeylessWrite keyless, RowFilter filter)
    : db_(db), table_(table), columns_(columns), keyMode_(keyMode), keyless_(keyless), filter_(std::move(filter))
{
    // A key mode above 3, or above the number of columns, is refused up front, so write can index
    // the key columns without further checks.
    if (keyMode_ < 0 || keyMode_ > 3 || keyMode_ > columns_.size())
        throw KumiaiError(QStringLiteral("キーの指定（%1）が正しくありません。").arg(keyMode_));
}

bool RowWriter::write(const QVariantList& values)
{
    if (values.size() > columns_.size())
        throw KumiaiError(QStringLiteral("テーブル「%1」の列数（%2）より多い値があります。").arg(table_).arg(columns_.size()));
    if (keyMode_ == 0) {
        if (keyless_ == KeylessWrite::Append) {
            append(values);
            return true;
        }
        const QSqlQuery update = sql::exec(
            db_, QStringLiteral("UPDATE %1 SET %2 WHERE rowid = (SELECT min(rowid) FROM %1)").arg(sql::quote(table_), assignments(columns_, values.size())),
            values);
        // When the table is empty, the subquery yields NULL and no row matches, so the values are
        // appended instead.
        if (update.numRowsAffected() == 0)
            append(values);
        return true;
    }

    if (values.size() < keyMode_)
        throw KumiaiError(QStringLiteral("キーの値が足りません。"));
    QStringList conditions;
    // Placeholders run SET first and WHERE second, so the bound list is the full values, then the
    // key values, then the filter value. For keyMode 2 and values [1, 2, x] it is [1, 2, x, 1, 2].
    QVariantList bound = values;
    for (int i = 0; i < keyMode_; ++i) {
        conditions << sql::quote(columns_[i]) + QStringLiteral(" = ?");
        bound << values[i];
    }
    if (filter_.isSet()) {
        conditions << sql::quote(filter_.column) + QStringLiteral(" = ?");
        bound << filter_.value;
    }
    // The first matching row, as a lookup on the key would find it; the first
    // n columns need not be the whole primary key.
    const QSqlQuery update = sql::exec(db_, QStringLiteral("UPDATE %1 SET %2 WHERE rowid = (SELECT rowid FROM %1 WHERE %3 ORDER BY rowid LIMIT 1)")
                                                .arg(sql::quote(table_), assignments(columns_, values.size()),
                                                     conditions.join(QLatin1String(" AND "))),
                                       bound);
    if (update.numRowsAffected() > 0)
        return true;
    // Under a filter, a missing match means the key is not among the filtered rows, so nothing is
    // inserted and the caller gets false.
    if (filter_.isSet())
        return false;
    append(values);
    return true;
}

void RowWriter::append(const QVariantList& values)
{
    QStringList names, marks;
    for (qsizetype i = 0; i < values.size(); ++i) {
        names << sql::quote(columns_[i]);
        marks << QStringLiteral("?");
    }
    sql::exec(db_, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(sql::quote(table_), names.join(QLatin1String(", ")), marks.join(QLatin1String(", "))),
              values);
}

} // namespace kumiai
