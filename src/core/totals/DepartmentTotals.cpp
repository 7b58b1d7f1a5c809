/*
 * Builds the department tables by computing each ordinary accounting's totals on their own and
 * copying them into one column of shared rows. RunDepartmentTotals merges the charts and reads the
 * ledger journal once, with lines filed by choice position. For each ordinary position it then
 * copies the blank charts, adds that accounting and runs the single-accounting calculations, and
 * fillColumn copies the results into the rows. Subtotal columns are derived afterwards, and the
 * rows become updates to Bumonbetu and Bumonbetu2 and the fresh contents of the two statement
 * tables.
 */
#include "core/totals/DepartmentTotals.h"

#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/data/TableRegistry.h"
#include "core/totals/Consolidation.h"
#include "core/totals/DepartmentStatements.h"
#include "core/totals/LevelTotals.h"
#include "core/totals/TCalc1.h"
#include "core/totals/TCalc2.h"
#include "core/totals/TotalsChain.h"
#include "core/totals/TotalsWork.h"

namespace kumiai::totals {

using namespace books;

namespace {

constexpr int MaxColumns = RunState::MaxAccountingNo;

// Next year's budgets of the total lines, summed as the other figures are.
template <class Lines>
void sumNextBudgets(Lines& lines)
{
    // Each LevelRow's amounts span points at the line's own nextBudget, so the level sums write
    // straight into the lines; the lines must stay in place while the rows are in use.
    std::vector<LevelRow> rows;
    for (auto* line : inSideOrder(lines)) {
        LevelRow row = totals::levelRow(*line);
        row.amounts = std::span<Amount>(&line->figures.nextBudget, 1);
        rows.push_back(row);
    }
    sumLeadingTotals(rows);
    sumTrailingTotals(rows);
}

// One ordinary accounting's totals: its own charts merged as accounting 0's
// are, and its own share of the merged vouchers.
TotalsWork columnTotals(const MergedCharts& blank, const QSqlDatabase& ledger, const ConsolidatedAccounting& entry,
                        const JournalSummary& journal, int position, const ReportQuery& period)
{
    // blank is shared by every column and stays untouched; each column works on its own copy.
    MergedCharts charts = blank;
    addAccounting(charts, ledger, entry);
    TotalsWork work;
    work.period = period;
    work.chart = std::move(charts.chart);
    work.funds = std::move(charts.funds);
    work.subAccounts = std::move(charts.subAccounts);
    // The code, sub-code and phrase tables are copied whole because the groups hold indexes into
    // them; only the groups are filtered.
    work.journal.codes = journal.codes;
    work.journal.subCodes = journal.subCodes;
    work.journal.phrases = journal.phrases;
    // Only groups filed under this position are kept; groups filed under column 0 match no
    // position, since positions start at 1.
    for (const JournalSummary::Group& group : journal.groups)
        if (group.column == position)
            work.journal.groups.push_back(group);
    TCalc1 incomeAndExpenditure(work);
    TCalc2 funds(work);
    // Both calculations run their CalcA step before either runs CalcC, and next budgets are summed
    // only after both have finished.
    incomeAndExpenditure.CalcA();
    funds.CalcA();
    incomeAndExpenditure.CalcC();
    funds.CalcC();
    sumNextBudgets(work.chart.lines);
    sumNextBudgets(work.funds.lines);
    return work;
}

template <class Line>
std::vector<DepartmentRow<Line>> rowsOf(const QList<Line>& lines)
{
    std::vector<DepartmentRow<Line>> rows;
    rows.reserve(size_t(lines.size()));
    // Each row points into lines, so the list must outlive the rows and keep its elements in
    // place; here that list is the blank charts, which live for the whole run.
    for (const Line& line : lines)
        rows.push_back({&line, {}, {}, {}, {}, {}});
    return rows;
}

// Column `index` of every row from the computed lines (same order).
template <class Line>
void fillColumn(std::vector<DepartmentRow<Line>>& rows, const QList<Line>& computed, size_t index)
{
    // Row i takes computed line i, which relies on each column's charts having the blank charts'
    // lines in the same order and count.
    for (size_t i = 0; i < rows.size(); ++i) {
        const ChartFigures& figures = computed[qsizetype(i)].figures;
        DepartmentRow<Line>& row = rows[i];
        row.result[index] = figures[Closing];
        row.budget[index] = figures[Budget];
        // Balance-sheet account lines take their carried-in balance; every other line, including
        // every fund line, takes its next year's budget.
        row.balance[index] = row.line->flags.onBalanceSheet() && std::is_same_v<Line, AccountLine> ? figures[CarriedIn]
                                                                                                   : figures.nextBudget;
        row.debit[index] = figures[Debit];
        row.credit[index] = figures[Credit];
    }
}

QString departmentColumnList(const QStringList& groups)
{
    QStringList assignments;
    // The order of the names here is the order of the bound values in writeRows: four totals, then
    // MaxColumns columns for each group in turn.
    for (const char* total : {"予算", "前残高", "部門合計", "予算差異"})
        assignments << sql::quote(QString::fromUtf8(total)) + QStringLiteral(" = ?");
    for (const QString& group : groups)
        for (int n = 1; n <= MaxColumns; ++n)
            assignments << sql::quote(group + fullWidthNumber(n)) + QStringLiteral(" = ?");
    return assignments.join(QStringLiteral(", "));
}

// The used columns of a line that carries amounts show 0 rather than
// empty; the columns after the chosen ones are empty.
Amount shown(const Amount& amount, bool used, bool carriesAmounts)
{
    if (!used || !carriesAmounts)
        return {};
    return yen(amount);
}

template <class Line>
void writeRows(const QSqlDatabase& work, const QString& table, const QString& key, const std::vector<DepartmentRow<Line>>& rows,
               const ConsolidationChoice& choice)
{
    // This is an UPDATE only: each line's table row must already exist under its key, and a line
    // with no matching row changes nothing.
    sql::Statement update(work, QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                    .arg(sql::quote(table),
                                         departmentColumnList({QStringLiteral("部門"), QStringLiteral("予算"), QStringLiteral("残高")}),
                                         sql::quote(key)));
    const qsizetype used = choice.entries.size();
    for (const DepartmentRow<Line>& row : rows) {
        const bool carries = !row.line->carriesNoAmounts();
        // The totals leave subtotal columns out and pass used as true, so a line that carries
        // amounts shows 0 rather than empty.
        const auto total = [&](const ColumnAmounts& amounts) { return bound(shown(ordinarySum(amounts, choice), true, carries)); };
        // The values follow departmentColumnList: the budget total, then the balance total for
        // fund lines only (account lines get an empty amount passed through shown), the result
        // total, and an empty amount through shown for the budget difference.
        QVariantList values{total(row.budget), std::is_same_v<Line, FundLine> ? total(row.balance) : bound(shown({}, true, carries)),
                            total(row.result), bound(shown({}, true, carries))};
        // The groups come in the order 部門, 予算, 残高 to match the column list; columns at or past the
        // choice's entries are left empty.
        for (const ColumnAmounts* group : {&row.result, &row.budget, &row.balance})
            for (int i = 0; i < MaxColumns; ++i)
                values << bound(shown((*group)[size_t(i)], i < used, carries));
        // The key is bound last, for the WHERE clause: the code for accounts and SNo for funds.
        if constexpr (std::is_same_v<Line, AccountLine>)
            values << row.line->code;
        else
            values << bound(row.line->sNo);
        update.exec(values);
    }
}

void writeStatement(const QSqlDatabase& work, const QString& table, const std::vector<StatementRow>& rows)
{
    // The table is emptied first, so each run replaces its rows instead of adding to them.
    sql::exec(work, QStringLiteral("DELETE FROM %1").arg(sql::quote(table)));
    QStringList columns{QStringLiteral("kamokumei")};
    for (int n = 0; n <= MaxColumns; ++n)
        columns << QStringLiteral("kin%1").arg(n);
    columns << QStringLiteral("FlgA") << QStringLiteral("FlgG");
    // There is one placeholder per column name, and the values are bound in the same order: name,
    // kin0 to kinN, FlgA, FlgG.
    sql::Statement insert(work, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(sql::quote(table), sql::quoteList(columns),
                                         QStringList(columns.size(), QStringLiteral("?")).join(u',')));
    for (const StatementRow& row : rows) {
        QVariantList values{row.name};
        for (const Amount& amount : row.kin)
            values << bound(amount);
        values << bound(row.FlgA) << bound(row.FlgG);
        insert.exec(values);
    }
}

} // namespace

void RunDepartmentTotals(TDM& dm, const ReportQuery& query)
{
    mergeChartsOnly(dm, query);
    const QSqlDatabase work = dm.work();
    // Every column starts from its carried-in balances: vouchers before the
    // period start are not read.
    ReportQuery period = query;
    // The journal scan reads vouchers from fiscalStart onwards, so setting it to the period start
    // leaves out the vouchers dated before the period.
    period.fiscalStart = query.periodStart;
    // The same lines as the merged work journal's, summed from the ledger's
    // fewer lines.
    const JournalSummary journal = JournalSummary::readConsolidated(dm.ledger(), query.consolidated, period,
                                                                    JournalSummary::Months::Together, JournalSummary::Columns::Apart);
    const MergedCharts blank = blankMergedCharts(work);
    const ConsolidationChoice& choice = query.consolidated;
    AccountRows accounts = rowsOf(blank.chart.lines);
    FundRows funds = rowsOf(blank.funds.lines);
    // Only ordinary positions are computed here, and subtotal columns are derived after the loop;
    // the cap keeps i inside the column arrays.
    for (qsizetype i = 0; i < choice.entries.size() && i < MaxColumns; ++i) {
        if (!choice.entries[i].isOrdinary())
            continue;
        // The position passed is i + 1, the same numbering readConsolidated files lines under.
        const TotalsWork column = columnTotals(blank, dm.ledger(), choice.entries[i], journal, int(i + 1), period);
        // column is discarded on each pass; the rows keep pointing into blank, so only the copied
        // amounts remain.
        fillColumn(accounts, column.chart.lines, size_t(i));
        fillColumn(funds, column.funds.lines, size_t(i));
    }
    // This must follow the loop, since each subtotal reads the filled ordinary columns to its
    // right.
    fillSubtotalColumns(accounts, choice);
    fillSubtotalColumns(funds, choice);

    // Every table write and storePeriod run between the transaction's start and its commit.
    sql::Transaction transaction(work);
    writeRows(work, QStringLiteral("Bumonbetu"), QStringLiteral("code"), accounts, choice);
    writeRows(work, QStringLiteral("Bumonbetu2"), QStringLiteral("SNo"), funds, choice);
    writeStatement(work, QStringLiteral("bumonFlow"), netAssetsByCause(accounts, choice));
    writeStatement(work, QStringLiteral("bumonStock1"), netAssetsByMovement(accounts, choice));
    storePeriod(dm, query);
    transaction.commit();
}

} // namespace kumiai::totals
