/*
 * A base for modal pick lists of chart lines. Subclasses add rows through addRow, marking each one
 * selectable in a role on its first cell, size the columns with fitColumns, and place notes and
 * controls in topArea. Key presses on the grid pass through eventFilter: ASCII digits collect in
 * jumpBuffer_, and Enter then jumps by master::jumpRow over the jump column's UserRole keys.
 * choose records the row and accepts, so chosenRow reports it.
 */
#include "ui/master/ChartPicker.h"

#include "ui/controls/TLibXGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

namespace kumiai {

namespace {
// Stored on the first cell of each row to mark whether it may be chosen.
constexpr int SelectableRole = Qt::UserRole + 30;
}

ChartPicker::ChartPicker(const QString& caption, const QStringList& headings, int jumpColumn, master::JumpOrder order, QWidget* parent)
    : QDialog(parent), model_(new QStandardItemModel(0, int(headings.size()), this)), grid_(new TLibXGrid(this)), top_(new QVBoxLayout),
      jumpColumn_(jumpColumn), order_(order)
{
    setWindowTitle(caption);
    setModal(true);
    model_->setHorizontalHeaderLabels(headings);
    grid_->setObjectName(QStringLiteral("picker"));
    grid_->setExportTitle(caption);
    grid_->setModel(model_);
    grid_->setPickList();
    grid_->installEventFilter(this);
    // A double-click chooses only a selectable row, or any row when there is no jump column.
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& cell) {
        if (cell.isValid() && (jumpColumn_ < 0 || isSelectable(cell.row())))
            choose(cell.row());
    });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top_);
    layout->addWidget(grid_, 1);
}

void ChartPicker::addRow(const QList<QStandardItem*>& cells, bool selectable)
{
    // Cells are made read-only so typing never opens an editor; cells must not be empty, because
    // the first one carries the flag.
    for (QStandardItem* cell : cells)
        cell->setEditable(false);
    cells.first()->setData(selectable, SelectableRole);
    model_->appendRow(cells);
}

void ChartPicker::clearRows()
{
    model_->setRowCount(0);
}

void ChartPicker::fitColumns(const QList<int>& characterWidths)
{
    // Widths count half-width characters (bytes), as the columns hold them;
    // a column is never narrower than its title.
    const QFontMetrics metrics = grid_->fontMetrics();
    const QFontMetrics titleMetrics = grid_->horizontalHeader()->fontMetrics();
    // The unit is the wider of a digit and half that character's advance, rounded up: a 7-pixel
    // digit and a 13-pixel character give max(7, 7) = 7.
    const int unit = std::max(metrics.horizontalAdvance(QLatin1Char('0')), (metrics.horizontalAdvance(QChar(0x79D1)) + 1) / 2);
    int total = 0;
    for (int c = 0; c < characterWidths.size(); ++c) {
        const int title = titleMetrics.horizontalAdvance(model_->headerData(c, Qt::Horizontal).toString());
        // For example, 4 characters at 7 pixels is 28 against a 40-pixel title, so the column gets
        // 40 + 16 = 56.
        grid_->setColumnWidth(c, std::max(characterWidths[c] * unit, title) + 16);
        total += grid_->columnWidth(c);
    }
    grid_->setMinimumWidth(total + 30);
}

bool ChartPicker::isSelectable(int row) const
{
    // A row outside the model counts as not selectable.
    return row >= 0 && row < model_->rowCount() && model_->item(row, 0)->data(SelectableRole).toBool();
}

int ChartPicker::currentRow() const
{
    return grid_->currentIndex().row();
}

void ChartPicker::goToRow(int row)
{
    // A row out of range, such as -1, is ignored and the current row stays.
    if (row < 0 || row >= model_->rowCount())
        return;
    grid_->setCurrentIndex(model_->index(row, 0));
    grid_->scrollTo(grid_->currentIndex(), QAbstractItemView::PositionAtCenter);
}

void ChartPicker::jumpTo(const QString& typed)
{
    QStringList keys;
    // Keys come from the UserRole data of the jump column, not from its shown text.
    for (int row = 0; row < model_->rowCount(); ++row)
        keys << model_->item(row, jumpColumn_)->data(Qt::UserRole).toString();
    goToRow(master::jumpRow(keys, typed, order_));
}

void ChartPicker::choose(int row)
{
    // Set before accept, so chosenRow finds it once the result is Accepted.
    chosenRow_ = row;
    goToRow(row);
    accept();
}

bool ChartPicker::eventFilter(QObject* object, QEvent* event)
{
    if (object != grid_ || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(object, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Moving and leaving keep their usual meaning.
    if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down || key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown
        || key->key() == Qt::Key_Home || key->key() == Qt::Key_End || key->key() == Qt::Key_Escape || key->key() == Qt::Key_Tab)
        return false;
    const int row = currentRow();
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Without a jump column, only Enter is taken, choosing the current row if there is one; every
    // other key goes to the grid.
    if (jumpColumn_ < 0) {
        if (enter && row >= 0)
            choose(row);
        return enter;
    }
    const QString text = key->text();
    // Only ASCII digits are buffered: typing 1, 2 and then Enter calls jumpTo("12") and empties
    // the buffer.
    if (text.size() == 1 && text.at(0).isDigit() && text.at(0).unicode() < 0x80) {
        jumpBuffer_ += text;
        return true;
    }
    if (enter && !jumpBuffer_.isEmpty()) {
        jumpTo(jumpBuffer_);
        jumpBuffer_.clear();
        return true;
    }
    // While the buffer holds digits, other keys pass to the grid and the buffer is kept.
    if (!jumpBuffer_.isEmpty())
        return false;
    // Enter on a row that may not be chosen falls through and moves down a row.
    if (enter && isSelectable(row)) {
        choose(row);
        return true;
    }
    // Key combinations with Ctrl or Alt, and the modifier keys pressed alone, go to the grid
    // untouched.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return false;
    if (key->key() == Qt::Key_Shift || key->key() == Qt::Key_Control || key->key() == Qt::Key_Alt)
        return false;
    // Any other key moves down one row, clamped at the last row; with no current row (-1), it goes
    // to row 0.
    goToRow(std::min(row + 1, model_->rowCount() - 1));
    return true;
}

} // namespace kumiai
