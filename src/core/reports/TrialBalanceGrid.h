#pragma once

#include "ReportModel.h"
#include "TrialBalanceStatement.h"

#include <QSqlDatabase>

namespace kumiai::report {

// The rows of a trial balance tab as the window shows them: the statement's
// lines of the last totals run in its order (all, or only those with
// figures), zero amounts left blank, accounts with sub-accounts marked red.
Model statementGrid(const QSqlDatabase& work, Statement statement, bool showZeroRows);

} // namespace kumiai::report
