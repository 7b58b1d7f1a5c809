/*
 * Creates a grid that selects whole rows and has no edit triggers, so even an editable model
 * cannot be typed into through it.
 */
#include "ui/entry/JournalPickGrid.h"

#include "ui/controls/TLibXGrid.h"

namespace kumiai {

TLibXGrid* journalPickGrid(const QString& name, QAbstractItemModel* model, QWidget* parent)
{
    auto* grid = new TLibXGrid(parent);
    grid->setObjectName(name);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return grid;
}

} // namespace kumiai
