#pragma once

#include <QString>

class QDate;

namespace kumiai {
class TDM;
}

namespace kumiai::books {

struct ReportQuery;

// The display patterns of the report header's dates for the query's period
// and WesternYear; mode 1 shows the end as a plain date.
void SetHeadDateFormats(TDM& dm, const ReportQuery& query, int mode);
// A date as report headings print it (kind 0 date, 1 period start, 2 period
// end), in the calendar WesternYear chooses.
QString FormatReportDate(const TDM& dm, int kind, const QDate& date);

} // namespace kumiai::books
