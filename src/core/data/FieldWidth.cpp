/*
 * Checks a field's text against the CP932 byte width of its column, and names the field in the
 * message when the check fails.
 */
#include "core/data/FieldWidth.h"

#include "core/data/Cp932.h"
#include "core/data/KumiaiError.h"

namespace kumiai {

void requireFits(const QString& text, int bytes, const QString& fieldLabel)
{
    const qsizetype bad = cp932::firstUnencodable(text);
    if (bad >= 0)
        throw KumiaiError(QStringLiteral("「%1」に使えない文字「%2」があります。").arg(fieldLabel, text.mid(bad, text.at(bad).isHighSurrogate() ? 2 : 1)));
    if (cp932::byteWidth(text) > bytes)
        throw KumiaiError(QStringLiteral("「%1」は全角%2文字（半角%3文字）以内で入力してください。").arg(fieldLabel).arg(bytes / 2).arg(bytes));
}

} // namespace kumiai
