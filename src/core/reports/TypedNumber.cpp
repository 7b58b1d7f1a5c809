/*
 * Converts typed print-option text to a positive number after trimming spaces: " 12.5 " gives
 * 12.5, while "0", "-3" or "abc" give the fallback.
 */
#include "core/reports/TypedNumber.h"

namespace kumiai::report {

double typedNumber(const QString& text, double fallback)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && value > 0 ? value : fallback;
}

int typedWholeNumber(const QString& text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value > 0 ? value : fallback;
}

} // namespace kumiai::report
