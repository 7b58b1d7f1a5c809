#pragma once

#include "core/books/ReportQuery.h"
#include "core/reports/ReportModel.h"

#include "cli/CliContext.h"

namespace kumiai::cli {

// budget --kind budget|supplementary and the print options; the options not
// given are the ones the print dialogs remember.
report::Model budgetStatement(CliContext& context, const books::ReportQuery& query);

const QString& budgetUsage();

// opening-balance-sheet [--zero-rows yes|no] [--small-items yes|no]: the
// opening balance sheet from the stored balances (accounting 0's built
// afresh from the stored consolidation choice).
report::Model openingBalanceSheet(CliContext& context, const books::ReportQuery& query);

} // namespace kumiai::cli
