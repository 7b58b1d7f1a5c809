/*
 * Builds accounting 0's consolidated work charts. Accounting 0's own work charts are read and
 * stripped of their amounts. Each chosen accounting's charts are then read from the ledger and
 * added into the lines with the same key. While adding, each accounting's figures also go into the
 * department tables, under the column number of its position in the choice. The department updates
 * and the final chart write share one transaction. Consolidate runs this chart merge before the
 * voucher merge.
 */
#include "core/totals/Consolidation.h"

#include "core/books/VoucherWorkCopy.h"
#include "core/books/WorkCharts.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/data/TableRegistry.h"
#include "core/totals/TotalsWork.h"

namespace kumiai::totals {

using namespace books;

namespace {

// An accounting's charts with their figures, from the ledger.
MergedCharts chartsOf(const QSqlDatabase& ledger, int accounting)
{
    // Each chart is read with its figure columns, so the amounts can be added.
    return {AccountChart(accountingAccountLines(ledger, accounting, ChartColumns::withFigures())),
            FundChart(accountingFundLines(ledger, accounting, ChartColumns::withFigures())),
            SubAccountIndex(accountingSubAccounts(ledger, accounting))};
}

// An empty part leaves the total as it is, even an empty total; a non-empty part into an empty
// total gives the part. E.g. empty plus 500 is 500, and 300 plus empty stays 300.
void addInto(Amount& total, const Amount& part)
{
    if (part)
        total = yen(total) + *part;
}

// The budgets and balances brought in: 当初予算 … 前残高, 次年度予算 and
// 予算増減額２. A column empty in the part leaves the total as it is.
void addInto(ChartFigures& total, const ChartFigures& part)
{
    // Indices InitialBudget to Opening inclusive; 借方 onward are not brought in and keep their
    // blanked values.
    for (int column = InitialBudget; column <= Opening; ++column)
        addInto(total.amounts[size_t(column)], part.amounts[size_t(column)]);
    addInto(total.nextBudget, part.nextBudget);
    addInto(total.nextBudgetChange, part.nextBudgetChange);
}

void addInto(SubAccount& total, const SubAccount& part)
{
    // Only the budget and the two opening balances are added; the other members keep their blanked
    // values.
    addInto(total.budget, part.budget);
    addInto(total.carriedIn, part.carriedIn);
    addInto(total.opening, part.opening);
}

// Accounting 0's own amounts go; its lines, names and notes stay.
void blankAmounts(MergedCharts& charts)
{
    const auto blank = [](ChartFigures& figures) {
        figures.amounts = {};
        figures.ratio.reset();
        figures.nextBudget.reset();
        figures.nextBudgetChange.reset();
    };
    for (AccountLine& line : charts.chart.lines)
        blank(line.figures);
    for (FundLine& line : charts.funds.lines)
        blank(line.figures);
    for (SubAccount& sub : charts.subAccounts.rows)
        sub = SubAccount{sub.code, sub.name, sub.accountCode};
}

// The columns of one position in the department tables: 部門n, 予算n and
// 残高n of Bumonbetu, 予算n and 残高n of Bumonbetu2.
class DepartmentColumns {
public:
    DepartmentColumns(const QSqlDatabase& work, int position)
        : accounts_(work, QStringLiteral("UPDATE \"Bumonbetu\" SET %1 = ?, %2 = ?, %3 = ? WHERE \"code\" = ?")
                              .arg(column(u"部門", position), column(u"予算", position), column(u"残高", position))),
          funds_(work, QStringLiteral("UPDATE \"Bumonbetu2\" SET %1 = ?, %2 = ? WHERE \"SNo\" = ?")
                           .arg(column(u"予算", position), column(u"残高", position)))
    {
    }
    void setAccount(const QString& code, const Amount& department, const Amount& budget, const Amount& balance)
    {
        accounts_.exec({bound(department), bound(budget), bound(balance), code});
    }
    void setFund(int sNo, const Amount& budget, const Amount& balance) { funds_.exec({bound(budget), bound(balance), sNo}); }

private:
    sql::Statement accounts_, funds_;

    // The prefix followed by the position as fullWidthNumber renders it, quoted as a column name.
    static QString column(const char16_t* prefix, int position)
    {
        return sql::quote(QString::fromUtf16(prefix) + fullWidthNumber(position));
    }
};

// An ordinary accounting's account lines, in code order, into the total and
// its department column. The surplus lines that show the surplus carried in
// take the balance sheet's surplus account of the same accounting, read
// before them; it starts at 0 for every accounting.
void mergeAccountLines(AccountChart& total, const AccountChart& part, DepartmentColumns* columns)
{
    // Reset per accounting, so one accounting's surplus never carries into the next. A line
    // showing surplus carried in takes the surplus account met earlier in code order, else 0. E.g.
    // a surplus account carrying in 1200 puts 1200 in 部門n of a later such line.
    qint64 surplus = 0;
    for (const AccountLine& line : part.lines) {
        AccountLine* into = total.find(line.code);
        // A line accounting 0 lacks is skipped for the department columns too.
        if (!into)
            continue;
        addInto(into->figures, line.figures);
        const Amount carriedIn = line.figures[CarriedIn];
        if (line.isCurrentSurplusAccount())
            surplus = yen(carriedIn);
        if (!columns)
            continue;
        const Amount department = line.showsSurplusCarriedIn() ? Amount(surplus) : carriedIn;
        columns->setAccount(line.code, department, line.figures[Budget],
                            line.flags.onBalanceSheet() ? carriedIn : line.figures.nextBudget);
    }
}

void mergeFundLines(FundChart& total, const FundChart& part, DepartmentColumns* columns)
{
    for (const FundLine& line : part.lines) {
        if (!line.namesAccount())
            continue;
        FundLine* into = total.find(line.flags.side(), line.code);
        if (!into)
            continue;
        addInto(into->figures, line.figures);
        // The department row is keyed by the total's SNo, and a line without one gets no row.
        if (columns && into->sNo)
            columns->setFund(*into->sNo, line.figures[Budget], line.figures.nextBudget);
    }
}

void mergeSubAccounts(SubAccountIndex& total, const SubAccountIndex& part)
{
    for (const SubAccount& sub : part.rows)
        if (SubAccount* into = total.find(sub.accountCode, sub.code))
            addInto(*into, sub);
}

void addAccounting(MergedCharts& total, const QSqlDatabase& ledger, const ConsolidatedAccounting& entry, DepartmentColumns* columns)
{
    const MergedCharts part = chartsOf(ledger, entry.accounting);
    if (entry.isOrdinary())
        mergeAccountLines(total.chart, part.chart, columns);
    mergeSubAccounts(total.subAccounts, part.subAccounts);
    mergeFundLines(total.funds, part.funds, columns);
}

} // namespace

MergedCharts blankMergedCharts(const QSqlDatabase& work)
{
    MergedCharts total{AccountChart::read(work, ChartColumns::withFigures()), FundChart::read(work, ChartColumns::withFigures()),
                       SubAccountIndex(subAccounts(work, ChartColumns::withFigures()))};
    blankAmounts(total);
    return total;
}

void addAccounting(MergedCharts& total, const QSqlDatabase& ledger, const ConsolidatedAccounting& entry)
{
    addAccounting(total, ledger, entry, nullptr);
}

void MergeCharts(TDM& dm, const ConsolidationChoice& choice)
{
    // The department tables and accounting 0's work charts are prepared before blankMergedCharts
    // reads the work database.
    FillDepartmentWorkTables(dm);
    LoadWorkCharts(dm, 0);
    const QSqlDatabase work = dm.work();
    MergedCharts total = blankMergedCharts(work);
    sql::Transaction transaction(work);
    for (qsizetype i = 0; i < choice.entries.size(); ++i) {
        // Positions count from 1 in choice order, and every entry takes a position, ordinary or
        // not.
        DepartmentColumns columns(work, static_cast<int>(i + 1));
        addAccounting(total, dm.ledger(), choice.entries[i], &columns);
    }
    // The chart write joins the department updates in the one transaction, so nothing is committed
    // until every accounting has been added.
    writeWorkCharts(work, total.chart, total.funds, total.subAccounts);
    transaction.commit();
}

void Consolidate(TDM& dm, const ConsolidationChoice& choice, Progress& progress)
{
    // The chart merge runs first; only the voucher merge reports progress.
    MergeCharts(dm, choice);
    MergeVouchers(dm, choice, progress);
}

} // namespace kumiai::totals
