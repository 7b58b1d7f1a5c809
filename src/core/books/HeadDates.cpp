// Report heading dates of the data module: the calendar follows WesternYear
// of the run.
#include "core/books/HeadDates.h"

#include "core/data/ReportDate.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"

namespace kumiai::books {

void SetHeadDateFormats(TDM& dm, int mode)
{
    QSqlQuery period = sql::exec(dm.work(), QStringLiteral("SELECT \"自期日\", \"至期日\" FROM \"Head\" ORDER BY rowid LIMIT 1"));
    const bool found = period.next();
    const QDate from = found ? QDate::fromString(period.value(0).toString(), Qt::ISODate) : QDate();
    const QDate to = found ? QDate::fromString(period.value(1).toString(), Qt::ISODate) : QDate();
    if (const auto formats = headDateFormats(mode, dm.state().WesternYear, from, to))
        dm.state().HeadDates = *formats;
}

QString FormatReportDate(const TDM& dm, int kind, const QDate& date)
{
    return kumiai::FormatReportDate(kind, date, dm.state().WesternYear);
}

} // namespace kumiai::books
