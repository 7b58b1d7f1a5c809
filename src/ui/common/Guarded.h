#pragma once

#include "core/data/KumiaiError.h"

#include "ui/common/Messages.h"

#include <QApplication>
#include <QWidget>

namespace kumiai::ui {

// Runs one user action at the window boundary. A core error is shown in a
// message box titled with the operation, and the action reports failure,
// so the window never goes on as if it had succeeded. Long work shows the
// busy cursor.
template <typename Action>
bool guarded(QWidget* parent, const QString& operation, Action&& action)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        action();
        QApplication::restoreOverrideCursor();
        return true;
    } catch (const KumiaiError& e) {
        QApplication::restoreOverrideCursor();
        showFailure(parent, e, operation);
        return false;
    }
}

} // namespace kumiai::ui
