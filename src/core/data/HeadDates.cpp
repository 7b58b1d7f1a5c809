// Report heading dates of the data module: the calendar follows WesternYear
// of the run.
#include "ReportDate.h"
#include "Sql.h"
#include "TDM.h"

namespace kumiai {

void TDM::SetHeadDateFormats(int mode)
{
    QSqlQuery period = sql::exec(work(), QStringLiteral("SELECT \"自期日\", \"至期日\" FROM \"Head\" ORDER BY rowid LIMIT 1"));
    const bool found = period.next();
    const QDate from = found ? QDate::fromString(period.value(0).toString(), Qt::ISODate) : QDate();
    const QDate to = found ? QDate::fromString(period.value(1).toString(), Qt::ISODate) : QDate();
    if (const auto formats = headDateFormats(mode, state_.WesternYear, from, to))
        state_.HeadDates = *formats;
}

QString TDM::FormatReportDate(int kind, const QDate& date) const
{
    return kumiai::FormatReportDate(kind, date, state_.WesternYear);
}

} // namespace kumiai
