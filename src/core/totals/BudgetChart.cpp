/*
 * Keeps the budget columns of an accounting's fund-chart rows in the ledger. A computation applies
 * the row rule under the revision switches. It then runs level totals over copies of the rows in
 * side order and fills the difference rows. Last, it makes the empty amounts zero. storeLines
 * writes every row that has an SNo. Each entry point that changes data checks the change right and
 * works inside one ledger transaction. changeBudget and consolidateBudget always compute before
 * storing, while storeBudgetLines stores the rows as given. copyBudgetColumn and recomputeBudget
 * go through changeBudget.
 */
#include "core/totals/BudgetChart.h"

#include "core/books/AccountingSelection.h"
#include "core/books/FundChart.h"
#include "core/data/KumiaiError.h"
#include "core/data/Money.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/totals/ChosenAccountingSums.h"
#include "core/totals/LevelTotals.h"
#include "core/totals/TypedFigures.h"

namespace kumiai::totals {

using namespace books;

namespace {

// The columns the budget computes: the nine budget amounts and next year's
// two.
constexpr int BudgetWidth = 11;
// This order fixes positions 0 to 8 of a BudgetRow. Positions 9 and 10 hold next year's budget and
// change, and budgetRowOf and setBudgetRow must agree on all eleven.
constexpr std::array<AmountColumn, 9> BudgetAmounts{InitialBudget, Revision1, Revision2, Revision3, Revision4,
                                                     Revision5,     Budget,    PreviousBudget, BudgetChange};
using BudgetRow = std::array<Amount, BudgetWidth>;

BudgetRow budgetRowOf(const ChartFigures& figures)
{
    BudgetRow row;
    for (size_t i = 0; i < BudgetAmounts.size(); ++i)
        row[i] = figures[BudgetAmounts[i]];
    row[9] = figures.nextBudget;
    row[10] = figures.nextBudgetChange;
    return row;
}

void setBudgetRow(ChartFigures& figures, const BudgetRow& row)
{
    for (size_t i = 0; i < BudgetAmounts.size(); ++i)
        figures[BudgetAmounts[i]] = row[i];
    figures.nextBudget = row[9];
    figures.nextBudgetChange = row[10];
}

// A zero result is stored as an empty amount rather than 0.
Amount storedUnlessZero(qint64 value) { return value == 0 ? Amount() : Amount(value); }

// Adding rows count with sign +1 and subtracting rows with −1 across all eleven columns. For
// example, an adding row of 500 and a subtracting row of 200 give 300. Every difference row
// receives the same result.
void sumDifferenceRow(QList<FundLine>& lines)
{
    BudgetRow difference;
    for (const FundLine& line : lines) {
        // Rows that neither add to nor subtract from the difference, including the difference row
        // itself, are skipped.
        if (!line.addsToFundDifference() && !line.subtractsFromFundDifference())
            continue;
        const qint64 sign = line.addsToFundDifference() ? 1 : -1;
        const BudgetRow row = budgetRowOf(line.figures);
        for (int c = 0; c < BudgetWidth; ++c)
            difference[c] = yen(difference[c]) + sign * yen(row[c]);
    }
    for (FundLine& line : lines)
        if (line.isFundDifference())
            setBudgetRow(line.figures, difference);
}

// 当初予算 … 残高: the columns the closing step makes 0 or empties.
void fillZeros(QList<FundLine>& lines)
{
    // Every column from InitialBudget to Net is made an explicit yen amount, so empty cells become
    // 0. On rows that carry no budget, the same columns are all emptied.
    for (FundLine& line : lines) {
        const bool none = line.carriesNoBudget();
        for (int c = InitialBudget; c <= Net; ++c) {
            Amount& amount = line.figures.amounts[c];
            amount = none ? Amount() : Amount(yen(amount));
        }
    }
}

QList<FundLine> onlyBudgetRows(QList<FundLine> lines)
{
    // Only rows in income and expenditure are kept. The list is taken by value, so the filtering
    // works on a copy.
    lines.removeIf([](const FundLine& line) { return !line.flags.inIncomeAndExpenditure(); });
    return lines;
}

// Typed budgets are bounded as every amount that enters the books is.
void requireBoundedTypedAmounts(const QList<FundLine>& lines)
{
    // Only the typed columns are checked: this year's when the row takes a typed budget, and next
    // year's budget when it takes a typed next budget.
    for (const FundLine& line : lines) {
        if (line.takesTypedBudget(false))
            for (AmountColumn column : {InitialBudget, Revision1, Revision2, Revision3, Revision4, PreviousBudget})
                money::requireWithinBound(line.figures.yenOf(column), QStringLiteral("「%1」の%2").arg(line.name, amountColumnNames()[column]));
        if (line.takesTypedBudget(true))
            money::requireWithinBound(yen(line.figures.nextBudget), QStringLiteral("「%1」の次年度予算").arg(line.name));
    }
}

// Builds one UPDATE with a placeholder for each column from InitialBudget to Net and for the four
// named columns. The values are then bound in exactly that order, followed by the accounting and
// the SNo for the WHERE clause.
void storeLines(const QSqlDatabase& ledger, int accounting, const QList<FundLine>& lines)
{
    QStringList assignments;
    for (int c = InitialBudget; c <= Net; ++c)
        assignments << sql::quote(amountColumnNames()[c]) + QStringLiteral(" = ?");
    for (const char* name : {"次年度予算", "予算増減額２", "注記", "注記２"})
        assignments << sql::quote(QString::fromUtf8(name)) + QStringLiteral(" = ?");
    sql::Statement update(ledger, QStringLiteral("UPDATE \"Mkamoku2\" SET %1 WHERE \"B_ID\" = ? AND \"SNo\" = ?")
                                      .arg(assignments.join(QStringLiteral(", "))));
    for (const FundLine& line : lines) {
        // The UPDATE is keyed on SNo, so a row without one cannot be stored.
        if (!line.sNo)
            continue;
        QVariantList values;
        for (int c = InitialBudget; c <= Net; ++c)
            values << bound(line.figures.amounts[c]);
        values << bound(line.figures.nextBudget) << bound(line.figures.nextBudgetChange) << line.figures.note
               << line.figures.note2 << accounting << *line.sNo;
        update.exec(values);
    }
}

} // namespace

// Only the first head row is read. With no row, all four switches stay on, and a null column also
// counts as on.
BudgetSwitches readBudgetSwitches(const QSqlDatabase& ledger)
{
    BudgetSwitches switches;
    QSqlQuery q = sql::exec(ledger, QStringLiteral("SELECT \"chk1\", \"chk2\", \"chk3\", \"chk4\" FROM \"head\""));
    if (q.next())
        for (int i = 0; i < 4; ++i)
            switches.revisions[i] = q.isNull(i) || q.value(i).toBool();
    return switches;
}

void storeBudgetSwitches(TDM& dm, const BudgetSwitches& switches)
{
    // The change right is checked before anything is written.
    dm.state().requireChangeRight();
    // The UPDATE has no WHERE, so every head row gets the switches.
    sql::exec(dm.ledger(), QStringLiteral("UPDATE \"head\" SET \"chk1\" = ?, \"chk2\" = ?, \"chk3\" = ?, \"chk4\" = ?"),
              {switches.revisions[0], switches.revisions[1], switches.revisions[2], switches.revisions[3]});
}

void applyBudgetRowRule(ChartFigures& figures, const BudgetSwitches& switches)
{
    // For example, initial 1000, revision 1 of 200 and revision 2 of 50 with only the first switch
    // on give a budget of 1200. A previous budget of 1100 then gives a change of 100, and a next
    // budget of 1200 gives an empty second change.
    qint64 budget = figures.yenOf(InitialBudget);
    const std::array<AmountColumn, 4> revisions{Revision1, Revision2, Revision3, Revision4};
    for (size_t i = 0; i < revisions.size(); ++i)
        if (switches.revisions[i])
            money::add(budget, figures.yenOf(revisions[i]));
    figures[Budget] = storedUnlessZero(budget);
    figures[BudgetChange] = storedUnlessZero(money::minus(budget, figures.yenOf(PreviousBudget)));
    figures.nextBudgetChange = storedUnlessZero(money::minus(yen(figures.nextBudget), budget));
}

// The row rule runs first, so the totals below sum the budgets it has just computed.
void computeBudget(QList<FundLine>& lines, const BudgetSwitches& switches)
{
    for (FundLine& line : lines)
        applyBudgetRowRule(line.figures, switches);

    // The amounts and flags are copied into vectors reserved to full size. rows keeps pointers and
    // spans into them, and a reallocation during push_back would leave those dangling.
    const std::vector<FundLine*> order = inSideOrder(lines);
    std::vector<BudgetRow> amounts;
    amounts.reserve(order.size());
    std::vector<ChartFlags> flags;
    flags.reserve(order.size());
    std::vector<LevelRow> rows;
    rows.reserve(order.size());
    for (FundLine* line : order) {
        amounts.push_back(budgetRowOf(line->figures));
        flags.push_back(withEmptyLevelAsCaption(line->flags));
        rows.push_back({&flags.back(), false, false, std::span<Amount>(amounts.back())});
    }
    // Leading totals are summed before trailing totals, over the same rows.
    sumLeadingTotals(rows);
    sumTrailingTotals(rows);
    // The totalled copies are written back to the rows they came from, matched by position in the
    // order.
    for (size_t i = 0; i < order.size(); ++i)
        setBudgetRow(order[i]->figures, amounts[i]);

    // The difference is taken after the totals, and the zero fill runs last so it also reaches the
    // difference row.
    sumDifferenceRow(lines);
    fillZeros(lines);
}

BudgetTotals budgetTotals(const QList<FundLine>& lines)
{
    BudgetTotals totals;
    for (const FundLine& line : lines) {
        if (!line.countsInBudgetTotals())
            continue;
        // Credit-side rows add to the receipts sums and all other rows to the payments sums, for
        // both this year's budget and next year's.
        const bool credit = line.flags.creditSide();
        money::add(credit ? totals.credit : totals.debit, line.figures.yenOf(Budget));
        money::add(credit ? totals.nextCredit : totals.nextDebit, yen(line.figures.nextBudget));
    }
    return totals;
}

QList<FundLine> budgetLines(const QSqlDatabase& ledger, int accounting)
{
    return onlyBudgetRows(accountingFundLines(ledger, accounting, ChartColumns::withFigures()));
}

void storeBudgetLines(TDM& dm, int accounting, const QList<FundLine>& lines)
{
    // Nothing is computed here; the rows are stored exactly as the caller gives them.
    requireMayChange(dm.state(), accounting);
    sql::Transaction transaction(dm.ledger());
    storeLines(dm.ledger(), accounting, lines);
    transaction.commit();
}

// The read, the optional edit, the bound check, the computation and the store all happen in one
// transaction. Nothing is committed unless every step returns.
void changeBudget(TDM& dm, int accounting, const std::function<void(QList<FundLine>&)>& edit)
{
    requireMayChange(dm.state(), accounting);
    sql::Transaction transaction(dm.ledger());
    QList<FundLine> lines = budgetLines(dm.ledger(), accounting);
    if (edit)
        edit(lines);
    // The typed amounts are checked after the edit and before the computation, so values that come
    // from outside are bounded before anything is derived from them.
    requireBoundedTypedAmounts(lines);
    computeBudget(lines, readBudgetSwitches(dm.ledger()));
    storeLines(dm.ledger(), accounting, lines);
    transaction.commit();
}

void recomputeBudget(TDM& dm, int accounting) { changeBudget(dm, accounting, {}); }

void consolidateBudget(TDM& dm, const ConsolidationChoice& choice, Progress& progress)
{
    requireMayChange(dm.state(), 0);
    const QSqlDatabase ledger = dm.ledger();
    sql::Transaction transaction(ledger);
    QList<FundLine> total = budgetLines(ledger, 0);
    for (FundLine& line : total)
        setBudgetRow(line.figures, BudgetRow{});
    addChosenAccountings(
        total, choice, progress, [](const FundLine& line) { return line.sNo; },
        [&](int accounting) { return budgetLines(ledger, accounting); },
        [](FundLine& sum, const FundLine& line) {
            BudgetRow row = budgetRowOf(sum.figures);
            const BudgetRow add = budgetRowOf(line.figures);
            for (int c = 0; c < BudgetWidth; ++c)
                if (add[c])
                    row[c] = yen(row[c]) + *add[c];
            setBudgetRow(sum.figures, row);
        });
    computeBudget(total, readBudgetSwitches(ledger));
    storeLines(ledger, 0, total);
    transaction.commit();
}

void copyBudgetColumn(TDM& dm, int accounting, BudgetCopy copy, std::optional<int> side)
{
    // Only this copy is refused on accounting 0; copying the notes passes on to the usual change
    // check.
    if (accounting == 0 && copy == BudgetCopy::BudgetToNextYear)
        throw KumiaiError(consolidatedBudgetMessage());
    changeBudget(dm, accounting, [&](QList<FundLine>& lines) {
        // The budget copied is the one the switches make now.
        computeBudget(lines, readBudgetSwitches(dm.ledger()));
        for (FundLine& line : lines) {
            // When a side is given, rows of any other side are left as they are.
            if (side && line.flags.side() != *side)
                continue;
            if (copy == BudgetCopy::NotesToNextYear)
                line.figures.note2 = line.figures.note;
            else
                line.figures.nextBudget = line.figures[Budget];
        }
    });
}

QString consolidatedBudgetMessage() { return QStringLiteral("合計には入力できません。"); }

} // namespace kumiai::totals
