#pragma once

#include "core/data/TableLayout.h"

namespace kumiai {

// The three databases: ledger (the data folder of one fiscal year), work
// (WKData, rebuilt by every computation) and home (per-user settings).
enum class DatabaseKind { Ledger, Work, Home };

// The fixed tables of each database, in creation order. Creation and upgrade
// are generated from these descriptions; no table is written out elsewhere.
const QList<TableLayout>& tablesOf(DatabaseKind kind);
// The current layout of a fixed table (case-insensitive); nullptr when the
// name is not a fixed table of that database.
const TableLayout* findLayout(DatabaseKind kind, const QString& table);
// The same for a table the caller knows to be fixed; throws when it is not.
const TableLayout& fixedLayout(DatabaseKind kind, const QString& table);

// Older layouts of our own tables that data folders, work folders and home
// folders written by earlier versions still hold. Upgrades bring them to the
// current layouts; tests build them as fixtures.
struct LegacyLayout {
    DatabaseKind kind;
    QString description;
    TableLayout layout;
};
const QList<LegacyLayout>& legacyLayouts();

// The consumption-tax classes written into an empty syohizei table, as
// comma-separated lines assigned to the columns in order.
const QStringList& seedTaxClassLines();

// 1 -> "１", 20 -> "２０": column names such as 補正額１ and 部門２０ use
// full-width digits.
QString fullWidthNumber(int n);

} // namespace kumiai
