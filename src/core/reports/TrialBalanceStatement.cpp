/*
 * Supplies the lines the trial-balance reports print. statementLines filters the work account
 * chart or work fund chart by each line's flags and orders the result by side.
 * StatementLine::value reads a field by its printed column name, and hasGridFigures tests whether
 * a line has figures to show.
 */
#include "core/reports/TrialBalanceStatement.h"

#include "core/books/AccountChart.h"
#include "core/books/FundChart.h"

#include <algorithm>

namespace kumiai::report {

namespace {


// Sorts by side, keeping the chart's own order within a side.
void sortBySide(QList<StatementLine>& lines, bool creditFirst)
{
    // Stable sort, so lines within one side keep the order the chart read returned; creditFirst
    // reverses the comparison, putting the higher side value first.
    std::stable_sort(lines.begin(), lines.end(), [creditFirst](const StatementLine& a, const StatementLine& b) {
        return creditFirst ? a.flags.side() > b.flags.side() : a.flags.side() < b.flags.side();
    });
}

} // namespace

QString statementTitle(Statement statement)
{
    switch (statement) {
    case Statement::BalanceSheet:
        return QStringLiteral("貸借対照表");
    case Statement::IncomeStatement:
        return QStringLiteral("損益計算書");
    case Statement::FundStatement:
        return QStringLiteral("収支計算書");
    }
    return {};
}

QVariant StatementLine::value(const QString& column) const
{
    if (column == QLatin1String("code"))
        return code;
    if (column == QStringLiteral("科目名"))
        return name;
    // An absent ratio yields a null QVariant.
    if (column == QStringLiteral("比"))
        return figures.ratio ? QVariant(*figures.ratio) : QVariant();
    // Any other name is looked up in amountColumnNames, and its position indexes figures.amounts,
    // so the two lists must share one order.
    const auto& names = books::amountColumnNames();
    const auto at = std::find(names.begin(), names.end(), column);
    const books::Amount& amount = figures.amounts[size_t(at - names.begin())];
    return amount ? QVariant(*amount) : QVariant();
}

QList<StatementLine> statementLines(const QSqlDatabase& work, Statement statement)
{
    QList<StatementLine> lines;
    if (statement == Statement::FundStatement) {
        for (const books::FundLine& line : books::fundLines(work, books::ChartColumns::withFigures()))
            if (line.flags.inIncomeAndExpenditure())
                lines << StatementLine{line.code, line.name, line.flags, line.figures};
    } else {
        const bool balanceSheet = statement == Statement::BalanceSheet;
        for (const books::AccountLine& line : books::accountLines(work, books::ChartColumns::withFigures()))
            if (balanceSheet ? line.flags.onBalanceSheet() : line.flags.inIncomeAndExpenditure())
                lines << StatementLine{line.code, line.name, line.flags, line.figures};
    }
    // Only the balance sheet sorts by ascending side; the income and fund statements pass
    // creditFirst.
    sortBySide(lines, statement != Statement::BalanceSheet);
    return lines;
}

bool hasGridFigures(const StatementLine& line, Statement statement)
{
    // Example: a balance-sheet line with 0 closing and 1,000 opening is kept; on the other
    // statements the budget takes the opening's place in this test.
    const books::AmountColumn other = statement == Statement::BalanceSheet ? books::Opening : books::Budget;
    return line.figures.yenOf(books::Closing) != 0 || line.figures.yenOf(other) != 0;
}

} // namespace kumiai::report
