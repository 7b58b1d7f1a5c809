/*
 * A query spanning one fiscal year: the fiscal start and the period start are both fiscalStart,
 * and the end is one year later less a day.
 */
#include "core/totals/TotalsPeriod.h"

namespace kumiai::totals {

TotalsPeriod TotalsPeriod::fiscalYear(const QDate& fiscalStart)
{
    return {fiscalStart, fiscalStart, fiscalStart.addYears(1).addDays(-1)};
}

} // namespace kumiai::totals
