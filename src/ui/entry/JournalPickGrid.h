#pragma once

class QAbstractItemModel;
class QString;
class QWidget;

namespace kumiai {

class TLibXGrid;

// A grid of journal lines that is read, not typed into: the cursor moves
// by whole rows, which point at the voucher to open in the entry tab.
TLibXGrid* journalPickGrid(const QString& name, QAbstractItemModel* model, QWidget* parent);

} // namespace kumiai
