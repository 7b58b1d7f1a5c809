/*
 * Chooses an editor for each cell from the column lists. Account and sub-account codes get code
 * fields of their width, amounts get separator fields, and other columns get the base delegate's
 * editor. Every editor also reports its events to keyWatcher_. This delegate's own filter records
 * a code field's text at Enter, and the window takes that text once through takeTypedCode.
 */
#include "ui/entry/EntryCellDelegate.h"

#include "core/data/RunState.h"

#include "ui/controls/TCodeEdit.h"
#include "ui/controls/TEditEx.h"

#include <QKeyEvent>

namespace kumiai {

EntryCellDelegate::EntryCellDelegate(QAbstractItemView* view, EnterAction onEnter, QObject* keyWatcher, Columns columns)
    : GridEnterDelegate(view, std::move(onEnter)), keyWatcher_(keyWatcher), columns_(std::move(columns))
{
}

QWidget* EntryCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QWidget* editor = nullptr;
    if (columns_.accountCodes.contains(index.column()))
        editor = new TCodeEdit(RunState::KamokuCodeLen, parent);
    else if (columns_.subAccountCodes.contains(index.column()))
        editor = new TCodeEdit(3, parent);
    else if (columns_.amounts.contains(index.column()))
        editor = new TEditEx(parent);
    else
        editor = GridEnterDelegate::createEditor(parent, option, index);
    // Gives the window's watcher the editor's keys, so it can move between cells.
    editor->installEventFilter(keyWatcher_);
    return editor;
}

void EntryCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* amount = qobject_cast<TEditEx*>(editor))
        amount->setPlainText(index.data(Qt::EditRole).toString());
    else
        GridEnterDelegate::setEditorData(editor, index);
}

void EntryCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const bool accountCode = columns_.accountCodes.contains(index.column());
    // A partial account code, such as 3 of 5 characters, is not written. An empty one is written,
    // which clears the cell.
    if (auto* code = qobject_cast<TCodeEdit*>(editor); accountCode && code && !code->text().isEmpty() && !code->isComplete())
        return;
    GridEnterDelegate::setModelData(editor, model, index);
}

bool EntryCellDelegate::eventFilter(QObject* object, QEvent* event)
{
    if (auto* code = qobject_cast<TCodeEdit*>(object); code && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter in either kind of code editor records its text. Other keys and other editors go
        // straight to the base filter.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            typedCode_ = code->text();
    }
    return GridEnterDelegate::eventFilter(object, event);
}

} // namespace kumiai
