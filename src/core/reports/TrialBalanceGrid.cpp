/*
 * Turns a statement's lines into the trial balance window's grid and answers two lookups made from
 * a clicked row. fields picks the columns for each statement, and each column names the field that
 * statementGrid reads from a line by its text. Rows without figures can be skipped through
 * hasGridFigures.
 */
#include "core/reports/TrialBalanceGrid.h"

#include "core/books/AccountChart.h"

namespace kumiai::report {

namespace {

// A shown column: its title, the chart field and how it is shown.
struct Field {
    const char* title;
    // The key passed to line.value, converted from UTF-8.
    const char* field;
    CellKind kind = CellKind::Amount;
};

QList<Field> fields(Statement statement)
{
    const Field code{"コード", "code", CellKind::Text};
    const Field name{"科目名", "科目名", CellKind::Text};
    const Field opening{"前 残 高", "前残高"};
    const Field debit{"借    方", "借方"};
    const Field credit{"貸    方", "貸方"};
    const Field closing{"当 残 高", "残高合計"};
    switch (statement) {
    case Statement::BalanceSheet:
        return {code, name, opening, debit, credit, closing};
    case Statement::IncomeStatement:
        // The income statement's budget column holds the previous year's
        // results, as its print calls it.
        return {code, name, opening, debit, credit, closing, {"前年実績", "予算"}, {"差 異", "差異"}, {"比", "比", CellKind::Ratio}};
    case Statement::FundStatement:
        return {code, name, {"予 算", "予算"}, opening, debit, credit, closing, {"差 異", "差異"}, {"比（％）", "比", CellKind::Ratio}};
    }
    // A value outside the three cases gives no columns, so every row has no cells.
    return {};
}

} // namespace

Model statementGrid(const QSqlDatabase& work, Statement statement, bool showZeroRows)
{
    Model model;
    model.heading.title = statementTitle(statement);
    // The screen leaves zero amounts blank, so the figures stand out.
    model.options.zeroAsBlank = true;
    const QList<Field> shown = fields(statement);
    for (const Field& f : shown)
        model.columns << Column{QString::fromUtf8(f.title), f.kind, f.kind == CellKind::Text ? 2.0 : 1.0, 1};

    for (const StatementLine& line : statementLines(work, statement)) {
        if (!showZeroRows && !hasGridFigures(line, statement))
            continue;
        Row row;
        row.highlight = line.flags.hasSubAccounts();
        for (const Field& f : shown) {
            const QVariant value = line.value(QString::fromUtf8(f.field));
            // Only non-null text values are trimmed; a null stays null rather than becoming an
            // empty string.
            row.cells << (f.kind == CellKind::Text && !value.isNull() ? QVariant(value.toString().trimmed()) : value);
        }
        model.rows << row;
    }
    return model;
}

QString subAccountKey(const QSqlDatabase& work, const QString& code)
{
    const auto line = books::findAccountLine(work, code);
    // An unknown code, or one without sub-accounts, falls back to the all-accounts key.
    return line && line->flags.hasSubAccounts() ? code : QStringLiteral("00000");
}

std::optional<QString> phraseAccountName(const QSqlDatabase& work, const QString& code)
{
    const auto line = books::findAccountLine(work, code);
    // Unknown codes and non-posting lines give no name; otherwise the stored name is returned
    // untrimmed.
    if (!line || !line->flags.isPosting())
        return std::nullopt;
    return line->name;
}

} // namespace kumiai::report
