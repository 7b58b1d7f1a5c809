// Report heading dates of the data module: the calendar follows WesternYear
// of the run.
#include "core/books/HeadDates.h"

#include "core/books/ReportQuery.h"

#include "core/data/ReportDate.h"
#include "core/data/TDM.h"

namespace kumiai::books {

void SetHeadDateFormats(TDM& dm, const ReportQuery& query, int mode)
{
    if (const auto formats = headDateFormats(mode, dm.state().WesternYear, query.periodStart, query.periodEnd))
        dm.state().HeadDates = *formats;
}

QString FormatReportDate(const TDM& dm, int kind, const QDate& date)
{
    return kumiai::FormatReportDate(kind, date, dm.state().WesternYear);
}

} // namespace kumiai::books
