#include "ui/common/PendingEdit.h"

#include <QAbstractItemView>

namespace kumiai::ui {

void commitPendingEdit(QAbstractItemView* view)
{
    // Leaving the current cell makes the view commit its editor.
    const QPersistentModelIndex current = view->currentIndex();
    view->setCurrentIndex(QModelIndex());
    if (current.isValid())
        view->setCurrentIndex(current);
}

} // namespace kumiai::ui
