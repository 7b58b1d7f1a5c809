#pragma once

#include "core/reports/ReportModel.h"
#include "core/reports/TrialBalanceStatement.h"

#include <QSqlDatabase>

namespace kumiai::report {

// The rows of a tab of the financial statements window: the statement's
// lines of the last totals run by side, closing against opening balances
// (balance sheet), this year's against last year's results (income
// statement) or results against the budget with the notes (fund
// statement); all lines, or only those with figures.
Model financialStatementGrid(const QSqlDatabase& work, Statement statement, bool showZeroRows);

} // namespace kumiai::report
