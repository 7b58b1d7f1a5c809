#pragma once

#include <QString>

namespace kumiai::password {

// Salted, slow password hashes (libsodium's crypto_pwhash_str): the stored
// text carries its own salt and cost, so it can be verified but never read
// back as the password.
QString hash(const QString& password);
bool verify(const QString& storedHash, const QString& password);

} // namespace kumiai::password
