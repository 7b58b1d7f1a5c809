#pragma once

#include "core/books/ReportQuery.h"
#include "core/reports/ReportModel.h"

namespace kumiai {
class TDM;
}

namespace kumiai::report {

// The heading of the analysis lists opened from the trial balance: the
// title as given, the query's period under it, organisation and accounting
// at the right, and no seal boxes.
Heading analysisHeading(TDM& dm, const books::ReportQuery& query, const QString& title);

} // namespace kumiai::report
