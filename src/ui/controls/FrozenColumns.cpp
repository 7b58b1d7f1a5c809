/*
 * Freezes the leading columns of a QTableView by laying a second view over its left edge. The
 * overlay shares the grid's model and selection model. Signal links mirror vertical scrolling,
 * column widths and row heights. An event filter on the grid repositions the overlay whenever the
 * grid resizes, shows or relays out. matchColumns copies sizes and hides the other columns;
 * placeOverGrid sets the overlay's geometry.
 */
#include "ui/controls/FrozenColumns.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

namespace kumiai::ui {

// Parented to the grid, and the overlay view is a child of the grid too, so both end with it.
FrozenColumns::FrozenColumns(QTableView* grid, int count) : QObject(grid), grid_(grid), frozen_(new QTableView(grid)), count_(count)
{
    frozen_->setObjectName(grid->objectName() + QStringLiteral("/frozen"));
    frozen_->setModel(grid->model());
    // Sharing the selection model means a row selected in either view is selected in both.
    frozen_->setSelectionModel(grid->selectionModel());
    frozen_->setSelectionMode(grid->selectionMode());
    frozen_->setSelectionBehavior(grid->selectionBehavior());
    frozen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The overlay takes neither edits nor focus, so keyboard input and cell editing stay with the
    // grid.
    frozen_->setFocusPolicy(Qt::NoFocus);
    frozen_->verticalHeader()->hide();
    frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Neither scroll bar is shown; vertical position follows the grid through the links below, and
    // horizontally the overlay never scrolls.
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->setVerticalScrollMode(grid->verticalScrollMode());
    frozen_->setFrameShape(QFrame::NoFrame);
    // A rule at its right edge marks where the scrolling columns pass under.
    frozen_->setStyleSheet(QStringLiteral("QTableView { border-right: 1px solid palette(mid); }"));
    // The grid's viewport goes beneath the overlay, so the frozen columns are drawn over the
    // scrolling ones.
    grid->viewport()->stackUnder(frozen_);

    // The link runs both ways; it cannot loop because a slider emits valueChanged only when its
    // value actually changes.
    connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, grid->verticalScrollBar(), &QAbstractSlider::setValue);
    connect(grid->verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(), &QAbstractSlider::setValue);
    connect(grid->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { matchColumns(); });
    // A single row resized in the grid is copied as it happens; matchColumns copies all rows at
    // once.
    connect(grid->verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int row, int, int height) { frozen_->setRowHeight(row, height); });
    // After a reset or new columns, widths and hidden columns are copied again.
    connect(grid->model(), &QAbstractItemModel::modelReset, this, [this] { matchColumns(); });
    connect(grid->model(), &QAbstractItemModel::columnsInserted, this, [this] { matchColumns(); });
    grid->installEventFilter(this);
    matchColumns();
    frozen_->show();
}

bool FrozenColumns::eventFilter(QObject* watched, QEvent* event)
{
    // Resize, show and layout requests can move the grid's header or viewport, so the overlay is
    // placed again.
    if (watched == grid_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show || event->type() == QEvent::LayoutRequest))
        placeOverGrid();
    // The events are only observed, never consumed.
    return QObject::eventFilter(watched, event);
}

void FrozenColumns::matchColumns()
{
    QHeaderView* rows = frozen_->verticalHeader();
    rows->setMinimumSectionSize(grid_->verticalHeader()->minimumSectionSize());
    rows->setDefaultSectionSize(grid_->verticalHeader()->defaultSectionSize());
    // Only rows whose height differs from the default need copying; the rest take the shared
    // default height.
    for (int r = 0; r < grid_->model()->rowCount(); ++r)
        if (grid_->rowHeight(r) != rows->defaultSectionSize())
            frozen_->setRowHeight(r, grid_->rowHeight(r));
    for (int c = 0; c < grid_->model()->columnCount(); ++c) {
        // Every column from count_ on is hidden in the overlay, leaving only the frozen ones.
        frozen_->setColumnHidden(c, c >= count_);
        if (c < count_)
            frozen_->setColumnWidth(c, grid_->columnWidth(c));
    }
    placeOverGrid();
}

void FrozenColumns::placeOverGrid()
{
    int width = 0;
    // Bounded by the model's column count, so a count larger than the model sums only existing
    // columns.
    for (int c = 0; c < count_ && c < grid_->model()->columnCount(); ++c)
        width += grid_->columnWidth(c);
    frozen_->horizontalHeader()->setFixedHeight(grid_->horizontalHeader()->height());
    // Starts after the grid's frame and its row header, if shown, so the overlay covers exactly
    // the first data columns.
    const int left = grid_->frameWidth() + (grid_->verticalHeader()->isVisible() ? grid_->verticalHeader()->width() : 0);
    // The extra pixel holds the right-edge rule. The height spans the header and the viewport, so
    // the overlay's own header lines up with the grid's.
    frozen_->setGeometry(left, grid_->frameWidth(), width + 1, grid_->viewport()->height() + grid_->horizontalHeader()->height());
}

} // namespace kumiai::ui
