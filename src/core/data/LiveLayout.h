#pragma once

#include "core/data/TableLayout.h"

#include <QSqlDatabase>

namespace kumiai {

// The layout of a table as it lives in a database: its name as stored, its
// columns in order, its primary key in key order and its indexes (named as
// the layout names them, without the table prefix of the physical name).
// Every table of ours is created from a layout, whose column types map onto
// SQLite one to one up to the integer kinds: TEXT(n) is text of n CP932
// bytes, plain TEXT a date, INTEGER a whole number (integer, money or
// boolean alike), REAL a float.
// Throws KumiaiError when the table does not exist or declares a column type
// that none of our layouts produces.
TableLayout liveLayout(const QSqlDatabase& db, const QString& table);

// Whether two layouts declare the same columns: names and stored types, in
// order.
bool sameColumns(const TableLayout& a, const TableLayout& b);

} // namespace kumiai
