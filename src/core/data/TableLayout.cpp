/*
 * Turns a TableLayout's columns, primary key and indexes into SQLite statements, and splits
 * declared types read back from a live table. createSql and createTempSql share columnDefinitions,
 * so a permanent table and its temporary copy get the same columns and key. createIndexSql builds
 * each index name through physicalIndexName. declaredWidth and declaredBase split a declared type
 * such as "TEXT(40)" into 40 and "TEXT", the form sqlType writes.
 */
#include "core/data/TableLayout.h"

#include "core/data/Sql.h"

#include <QRegularExpression>

namespace kumiai {

// Character and Varchar map alike, so a width-40 column of either type declares "TEXT(40)"; every
// other type ignores width.
QString Column::sqlType() const
{
    switch (type) {
    case ColumnType::Character:
    case ColumnType::Varchar:
        return QStringLiteral("TEXT(%1)").arg(width);
    case ColumnType::SmallInt:
    case ColumnType::Integer:
    case ColumnType::Money:
    case ColumnType::Boolean:
        return QStringLiteral("INTEGER");
    case ColumnType::Float:
        return QStringLiteral("REAL");
    case ColumnType::Date:
        return QStringLiteral("TEXT");
    }
    return {};
}

// The first match wins and case is ignored, so "CODE" finds a column named "code"; nullptr when
// there is none.
const Column* TableLayout::column(const QString& columnName) const
{
    for (const Column& c : columns)
        if (c.name.compare(columnName, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

QStringList TableLayout::columnNames() const
{
    QStringList names;
    for (const Column& c : columns)
        names << c.name;
    return names;
}

// Key columns are matched by exact spelling, because QStringList::contains is case-sensitive by
// default. They get NOT NULL and are also gathered into a trailing PRIMARY KEY clause in
// primaryKey's order, not column order. With no key there is no clause.
QString TableLayout::columnDefinitions() const
{
    QStringList parts;
    for (const Column& c : columns) {
        QString part = sql::quote(c.name) + QLatin1Char(' ') + c.sqlType();
        if (primaryKey.contains(c.name))
            part += QStringLiteral(" NOT NULL");
        parts << part;
    }
    if (!primaryKey.isEmpty()) {
        QStringList keys;
        for (const QString& k : primaryKey)
            keys << sql::quote(k);
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(keys.join(QLatin1String(", ")));
    }
    return parts.join(QLatin1String(", "));
}

// An empty tableName falls back to the layout's name, so one layout can also create a table under
// another name.
QString TableLayout::createSql(const QString& tableName) const
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(sql::quote(tableName.isEmpty() ? name : tableName), columnDefinitions());
}

QString TableLayout::createTempSql() const
{
    return QStringLiteral("CREATE TEMP TABLE %1 (%2)").arg(sql::quote(name), columnDefinitions());
}

// Each index is named table_index, e.g. table denpyou1 and index hizuke give denpyou1_hizuke, so
// one layout created under two table names yields distinct indexes.
QStringList TableLayout::createIndexSql(const QString& tableName) const
{
    const QString table = tableName.isEmpty() ? name : tableName;
    QStringList statements;
    for (const Index& index : indexes) {
        QStringList cols;
        for (const QString& c : index.columns)
            cols << sql::quote(c);
        statements << QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                          .arg(sql::quote(physicalIndexName(table, index.name)), sql::quote(table),
                               cols.join(QLatin1String(", ")));
    }
    return statements;
}

QString physicalIndexName(const QString& table, const QString& index)
{
    return table + QLatin1Char('_') + index;
}

// Takes the first parenthesised run of digits only: "TEXT(40)" gives 40, while "TEXT" and
// "NUMERIC(10,2)" give 0.
int declaredWidth(const QString& declaredType)
{
    static const QRegularExpression width(QStringLiteral("\\((\\d+)\\)"));
    const auto match = width.match(declaredType);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// Drops everything from the first parenthesis, then trims and upper-cases: "text(40) " gives
// "TEXT".
QString declaredBase(const QString& declaredType)
{
    const qsizetype paren = declaredType.indexOf(QLatin1Char('('));
    return (paren < 0 ? declaredType : declaredType.left(paren)).trimmed().toUpper();
}

} // namespace kumiai
