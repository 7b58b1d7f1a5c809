/*
 * Converts chosen columns of a Qt item model into a report Model and writes a Model out as
 * tab-separated text. Each column's kind comes from its edit-role values. A ratio column takes its
 * decimals from the displayed text, and a numeric column is marked zero-blank when the grid shows
 * a zero as empty. Cells then carry raw numbers for numeric columns and the displayed text
 * otherwise. toTabSeparated reads that Model back through the column kinds.
 */
#include "core/reports/ItemModelReport.h"

#include "core/data/CsvFormat.h"

#include <algorithm>

namespace kumiai::report {

namespace {

CellKind kindOf(const QAbstractItemModel& model, int column)
{
    bool sawNumber = false;
    bool sawFraction = false;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QVariant value = model.data(model.index(row, column), Qt::EditRole);
        // Null and empty-text cells say nothing about the kind and are skipped. A column holding
        // only such cells ends up as text.
        if (value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty()))
            continue;
        switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            sawNumber = true;
            break;
        case QMetaType::Double:
            sawNumber = true;
            // A double counts as a fraction when truncation changes it: 2.0 stays whole, 2.25 does
            // not.
            sawFraction = sawFraction || value.toDouble() != double(qint64(value.toDouble()));
            break;
        // One value of any other type, including a number held as text, makes the whole column
        // text.
        default:
            return CellKind::Text;
        }
    }
    if (!sawNumber)
        return CellKind::Text;
    return sawFraction ? CellKind::Ratio : CellKind::Amount;
}

// The decimals a ratio column is shown with: the most digits after the
// point among its shown cells.
int shownDecimals(const QAbstractItemModel& model, int column)
{
    qsizetype decimals = 0;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString shown = model.data(model.index(row, column), Qt::DisplayRole).toString();
        // The digits after the last point are counted. For example, "12.50" has its point at index
        // 2 in a string of length 5, giving 2 decimals. Cells without a point add nothing.
        const qsizetype point = shown.lastIndexOf(QLatin1Char('.'));
        if (point >= 0)
            decimals = std::max(decimals, shown.size() - point - 1);
    }
    return int(decimals);
}

// Whether the grid shows the column's zeros as empty cells.
bool showsZeroBlank(const QAbstractItemModel& model, int column)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex cell = model.index(row, column);
        const QVariant value = model.data(cell, Qt::EditRole);
        // One numeric zero whose displayed text is empty is enough to mark the column.
        if (!value.isNull() && !value.toString().isEmpty() && value.toDouble() == 0 && model.data(cell, Qt::DisplayRole).toString().isEmpty())
            return true;
    }
    return false;
}

} // namespace

Model fromItemModel(const QAbstractItemModel& model, const QList<int>& columns, const QString& title)
{
    Model report;
    report.heading.title = title;
    for (int c : columns) {
        // A column's kind is decided once, from all its rows, before any cell is copied.
        Column column{model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), kindOf(model, c)};
        if (column.kind == CellKind::Ratio)
            column.decimals = shownDecimals(model, c);
        if (column.kind == CellKind::Amount || column.kind == CellKind::Ratio)
            column.zeroBlank = showsZeroBlank(model, c);
        report.columns << column;
    }
    for (int row = 0; row < model.rowCount(); ++row) {
        Row r;
        for (int i = 0; i < columns.size(); ++i) {
            const QModelIndex cell = model.index(row, columns[i]);
            const QVariant value = model.data(cell, Qt::EditRole);
            // Null or empty-text cells become empty cells in numeric columns. Text columns copy
            // the displayed string, keeping the grid's formatting.
            const bool blank = value.isNull() || value.toString().isEmpty();
            switch (report.columns[i].kind) {
            case CellKind::Amount:
                r.cells << (blank ? QVariant() : QVariant(value.toLongLong()));
                break;
            case CellKind::Ratio:
                r.cells << (blank ? QVariant() : QVariant(value.toDouble()));
                break;
            default:
                r.cells << model.data(cell, Qt::DisplayRole).toString();
                break;
            }
        }
        report.rows << r;
    }
    return report;
}

QString toTabSeparated(const Model& model)
{
    // A tab or a line break inside a cell would split it.
    const auto flat = [](QString text) { return text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' ')); };
    QStringList lines;
    QStringList titles;
    for (const Column& c : model.columns)
        titles << flat(c.title);
    lines << titles.join(QLatin1Char('\t'));
    for (const Row& row : model.rows) {
        QStringList cells;
        for (int i = 0; i < model.columns.size(); ++i) {
            // QList::value gives a null QVariant when a row has fewer cells than the columns.
            const QVariant value = row.cells.value(i);
            // Pasted text that starts like a formula would run as one.
            const QString text = model.columns[i].kind == CellKind::Amount && !value.isNull() ? QString::number(value.toLongLong())
                                 : model.columns[i].kind == CellKind::Text                  ? csv::guardFormula(cellText(model, i, value))
                                                                                            : cellText(model, i, value);
            cells << flat(text);
        }
        lines << cells.join(QLatin1Char('\t'));
    }
    // Every line, the last included, ends with a line break.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace kumiai::report
