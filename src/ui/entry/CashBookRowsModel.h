#pragma once

#include "core/data/KumiaiError.h"
#include "core/entry/CashBook.h"
#include "core/entry/EntryChart.h"

#include <QAbstractTableModel>

namespace kumiai {

class TDM;

// The rows of the cash book on screen. Rows the book cannot edit (compound
// lines, shares of common vouchers) are greyed and say why; a row whose
// sub-account code is not one of its account's shows it in red. A typed
// counter account is accepted only when it can be posted to. An opened
// book's rows are read a page at a time, as the grid shows them.
class CashBookRowsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        SNo, SubNo, Hizuke, BCode, Kamokumei, BHcode, Hojomei, Ikingaku, Okingaku, Tekiyou1, Tekiyou2, Balance, Note, ColumnCount
    };

    CashBookRowsModel(const TDM& dm, entry::CashBook& book, const entry::EntryChart& chart, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The book or the chart was replaced or rows were added underneath.
    void refresh();
    // Reads the rows `row` and its neighbours if they are not read yet,
    // before the book itself is looked at there.
    void readAround(int row);

signals:
    // A typed value was refused with this message; the cell keeps what it held.
    void refused(const QString& message);
    // The user typed into a cell of `row`.
    void edited(int row);
    // Rows of the book could not be read from the journal.
    void unreadable(const KumiaiError& error);

private:
    // The row, read first when it is not yet; null past the end.
    const entry::CashBookRow* rowAt(int row) const;

    const TDM& dm_;
    entry::CashBook& book_;
    const entry::EntryChart& chart_;
    mutable bool readFailed_ = false;
};

} // namespace kumiai
