#pragma once

#include "cli/CliContext.h"

namespace kumiai::cli {

// report departments: the department totals of accounting 0 for the period
// and one breakdown of them, a few accounting columns per page.
int runDepartmentReport(CliContext& context);

const QString& departmentUsage();

} // namespace kumiai::cli
