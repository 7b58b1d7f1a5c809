#pragma once

#include "core/books/ReportQuery.h"
#include "core/reports/ReportModel.h"

#include "cli/CliContext.h"

namespace kumiai::cli {

// The year-end documents of the report command, built from the work tables
// of the totals run for the query that precedes them.

// statement --statement bs|pl|cf --form A-prime|A|B|C and the print options;
// the options not given are the ones the print dialog remembers.
report::Model financialStatement(CliContext& context, const books::ReportQuery& query);

// inventory [--notes yes|no] [--zero-with-note yes|no]: the property
// inventory, refreshed from the totals run first. Without the notes, zero
// rows with a note are left out unless asked for, as in the window.
report::Model propertyInventory(CliContext& context, const books::ReportQuery& query);

// The usage lines of these two reports.
const QString& statementUsage();

} // namespace kumiai::cli
