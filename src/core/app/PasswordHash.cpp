/*
 * Wraps libsodium's password hashing. Each call initialises libsodium first and throws if that
 * fails. Hashes use the interactive cost limits, and crypto_pwhash_str writes an ASCII string, so
 * the Latin-1 conversion keeps the text byte for byte both ways.
 */
#include "core/app/PasswordHash.h"

#include "core/data/KumiaiError.h"

#include <sodium.h>

namespace kumiai::password {

namespace {

void initialise()
{
    if (sodium_init() < 0)
        throw KumiaiError(QStringLiteral("暗号ライブラリを初期化できません。"));
}

} // namespace

QString hash(const QString& password)
{
    initialise();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw KumiaiError(QStringLiteral("パスワードを保存できません（メモリ不足）。"));
    return QString::fromLatin1(out);
}

bool verify(const QString& storedHash, const QString& password)
{
    // An empty stored hash matches no password, and libsodium is not called for it.
    if (storedHash.isEmpty())
        return false;
    initialise();
    const QByteArray stored = storedHash.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(stored.constData(), utf8.constData(), static_cast<unsigned long long>(utf8.size())) == 0;
}

} // namespace kumiai::password
