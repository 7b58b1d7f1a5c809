/*
 * Presents the lines of an ApportionmentRatios object as a Qt table and reads and writes their
 * percentages in place through the reference held in ratios_. Columns map to accountings by a
 * fixed offset, so each percent cell indexes line.percent by accountingOf(column). Whether a cell
 * can be edited depends on both its line's flag and its column's flag. Edits go through
 * ratios_.setPercent inside ui::guarded, and changes made elsewhere reach the view only when
 * refresh() resets the model.
 */
#include "ui/master/RatioTableModel.h"

#include "ui/common/Guarded.h"

#include <QBrush>
#include <QColor>

namespace kumiai {

RatioTableModel::RatioTableModel(master::ApportionmentRatios& ratios, QWidget* window)
    : QAbstractTableModel(window), ratios_(ratios), window_(window)
{
}

int RatioTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(ratios_.lines().size());
}

int RatioTableModel::columnCount(const QModelIndex& parent) const
{
    // The count is the column of the highest accounting plus one: for accountings 0 to 20 that is
    // 2 + 20 + 1 = 23 columns (code, name, then 21 percent columns).
    return parent.isValid() ? 0 : columnOf(RunState::MaxAccountingNo) + 1;
}

QVariant RatioTableModel::data(const QModelIndex& index, int role) const
{
    const master::RatioLine& line = ratios_.lines().at(index.row());
    const int column = index.column();
    const bool isPercent = column >= TotalColumn;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (column == CodeColumn)
            return line.line.code;
        if (column == NameColumn)
            return line.line.name;
        // Every column past NameColumn is a percent cell, so column 5 reads percent[3].
        return line.percent[size_t(accountingOf(column))];
    case Qt::TextAlignmentRole:
        return isPercent ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        return line.isEditable() ? QVariant() : QVariant(QBrush(QColor(0, 0, 0xc0)));
    case Qt::BackgroundRole:
        // A non-editable accounting column is shaded on every line. Other percent cells get an
        // explicit white background, and the code and name cells keep the view's default.
        if (isPercent && !ratios_.column(accountingOf(column)).editable)
            return QBrush(QColor(0xd4, 0xd4, 0xd4));
        return isPercent ? QVariant(QBrush(Qt::white)) : QVariant();
    default:
        return {};
    }
}

QVariant RatioTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // A long name is cut off in the narrow column; its tip shows all of it.
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return QAbstractTableModel::headerData(section, orientation, role);
    if (section == CodeColumn)
        return QStringLiteral("code");
    if (section == NameColumn)
        return QStringLiteral("科目名");
    return ratios_.column(accountingOf(section)).title;
}

Qt::ItemFlags RatioTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // All three must hold: a percent column, an editable line and an editable accounting column.
    if (index.column() >= TotalColumn && ratios_.lines().at(index.row()).isEditable() && ratios_.column(accountingOf(index.column())).editable)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool RatioTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || index.column() < TotalColumn)
        return false;
    bool changed = false;
    // changed stays false when setPercent throws, which guarded reports, or when it returns false.
    // In either case no dataChanged is emitted.
    ui::guarded(window_, QStringLiteral("按分比の入力"), [&] { changed = ratios_.setPercent(index.row(), accountingOf(index.column()), value); });
    if (changed)
        emit dataChanged(index, index);
    return changed;
}

void RatioTableModel::refresh()
{
    // An empty reset is enough because every value is read from ratios_ on demand.
    beginResetModel();
    endResetModel();
}

} // namespace kumiai
