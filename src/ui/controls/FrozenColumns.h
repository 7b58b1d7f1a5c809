#pragma once

#include <QObject>

class QTableView;

namespace kumiai::ui {

// Keeps the first columns of a grid in place while the others scroll
// sideways (the code and name of a statement beside its many amount
// columns): a second view laid over the grid's left edge shows them,
// sharing the grid's model, selection and vertical scrolling. It lives as
// long as the grid.
class FrozenColumns : public QObject {
    Q_OBJECT
public:
    FrozenColumns(QTableView* grid, int count);

    QTableView* view() const { return frozen_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The frozen view shows the first columns at the grid's widths, its rows
    // at the grid's heights.
    void matchColumns();
    void placeOverGrid();

    QTableView* grid_;
    QTableView* frozen_;
    int count_;
};

} // namespace kumiai::ui
