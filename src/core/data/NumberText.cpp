/*
 * Converts between the plain number text that is stored and the text that a field shows.
 * withThousands and withoutThousands add and remove separators. normaliseTyped filters what was
 * typed, and formatDecimal builds the shown form on top of it.
 */
#include "core/data/NumberText.h"

#include "core/data/Cp932.h"

namespace kumiai::numbertext {

QString withThousands(const QString& plain)
{
    // Existing commas are removed first, so that formatting an already formatted text gives the
    // same result.
    const QString text = withoutThousands(plain);
    const bool negative = text.startsWith(QLatin1Char('-'));
    QString digits = negative ? text.mid(1) : text;
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    const QString fraction = point < 0 ? QString() : digits.mid(point);
    digits = point < 0 ? digits : digits.left(point);
    // For 3050700, at is first 4, giving 3050,700, then 1, giving 3,050,700.
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return (negative ? QStringLiteral("-") : QString()) + digits + fraction;
}

QString withoutThousands(const QString& shown)
{
    QString text = shown;
    return text.remove(QLatin1Char(','));
}

QString normaliseTyped(const QString& typed)
{
    QString kept;
    bool negative = false;
    bool point = false;
    for (const QChar c : typed) {
        // Full-width characters, which take two CP932 bytes, are dropped even when they are
        // digits.
        if (cp932::byteWidth(QString(c)) > 1)
            continue;
        if (c == QLatin1Char('-'))
            negative = true;
        else if (c.isDigit())
            kept += c;
        else if (c == QLatin1Char('.') && !point) {
            point = true;
            kept += c;
        }
    }
    // A lone "-" leaves kept empty as well, and so gives "0".
    if (kept.isEmpty() || kept == QLatin1String("."))
        return QStringLiteral("0");
    return negative ? QLatin1Char('-') + kept : kept;
}

QString formatDecimal(const QString& normalised)
{
    QString text = normaliseTyped(normalised);
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative)
        text.remove(0, 1);
    QString whole = text.section(QLatin1Char('.'), 0, 0);
    // The fraction is cut to four digits, not rounded: "-007.12340" becomes "-7.1234".
    QString fraction = text.section(QLatin1Char('.'), 1).left(4);
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0')))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    // "-0.00001" cuts to an empty fraction and is shown as "0" without a sign.
    const bool zero = whole == QLatin1String("0") && fraction.isEmpty();
    return withThousands((negative && !zero ? QStringLiteral("-") : QString()) + whole +
                         (fraction.isEmpty() ? QString() : QLatin1Char('.') + fraction));
}

} // namespace kumiai::numbertext
