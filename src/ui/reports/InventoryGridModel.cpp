/*
 * Keeps the property inventory rows for an editable grid. For each row it also holds the code the
 * row is stored under. setData changes a copy of the row, hands it to the store callback with the
 * old stored code, and keeps the copy only if the store accepts it. Rows without a code are only
 * kept in the grid. rows() returns the coded rows sorted by code.
 */
#include "ui/reports/InventoryGridModel.h"

#include "core/data/Money.h"
#include "core/data/NumberText.h"

#include <algorithm>

namespace kumiai {

InventoryGridModel::InventoryGridModel(Store store, QObject* parent) : QAbstractTableModel(parent), store_(std::move(store)) {}

void InventoryGridModel::setRows(const QList<report::InventoryRow>& rows)
{
    beginResetModel();
    entries_.clear();
    for (const report::InventoryRow& row : rows)
        entries_ << Entry{row, row.code};
    endResetModel();
}

void InventoryGridModel::setEditable(bool editable)
{
    beginResetModel();
    editable_ = editable;
    endResetModel();
}

QList<report::InventoryRow> InventoryGridModel::rows() const
{
    QList<report::InventoryRow> out;
    for (const Entry& entry : entries_)
        if (!entry.row.code.trimmed().isEmpty())
            out << entry.row;
    // The sort is stable, so rows with equal codes keep their grid order; rows with a blank code
    // are left out.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.code < b.code; });
    return out;
}

void InventoryGridModel::insertBlankRow(int at)
{
    beginInsertRows({}, at, at);
    // A blank entry has an empty storedCode until a code is typed.
    entries_.insert(at, Entry{});
    endInsertRows();
}

void InventoryGridModel::removeRowAt(int row)
{
    beginRemoveRows({}, row, row);
    entries_.removeAt(row);
    endRemoveRows();
}

int InventoryGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(entries_.size());
}

int InventoryGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant InventoryGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const report::InventoryRow& row = entries_.at(index.row()).row;
    if (role == Qt::TextAlignmentRole)
        return index.column() == BalanceColumn ? int(Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
    case CodeColumn:
        return row.code;
    case NameColumn:
        return row.name;
    case NoteColumn:
        return row.note;
    case BalanceColumn:
        // "#,#": zero shows as nothing; the value stays a number underneath.
        if (role == Qt::EditRole)
            return row.balance;
        // The display text drops a zero balance; EditRole above still gives the editor the number.
        return row.balance == 0 ? QString() : numbertext::withThousands(QString::number(row.balance));
    }
    return {};
}

bool InventoryGridModel::setData(const QModelIndex& cell, const QVariant& value, int role)
{
    if (!cell.isValid() || role != Qt::EditRole || !editable_)
        return false;
    Entry& entry = entries_[cell.row()];
    // Changes are made to a copy, so a refused edit leaves the entry untouched.
    report::InventoryRow changed = entry.row;
    const QString text = value.toString();
    switch (cell.column()) {
    case CodeColumn:
        changed.code = text.trimmed();
        break;
    case NameColumn:
        changed.name = text;
        break;
    case NoteColumn:
        changed.note = text;
        break;
    case BalanceColumn: {
        bool ok = false;
        // Empty text fails toLongLong and gives 0, which the check below accepts, so clearing the
        // cell sets the balance to 0; text such as "abc" is refused.
        changed.balance = numbertext::withoutThousands(text.trimmed()).toLongLong(&ok);
        // Like an unreadable number, an amount beyond the bound is not taken.
        if ((!ok && !text.trimmed().isEmpty()) || !money::withinBound(changed.balance))
            return false;
        break;
    }
    }
    // An edit that changes nothing is accepted without calling the store.
    if (changed == entry.row)
        return true;
    // Store receives the old stored code together with the new row, so a changed code reaches the
    // store with the code it replaces; a row whose code is empty is not stored.
    if (!changed.code.isEmpty() && !store_(entry.storedCode, changed))
        return false;
    entry.row = changed;
    if (!changed.code.isEmpty())
        entry.storedCode = changed.code;
    // The whole row is reported as changed, since a change to one cell can alter how the others
    // show.
    emit dataChanged(index(cell.row(), 0), index(cell.row(), ColumnCount - 1));
    return true;
}

Qt::ItemFlags InventoryGridModel::flags(const QModelIndex& index) const
{
    const Qt::ItemFlags base = QAbstractTableModel::flags(index);
    // While the model is not editable, no cell offers an editor.
    return editable_ ? base | Qt::ItemIsEditable : base;
}

QVariant InventoryGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The titles are listed in ColumnIndex order.
    static const char* const titles[] = {"code", "科目名", "注記", "残高"};
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return QString::fromUtf8(titles[section]);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace kumiai
