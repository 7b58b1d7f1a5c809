/*
 * Exports the table view's visible contents. contents() builds one report model from the shown
 * columns. The CSV file, the spreadsheet hand-off and the clipboard text are all made from that
 * model. setPickList and setEntryGrid switch the view between a read-only row picker and a
 * cell-by-cell editor.
 */
#include "ui/controls/TLibXGrid.h"

#include "core/data/KumiaiError.h"
#include "core/reports/ItemModelReport.h"
#include "core/reports/ReportCsv.h"

#include "ui/common/Messages.h"
#include "ui/common/SpreadsheetHandOff.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>

namespace kumiai {

TLibXGrid::TLibXGrid(QWidget* parent) : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    horizontalHeader()->setHighlightSections(false);
    // Fixed default row height of 22 pixels until setPickList replaces it.
    verticalHeader()->setDefaultSectionSize(22);
}

void TLibXGrid::setPickList()
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
    // Rows as high as one line of the grid's font plus 6 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setStretchLastSection(true);
}

void TLibXGrid::setEntryGrid()
{
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    verticalHeader()->hide();
}

int TLibXGrid::columnWidthFor(const QString& sample) const
{
    // The text plus the cell's margins on both sides.
    return fontMetrics().horizontalAdvance(sample) + 12;
}

int TLibXGrid::columnWidthFor(int characters) const
{
    // Measures `characters` copies of one fixed character as the sample, so 10 gives the width of
    // that 10-character string plus 12.
    return columnWidthFor(QString(characters, QChar(0x4F1A)));
}

report::Model TLibXGrid::contents() const
{
    QList<int> columns;
    // Columns that are hidden or dragged to zero width are skipped. With no model the result is an
    // empty report.
    if (model()) {
        for (int c = 0; c < model()->columnCount(); ++c)
            if (!isColumnHidden(c) && columnWidth(c) > 0)
                columns << c;
    }
    return model() ? report::fromItemModel(*model(), columns, exportTitle_) : report::Model{};
}

int TLibXGrid::CopyCsvFile(const QString& fileName)
{
    const report::Model rows = contents();
    try {
        // A write failure beeps and shows the error only when messages are on, and returns 0
        // either way.
        report::writeCsvFile(rows, fileName, csv::Encoding::Cp932);
    } catch (const KumiaiError& e) {
        if (showMessages_) {
            QApplication::beep();
            ui::showFailure(this, KumiaiError(QStringLiteral("ＣＳＶファイルが作成できません。") + QLatin1Char('\n') + e.message(), e.detail()));
        }
        return 0;
    }
    // Data rows plus one header line: 40 rows give 41.
    return int(rows.rows.size()) + 1;
}

bool TLibXGrid::CopyExcel(const QSqlDatabase& home)
{
    // The clipboard is filled before the hand-off, so the rows are on it whatever the save does.
    copyToClipboard();
    return ui::handToSpreadsheet(this, home, contents());
}

void TLibXGrid::copyToClipboard() const
{
    QApplication::clipboard()->setText(report::toTabSeparated(contents()));
}

} // namespace kumiai
