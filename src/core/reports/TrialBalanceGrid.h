#pragma once

#include "core/reports/ReportModel.h"
#include "core/reports/TrialBalanceStatement.h"

#include <QSqlDatabase>

#include <optional>

namespace kumiai::report {

// The rows of a trial balance tab as the window shows them: the statement's
// lines of the last totals run in its order (all, or only those with
// figures), zero amounts left blank, accounts with sub-accounts marked red.
Model statementGrid(const QSqlDatabase& work, Statement statement, bool showZeroRows);

// The key the sub-account totals open with from a row of the balance
// sheet or income tab: the row's account when it has sub-accounts, else
// "00000" (every account).
QString subAccountKey(const QSqlDatabase& work, const QString& code);

// The name of the account whose summary phrases a row of the balance sheet
// or income tab opens: only a posting account has phrases.
std::optional<QString> phraseAccountName(const QSqlDatabase& work, const QString& code);

} // namespace kumiai::report
