/*
 * Builds the pieces that tax lists share. taxListModel makes a model whose heading is the
 * statement heading with its seals emptied when a TDM is given, or only the title when it is not.
 * sumsRow reads the columns and rows already in a model, so callers fill both before calling it.
 * The remaining helpers fix the date format and the column kinds.
 */
#include "core/tax/TaxReportParts.h"

#include "core/data/Money.h"
#include "core/reports/TrialBalanceReport.h"

namespace kumiai::tax {

report::Model taxListModel(TDM* dm, const books::ReportQuery& query, const QString& title)
{
    report::Model model;
    if (dm) {
        model.heading = report::statementHeading(*dm, query, title);
        // The statement heading brings seals, and the tax list is printed without them.
        model.heading.seals = {};
    } else {
        model.heading.title = title;
    }
    // Zero amounts print as blank cells, in the heading case and the title-only case alike.
    model.options.zeroAsBlank = true;
    return model;
}

report::Row sumsRow(const report::Model& model, const QString& caption)
{
    report::Row sums;
    sums.style = report::RowStyle::Total;
    for (int c = 0; c < model.columns.size(); ++c) {
        if (model.columns[c].kind != report::CellKind::Amount) {
            // The caption goes in column 0 only when column 0 is not an amount column; otherwise
            // the row carries no caption.
            sums.cells << (c == 0 ? QVariant(caption) : QVariant());
            continue;
        }
        qint64 total = 0;
        for (const report::Row& row : model.rows)
            money::add(total, row.cells.value(c).toLongLong());
        sums.cells << total;
    }
    return sums;
}

QString dateText(const QDate& date) { return date.toString(QStringLiteral("yyyy/MM/dd")); }

report::Column amountColumn(const QString& title, double width) { return {title, report::CellKind::Amount, width}; }

report::Column textColumn(const QString& title, double width) { return {title, report::CellKind::Text, width}; }

} // namespace kumiai::tax
