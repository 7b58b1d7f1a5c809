/*
 * Reads remembered dialog values from a settings row, using the fallback for null, blank or
 * out-of-range values.
 */
#include "core/reports/RememberedChoice.h"

#include <QVariant>

namespace kumiai::report {

int rememberedChoice(const QSqlQuery& q, int column, int fallback, int last)
{
    if (q.isNull(column))
        return fallback;
    const int value = q.value(column).toInt();
    // With last 2, stored values 0 to 2 pass, while 3 or -1 give the fallback.
    return value < 0 || value > last ? fallback : value;
}

QString rememberedText(const QSqlQuery& q, int column, const QString& fallback)
{
    const QString value = q.value(column).toString().trimmed();
    return value.isEmpty() ? fallback : value;
}

} // namespace kumiai::report
