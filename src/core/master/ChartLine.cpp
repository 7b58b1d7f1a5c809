/*
 * Converts chart line flags between column names, bound SQL values and query results, and keeps an
 * empty flag as null rather than 0 in both directions.
 */
#include "core/master/ChartLine.h"

namespace kumiai::master {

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
        if (!value.isNull())
            flags.values[static_cast<size_t>(i)] = value.toInt();
    }
    return flags;
}

} // namespace kumiai::master
