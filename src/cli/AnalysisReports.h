#pragma once

#include "core/books/ReportQuery.h"
#include "core/reports/ReportModel.h"

#include "cli/CliContext.h"

namespace kumiai::cli {

// The analysis lists of the report command, built from the work tables of
// the totals run for the query that precedes them.

// subaccount-totals [--account CODE]: the sub-accounts of one account, or
// of all accounts without the option (or with 00000).
report::Model subAccountTotals(CliContext& context, const books::ReportQuery& query);

// phrase-totals --account CODE [--phrase TEXT]: the summary phrases of an
// account, or with --phrase the voucher lines behind that phrase.
report::Model phraseTotals(CliContext& context, const books::ReportQuery& query);

} // namespace kumiai::cli
