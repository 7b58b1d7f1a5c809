/*
 * Helpers for account names and messages: removing half- and full-width spaces, reducing a
 * prefix／name text to its name with the text's spaces kept as indentation, spotting control
 * characters, and capping quoted values.
 */
#include "core/data/TextUtils.h"

#include "core/data/Cp932.h"

namespace kumiai {

namespace {

constexpr QChar HalfWidthSpace = u' ';
constexpr QChar FullWidthSpace = u'　';
constexpr QChar FullWidthSlash = u'／';
constexpr int MaxNameBytes = 100;

} // namespace

QString StripSpaces(const QString& text)
{
    QString stripped = text;
    stripped.remove(HalfWidthSpace);
    stripped.remove(FullWidthSpace);
    return stripped;
}

QString NameAfterSlash(const QString& text)
{
    const qsizetype slash = text.indexOf(FullWidthSlash);
    if (slash < 0)
        return text;
    const QString indentation = QString(text.count(HalfWidthSpace), HalfWidthSpace)
        + QString(text.count(FullWidthSpace), FullWidthSpace);
    return indentation + cp932::truncateToBytes(text.mid(slash + 1), MaxNameBytes);
}

bool hasControlCharacters(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

QString quotedInMessage(const QString& text)
{
    constexpr qsizetype MaxQuoted = 60;
    // A 61-character text becomes its first 60 plus "…".
    return text.size() <= MaxQuoted ? text : text.left(MaxQuoted) + QStringLiteral("…");
}

} // namespace kumiai
