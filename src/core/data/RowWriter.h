#pragma once

#include "core/data/TableLayout.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>

namespace kumiai {

// Restricts a table to the rows whose column holds a value (for example the
// rows of one accounting: B_ID = 3). The value is always bound.
struct RowFilter {
    QString column;
    QVariant value;
    bool isSet() const { return !column.isEmpty(); }
    // Throws KumiaiError when set on a column the table does not have.
    void checkColumnOf(const TableLayout& table) const;
};

// Writes rows into a table by key mode:
//  0: each row is appended, or (KeylessWrite::OverwriteFirstRow, for
//     single-row tables such as the ledger header) overwrites the table's
//     first row, appended when the table is empty;
//  n = 1..3: the row whose first n columns equal the row's first n values is
//     updated, otherwise the row is appended; under a filter only filtered
//     rows are looked up and a row without a match is skipped.
class RowWriter {
public:
    enum class KeylessWrite { Append, OverwriteFirstRow };

    // columns: the table's columns by position, as the live table names them.
    RowWriter(const QSqlDatabase& db, const QString& table, const QStringList& columns, int keyMode,
              KeylessWrite keyless = KeylessWrite::Append, RowFilter filter = {});

    // Writes value i into column i for as many values as are given (the other
    // columns keep their values, or stay null in an appended row). False when
    // the row was skipped by the filter.
    bool write(const QVariantList& values);

private:
    void append(const QVariantList& values);

    QSqlDatabase db_;
    QString table_;
    QStringList columns_;
    int keyMode_;
    KeylessWrite keyless_;
    RowFilter filter_;
};

} // namespace kumiai
