#pragma once

#include <QSqlDatabase>
#include <QString>

namespace kumiai::login {

enum class Result { User, ViewOnly, Refused };

// The values that stand in for the built-in passwords until the user
// changes them: the factory-default user password (named and pre-filled by
// the login dialog) and the master password that is always accepted.
inline constexpr const char* BuiltInFactoryDefault = "1234";
inline constexpr const char* BuiltInMaster = "9999";

QString factoryDefaultPassword(const QSqlDatabase& home);

// The user password is tried first (the factory default while none is
// set), then the master password, then the view-only password (five zeros
// while none is set).
Result check(const QSqlDatabase& home, const QString& typed);

// Each change asks for the current user password (or, for the master
// password, the current master password). A new user password is 4 digits,
// a view-only password 5 digits; an empty master password clears it.
void setUserPassword(const QSqlDatabase& home, const QString& currentUserPassword, const QString& newPassword);
void setViewOnlyPassword(const QSqlDatabase& home, const QString& currentUserPassword, const QString& newPassword);
void setMasterPassword(const QSqlDatabase& home, const QString& currentMaster, const QString& newMaster);

} // namespace kumiai::login
