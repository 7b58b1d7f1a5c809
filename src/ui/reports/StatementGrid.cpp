#include "ui/reports/StatementGrid.h"

#include "ui/controls/TLibXGrid.h"
#include "ui/reports/ReportGridModel.h"

#include <QHeaderView>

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
    grid->setColumnWidth(0, metrics.horizontalAdvance(QStringLiteral("#00000")) + 12);
    grid->setColumnWidth(1, metrics.horizontalAdvance(QString(15, QChar(0x79D1))) + 12);
    for (int c = 2; c < grid->model()->columnCount(); ++c)
        grid->setColumnWidth(c, metrics.horizontalAdvance(QStringLiteral("-999,999,999")) + 12);
}

} // namespace kumiai::ui
