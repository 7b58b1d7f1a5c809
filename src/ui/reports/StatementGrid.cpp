/*
 * Creates and sizes the read-only grids behind the statement tabs. makeStatementGrid attaches a
 * ReportGridModel and names the grid after its statement. sizeStatementColumns sets fixed widths
 * from the grid's font. It must run once the model holds a report, since it walks the model's
 * columns and headings.
 */
#include "ui/reports/StatementGrid.h"

#include "ui/controls/TLibXGrid.h"
#include "ui/reports/ReportGridModel.h"

#include <QHeaderView>

#include <algorithm>

namespace kumiai::ui {

TLibXGrid* makeStatementGrid(ReportGridModel* model, report::Statement statement, QWidget* parent)
{
    auto* grid = new TLibXGrid(parent);
    grid->setObjectName(report::statementTitle(statement));
    grid->setExportTitle(report::statementTitle(statement));
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    return grid;
}

void sizeStatementColumns(TLibXGrid* grid)
{
    const QFontMetrics metrics = grid->fontMetrics();
    // Widths come from sample texts plus 12 pixels of padding: a code such as "#00000", then
    // fifteen copies of one wide character for the name.
    grid->setColumnWidth(0, metrics.horizontalAdvance(QStringLiteral("#00000")) + 12);
    grid->setColumnWidth(1, metrics.horizontalAdvance(QString(15, QChar(0x79D1))) + 12);
    // An amount column is at least as wide as its heading: the breakdowns
    // head each column with an accounting's name, up to twenty characters.
    const QFontMetrics headingMetrics = grid->horizontalHeader()->fontMetrics();
    const int amountWidth = metrics.horizontalAdvance(QStringLiteral("-999,999,999")) + 12;
    for (int c = 2; c < grid->model()->columnCount(); ++c) {
        const QString heading = grid->model()->headerData(c, Qt::Horizontal).toString();
        // The wider of the two wins: with an amount width of 90 and a heading 130 pixels wide, the
        // column gets 146.
        grid->setColumnWidth(c, std::max(amountWidth, headingMetrics.horizontalAdvance(heading) + 16));
    }
}

} // namespace kumiai::ui
