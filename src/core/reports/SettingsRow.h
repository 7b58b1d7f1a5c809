#pragma once

#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>

namespace kumiai::report {

// Remembers a dialog's options in its row `id` of the settings table
// Regist: the columns (constant names, never input) get the values in
// order; the row is updated when it exists and appended when not, in one
// transaction.
void storeSettingsRow(const QSqlDatabase& home, int id, const QStringList& columns, const QVariantList& values);

} // namespace kumiai::report
