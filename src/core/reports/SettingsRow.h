#pragma once

#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>

namespace kumiai::report {

// The settings tables: Regist of the home folder (the machine's) and
// Regist2 of the data folder (the books').
enum class SettingsTable { Home, Books };

// Remembers a dialog's options in its row `id` of a settings table: the
// columns (constant names, never input) get the values in order; the row
// is updated when it exists and appended when not, in one transaction.
void storeSettingsRow(const QSqlDatabase& db, int id, const QStringList& columns, const QVariantList& values,
                      SettingsTable table = SettingsTable::Home);

} // namespace kumiai::report
