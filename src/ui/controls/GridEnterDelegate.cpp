/*
 * A styled delegate turns Enter into the window's own navigation. One event filter watches both
 * the view and the delegate's open editors. On an editor, Enter commits and closes the editor
 * before the window's action runs; on the view, it runs the action directly. Per-column patterns
 * put a validator on the line editors of those columns and switch off the input method there.
 */
#include "ui/controls/GridEnterDelegate.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace kumiai {

namespace {

bool isEnterPress(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

GridEnterDelegate::GridEnterDelegate(QAbstractItemView* view, EnterAction onEnter)
    : QStyledItemDelegate(view), view_(view), onEnter_(std::move(onEnter))
{
    // The delegate filters the view itself; Qt's item views also install it as a filter on every
    // editor they open, which is the other branch below.
    view_->installEventFilter(this);
}

void GridEnterDelegate::restrictColumn(int column, const QString& pattern)
{
    // A second pattern for the same column replaces the first.
    patterns_.insert(column, QRegularExpression(pattern));
}

QWidget* GridEnterDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    auto* line = qobject_cast<QLineEdit*>(editor);
    const auto pattern = patterns_.constFind(index.column());
    if (line && pattern != patterns_.cend()) {
        line->setAttribute(Qt::WA_InputMethodEnabled, false);
        // The validator is a child of the line edit and goes with it. A regular-expression
        // validator accepts only text whose whole length matches.
        line->setValidator(new QRegularExpressionValidator(*pattern, line));
    }
    return editor;
}

bool GridEnterDelegate::eventFilter(QObject* object, QEvent* event)
{
    // Keys reach the view itself only while no cell editor is open.
    if (object == view_) {
        // Keys other than Enter, and all other events, go on to the view as usual.
        if (!isEnterPress(event))
            return false;
        onEnter_(view_->currentIndex());
        return true;
    }
    if (isEnterPress(event)) {
        auto* editor = qobject_cast<QWidget*>(object);
        emit commitData(editor);
        // Commit comes before close so the typed value reaches the model; the action then sees the
        // cell as committed.
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        onEnter_(view_->currentIndex());
        return true;
    }
    // Other editor events keep the standard handling, such as Escape cancelling and Tab moving on.
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace kumiai
