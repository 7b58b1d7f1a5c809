/*
 * Builds the grid model for one tab of the financial statements window. tabFields picks the tab's
 * columns for the statement, each showing the code, the name, one figure, the ratio or the note.
 * financialStatementGrid makes one Model column per field, then, for each line statementLines
 * gives, asks tabCell for one cell per field in the same order, so every row has exactly as many
 * cells as there are columns. Zero amounts show blank, and unless zero rows are asked for, lines
 * that hasGridFigures rejects are left out.
 */
#include "core/reports/FinancialStatementGrid.h"

#include "core/reports/StatementRules.h"

namespace kumiai::report {

namespace {

// What a grid column takes from a statement line; tabKindOf turns it into the column's cell kind.
enum class TabShown { Code, Name, Figure, Ratio, Note };

struct TabField {
    const char* title;
    TabShown shown;
    // Read only when shown is Figure; code, name, ratio and note fields keep the unused default.
    books::AmountColumn figure = books::Closing;
};

// A statement value outside the switch gets no fields, so its grid has no columns and rows of no
// cells.
QList<TabField> tabFields(Statement statement)
{
    const TabField code{"コード", TabShown::Code};
    const TabField name{"科　目　名", TabShown::Name};
    switch (statement) {
    case Statement::BalanceSheet:
        return {code, name, {"期    末", TabShown::Figure, books::Closing}, {"期    首", TabShown::Figure, books::Opening},
                {"増    減", TabShown::Figure, books::Variance}};
    case Statement::IncomeStatement:
        // The income statement's budget column holds last year's results.
        return {code, name, {"本年度決算", TabShown::Figure, books::Closing}, {"前年度決算", TabShown::Figure, books::Budget},
                {"増　　　　減", TabShown::Figure, books::Variance}, {"比", TabShown::Ratio}};
    case Statement::FundStatement:
        return {code, name, {"予    算", TabShown::Figure, books::Budget}, {"決    算", TabShown::Figure, books::Closing},
                {"差    異", TabShown::Figure, books::Variance}, {"比", TabShown::Ratio}, {"注記", TabShown::Note}};
    }
    return {};
}

QVariant tabCell(const TabField& field, const StatementLine& line)
{
    switch (field.shown) {
    case TabShown::Code:
        return line.code;
    case TabShown::Name:
        return rules::withoutPadding(line.name);
    case TabShown::Figure:
        // A missing figure gives a null QVariant, so the cell stays empty instead of reading 0.
        return line.figures[field.figure] ? QVariant(*line.figures[field.figure]) : QVariant();
    case TabShown::Ratio:
        return line.figures.ratio ? QVariant(*line.figures.ratio) : QVariant();
    case TabShown::Note:
        return line.figures.note.toString().trimmed();
    }
    return {};
}

// Code, Name and Note all fall to Text.
CellKind tabKindOf(TabShown shown)
{
    switch (shown) {
    case TabShown::Figure:
        return CellKind::Amount;
    case TabShown::Ratio:
        return CellKind::Ratio;
    default:
        return CellKind::Text;
    }
}

} // namespace

Model financialStatementGrid(const QSqlDatabase& work, Statement statement, bool showZeroRows)
{
    Model model;
    model.heading.title = statementTitle(statement);
    // The screen leaves zero amounts blank, so the figures stand out.
    model.options.zeroAsBlank = true;
    const QList<TabField> shown = tabFields(statement);
    // Name and note columns get twice the relative width of the code and figure columns.
    for (const TabField& f : shown)
        model.columns << Column{QString::fromUtf8(f.title), tabKindOf(f.shown),
                                f.shown == TabShown::Name || f.shown == TabShown::Note ? 2.0 : 1.0, 1};

    for (const StatementLine& line : statementLines(work, statement)) {
        // The filter runs on the whole line, so a line is either shown with all its cells or not
        // at all.
        if (!showZeroRows && !hasGridFigures(line, statement))
            continue;
        Row row;
        for (const TabField& f : shown)
            row.cells << tabCell(f, line);
        model.rows << row;
    }
    return model;
}

} // namespace kumiai::report
