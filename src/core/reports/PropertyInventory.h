#pragma once

#include "core/books/AccountLine.h"

#include <QList>
#include <QString>

namespace kumiai {
class TDM;
}

namespace kumiai::report {

// One row of the property inventory (zaisan): a balance-sheet line of the
// chart with its closing balance, a row the user added, or the closing
// "正味財産" row; each with the user's note.
struct InventoryRow {
    QString code;
    QString name; // 科目名
    std::optional<int> FlgA, FlgB, FlgC;
    qint64 balance = 0; // 残高
    QString note;       // 注記; empty = none

    // The closing net-property row, known by its role (FlgB 3, the end mark
    // of a chart) rather than by its name or code, which the user may edit.
    bool isClosing() const;
    bool isHeading() const; // FlgA 9
    bool hasNote() const { return !note.trimmed().isEmpty(); }
    bool operator==(const InventoryRow&) const = default;
};

// The inventory as stored, in code order.
QList<InventoryRow> readInventory(const TDM& dm);

// The stored inventory brought up to the work chart of the last totals run:
// - rows with a code of 30000 and above go (the closing row excepted);
// - every balance-sheet line below "30000" is updated or added with its
//   name, flags and closing balance, its note kept;
// - rows without a note whose code is not a line of the chart go;
// - the closing row (kept with its note, or added) takes the code after
//   the last row's and the balance of the last assets total less the last
//   liabilities total.
// A code that is not a number (stored by hand) is kept as it is.
QList<InventoryRow> refreshedInventory(const QList<InventoryRow>& stored, const QList<books::AccountLine>& chart);

// Refreshes the stored inventory from the work tables in one transaction,
// reading it inside the transaction so that a refresh for another
// accounting or an edit of another session waits for the lock instead of
// being overwritten. A view-only session gets the refreshed rows without
// anything stored.
QList<InventoryRow> refreshInventory(TDM& dm);

// Stores one row the user edited or added (originalCode empty: added). The
// code must be a number of at most five digits not used by another row;
// name and note must fit their columns. Refused in a view-only session.
void saveInventoryRow(TDM& dm, const QString& originalCode, const InventoryRow& row);
// Deletes one row; refused in a view-only session.
void deleteInventoryRow(TDM& dm, const QString& code);

} // namespace kumiai::report
