#pragma once

#include "core/entry/EntryChart.h"
#include "core/entry/JournalSearch.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>

namespace kumiai {

class TDM;

// Journal lines in a grid, read a screen at a time as the view scrolls.
// The list shows them read-only; the search grid lets single-entry lines
// be corrected: the edits stay here, marked, until they are saved through
// the voucher store (or dropped by a new search the user agreed to).
class JournalLinesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class Layout { List, Search };
    static constexpr int ScreenRows = 200;

    JournalLinesModel(TDM& dm, Layout layout, QObject* parent = nullptr);

    // Runs the criteria: the first screen of lines now, the rest as the
    // view asks for them. Pending edits are dropped.
    void run(const entry::JournalCriteria& criteria);
    // Every matching line read (for printing and the spreadsheet).
    const QList<entry::JournalRow>& allLines();
    const entry::JournalRow& line(int row) const { return lines_.at(row); }

    bool hasPendingEdits() const { return !edited_.isEmpty(); }
    // Saves the edited lines, one voucher at a time; stops at the first
    // refusal, which it throws. Saved vouchers are no longer pending.
    void savePendingEdits();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

signals:
    void pendingEditsChanged(bool pending);

private:
    enum Column {
        SNo, SubNo, Date, Adjusting, Unsettled, DebitAmount, CreditAmount, DebitTax, DebitCode, DebitName, DebitSubCode, DebitSubName,
        CreditTax, CreditCode, CreditName, CreditSubCode, CreditSubName, Summary1, Summary2
    };
    Column columnAt(int column) const { return columns_.at(column); }
    const entry::EntryChart& chartOf(int accounting);
    bool edit(entry::JournalRow& line, Column column, const QString& text);

    TDM& dm_;
    Layout layout_;
    QList<Column> columns_;
    entry::JournalCriteria criteria_;
    QList<entry::JournalRow> lines_;
    bool complete_ = true;
    QSet<int> edited_; // rows
    QHash<int, entry::EntryChart> charts_;
};

} // namespace kumiai
