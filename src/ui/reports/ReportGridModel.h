#pragma once

#include "core/reports/ReportModel.h"

#include <QAbstractTableModel>

namespace kumiai {

// A report's rows in a read-only grid: the cells shown as printed
// (thousands separators), the plain values underneath for the spreadsheet
// hand-off, numbers right-aligned, marked rows in red and tinted columns
// on their tint.
class ReportGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void setReport(report::Model report);
    const report::Model& report() const { return report_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    report::Model report_;
};

} // namespace kumiai
