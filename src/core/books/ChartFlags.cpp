/*
 * Maps the nine line flags FlgA … FlgI to query columns and bind values, and evaluates the flag
 * rules that need more than one comparison.
 */
#include "core/books/ChartFlags.h"

namespace kumiai::books {

QStringList ChartFlags::columnNames(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QStringLiteral("Flg") + QChar(u'A' + i);
    return names;
}

QVariantList ChartFlags::bound() const
{
    QVariantList out;
    for (const auto& value : values)
        out << (value ? QVariant(*value) : QVariant(QMetaType(QMetaType::Int)));
    return out;
}

ChartFlags ChartFlags::read(const QSqlQuery& query, int first)
{
    ChartFlags flags;
    for (int i = 0; i < Count; ++i) {
        const QVariant value = query.value(first + i);
        // A null column leaves the flag empty, so it is written back empty.
        if (!value.isNull())
            flags.values[static_cast<size_t>(i)] = value.toInt();
    }
    return flags;
}

bool ChartFlags::closesLeadingTotals() const
{
    const QString text = QString::number(level());
    // The comparison is on text: "10" sorts below "3" because its first character "1" does, while
    // "4" … "8" sort above it.
    return text != QLatin1String("9") && text > QLatin1String("3");
}

bool ChartFlags::takesIndexLabel() const
{
    const int g = valueOr0(G);
    // Both bounds are exclusive, so 100 and 300 still take a label.
    return !(g > 100 && g < 300);
}

bool ChartFlags::printedInEveryRange() const
{
    const int g = valueOr0(G);
    return keptInEveryRangeOnly() || g == 119 || g == 120;
}

bool ChartFlags::listsPhrasesByLinkNumber() const
{
    const int h = valueOr0(H);
    return h > 20 && h < 50;
}

} // namespace kumiai::books
