#pragma once

#include <QString>

namespace kumiai {

// Account and accounting names carry leading full-width spaces for
// indentation. Lists, vouchers and ledgers show them without any space.
// Removes every half-width " " and full-width "　" space.
QString StripSpaces(const QString& text);

// Statement prints show a name of the form prefix／name as name, keeping the
// indentation: every space of the text (half-width ones first, then the
// full-width ones) followed by what comes after the first "／" (at most 100
// CP932 bytes, with its own spaces). A text without "／" is returned as it is.
QString NameAfterSlash(const QString& text);

// A one-line text (summary, name) holds no line break, tab or other control
// character: they break the lists and the files the text goes into.
bool hasControlCharacters(const QString& text);

// A value as a message quotes it: at most its first 60 characters, so a huge
// field does not flood the message.
QString quotedInMessage(const QString& text);

} // namespace kumiai
