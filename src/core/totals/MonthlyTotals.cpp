/*
 * Computes each account and fund line's twelve month figures from the fiscal start and writes them
 * to the work tables tukibetu and tukibetu2. computeMonthlyTotals builds the account rows first
 * and the fund rows second, because the fund chart's opening and closing lines copy from the
 * finished account rows already stored in the result. Each side posts the journal groups into
 * month columns, then fills its derived lines and applies the movements or cumulative view. It
 * then runs the shared level-total walker, and last sets M15 and empties the zeros.
 * RunMonthlyTotals reads the journal, refreshes the work tables, computes and writes in that
 * order.
 */
#include "core/totals/MonthlyTotals.h"

#include "core/books/WorkCharts.h"
#include "core/data/Money.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/totals/FundPosting.h"
#include "core/totals/LevelTotals.h"
#include "core/totals/TCalc1.h"
#include "core/totals/TotalsChain.h"

namespace kumiai::totals {

using namespace books;

namespace {

// The loops from M1 to M15 cover the twelve months, M13, M14 and the sum column M15.
constexpr int FirstMonthSumColumn = monthColumn(1);
constexpr int MonthSumColumn = monthColumn(15);

void add(Amount& amount, qint64 value) { amount = yen(amount) + value; }

// Rows for the shared level-total walker over all 19 columns.
LevelRow levelRow(MonthlyAccount& row)
{
    return {&row.flags, row.line.isCarriedInSurplus(), row.flags.isPosting(), std::span<Amount>(row.amounts)};
}
LevelRow levelRow(MonthlyFund& row)
{
    return {&row.flags, false, row.line.countsInDifferences(), std::span<Amount>(row.amounts)};
}

// The walk is the same as sumChartTotals, over the 19 monthly columns. Leading and trailing totals
// go over the rows in side order, and difference lines over differenceRows.
template <class Row>
void sumLevels(std::vector<Row>& rows, const std::vector<Row*>& differenceRows, const LevelPolicy& policy)
{
    std::vector<LevelRow> ordered;
    for (Row* row : inSideOrder(rows))
        ordered.push_back(levelRow(*row));
    sumLeadingTotals(ordered);
    sumTrailingTotals(ordered);
    std::vector<LevelRow> differences;
    for (Row* row : differenceRows)
        differences.push_back(levelRow(*row));
    sumDifferenceLines(differences, policy);
}

// Movements: 月合計 is the twelve months' sum. Running balance: the opening
// enters the first month and each month up to the period end's carries the
// one before; a later month keeps its own movement.
void applyView(MonthlyAmounts& amounts, MonthlyView view, int monthsInPeriod)
{
    // In the cumulative view the opening adds into M1, and each month up to monthsInPeriod adds
    // the already cumulative month before it. With opening 100 and movements 10 and 20, M1 becomes
    // 110 and M2 130. 月合計 is cleared in this view.
    if (view == MonthlyView::Cumulative) {
        add(amounts[monthColumn(1)], yen(amounts[MonthlyOpening]));
        amounts[MonthlyTotal].reset();
        for (int m = 2; m <= monthsInPeriod; ++m)
            add(amounts[monthColumn(m)], yen(amounts[monthColumn(m - 1)]));
        return;
    }
    // The twelve months' sum is added to what 月合計 already holds.
    qint64 sum = 0;
    for (int m = 1; m <= FiscalMonths; ++m)
        money::add(sum, yen(amounts[monthColumn(m)]));
    add(amounts[MonthlyTotal], sum);
}

// M15 the twelve months' sum; zero months and totals shown empty.
void closeMonths(MonthlyAmounts& amounts)
{
    // M15 is recomputed after the level walks, so on total lines too it is the sum of the months
    // shown.
    qint64 sum = 0;
    for (int m = 1; m <= FiscalMonths; ++m)
        money::add(sum, yen(amounts[monthColumn(m)]));
    amounts[MonthSumColumn] = sum;
    for (int c = FirstMonthSumColumn; c <= MonthSumColumn; ++c)
        if (yen(amounts[c]) == 0)
            amounts[c].reset();
    if (yen(amounts[MonthlyTotal]) == 0)
        amounts[MonthlyTotal].reset();
}

// The month column of a journal group, none when it falls outside the
// twelve months or counts only as opening balance.
std::optional<int> monthOf(const JournalSummary::Group& group)
{
    // group.month counts from the fiscal start month, so 0 maps to M1 and 11 to M12. Opening-only
    // and pre-period groups (inPeriod false) never enter a month column.
    if (!group.inPeriod() || group.month < 0 || group.month >= FiscalMonths)
        return std::nullopt;
    return monthColumn(group.month + 1);
}

// rows_ holds one row per chart line in chart order, so a row's index equals its line's index in
// chart_.lines; rowOf depends on this.
class AccountMonths {
public:
    AccountMonths(const AccountChart& chart, const JournalSummary& journal, const MonthlyTotals& totals)
        : chart_(chart), journal_(journal), totals_(totals)
    {
    }

    std::vector<MonthlyAccount> compute()
    {
        const std::vector<Amount> openings = carriedInOpenings(chart_);
        for (qsizetype i = 0; i < chart_.lines.size(); ++i) {
            const AccountLine& line = chart_.lines[i];
            MonthlyAccount row{line, line.flags, {}};
            row.amounts[MonthlyBudget] = line.figures[Budget];
            row.amounts[MonthlyOpening] = openings[size_t(i)];
            rows_.push_back(std::move(row));
        }
        // The order matters. Posting fills the members' months and the mirror sums, which the
        // mirror lines read. The surplus lines read both, still as movements. The view is applied
        // before the level walks, so totals sum the figures as shown.
        postJournal();
        fillMirrorLines();
        fillSurplusLines();
        for (MonthlyAccount& row : rows_)
            applyView(row.amounts, totals_.view, totals_.monthsInPeriod());
        std::vector<MonthlyAccount*> incomeAndExpenditure;
        for (MonthlyAccount& row : rows_)
            if (row.flags.inIncomeAndExpenditure())
                incomeAndExpenditure.push_back(&row);
        sumLevels(rows_, incomeAndExpenditure, LevelPolicy{});
        for (MonthlyAccount& row : rows_)
            closeMonths(row.amounts);
        // rows_ is moved out, so compute is meant to run once per object.
        return std::move(rows_);
    }

private:
    // A journal code that is not in the chart gives null, and that side of the group is left
    // unposted.
    MonthlyAccount* rowOf(const QString& code)
    {
        const AccountLine* line = chart_.find(code);
        return line ? &rows_[size_t(line - chart_.lines.constData())] : nullptr;
    }

    // A debit adds to a debit-side account's month, a credit to a
    // credit-side one's; the other way round they subtract.
    void postSide(MonthlyAccount& row, int column, bool debitSide, qint64 amount)
    {
        // A debit on a credit-side account, or a credit on a debit-side one, subtracts: a debit of
        // 100 to a credit-side account adds -100. The mirror sums take the plain amount, kept
        // apart by side.
        add(row.amounts[column], debitSide == row.flags.creditSide() ? -amount : amount);
        if (const std::optional<int> group = row.line.mirrorMemberGroup())
            add((debitSide ? mirrorDebit_ : mirrorCredit_)[size_t(*group)][column], amount);
    }

    void postJournal()
    {
        for (const JournalSummary::Group& group : journal_.groups) {
            const std::optional<int> column = monthOf(group);
            if (!column)
                continue;
            if (MonthlyAccount* debit = rowOf(journal_.codes.at(group.debitCode)))
                postSide(*debit, *column, true, group.debitAmount);
            if (MonthlyAccount* credit = rowOf(journal_.codes.at(group.creditCode)))
                postSide(*credit, *column, false, group.creditAmount);
        }
    }

    // The mirror lines take their members' movements with debit and credit
    // exchanged.
    void fillMirrorLines()
    {
        // A credit-side mirror line shows its members' debits less their credits, a debit-side one
        // the reverse.
        for (MonthlyAccount& row : rows_) {
            const std::optional<int> group = row.line.mirrorLineGroup();
            if (!group)
                continue;
            for (int c = FirstMonthSumColumn; c <= MonthSumColumn; ++c) {
                const qint64 debit = yen(mirrorDebit_[size_t(*group)][c]), credit = yen(mirrorCredit_[size_t(*group)][c]);
                add(row.amounts[c], row.flags.creditSide() ? debit - credit : credit - debit);
            }
        }
    }

    // The balance sheet's surplus account takes the net movement of the
    // other balance-sheet accounts, the carry-forward surplus that of income
    // less expenditure, the current surplus the carry-forward less the
    // carried-in surplus (in chart order, as the period totals).
    void fillSurplusLines()
    {
        // Each column takes two passes. The first nets the posting lines: balance-sheet credit
        // side negative, income and expenditure credit side (and the carried-in surplus) positive.
        // The second runs in chart order and starts the current surplus from the negated
        // carried-in surplus, then adds the carry-forward. The carried-in line must therefore come
        // before the carry-forward line, and both before the current surplus line.
        for (int c = FirstMonthSumColumn; c <= MonthSumColumn; ++c) {
            qint64 balanceSheet = 0, incomeLessExpenditure = 0;
            for (const MonthlyAccount& row : rows_) {
                if (!row.flags.isPosting())
                    continue;
                const qint64 value = yen(row.amounts[c]);
                if (row.flags.onBalanceSheet())
                    money::add(balanceSheet, row.flags.creditSide() ? -value : value);
                else if (row.flags.inIncomeAndExpenditure())
                    money::add(incomeLessExpenditure, row.flags.creditSide() || row.line.isCarriedInSurplus() ? value : -value);
            }
            qint64 current = 0;
            for (MonthlyAccount& row : rows_) {
                if (row.line.isCurrentSurplusAccount()) {
                    row.amounts[c] = balanceSheet;
                } else if (row.line.isCarriedInSurplus()) {
                    current = -yen(row.amounts[c]);
                } else if (row.line.isCarryForwardSurplus()) {
                    row.amounts[c] = incomeLessExpenditure;
                    money::add(current, incomeLessExpenditure);
                } else if (row.line.isCurrentSurplus()) {
                    row.amounts[c] = current;
                }
            }
        }
    }

    const AccountChart& chart_;
    const JournalSummary& journal_;
    const MonthlyTotals& totals_;
    std::vector<MonthlyAccount> rows_;
    // Three mirror groups, indexed by the line's mirror group number.
    std::array<MonthlyAmounts, 3> mirrorDebit_{}, mirrorCredit_{}; // by mirror group
};

std::vector<MonthlyFund> computeFundMonths(const AccountChart& chart, const FundChart& fundChart, const JournalSummary& journal,
                                           const MonthlyTotals& totals)
{
    // The work is done on a copy, so moving the system codes leaves the caller's fund chart as it
    // was.
    FundChart funds = fundChart;
    for (FundLine& line : funds.lines)
        if (line.keepsSystemCodeInLinkNumber())
            line.moveSystemCodeToFlgG();
    std::vector<MonthlyFund> rows;
    for (const FundLine& line : funds.lines) {
        MonthlyFund row{line, line.flags, {}};
        row.amounts[MonthlyBudget] = line.figures[Budget];
        rows.push_back(std::move(row));
    }

    // A debit shows on a payment line as added, on a receipt line as
    // subtracted; a credit the other way round.
    const FundPosting posting(chart, funds);
    // A row's index is its line's index in the copied funds, so the sides FundPosting returns must
    // point into funds.lines, which is why posting is built over the copy.
    const auto rowOf = [&](const FundLine* line) -> MonthlyFund& { return rows[size_t(line - funds.lines.constData())]; };
    for (const JournalSummary::Group& group : journal.groups) {
        const std::optional<int> column = monthOf(group);
        if (!column)
            continue;
        const FundPosting::Sides sides = posting.sidesOf(journal, group);
        // A debit adds on a debit-side fund line and subtracts on a credit-side one; the credit
        // branch below does the reverse.
        if (sides.debit)
            add(rowOf(sides.debit).amounts[*column], sides.debit->flags.creditSide() ? -group.debitAmount : group.debitAmount);
        if (sides.credit)
            add(rowOf(sides.credit).amounts[*column], sides.credit->flags.creditSide() ? group.creditAmount : -group.creditAmount);
    }

    // The fund balances come from the fund accounts of the chart table, in
    // its view already: the closing line takes all their columns, the
    // opening line their openings.
    for (MonthlyFund& row : rows) {
        const bool closing = row.line.isClosingFunds(), opening = row.line.isOpeningFunds();
        if (!closing && !opening)
            continue;
        // The account rows already carry their view, so the closing line takes them as shown;
        // applyView skips the closing line below so the view is not applied twice. Credit-side
        // fund accounts enter negated.
        for (const MonthlyAccount& account : totals.accounts) {
            if (!account.flags.isPosting() || !account.line.isFundAccount())
                continue;
            const qint64 sign = account.flags.creditSide() ? -1 : 1;
            if (closing) {
                for (int c = 0; c < MonthlyColumnCount; ++c)
                    add(row.amounts[c], sign * yen(account.amounts[c]));
            } else {
                add(row.amounts[MonthlyOpening], sign * yen(account.amounts[MonthlyOpening]));
            }
        }
    }
    for (MonthlyFund& row : rows)
        if (!row.line.isClosingFunds())
            applyView(row.amounts, totals.view, totals.monthsInPeriod());

    std::vector<MonthlyFund*> inOrder;
    for (MonthlyFund& row : rows)
        inOrder.push_back(&row);
    // Every fund row enters the difference walk, with level 8 running like level 7 and no unsigned
    // columns.
    sumLevels(rows, inOrder, LevelPolicy{true, {}});

    // The fund difference line: receipts total less payments total.
    MonthlyAmounts difference{};
    // This runs after the level walks, so it works from the finished receipts and payments totals.
    // Every fund difference line's amounts are then replaced whole.
    for (const MonthlyFund& row : rows)
        if (row.line.addsToFundDifference() || row.line.subtractsFromFundDifference())
            for (int c = 0; c < MonthlyColumnCount; ++c)
                add(difference[c], row.line.addsToFundDifference() ? yen(row.amounts[c]) : -yen(row.amounts[c]));
    for (MonthlyFund& row : rows)
        if (row.line.isFundDifference())
            row.amounts = difference;

    for (MonthlyFund& row : rows)
        closeMonths(row.amounts);
    return rows;
}

// Both updates run in one transaction. Each row's values are bound in MonthlyAmounts order, which
// matches monthlyColumnNames, followed by the key: code for tukibetu, SNo for tukibetu2. Table
// rows with no matching line are left as they were.
void writeMonthlyTables(const QSqlDatabase& work, const MonthlyTotals& totals)
{
    QStringList assignments;
    for (const QString& column : monthlyColumnNames())
        assignments << sql::quote(column) + QStringLiteral(" = ?");
    const QString set = assignments.join(QStringLiteral(", "));
    const auto values = [](const MonthlyAmounts& amounts) {
        QVariantList bound;
        for (const Amount& amount : amounts)
            bound << books::bound(amount);
        return bound;
    };
    sql::Transaction transaction(work);
    sql::Statement accounts(work, QStringLiteral("UPDATE \"tukibetu\" SET %1 WHERE \"code\" = ?").arg(set));
    for (const MonthlyAccount& row : totals.accounts)
        accounts.exec(values(row.amounts) << row.line.code);
    sql::Statement funds(work, QStringLiteral("UPDATE \"tukibetu2\" SET %1 WHERE \"SNo\" = ?").arg(set));
    for (const MonthlyFund& row : totals.funds)
        funds.exec(values(row.amounts) << books::bound(row.line.sNo));
    transaction.commit();
}

} // namespace

// The names are built once on first use. M13 and M14 are named too, though no month posts to them.
const std::array<QString, MonthlyColumnCount>& monthlyColumnNames()
{
    static const std::array<QString, MonthlyColumnCount> names = [] {
        std::array<QString, MonthlyColumnCount> n{QStringLiteral("予算"), QStringLiteral("前残高"), QStringLiteral("月合計"),
                                                  QStringLiteral("予算差異")};
        for (int m = 1; m <= 15; ++m)
            n[size_t(monthColumn(m))] = QStringLiteral("M%1").arg(m);
        return n;
    }();
    return names;
}

// A fiscal start in month 4 and a period end in month 9 of the same year give 6; a period end in
// month 2 of the next year gives 12 + 2 - 4 + 1 = 11. The clamp keeps the count within 1 … 12 when
// the end comes before the start or more than a year later.
int MonthlyTotals::monthsInPeriod() const
{
    const int months = (query.periodEnd.year() - query.fiscalStart.year()) * 12 + query.periodEnd.month() - query.fiscalStart.month() + 1;
    return std::clamp(months, 1, FiscalMonths);
}

// Starting from day 1 keeps addMonths from shifting the day in shorter months.
QStringList MonthlyTotals::monthCaptions() const
{
    QStringList captions;
    const QDate first(query.fiscalStart.year(), query.fiscalStart.month(), 1);
    for (int i = 0; i < FiscalMonths; ++i)
        captions << first.addMonths(i).toString(QStringLiteral(" yy年MM月"));
    return captions;
}

MonthlyTotals computeMonthlyTotals(const AccountChart& chart, const FundChart& funds, const JournalSummary& journal,
                                   const ReportQuery& query, MonthlyView view)
{
    MonthlyTotals totals;
    totals.query = query;
    totals.view = view;
    totals.accounts = AccountMonths(chart, journal, totals).compute();
    totals.funds = computeFundMonths(chart, funds, journal, totals);
    return totals;
}

MonthlyTotals RunMonthlyTotals(TDM& dm, const ReportQuery& query, MonthlyView view, Progress& progress)
{
    // The months always run from the fiscal start.
    const ReportQuery months = query.withPeriod(query.fiscalStart, query.periodEnd, query.adjustingMode, query.unsettledMode);
    // The period start is moved to the fiscal start because the journal's month numbers count from
    // the period it is read for.
    const JournalSummary journal =
        readTotalsJournal(dm, months, months, JournalSummary::Months::Apart, JournalSummary::Columns::Together, progress);
    // The work tables are refreshed before the charts are read from them; writeMonthlyTables then
    // updates these same rows.
    FillMonthlyWorkTables(dm);
    const QSqlDatabase work = dm.work();
    const MonthlyTotals totals = computeMonthlyTotals(AccountChart::read(work, ChartColumns::withFigures()),
                                                      FundChart::read(work, ChartColumns::withFigures()), journal, months, view);
    writeMonthlyTables(work, totals);
    return totals;
}

} // namespace kumiai::totals
