#pragma once

#include "core/data/TableLayout.h"

namespace kumiai {

// Which source column fills which target column in a set-based copy
// (INSERT … SELECT, UPDATE … FROM). Names are unquoted.
struct ColumnMap {
    QStringList targets;
    QStringList sources;

    // Target column i takes source column i + sourceOffset: the first `count`
    // target columns, or as many as both layouts have when count is -1.
    static ColumnMap byPosition(const TableLayout& source, int sourceOffset, const TableLayout& target, int count = -1);

    void add(const QString& target, const QString& source);
    ColumnMap reversed() const;
    QString sourceOf(const QString& target) const;

    // INSERT INTO target (targets) SELECT sources + fromClause, with every
    // identifier quoted.
    QString insertSelectSql(const QString& targetTable, const QString& fromClause) const;
};

// Number of leading columns of a layout up to and including the named one.
int columnsThrough(const TableLayout& layout, const QString& last);

// Comma-separated quoted names, each prefixed with "qualifier." when given.
QString quotedList(const QStringList& names, const QString& qualifier = {});

} // namespace kumiai
