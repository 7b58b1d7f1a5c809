#pragma once

#include <QHash>
#include <QRegularExpression>
#include <QStyledItemDelegate>

#include <functional>

class QAbstractItemView;

namespace kumiai {

// The cell editor of entry grids. Enter commits the open cell and leaves the
// move to the window, since each grid has its own order of cells; Enter on a
// cell that is not being edited moves the same way. A column can be limited
// to what its values allow (digits only, a few of them).
class GridEnterDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using EnterAction = std::function<void(const QModelIndex& cell)>;
    GridEnterDelegate(QAbstractItemView* view, EnterAction onEnter);

    // Typed text must match `pattern` as a whole; such columns take no
    // input method (full-width digits are not numbers here).
    void restrictColumn(int column, const QString& pattern);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QAbstractItemView* view_;
    EnterAction onEnter_;
    QHash<int, QRegularExpression> patterns_;
};

} // namespace kumiai
