#include "core/data/LiveLayout.h"

#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"

namespace kumiai {

namespace {

Column columnOf(const QString& table, const QString& name, const QString& declaredType)
{
    const QString base = declaredBase(declaredType);
    if (base == QLatin1String("INTEGER"))
        return {name, ColumnType::Integer, 0};
    if (base == QLatin1String("REAL"))
        return {name, ColumnType::Float, 0};
    if (base == QLatin1String("TEXT")) {
        const int width = declaredWidth(declaredType);
        // A TEXT declaration with a positive width is a Character column of that width; without
        // one it is a Date.
        return width > 0 ? Column{name, ColumnType::Character, width} : Column{name, ColumnType::Date, 0};
    }
    throw KumiaiError(QStringLiteral("テーブル「%1」の列「%2」の型「%3」は扱えません。").arg(table, name, declaredType));
}

} // namespace

TableLayout liveLayout(const QSqlDatabase& db, const QString& table)
{
    TableLayout layout;
    // SQLite matches table names without regard to case; COLLATE NOCASE does the same and returns
    // the name as it is stored.
    layout.name = sql::scalar(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                              {table}).toString();
    if (layout.name.isEmpty())
        throw KumiaiError(QStringLiteral("テーブル「%1」がありません。").arg(table));

    QSqlQuery columns = sql::exec(db, QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"), {layout.name});
    while (columns.next())
        layout.columns << columnOf(layout.name, columns.value(0).toString(), columns.value(1).toString());

    // pk gives each key column its position in the key, so a composite key comes out in key order
    // rather than in column order.
    QSqlQuery key = sql::exec(db, QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"), {layout.name});
    while (key.next())
        layout.primaryKey << key.value(0).toString();

    // The prefix that physicalIndexName puts before an empty index name is stripped from each
    // physical name found below. A name without that prefix is kept whole.
    const QString prefix = physicalIndexName(layout.name, {});
    // origin 'c' keeps only indexes from CREATE INDEX, and leaves out the automatic ones behind
    // PRIMARY KEY and UNIQUE.
    QSqlQuery indexes = sql::exec(db, QStringLiteral("SELECT name FROM pragma_index_list(?) WHERE origin = 'c' ORDER BY name"),
                                  {layout.name});
    while (indexes.next()) {
        const QString physical = indexes.value(0).toString();
        Index index{physical.startsWith(prefix, Qt::CaseInsensitive) ? physical.mid(prefix.size()) : physical, {}};
        QSqlQuery info = sql::exec(db, QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"), {physical});
        while (info.next())
            index.columns << info.value(0).toString();
        layout.indexes << index;
    }
    return layout;
}

bool sameColumns(const TableLayout& a, const TableLayout& b)
{
    if (a.columns.size() != b.columns.size())
        return false;
    for (qsizetype i = 0; i < a.columns.size(); ++i)
        if (a.columns[i].name.compare(b.columns[i].name, Qt::CaseInsensitive) != 0 || a.columns[i].sqlType() != b.columns[i].sqlType())
            return false;
    return true;
}

} // namespace kumiai
