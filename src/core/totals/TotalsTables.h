#pragma once

#include "core/data/TableLayout.h"

#include <QSqlDatabase>

namespace kumiai::totals {

// The work tables a totals run creates afresh each time, with their layouts.

// WTBL7: per account and summary phrase, the opening part, the period's
// debit and credit and the closing balance.
const TableLayout& phraseTotalsLayout();
// BS: the balance sheet ready to print, one row per print position.
const TableLayout& balanceSheetLayout();
// WTBL: for every account, the fund lines its debit and credit sides reach.
const TableLayout& fundLinkLayout();

// Drops the table if it exists and creates it with its indexes; within the
// caller's transaction.
void recreateTable(const QSqlDatabase& db, const TableLayout& layout);

// INSERT INTO the table (all columns) VALUES (?, …).
QString insertAllSql(const TableLayout& layout);

// Shorthands for the columns of work-table layouts.
Column textColumn(const char* name, int width);
Column numberColumn(const char* name, ColumnType type = ColumnType::Integer);

} // namespace kumiai::totals
