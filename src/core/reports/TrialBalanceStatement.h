#pragma once

#include "core/books/ChartFigures.h"
#include "core/books/ChartFlags.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace kumiai::report {

// The three statements of the trial balance, in the order of its tabs.
enum class Statement {
    BalanceSheet,    // 貸借対照表: balance-sheet accounts of the work chart
    IncomeStatement, // 損益計算書: income and expenditure accounts
    FundStatement,   // 収支計算書: the fund chart's lines
};

QString statementTitle(Statement statement);

// A line of a statement after the last totals run, from the work chart or
// the work fund chart.
struct StatementLine {
    QString code;
    QString name;
    books::ChartFlags flags;
    books::ChartFigures figures;

    // A column by its name: "code", "科目名", an amount column or "比";
    // empty when null.
    QVariant value(const QString& column) const;
};

// Every line of a statement in its order: the balance sheet by side
// (debit first) and code, the income statement by side (credit first) and
// code, the fund statement by side (receipts first) and SNo.
QList<StatementLine> statementLines(const QSqlDatabase& work, Statement statement);

// "０円科目の表示" = "しない" on the statements' tabs: a line stays when it
// has a closing balance or (balance sheet) an opening balance or (the
// others) a budget.
bool hasGridFigures(const StatementLine& line, Statement statement);

} // namespace kumiai::report
