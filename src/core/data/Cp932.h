#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace kumiai::cp932 {

// Text columns and CSV files count and store Japanese text in CP932 (the
// Windows Shift-JIS), as Excel in Japan and older data expect. The
// conversion is glibc's iconv "CP932", which also takes the Unicode forms
// that Linux input methods produce for 〜 − ‖ ¬ — and maps them to the
// CP932 characters.

// The bytes, or nothing when some character has no CP932 form.
std::optional<QByteArray> encode(const QString& text);
// Index of the first character without a CP932 form, -1 when all have one.
qsizetype firstUnencodable(const QString& text);
// The text, or nothing when the bytes are not valid CP932.
std::optional<QString> decode(const QByteArray& bytes);

// Width in CP932 bytes: 1 for ASCII and half-width katakana, 2 otherwise.
int byteWidth(const QString& text);
// The longest prefix of at most maxBytes CP932 bytes; never splits a
// character (nor a surrogate pair).
QString truncateToBytes(const QString& text, int maxBytes);

// Decodes a file written for people: UTF-8 when it starts with a BOM or
// decodes as valid UTF-8, CP932 otherwise. Nothing when neither fits.
std::optional<QString> decodeInput(const QByteArray& bytes);

} // namespace kumiai::cp932
