#include "core/reports/AnalysisHeading.h"

#include "core/reports/TrialBalanceReport.h"

namespace kumiai::report {

Heading analysisHeading(TDM& dm, const books::ReportQuery& query, const QString& title)
{
    Heading heading = statementHeading(dm, query, title);
    // The statement heading names the voucher filter in its title and
    // carries the seals; these lists have neither.
    heading.title = title;
    heading.seals = {};
    return heading;
}

} // namespace kumiai::report
