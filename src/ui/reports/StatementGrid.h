#pragma once

#include "core/reports/TrialBalanceStatement.h"

class QWidget;

namespace kumiai {

class ReportGridModel;
class TLibXGrid;

namespace ui {

// The statements in the order of their windows' tabs.
inline constexpr report::Statement StatementTabs[] = {report::Statement::BalanceSheet, report::Statement::IncomeStatement,
                                                      report::Statement::FundStatement};

// The read-only grid of a statement's tab, named and titled after the
// statement for the spreadsheet hand-off.
TLibXGrid* makeStatementGrid(ReportGridModel* model, report::Statement statement, QWidget* parent);
// Widths that show a code, a full account name and a billion yen, so the
// widest tab fits a 1024-pixel screen.
void sizeStatementColumns(TLibXGrid* grid);

} // namespace ui
} // namespace kumiai
