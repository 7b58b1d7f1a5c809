#pragma once

#include "core/reports/StatementPrintOptions.h"
#include "core/reports/TrialBalanceStatement.h"

namespace kumiai::report {

// The prints of the financial statements: the balance sheet as its
// three-column table (A′, balance sheet only), the plain statement (A), with
// the sub-accounts under each account (B; the fund statement adds its
// initial budget and notes instead) or with the summary phrases (C).
enum class StatementForm { APrime, A, B, C };

// Whether a print (A, B or C) lists a line: it has figures or the options
// keep it though zero, and it is not a grand total the statement leaves out
// (the balance sheet's debit one, or either one of the others), and the
// print range keeps it, and it has a name. Each part is its own test, so no
// option can let a grand total through.
bool printsLine(Statement statement, StatementForm form, const StatementPrintOptions& options, const StatementLine& line);

} // namespace kumiai::report
