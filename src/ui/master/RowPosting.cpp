/*
 * Decides when a row of a QStandardItemModel shown in a QTableView must be stored, and calls the
 * owner's store and restore callbacks at those moments. An edit sets ChangedRole on the row's
 * column 0 item, and a row whose KeyRole is null counts as changed as well. Leaving such a row,
 * post() or cancel() then stores the row or brings it back. loading_ keeps writes made by this
 * class or its owner from counting as edits. returning_ keeps the cursor's return to a refused row
 * from starting another store.
 */
#include "ui/master/RowPosting.h"

#include "ui/common/Guarded.h"
#include "ui/common/PendingEdit.h"

#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include <algorithm>

namespace kumiai {

RowPosting::RowPosting(QTableView* view, QStandardItemModel* model, const QString& operation, StoreRow store, RestoreRow restore)
    : QObject(view), view_(view), model_(model), operation_(operation), store_(std::move(store)), restore_(std::move(restore))
{
    // The row's column 0 item carries the flag for the whole row, whichever cell changed.
    connect(model_, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) {
        if (!loading_)
            markChanged(item->row());
    });
    connect(view_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                // An invalid current index is only the moment a pending
                // cell editor is committed, not a move to another row.
                if (previous.isValid() && current.isValid() && current.row() != previous.row())
                    rowLeft(previous.row());
            });
}

bool RowPosting::isChanged(int row) const
{
    const QStandardItem* first = model_->item(row, 0);
    return first && (first->data(ChangedRole).toBool() || first->data(KeyRole).isNull());
}

void RowPosting::markChanged(int row)
{
    QStandardItem* first = model_->item(row, 0);
    if (!first || first->data(ChangedRole).toBool())
        return;
    loading_ = true;
    // Setting the flag changes the item too, and loading_ keeps that write from being taken as an
    // edit.
    first->setData(true, ChangedRole);
    loading_ = false;
}

bool RowPosting::post()
{
    // The open editor's text is written into the model first, so what it holds is marked and
    // stored.
    ui::commitPendingEdit(view_);
    const int row = view_->currentIndex().row();
    if (row < 0 || !isChanged(row))
        return true;
    loading_ = true;
    // A throwing store is reported by guarded and leaves ChangedRole set, so the row is tried
    // again on its next leave or post.
    const bool stored = ui::guarded(view_->window(), operation_, [&] { store_(row); });
    if (stored)
        model_->item(row, 0)->setData(false, ChangedRole);
    loading_ = false;
    return stored;
}

void RowPosting::cancel()
{
    const int row = view_->currentIndex().row();
    if (row < 0)
        return;
    if (QWidget* editor = view_->indexWidget(view_->currentIndex()))
        editor->clearFocus();
    view_->setCurrentIndex(view_->currentIndex()); // closes an open editor
    loading_ = true;
    restore_(row);
    loading_ = false;
}

void RowPosting::rowLeft(int previousRow)
{
    if (returning_ || previousRow >= model_->rowCount() || !isChanged(previousRow))
        return;
    // An inserted row left without typing anything is dropped, as if never
    // inserted.
    QStandardItem* first = model_->item(previousRow, 0);
    // The key is null and nothing was typed. Removal runs later from the event loop, not inside
    // the selection change. The persistent index follows the row if rows shift, and the checks are
    // repeated in case the row was edited or removed in the meantime.
    if (first->data(KeyRole).isNull() && !first->data(ChangedRole).toBool()) {
        const QPersistentModelIndex left = model_->index(previousRow, 0);
        QTimer::singleShot(0, view_, [this, left] {
            if (left.isValid() && model_->item(left.row(), 0)->data(KeyRole).isNull() && !model_->item(left.row(), 0)->data(ChangedRole).toBool()) {
                loading_ = true;
                restore_(left.row());
                loading_ = false;
            }
        });
        return;
    }
    loading_ = true;
    const bool stored = ui::guarded(view_->window(), operation_, [&] { store_(previousRow); });
    if (stored)
        model_->item(previousRow, 0)->setData(false, ChangedRole);
    loading_ = false;
    if (stored)
        return;
    // The refused row keeps the cursor.
    const int column = std::max(view_->currentIndex().column(), 0);
    // The cursor is sent back after the current move finishes, and returning_ stops that move back
    // from counting as leaving another row.
    QTimer::singleShot(0, view_, [this, previousRow, column] {
        returning_ = true;
        view_->setCurrentIndex(model_->index(previousRow, column));
        returning_ = false;
    });
}

} // namespace kumiai
