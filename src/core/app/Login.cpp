/*
 * Checks a typed password against the hashes kept in the home database's settings, and stores new
 * ones. Each check first turns passwords that older home folders kept as numbers in HeadM into
 * hashes. A key with no stored hash falls back to a plain value, so a fresh home accepts the
 * defaults until a password is set. Each change first checks the current password, then the digit
 * count, and stores only the hash.
 */
#include "core/app/Login.h"

#include "core/app/HomeSettings.h"
#include "core/app/PasswordHash.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"

#include <QRegularExpression>

namespace kumiai::login {

namespace {

const QString UserHash = QStringLiteral("UserPasswordHash");
const QString ViewOnlyHash = QStringLiteral("ViewOnlyPasswordHash");
const QString MasterHash = QStringLiteral("MasterPasswordHash");
const QString FactoryDefault = QStringLiteral("FactoryDefaultPassword");

// Home folders of older versions kept the passwords as numbers in HeadM
// (PM5 user, PM4 view-only). They become hashes, and the columns hold 0.
void moveNumericPasswordsToHashes(const QSqlDatabase& home)
{
    // coalesce makes NULL columns read as 0, the value that means nothing to move. With no HeadM
    // row, q.next() fails and nothing changes.
    QSqlQuery q = sql::exec(home, QStringLiteral("SELECT coalesce(\"PM5\", 0), coalesce(\"PM4\", 0) FROM \"HeadM\" LIMIT 1"));
    if (!q.next() || (q.value(0).toLongLong() == 0 && q.value(1).toLongLong() == 0))
        return;
    // The hash writes and the zeroing of both columns run in one transaction, which is committed
    // only after all of them.
    sql::Transaction transaction(home);
    if (q.value(0).toLongLong() != 0)
        homesettings::setValue(home, UserHash, password::hash(QStringLiteral("%1").arg(q.value(0).toLongLong(), 4, 10, QLatin1Char('0'))));
    if (q.value(1).toLongLong() != 0)
        homesettings::setValue(home, ViewOnlyHash, password::hash(QStringLiteral("%1").arg(q.value(1).toLongLong(), 5, 10, QLatin1Char('0'))));
    sql::exec(home, QStringLiteral("UPDATE \"HeadM\" SET \"PM5\" = 0, \"PM4\" = 0"));
    transaction.commit();
}

// A key that was never stored is compared in plain text with the fallback. Once a value is stored,
// only the hash decides, and an empty stored value matches nothing (see password::verify).
bool matchesStoredOrDefault(const QSqlDatabase& home, const QString& key, const QString& fallback, const QString& typed)
{
    const auto stored = homesettings::value(home, key);
    if (!stored)
        return typed == fallback;
    return password::verify(*stored, typed);
}

bool isUserPassword(const QSqlDatabase& home, const QString& typed)
{
    return matchesStoredOrDefault(home, UserHash, factoryDefaultPassword(home), typed);
}

bool isMasterPassword(const QSqlDatabase& home, const QString& typed)
{
    // A cleared master password is stored as an empty value: nothing matches.
    return matchesStoredOrDefault(home, MasterHash, QString::fromLatin1(BuiltInMaster), typed);
}

void requireDigits(const QString& value, int count, const QString& what)
{
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    if (value.size() != count || !digits.match(value).hasMatch())
        throw KumiaiError(QStringLiteral("%1は%2桁の数値で入力してください。").arg(what).arg(count));
}

void requireCurrentUserPassword(const QSqlDatabase& home, const QString& current)
{
    if (!isUserPassword(home, current))
        throw KumiaiError(QStringLiteral("現在のユーザーパスワードが違います。"));
}

} // namespace

QString factoryDefaultPassword(const QSqlDatabase& home)
{
    // A FactoryDefaultPassword setting replaces the built-in factory default. It is compared in
    // plain text, not as a hash.
    return homesettings::value(home, FactoryDefault).value_or(QString::fromLatin1(BuiltInFactoryDefault));
}

Result check(const QSqlDatabase& home, const QString& typed)
{
    moveNumericPasswordsToHashes(home);
    // The master password grants the same User result as the user password.
    if (isUserPassword(home, typed) || isMasterPassword(home, typed))
        return Result::User;
    // The view-only fallback applies only while no view-only hash is stored.
    if (matchesStoredOrDefault(home, ViewOnlyHash, QStringLiteral("00000"), typed))
        return Result::ViewOnly;
    return Result::Refused;
}

void setUserPassword(const QSqlDatabase& home, const QString& currentUserPassword, const QString& newPassword)
{
    requireCurrentUserPassword(home, currentUserPassword);
    requireDigits(newPassword, 4, QStringLiteral("ユーザーパスワード"));
    homesettings::setValue(home, UserHash, password::hash(newPassword));
}

void setViewOnlyPassword(const QSqlDatabase& home, const QString& currentUserPassword, const QString& newPassword)
{
    requireCurrentUserPassword(home, currentUserPassword);
    requireDigits(newPassword, 5, QStringLiteral("見るだけパスワード"));
    homesettings::setValue(home, ViewOnlyHash, password::hash(newPassword));
}

void setMasterPassword(const QSqlDatabase& home, const QString& currentMaster, const QString& newMaster)
{
    if (!isMasterPassword(home, currentMaster))
        throw KumiaiError(QStringLiteral("現在のマスターパスワードが違います。"));
    // An empty new master is stored as an empty value rather than removed. A removed key would
    // fall back to the built-in master again.
    if (newMaster.isEmpty()) {
        homesettings::setValue(home, MasterHash, QString());
        return;
    }
    requireDigits(newMaster, 4, QStringLiteral("マスターパスワード"));
    homesettings::setValue(home, MasterHash, password::hash(newMaster));
}

} // namespace kumiai::login
