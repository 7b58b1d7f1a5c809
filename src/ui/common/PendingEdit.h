#pragma once

class QAbstractItemView;

namespace kumiai::ui {

// Commits a cell editor that is still open (the user typed and then pressed
// a button or closed the window) and keeps the current cell where it was.
void commitPendingEdit(QAbstractItemView* view);

} // namespace kumiai::ui
