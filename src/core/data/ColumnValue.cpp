/*
 * Normalises one value for a column by its type. Null, text, and values that already have the
 * right date or double type are settled first. Anything else is trimmed to text and parsed by the
 * helper for the column type, which throws KumiaiError quoting the text when it fails.
 */
#include "core/data/ColumnValue.h"

#include "core/data/KumiaiError.h"
#include "core/data/TextUtils.h"

#include <QDate>
#include <QRegularExpression>

#include <cmath>

namespace kumiai {

namespace {

QVariant toWholeNumber(const QVariant& value, const QString& text)
{
    // Values that are already integral are taken without the text check; a Bool becomes 0 or 1.
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int || value.typeId() == QMetaType::Bool)
        return value.toLongLong();
    // Digits only (a fixed-point amount may carry a zero fraction): going
    // through double would accept "1e3" or "inf" and round large amounts.
    static const QRegularExpression whole(QStringLiteral("^([+-]?\\d+)(?:\\.0*)?$"));
    const auto match = whole.match(text);
    bool ok = false;
    // toLongLong's ok flag also rejects digit strings too long for 64 bits. "1000.0000" captures
    // "1000", while "1.5" or "1e3" fail the pattern and throw.
    const qlonglong n = match.hasMatch() ? match.captured(1).toLongLong(&ok) : 0;
    if (!ok)
        throw KumiaiError(QStringLiteral("「%1」は整数ではありません。").arg(quotedInMessage(text)));
    return n;
}

QVariant toFloat(const QString& text)
{
    bool ok = false;
    const double d = text.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        throw KumiaiError(QStringLiteral("「%1」は数値ではありません。").arg(quotedInMessage(text)));
    return d;
}

QVariant toDate(const QString& text)
{
    // The backreference \2 makes the second separator repeat the first, so a dash and a slash
    // cannot be mixed. A time part is matched but never captured.
    static const QRegularExpression date(
        QStringLiteral("^(\\d{4})([-/])(\\d{1,2})\\2(\\d{1,2})(?:[ T]\\d{1,2}:\\d{2}(?::\\d{2}(?:\\.\\d+)?)?)?$"));
    const auto match = date.match(text);
    // QDate rejects impossible values such as month 13 or day 31 of a 30-day month, which the
    // pattern alone lets through.
    const QDate d = match.hasMatch()
                        ? QDate(match.captured(1).toInt(), match.captured(3).toInt(), match.captured(4).toInt())
                        : QDate();
    if (!d.isValid())
        throw KumiaiError(QStringLiteral("「%1」は日付（YYYY-MM-DD または YYYY/MM/DD）ではありません。").arg(quotedInMessage(text)));
    // ISO output pads single-digit months and days to two digits.
    return d.toString(Qt::ISODate);
}

} // namespace

QVariant toColumnValue(const QVariant& value, const Column& column)
{
    if (value.isNull())
        return {};
    if (column.isText())
        return value.toString();
    if (value.typeId() == QMetaType::QDate && column.type == ColumnType::Date)
        return value.toDate().toString(Qt::ISODate);
    // A double in a float column is kept without going through text, so it is not rounded.
    if (value.typeId() == QMetaType::Double && column.type == ColumnType::Float)
        return value;
    const QString text = value.toString().trimmed();
    // A blank value becomes null here, before any type is parsed.
    if (text.isEmpty())
        return {};
    switch (column.type) {
    case ColumnType::Date:
        return toDate(text);
    case ColumnType::Float:
        return toFloat(text);
    default:
        // Every remaining non-text column type is read as a whole number.
        return toWholeNumber(value, text);
    }
}

} // namespace kumiai
