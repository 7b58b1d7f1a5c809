#pragma once

#include "ui/controls/GridEnterDelegate.h"

#include <QList>

#include <optional>

namespace kumiai {

// The cell editors of the entry grids: account and sub-account codes of
// their width, amounts with separators. The window watches their keys for
// the moves between cells. A partial account code is never written to the
// row: Enter looks it up in the account picker instead.
class EntryCellDelegate : public GridEnterDelegate {
    Q_OBJECT
public:
    struct Columns {
        QList<int> accountCodes;
        QList<int> subAccountCodes;
        QList<int> amounts;
    };
    EntryCellDelegate(QAbstractItemView* view, EnterAction onEnter, QObject* keyWatcher, Columns columns);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

    // The text of the code field Enter was last pressed in, taken once;
    // nothing when Enter came with no field open.
    std::optional<QString> takeTypedCode() { return std::exchange(typedCode_, std::nullopt); }
    // Closes the open editor, its cell keeping the stored value.
    void cancelEdit(QWidget* editor) { emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache); }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QObject* keyWatcher_;
    Columns columns_;
    std::optional<QString> typedCode_;
};

} // namespace kumiai
