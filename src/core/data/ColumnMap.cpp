/*
 * Builds the parallel target and source name lists that set-based copies use, and turns them into
 * SQL. byPosition pairs columns by index, add appends pairs by name, reversed swaps the roles for
 * copying back, and sourceOf finds a target's source, throwing KumiaiError when there is none.
 * insertSelectSql and quotedList quote every name, and columnsThrough gives a column count for
 * byPosition from a named column.
 */
#include "core/data/ColumnMap.h"

#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"

#include <algorithm>

namespace kumiai {

ColumnMap ColumnMap::byPosition(const TableLayout& source, int sourceOffset, const TableLayout& target, int count)
{
    // The count is clamped to what both layouts can supply. For example, a 10-column source at
    // offset 1 and a 12-column target give 9 pairs with count -1, or 5 with count 5. An offset
    // past the source's end makes this negative, so the map is empty.
    const int available = std::min(static_cast<int>(target.columns.size()), static_cast<int>(source.columns.size()) - sourceOffset);
    const int n = count < 0 ? available : std::min(count, available);
    ColumnMap map;
    for (int i = 0; i < n; ++i)
        map.add(target.columns[i].name, source.columns[i + sourceOffset].name);
    return map;
}

void ColumnMap::add(const QString& target, const QString& source)
{
    targets << target;
    sources << source;
}

ColumnMap ColumnMap::reversed() const
{
    // The aggregate fills targets first, so the old sources become the new targets.
    return {sources, targets};
}

QString ColumnMap::sourceOf(const QString& target) const
{
    // With duplicate target names, the first one wins.
    const qsizetype i = targets.indexOf(target);
    if (i < 0)
        throw KumiaiError(QStringLiteral("列「%1」の複写元がありません。").arg(target));
    return sources[i];
}

QString ColumnMap::insertSelectSql(const QString& targetTable, const QString& fromClause) const
{
    // The trailing space lets a FROM clause be appended as it is.
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 ").arg(targetTable, quotedList(targets), quotedList(sources)) + fromClause;
}

int columnsThrough(const TableLayout& layout, const QString& last)
{
    const qsizetype i = layout.columnNames().indexOf(last);
    if (i < 0)
        throw KumiaiError(QStringLiteral("表「%1」に列「%2」がありません。").arg(layout.name, last));
    // A position becomes a count: a column at index 11 means the 12 leading columns.
    return static_cast<int>(i) + 1;
}

QString quotedList(const QStringList& names, const QString& qualifier)
{
    QStringList quoted;
    for (const QString& name : names)
        quoted << (qualifier.isEmpty() ? sql::quote(name) : qualifier + QLatin1Char('.') + sql::quote(name));
    return quoted.join(QStringLiteral(", "));
}

} // namespace kumiai
