/*
 * Builds the monthly totals in two forms: the window's grid and the landscape print. Both take one
 * statement's lines from MonthlyTotals, ordered by side. The print options are read from and
 * written to settings row SettingsRow of the Regist table, and the print keeps rows according to
 * them. Both forms share the month-column and month-cell helpers, so their months and total line
 * up.
 */
#include "core/reports/MonthlyTotalsReport.h"

#include "core/data/Sql.h"
#include "core/reports/RememberedChoice.h"
#include "core/reports/StatementRules.h"
#include "core/reports/TrialBalanceReport.h"

#include <QSqlQuery>

#include <algorithm>

namespace kumiai::report {

using totals::monthColumn;

namespace {

constexpr int SettingsRow = 210;
// On load, a stored row spacing above this many millimetres is replaced by the default of 5.
constexpr int MaxRowSpacingMm = 10;

bool anyMonth(const totals::MonthlyAmounts& amounts)
{
    // A line counts as having figures when any fiscal month column holds a value; the total column
    // is not checked.
    for (int m = 1; m <= totals::FiscalMonths; ++m)
        if (amounts[size_t(monthColumn(m))])
            return true;
    return false;
}

template <class Row>
MonthlyTabLine tabLine(const Row& row, const QString& key)
{
    // The caller chooses the key; names are trimmed of surrounding spaces.
    return {key, row.line.name.trimmed(), row.flags, row.amounts};
}

} // namespace

MonthlyPrintOptions MonthlyPrintOptions::load(const QSqlDatabase& home)
{
    MonthlyPrintOptions options;
    QSqlQuery q = sql::exec(home, QStringLiteral("SELECT \"P1\", \"P2\", \"P8\", \"S1\", \"S2\" FROM \"Regist\" WHERE \"ID\" = ?"), {SettingsRow});
    // When no settings row is stored, the defaults stand.
    if (!q.next())
        return options;
    // A stored index of 0 means "print", so 0 turns the zero-amount options on.
    options.printZeroRows = rememberedChoice(q, 0, 1, 1) == 0;
    options.printZeroMajor = rememberedChoice(q, 1, 1, 1) == 0;
    options.range = static_cast<PrintRange>(rememberedChoice(q, 2, 1, 3));
    const auto text = [&q](int column, const QString& fallback) {
        const QString value = q.value(column).toString().trimmed();
        return value.isEmpty() ? fallback : value;
    };
    // Blank stored text keeps the default, so an empty S1 or S2 gives a spacing of 5 and a font
    // size of 9.
    options.rowSpacing = text(3, options.rowSpacing);
    options.fontSize = text(4, options.fontSize);
    // A non-numeric text converts to 0, which is not above the limit and so is kept.
    if (options.rowSpacing.toDouble() > MaxRowSpacingMm)
        options.rowSpacing = QStringLiteral("5");
    return options;
}

void MonthlyPrintOptions::store(const QSqlDatabase& home) const
{
    // The booleans are stored inverted (0 means print) to match load. ID comes last, so the same
    // list binds both the UPDATE and the INSERT.
    const QVariantList values{printZeroRows ? 0 : 1, printZeroMajor ? 0 : 1, static_cast<int>(range), rowSpacing, fontSize, SettingsRow};
    sql::Transaction transaction(home);
    QSqlQuery update = sql::exec(home, QStringLiteral("UPDATE \"Regist\" SET \"P1\" = ?, \"P2\" = ?, \"P8\" = ?, \"S1\" = ?, \"S2\" = ? WHERE \"ID\" = ?"),
                                 values);
    // When no row was updated, the settings row does not exist yet, so it is inserted within the
    // same transaction.
    if (update.numRowsAffected() == 0)
        sql::exec(home, QStringLiteral("INSERT INTO \"Regist\" (\"P1\", \"P2\", \"P8\", \"S1\", \"S2\", \"ID\") VALUES (?, ?, ?, ?, ?, ?)"), values);
    transaction.commit();
}

QString monthlyTitle(Statement statement)
{
    switch (statement) {
    case Statement::BalanceSheet:
        return QStringLiteral("月 別 集 計(貸借対照表)");
    case Statement::IncomeStatement:
        return QStringLiteral("月別集計(消費収支計算書)");
    case Statement::FundStatement:
        return QStringLiteral("月別集計(資金収支計算書)");
    }
    // Reached only for a value outside the three statements.
    return {};
}

QList<MonthlyTabLine> monthlyTabLines(const totals::MonthlyTotals& totals, Statement statement)
{
    QList<MonthlyTabLine> lines;
    // Fund lines are all taken, keyed by SNo, or blank when they have none. Accounts are filtered
    // to the balance sheet or to income and expenditure.
    if (statement == Statement::FundStatement) {
        for (const totals::MonthlyFund& row : totals.funds)
            lines << tabLine(row, row.line.sNo ? QString::number(*row.line.sNo) : QString());
    } else {
        for (const totals::MonthlyAccount& row : totals.accounts)
            if (statement == Statement::BalanceSheet ? row.flags.onBalanceSheet() : row.flags.inIncomeAndExpenditure())
                lines << tabLine(row, row.line.code);
    }
    // The balance sheet debit side first, the other two receipts first.
    const bool receiptsFirst = statement != Statement::BalanceSheet;
    // stable_sort keeps each side's incoming order, so only whole sides move: ascending side for
    // the balance sheet, descending for the other two.
    std::stable_sort(lines.begin(), lines.end(), [receiptsFirst](const MonthlyTabLine& a, const MonthlyTabLine& b) {
        return receiptsFirst ? a.flags.side() > b.flags.side() : a.flags.side() < b.flags.side();
    });
    return lines;
}

bool shownWithoutZeroLines(const MonthlyTabLine& line)
{
    return line.amounts[size_t(monthColumn(15))].has_value() || line.flags.isLevel(books::Level::Heading);
}

namespace {

// The twelve month columns and the total, under their captions.
void addMonthColumns(Model& model, const totals::MonthlyTotals& totals, const QString& totalCaption)
{
    for (const QString& caption : totals.monthCaptions())
        model.columns << Column{caption.trimmed(), CellKind::Amount, 1.0};
    model.columns << Column{totalCaption, CellKind::Amount, 1.3};
}

QVariantList monthCells(const MonthlyTabLine& line)
{
    QVariantList cells;
    for (int m = 1; m <= totals::FiscalMonths; ++m)
        cells << books::bound(line.amounts[size_t(monthColumn(m))]);
    cells << books::bound(line.amounts[totals::MonthlyTotal]);
    return cells;
}

} // namespace

Model monthlyGrid(const totals::MonthlyTotals& totals, Statement statement, bool showZeroLines)
{
    Model model;
    model.heading.title = monthlyTitle(statement);
    model.options.zeroAsBlank = true;
    // The grid has both code and name columns, while the print has only the name.
    model.columns << Column{QStringLiteral("code"), CellKind::Text, 0.6} << Column{QStringLiteral("科目名"), CellKind::Text, 2.0};
    addMonthColumns(model, totals, QStringLiteral("合　　計"));
    for (const MonthlyTabLine& line : monthlyTabLines(totals, statement)) {
        // With zero lines hidden, only lines that pass shownWithoutZeroLines stay.
        if (!showZeroLines && !shownWithoutZeroLines(line))
            continue;
        Row row;
        row.cells << line.key << line.name << monthCells(line);
        model.rows << row;
    }
    return model;
}

Model monthlyTotalsReport(TDM& dm, const totals::MonthlyTotals& totals, Statement statement, const MonthlyPrintOptions& options)
{
    Model model;
    model.heading = statementHeading(dm, totals.query, monthlyTitle(statement));
    model.options.orientation = Orientation::Landscape;
    // Sizes are converted from the stored text, so a non-numeric text gives 0.
    model.options.rowHeightMm = options.rowSpacing.toDouble();
    model.options.fontSize = options.fontSize.toDouble();
    model.options.shadeMajorTotals = options.shadeMajor;
    model.columns << Column{QStringLiteral("科　目　名"), CellKind::Text, 2.0};
    addMonthColumns(model, totals, QStringLiteral("合　計"));

    for (const MonthlyTabLine& line : monthlyTabLines(totals, statement)) {
        const bool heading = line.flags.isLevel(books::Level::Heading);
        // A line with no month figures still counts as having figures when zero major totals are
        // to print and the line is a major total or higher.
        const bool figures = anyMonth(line.amounts) || (options.printZeroMajor && line.flags.isAtLeast(books::Level::MajorTotal));
        // Without small items, the lines that go with them leave too.
        const bool leftWithSmallItems = options.range == PrintRange::NoSmall && line.flags.leftOutWithSmallItems();
        // For example, under PrintRange::NoSmall, a line marked leftOutWithSmallItems is dropped
        // even when it has figures. A line without a name is never kept on its own.
        const bool kept = (options.printZeroRows || figures) && keptByRange(options.range, line.flags) && !leftWithSmallItems && !line.name.isEmpty();
        // Headings print even when the options would drop them.
        if (!kept && !heading)
            continue;
        Row row;
        row.style = rules::rowStyle(line.flags);
        row.cells << line.name << monthCells(line);
        model.rows << row;
    }
    return model;
}

} // namespace kumiai::report
