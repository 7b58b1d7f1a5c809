#pragma once

#include "core/master/ChartPicking.h"

#include <QDialog>

class QStandardItem;
class QStandardItemModel;
class QVBoxLayout;

namespace kumiai {

class TLibXGrid;

// The small modal list an entry window picks a chart line from. Digits
// typed into the list collect into a jump buffer; Enter then jumps to the
// nearest key and empties it. Enter without digits (or a double-click)
// closes on a row that may be chosen, and otherwise moves down; any other
// key moves down too. The chosen row is the current row once accepted.
class ChartPicker : public QDialog {
    Q_OBJECT
public:
    // The row chosen, -1 while none is.
    int chosenRow() const { return result() == Accepted ? chosenRow_ : -1; }
    const QString& jumpBuffer() const { return jumpBuffer_; }

protected:
    // jumpColumn: the column typed digits jump in (-1: no jumping; Enter
    // and double-click then close on any row).
    ChartPicker(const QString& caption, const QStringList& headings, int jumpColumn, master::JumpOrder order, QWidget* parent);

    bool eventFilter(QObject* object, QEvent* event) override;

    // Rows are appended by the picker; `selectable` rows may be chosen.
    void addRow(const QList<QStandardItem*>& cells, bool selectable);
    void clearRows();
    void fitColumns(const QList<int>& characterWidths);
    void goToRow(int row);
    int currentRow() const;
    QStandardItemModel* model() const { return model_; }
    TLibXGrid* grid() const { return grid_; }
    // Notes and controls above the list.
    QVBoxLayout* topArea() const { return top_; }
    bool isSelectable(int row) const;
    void jumpTo(const QString& typed);

private:
    void choose(int row);

    QStandardItemModel* model_;
    TLibXGrid* grid_;
    QVBoxLayout* top_;
    int jumpColumn_;
    master::JumpOrder order_;
    QString jumpBuffer_;
    int chosenRow_ = -1;
};

} // namespace kumiai
