/*
 * Turns Enter, Down and Up into focus moves between the window's controls while returnNext_ is on.
 * With it off, or for any other key, the line edit handles the key as usual.
 */
#include "ui/controls/TREdit.h"

#include <QKeyEvent>

namespace kumiai {

TREdit::TREdit(QWidget* parent) : QLineEdit(parent) {}

void TREdit::keyPressEvent(QKeyEvent* event)
{
    if (returnNext_) {
        switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down:
            focusNextChild();
            event->accept();
            return;
        case Qt::Key_Up:
            focusPreviousChild();
            event->accept();
            return;
        default:
            break;
        }
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace kumiai
