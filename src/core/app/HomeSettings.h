#pragma once

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace kumiai::homesettings {

// Per-user settings that have no column of their own in HeadM: password
// hashes and the values that replace built-in passwords.
std::optional<QString> value(const QSqlDatabase& home, const QString& key);
void setValue(const QSqlDatabase& home, const QString& key, const QString& value);
void remove(const QSqlDatabase& home, const QString& key);

} // namespace kumiai::homesettings
