#pragma once

#include "core/master/ApportionmentRatios.h"

#include <QAbstractTableModel>

namespace kumiai {

// The ratio grid over the percentages being edited: code, 科目名, then the
// total A00 and A01 … A20, one column per accounting titled by its name.
// Grey columns and total lines (drawn blue) take no input.
class RatioTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int CodeColumn = 0;
    static constexpr int NameColumn = 1;
    static constexpr int TotalColumn = 2; // A00; accounting n is column TotalColumn + n

    // Refused percentages are reported over `window`.
    RatioTableModel(master::ApportionmentRatios& ratios, QWidget* window);

    static int accountingOf(int column) { return column - TotalColumn; }
    static int columnOf(int accounting) { return TotalColumn + accounting; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // A refused percentage is reported by the core's message.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The percentages changed outside the grid (recalculation, spreading,
    // unlocking, a reload): the view reads everything again.
    void refresh();

private:
    master::ApportionmentRatios& ratios_;
    QWidget* window_;
};

} // namespace kumiai
