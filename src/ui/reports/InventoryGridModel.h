#pragma once

#include "core/reports/PropertyInventory.h"

#include <QAbstractTableModel>

#include <functional>

namespace kumiai {

// The property inventory in its editable grid: code, name, note and
// balance. A changed cell is stored at once through `store` (the row's
// stored code, empty for a new row); a refused change leaves the cell as it
// was. A new row waits for its code before it is stored.
class InventoryGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum ColumnIndex { CodeColumn, NameColumn, NoteColumn, BalanceColumn, ColumnCount };
    using Store = std::function<bool(const QString& storedCode, const report::InventoryRow& row)>;

    InventoryGridModel(Store store, QObject* parent = nullptr);

    void setRows(const QList<report::InventoryRow>& rows);
    void setEditable(bool editable);
    // The rows with a code, in code order, as the inventory prints them.
    QList<report::InventoryRow> rows() const;
    // The code a row is stored under; empty for a row not stored yet.
    QString storedCode(int row) const { return entries_.at(row).storedCode; }
    void insertBlankRow(int at);
    void removeRowAt(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Entry {
        report::InventoryRow row;
        QString storedCode;
    };
    Store store_;
    QList<Entry> entries_;
    bool editable_ = true;
};

} // namespace kumiai
