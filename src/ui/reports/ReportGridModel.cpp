/*
 * Adapts a report::Model to Qt's table model. The report's columns and rows become a flat grid,
 * and each cell answers per role with its formatted text, its raw value, an alignment by column
 * kind, red for highlighted rows and the column's tint as background. Replacing the report resets
 * the whole model, so attached views re-read everything.
 */
#include "ui/reports/ReportGridModel.h"

#include "render/ReportPainter.h"

#include <QColor>

namespace kumiai {

void ReportGridModel::setReport(report::Model report)
{
    beginResetModel();
    report_ = std::move(report);
    endResetModel();
}

int ReportGridModel::rowCount(const QModelIndex& parent) const
{
    // Cells have no children; only the invisible root has rows.
    return parent.isValid() ? 0 : int(report_.rows.size());
}

int ReportGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(report_.columns.size());
}

QVariant ReportGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const report::Row& row = report_.rows.at(index.row());
    const QVariant value = row.cells.value(index.column());
    switch (role) {
    case Qt::DisplayRole:
        // Display text goes through cellText, so the grid formats values as the printed report
        // does; EditRole hands out the unformatted value.
        return report::cellText(report_, index.column(), value);
    case Qt::EditRole:
        return value;
    case Qt::TextAlignmentRole:
        return report_.columns.at(index.column()).kind == report::CellKind::Text ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                                                                 : int(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        return row.highlight ? QVariant(QColor(Qt::red)) : QVariant();
    case Qt::BackgroundRole: {
        const report::Tint tint = report::columnLook(report_, -1, index.column()).tint;
        return tint == report::Tint::None ? QVariant() : QVariant(render::tintColour(tint));
    }
    default:
        return {};
    }
}

QVariant ReportGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < report_.columns.size())
        return report_.columns.at(section).title;
    // Vertical headers and every other role fall back to the base class.
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace kumiai
