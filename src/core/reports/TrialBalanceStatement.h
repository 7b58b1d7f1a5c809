#pragma once

#include <QString>

namespace kumiai::report {

// The three statements of the trial balance, in the order of its tabs.
enum class Statement {
    BalanceSheet,    // 貸借対照表: balance-sheet accounts of the work chart
    IncomeStatement, // 損益計算書: income and expenditure accounts
    FundStatement,   // 収支計算書: the fund chart's lines
};

QString statementTitle(Statement statement);

// The query of a statement's grid: every line of the statement in its
// order, or, when zero rows are hidden, only the lines with a closing
// balance or (balance sheet) an opening balance or (the others) a budget.
QString gridSql(Statement statement, bool showZeroRows);

} // namespace kumiai::report
