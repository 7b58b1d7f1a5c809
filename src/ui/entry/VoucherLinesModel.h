#pragma once

#include "core/entry/EntryChart.h"
#include "core/entry/Voucher.h"

#include <QAbstractTableModel>
#include <QHash>

namespace kumiai {

class TDM;

// The twenty lines of the voucher on screen. A code cell shows the account
// (or sub-account) name beside the code and a tax class cell its caption,
// so the line fits the screen; editing shows the bare value. A typed
// account code is accepted at once: an unknown or unpostable code is
// cleared, and an account without sub-accounts drops the line's
// sub-account.
class VoucherLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { No, Lcode, LHcode, Lkingaku, LflgS, Rcode, RHcode, Rkingaku, RflgS, Tekiyou1, Tekiyou2, ColumnCount };

    VoucherLinesModel(const TDM& dm, entry::Voucher& voucher, const entry::EntryChart& chart, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The voucher or the chart was replaced underneath.
    void refresh();

    static bool isDebit(int column) { return column >= Lcode && column <= LflgS; }

signals:
    // A typed value was refused with this message; the cell keeps what it held.
    void refused(const QString& message);
    // A cell was edited by the user.
    void edited();

private:
    QString taxText(const std::optional<int>& taxClass) const;
    void acceptAccount(int row, bool debit, const QString& code);

    const TDM& dm_;
    entry::Voucher& voucher_;
    const entry::EntryChart& chart_;
    mutable QHash<int, QString> taxTexts_;
};

} // namespace kumiai
