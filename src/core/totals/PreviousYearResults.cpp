/*
 * Reads an accounting's income and expenditure lines from the ledger chart Mkamoku, lets a caller
 * change their previous-year results, recomputes the budget columns and level totals, and writes
 * the first nine amount columns back. The results are kept in the InitialBudget column.
 * changePreviousYear and consolidatePreviousYear both read, compute and store inside one
 * sql::Transaction, so a throw before the commit leaves the ledger untouched. The CSV import
 * checks every row's code against previousYearLines before anything changes, then passes the
 * values to changePreviousYear as its edit. The export writes code, name and InitialBudget of each
 * line.
 */
#include "core/totals/PreviousYearResults.h"

#include "core/books/AccountChart.h"
#include "core/books/AccountingSelection.h"
#include "core/data/KumiaiError.h"
#include "core/data/Money.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/data/TableRegistry.h"
#include "core/totals/BudgetChart.h"
#include "core/totals/ChosenAccountingSums.h"
#include "core/totals/LevelTotals.h"
#include "core/totals/TypedFigures.h"

#include <QFileInfo>
#include <QHash>

namespace kumiai::totals {

using namespace books;

namespace {

// 当初予算 … 予算増減額: the nine columns the results fill.
constexpr int ResultWidth = BudgetChange + 1;

// Builds a single UPDATE with one "column = ?" assignment for each of the ResultWidth columns, in
// amountColumnNames order, and runs it once per line. A line whose code has no Mkamoku row for
// this B_ID updates nothing and raises no error here.
void storeResults(const QSqlDatabase& ledger, int accounting, const QList<AccountLine>& lines)
{
    QStringList assignments;
    for (int c = 0; c < ResultWidth; ++c)
        assignments << sql::quote(amountColumnNames()[c]) + QStringLiteral(" = ?");
    sql::Statement update(ledger, QStringLiteral("UPDATE \"Mkamoku\" SET %1 WHERE \"B_ID\" = ? AND \"code\" = ?")
                                      .arg(assignments.join(QStringLiteral(", "))));
    for (const AccountLine& line : lines) {
        QVariantList values;
        for (int c = 0; c < ResultWidth; ++c)
            values << bound(line.figures.amounts[c]);
        // The SET values come first and B_ID and code are appended after them, because the WHERE
        // placeholders follow the SET placeholders in the statement text.
        update.exec(values << accounting << line.code);
    }
}

// Gives the result as it enters previousYearTotals: a carried-in surplus line with InitialBudget
// 500 contributes -500, and any other line contributes +500.
qint64 signedResult(const AccountLine& line)
{
    const qint64 v = line.figures.yenOf(InitialBudget);
    return line.isCarriedInSurplus() ? -v : v;
}

} // namespace

QList<AccountLine> previousYearLines(const QSqlDatabase& ledger, int accounting)
{
    QList<AccountLine> lines = accountingAccountLines(ledger, accounting, ChartColumns::withFigures());
    // Keeps only the lines that belong to income and expenditure, in the order
    // accountingAccountLines returned them.
    lines.removeIf([](const AccountLine& line) { return !line.flags.inIncomeAndExpenditure(); });
    return lines;
}

void computePreviousYear(QList<AccountLine>& lines)
{
    for (AccountLine& line : lines) {
        ChartFigures& f = line.figures;
        const qint64 budget = f.yenOf(InitialBudget) + f.yenOf(Revision1) + f.yenOf(Revision2) + f.yenOf(Revision3) + f.yenOf(Revision4)
                              + f.yenOf(Revision5);
        f[Budget] = budget == 0 ? Amount() : Amount(budget);
        // PreviousBudget and BudgetChange are emptied before summing, so the level totals do not
        // carry old values in these two columns.
        f[PreviousBudget].reset();
        f[BudgetChange].reset();
    }
    const std::vector<AccountLine*> order = inSideOrder(lines);
    std::vector<ChartFlags> flags;
    // The reserve is required, because each LevelRow keeps &flags.back(); a reallocation while
    // pushing would leave the earlier rows pointing at freed storage.
    flags.reserve(order.size());
    std::vector<LevelRow> rows;
    for (AccountLine* line : order) {
        flags.push_back(withEmptyLevelAsCaption(line->flags));
        // The span covers the line's own first ResultWidth amounts, so the level sums write
        // straight into the lines. The carried-in surplus flag makes that line count negatively.
        rows.push_back({&flags.back(), line->isCarriedInSurplus(), false, std::span<Amount>(line->figures.amounts.data(), ResultWidth)});
    }
    sumLeadingTotals(rows);
    sumTrailingTotals(rows);
    // After summing, heading-level lines lose all nine result columns, so captions show no amounts
    // even when the totals wrote into them.
    for (AccountLine& line : lines)
        if (line.flags.isLevel(Level::Heading))
            for (int c = 0; c < ResultWidth; ++c)
                line.figures.amounts[c].reset();
}

bool takesTypedResult(const AccountLine& line)
{
    // A line takes a typed result only if it is a posting line with a level, is not the current
    // surplus account, and does not refuse a typed opening. The import skips every other line.
    return line.flags.isPosting() && !line.flags.levelIsEmpty() && !line.isCurrentSurplusAccount() && !line.flags.refusesTypedOpening();
}

PreviousYearTotals previousYearTotals(const QList<AccountLine>& lines)
{
    PreviousYearTotals totals;
    for (const AccountLine& line : lines)
        if (line.flags.isPosting() && !line.flags.levelIsEmpty())
            money::add((line.flags.creditSide() ? totals.credit : totals.debit), signedResult(line));
    return totals;
}

void changePreviousYear(TDM& dm, int accounting, const std::function<void(QList<AccountLine>&)>& edit)
{
    // Permission is checked before the transaction opens, so a refused login never touches the
    // ledger.
    requireMayChange(dm.state(), accounting);
    sql::Transaction transaction(dm.ledger());
    QList<AccountLine> lines = previousYearLines(dm.ledger(), accounting);
    // An empty edit is allowed; the call then only recomputes and stores the existing results.
    if (edit)
        edit(lines);
    computePreviousYear(lines);
    storeResults(dm.ledger(), accounting, lines);
    // The commit comes last, so an exception from edit, computePreviousYear or storeResults
    // discards every change.
    transaction.commit();
}

void consolidatePreviousYear(TDM& dm, const ConsolidationChoice& choice, Progress& progress)
{
    // Accounting 0 is the consolidated accounting; it is written here and read from the chosen
    // accountings.
    requireMayChange(dm.state(), 0);
    const QSqlDatabase ledger = dm.ledger();
    sql::Transaction transaction(ledger);
    QList<AccountLine> total = previousYearLines(ledger, 0);
    // The consolidated results are cleared first, so only the chosen accountings' sums end up in
    // InitialBudget.
    for (AccountLine& line : total)
        line.figures[InitialBudget].reset();
    // Lines are matched by code. The merge adds only non-empty InitialBudget values, so a code
    // that is empty in every chosen accounting stays empty instead of becoming 0.
    addChosenAccountings(
        total, choice, progress, [](const AccountLine& line) { return std::optional<QString>(line.code); },
        [&](int accounting) { return previousYearLines(ledger, accounting); },
        [](AccountLine& sum, const AccountLine& line) {
            if (line.figures[InitialBudget])
                sum.figures.add(InitialBudget, *line.figures[InitialBudget]);
        });
    // Budgets and totals are recomputed from the summed results, not taken from each accounting's
    // stored totals.
    computePreviousYear(total);
    storeResults(ledger, 0, total);
    transaction.commit();
}

bool exportPreviousYearCsv(const TDM& dm, int accounting, const QString& fileName, const OverwriteQuestion& overwrite,
                           csv::Encoding encoding)
{
    // If the file exists and the answer is anything but Yes, the function returns false and writes
    // nothing; every other path returns true.
    if (QFileInfo::exists(fileName) && overwrite(QStringLiteral("同名のファイルがあります。上書をしてもよいですか？")) != OverwriteAnswer::Yes)
        return false;
    // The heading 前年度実績 is the one the import expects for the result column.
    CsvRows file{{QStringLiteral("code"), QStringLiteral("科目名"), QStringLiteral("前年度実績")}, {false, false, true}, {}};
    for (const AccountLine& line : previousYearLines(dm.ledger(), accounting))
        file.rows << QVariantList{line.code, line.name, bound(line.figures[InitialBudget])};
    ExportRowsCsv(file, fileName, encoding);
    return true;
}

int importPreviousYearCsv(TDM& dm, int accounting, const QString& fileName)
{
    if (accounting == 0)
        throw KumiaiError(consolidatedBudgetMessage());
    const TableLayout& mkamoku = fixedLayout(DatabaseKind::Ledger, QStringLiteral("Mkamoku"));
    TableLayout layout{mkamoku.name, {}, {}, {}};
    for (const char* name : {"code", "科目名", "当初予算"})
        layout.columns << *mkamoku.column(QString::fromUtf8(name));
    // The layout keeps the Mkamoku definitions of code, 科目名 and 当初予算 but renames the last one. In
    // each row, value 0 is the code and value 2 is the result.
    layout.columns.last().name = QStringLiteral("前年度実績"); // the export's heading of the result
    const QList<CsvRow> rows = ReadCsvRows(fileName, layout, 0);

    QSet<QString> known;
    for (const AccountLine& line : previousYearLines(dm.ledger(), accounting))
        known.insert(line.code);
    QHash<QString, QVariant> results;
    for (const CsvRow& row : rows) {
        const QString code = row.values.value(0).toString();
        // An unknown code throws with the CSV line number before any ledger change, so a bad file
        // changes nothing.
        if (!known.contains(code))
            throwCsvLineError(fileName, row.line, QStringLiteral("科目コード「%1」は収支の科目にありません。").arg(code));
        // If a code appears twice, the later row's value replaces the earlier one.
        results.insert(code, row.values.value(2));
    }
    changePreviousYear(dm, accounting, [&](QList<AccountLine>& lines) {
        for (AccountLine& line : lines)
            if (results.contains(line.code) && takesTypedResult(line)) {
                const QVariant v = results.value(line.code);
                // An empty CSV cell arrives as a null value and clears the result rather than
                // setting it to 0.
                line.figures[InitialBudget] = v.isNull() ? Amount() : Amount(v.toLongLong());
            }
    });
    // The count includes every row read, even rows whose line was skipped as not typed.
    return int(rows.size());
}

} // namespace kumiai::totals
