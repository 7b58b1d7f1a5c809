/*
 * Serves journal rows to a table view one screen of ScreenRows lines at a time. run() replaces the
 * rows with the first screen of a search, and fetchMore() appends the next screen, read from the
 * current row count, until a short screen marks the result complete. The column set depends on the
 * layout, and headerData, data, flags and setData all turn a view column into a Column through
 * columns_. In the Search layout, setData applies an edit to a copy of the row through edit(),
 * which checks codes against a chart cached per accounting in charts_. An accepted change replaces
 * the row and its index joins edited_; savePendingEdits later writes those rows back, grouped by
 * voucher number, and pendingEditsChanged reports when edited_ goes from empty to non-empty and
 * back.
 */
#include "ui/entry/JournalLinesModel.h"

#include "core/data/KumiaiError.h"
#include "core/data/TDM.h"
#include "core/entry/JournalRows.h"
#include "core/entry/VoucherStore.h"

#include <QBrush>
#include <QColor>
#include <QLocale>
#include <QMap>

namespace kumiai {

namespace {

// Amounts use Japanese digit grouping, so 1234567 shows as 1,234,567; a missing amount shows as an
// empty cell.
QString yenOrBlank(const std::optional<qint64>& amount) { return amount ? QLocale(QLocale::Japanese).toString(*amount) : QString(); }
// A missing value shows as an empty cell rather than 0.
QString number(const std::optional<int>& value) { return value ? QString::number(*value) : QString(); }

// An empty text or a whole number; nothing else is a tax class.
bool readTaxClass(const QString& text, std::optional<int>& taxClass)
{
    // Blank input clears the class and counts as accepted.
    if (text.trimmed().isEmpty()) {
        taxClass.reset();
        return true;
    }
    bool ok = false;
    // Surrounding spaces are ignored, so " 3 " reads as 3; when the parse fails the old class is
    // kept and false is returned.
    const int value = text.trimmed().toInt(&ok);
    if (ok)
        taxClass = value;
    return ok;
}

} // namespace

JournalLinesModel::JournalLinesModel(TDM& dm, Layout layout, QObject* parent) : QAbstractTableModel(parent), dm_(dm), layout_(layout)
{
    // The List layout shows 11 columns and the Search layout 19. Every other method maps a view
    // column through this list with columnAt, so a Column value is never itself a view position.
    columns_ = layout == Layout::List
                   ? QList<Column>{SNo, SubNo, Date, DebitCode, DebitName, DebitAmount, CreditCode, CreditName, CreditAmount, Summary1, Summary2}
                   : QList<Column>{SNo,        SubNo,       Date,          Adjusting,  Unsettled,  DebitAmount,   CreditAmount,
                                   DebitTax,   DebitCode,   DebitName,     DebitSubCode, DebitSubName, CreditTax,  CreditCode,
                                   CreditName, CreditSubCode, CreditSubName, Summary1,  Summary2};
}

void JournalLinesModel::run(const entry::JournalCriteria& criteria)
{
    // The first screen is read before the reset begins, so a search that fails by throwing leaves
    // the shown rows, the criteria and the edits untouched.
    QList<entry::JournalRow> first = entry::searchJournal(dm_, criteria, ScreenRows);
    beginResetModel();
    criteria_ = criteria;
    lines_ = std::move(first);
    // Fewer than ScreenRows rows means nothing is left to read; exactly ScreenRows leaves one more
    // fetch, which then returns nothing.
    complete_ = lines_.size() < ScreenRows;
    // Charts are loaded again, per accounting, after each search.
    charts_.clear();
    // The signal is sent only when edits were actually dropped, and only after endResetModel, so
    // listeners see the new rows.
    const bool hadEdits = !edited_.isEmpty();
    edited_.clear();
    endResetModel();
    if (hadEdits)
        emit pendingEditsChanged(false);
}

const QList<entry::JournalRow>& JournalLinesModel::allLines()
{
    // Reads every remaining screen, so attached views receive the row insertions as they happen.
    while (canFetchMore({}))
        fetchMore({});
    return lines_;
}

// Only the top level has rows to fetch, because a table has no children.
bool JournalLinesModel::canFetchMore(const QModelIndex& parent) const { return !parent.isValid() && !complete_; }

void JournalLinesModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    // The offset is the number of rows already held, so with 200 rows held the read starts at
    // offset 200.
    const QList<entry::JournalRow> more = entry::searchJournal(dm_, criteria_, ScreenRows, int(lines_.size()));
    // For example, 150 more rows marks the result complete and inserts view rows 200 to 349.
    complete_ = more.size() < ScreenRows;
    // An empty screen still marks completion but inserts nothing, because beginInsertRows needs a
    // non-empty range.
    if (more.isEmpty())
        return;
    beginInsertRows({}, int(lines_.size()), int(lines_.size() + more.size() - 1));
    lines_ << more;
    endInsertRows();
}

void JournalLinesModel::savePendingEdits()
{
    // Edited rows are grouped by voucher number so that each voucher's lines go to
    // saveCorrectedLines together, in ascending voucher order.
    QMap<int, QList<int>> byVoucher;
    for (int row : std::as_const(edited_))
        byVoucher[lines_.at(row).SNo] << row;
    for (auto it = byVoucher.cbegin(); it != byVoucher.cend(); ++it) {
        QList<entry::JournalRow> edits;
        for (int row : it.value())
            edits << lines_.at(row);
        // If this call throws, the loop stops. Earlier vouchers are already saved and no longer
        // pending, this voucher and later ones stay in edited_, and pendingEditsChanged(false) is
        // not sent.
        entry::saveCorrectedLines(dm_, edits);
        for (int row : it.value()) {
            edited_.remove(row);
            // The row is repainted so that its pending-edit background goes away.
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        }
    }
    emit pendingEditsChanged(false);
}

int JournalLinesModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(lines_.size()); }
int JournalLinesModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(columns_.size()); }

QVariant JournalLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and out-of-range sections fall back to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const Column column = columnAt(section);
    // Only the List layout tints its headers: yellow over the debit columns and green over the
    // credit columns.
    if (role == Qt::BackgroundRole && layout_ == Layout::List) {
        if (column == DebitCode || column == DebitName || column == DebitAmount)
            return QBrush(Qt::yellow);
        if (column == CreditCode || column == CreditName || column == CreditAmount)
            return QBrush(QColor(0, 255, 0));
    }
    if (role != Qt::DisplayRole)
        return {};
    switch (column) {
    case SNo: return QStringLiteral("伝票番号");
    case SubNo: return QStringLiteral("枝番");
    case Date: return QStringLiteral("日付");
    case Adjusting: return QStringLiteral("*1");
    case Unsettled: return QStringLiteral("*2");
    case DebitAmount: return QStringLiteral("借方金額");
    case CreditAmount: return QStringLiteral("貸方金額");
    case DebitTax: return QStringLiteral("税");
    case CreditTax: return QStringLiteral("税");
    // In the List layout the code header is just コード, and the tint tells debit from credit.
    case DebitCode: return layout_ == Layout::List ? QStringLiteral("コード") : QStringLiteral("借方科目");
    case CreditCode: return layout_ == Layout::List ? QStringLiteral("コード") : QStringLiteral("貸方科目");
    case DebitName: return QStringLiteral("借方科目名");
    case CreditName: return QStringLiteral("貸方科目名");
    case DebitSubCode: case CreditSubCode: return QStringLiteral("補助");
    case DebitSubName: case CreditSubName: return QStringLiteral("補助科目名");
    case Summary1: return QStringLiteral("摘要１");
    case Summary2: return QStringLiteral("摘要２");
    }
    return {};
}

QVariant JournalLinesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const entry::JournalRow& l = lines_.at(index.row());
    const Column column = columnAt(index.column());
    // In the Search layout compound lines are drawn in blue; flags() keeps them read-only.
    if (role == Qt::ForegroundRole && layout_ == Layout::Search && l.isCompound())
        return QBrush(Qt::blue);
    // Rows that hold an unsaved edit get a pale background.
    if (role == Qt::BackgroundRole && edited_.contains(index.row()))
        return QBrush(QColor(255, 240, 200));
    if (role == Qt::TextAlignmentRole && (column == DebitAmount || column == CreditAmount))
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    // The editor receives raw text, while the cell shows formatted text.
    const bool editing = role == Qt::EditRole;
    switch (column) {
    case SNo: return l.SNo;
    case SubNo: return l.Sub_No;
    // The List layout shows a two-digit year and the Search layout a four-digit one.
    case Date: return l.hizuke.toString(layout_ == Layout::List ? QStringLiteral("yy/MM/dd") : QStringLiteral("yyyy/MM/dd"));
    case Adjusting: return l.FlgU ? QStringLiteral("1") : QString();
    case Unsettled: return l.FlgV ? QStringLiteral("1") : QString();
    // For editing, the debit amount is given without grouping, so the editor opens on 1234567
    // rather than 1,234,567.
    case DebitAmount: return editing ? (l.line.Lkingaku ? QString::number(*l.line.Lkingaku) : QString()) : yenOrBlank(l.line.Lkingaku);
    case CreditAmount: return yenOrBlank(l.line.Rkingaku);
    case DebitTax: return number(l.line.LflgS);
    case CreditTax: return number(l.line.RflgS);
    case DebitCode: return l.line.Lcode;
    case CreditCode: return l.line.Rcode;
    case DebitName: return l.line.Lkamoku;
    case CreditName: return l.line.Rkamoku;
    case DebitSubCode: return l.line.LHcode;
    case CreditSubCode: return l.line.RHcode;
    case DebitSubName: return l.line.LHkamoku;
    case CreditSubName: return l.line.RHkamoku;
    case Summary1: return l.line.tekiyou1;
    case Summary2: return l.line.tekiyou2;
    }
    return {};
}

Qt::ItemFlags JournalLinesModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Nothing is editable in the List layout, in a view-only state or on a compound line.
    if (!index.isValid() || layout_ != Layout::Search || dm_.state().ViewOnly || lines_.at(index.row()).isCompound())
        return flags;
    switch (columnAt(index.column())) {
    // Keys, dates, names and the credit amount stay read-only. Names follow from codes, and the
    // credit amount follows the debit amount in edit().
    case SNo: case SubNo: case Date: case CreditAmount: case DebitName: case CreditName: case DebitSubName: case CreditSubName:
        return flags;
    default:
        return flags | Qt::ItemIsEditable;
    }
}

const entry::EntryChart& JournalLinesModel::chartOf(int accounting)
{
    // Each accounting's chart is loaded once and kept until the next run().
    auto chart = charts_.find(accounting);
    if (chart == charts_.end())
        chart = charts_.insert(accounting, entry::EntryChart::load(dm_.ledger(), accounting));
    return chart.value();
}

// A typed code takes its name; a code the chart does not know (or an
// amount that is not whole yen) is not taken.
bool JournalLinesModel::edit(entry::JournalRow& l, Column column, const QString& text)
{
    // The chart comes from the row's own accounting (FlgT).
    const entry::EntryChart& chart = chartOf(l.FlgT);
    const QString typed = text.trimmed();
    entry::VoucherLine& v = l.line;
    switch (column) {
    // Only "1" sets the flag. Blank clears it and is accepted; any other text is refused, and the
    // caller then discards the changed copy.
    case Adjusting: l.FlgU = typed == QLatin1String("1"); return typed.isEmpty() || l.FlgU;
    case Unsettled: l.FlgV = typed == QLatin1String("1"); return typed.isEmpty() || l.FlgV;
    case DebitAmount: {
        bool ok = false;
        // Commas are removed first, so "1,500" reads as 1500; a decimal or other text fails the
        // parse and is refused.
        const qint64 amount = QString(typed).remove(QLatin1Char(',')).toLongLong(&ok);
        if (!ok)
            return false;
        // A single-entry line stays balanced.
        v.Lkingaku = v.Rkingaku = amount;
        return true;
    }
    case DebitTax: return readTaxClass(typed, v.LflgS);
    case CreditTax: return readTaxClass(typed, v.RflgS);
    case DebitCode:
    case CreditCode: {
        // A code the chart cannot find is refused.
        const books::AccountLine* account = chart.find(typed);
        if (!account)
            return false;
        (column == DebitCode ? v.Lcode : v.Rcode) = typed;
        break;
    }
    case DebitSubCode:
    case CreditSubCode: {
        // The sub code is checked against the main code on the same side, so the main code must
        // already be set.
        const QString& code = column == DebitSubCode ? v.Lcode : v.Rcode;
        // A blank sub code is always accepted and clears the sub account.
        if (!typed.isEmpty() && chart.subAccountName(code, typed).isEmpty())
            return false;
        (column == DebitSubCode ? v.LHcode : v.RHcode) = typed;
        break;
    }
    // Summaries keep the text untrimmed and skip the naming step, because no code changed.
    case Summary1: v.tekiyou1 = text; return true;
    case Summary2: v.tekiyou2 = text; return true;
    default: return false;
    }
    // Only code and sub-code edits reach this point, and they refill the account names from the
    // chart.
    entry::nameJournalLine(chart, v);
    return true;
}

bool JournalLinesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // The same rules as flags() also gate edits made from code.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // The edit works on a copy, so a refused value leaves the shown row untouched.
    entry::JournalRow changed = lines_.at(index.row());
    if (!edit(changed, columnAt(index.column()), value.toString()))
        return false;
    // An accepted value that equals what is already there changes nothing and marks no row as
    // edited.
    if (changed == lines_.at(index.row()))
        return true;
    lines_[index.row()] = changed;
    const bool first = edited_.isEmpty();
    edited_ << index.row();
    // The whole row is repainted because one edit can change several columns: a debit amount also
    // sets the credit amount.
    emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
    // This is sent only for the first pending edit, matching the false that is sent when edits are
    // saved or dropped.
    if (first)
        emit pendingEditsChanged(true);
    return true;
}

} // namespace kumiai
