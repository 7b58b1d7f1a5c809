#pragma once

#include <QString>

class QDate;

namespace kumiai {
class TDM;
}

namespace kumiai::books {

// The display patterns of the report header's dates for its period (work
// Head 自期日..至期日) and WesternYear; mode 1 shows the end as a plain date.
void SetHeadDateFormats(TDM& dm, int mode);
// A date as report headings print it (kind 0 date, 1 period start, 2 period
// end), in the calendar WesternYear chooses.
QString FormatReportDate(const TDM& dm, int kind, const QDate& date);

} // namespace kumiai::books
