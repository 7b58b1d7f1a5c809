/*
 * Presents the cash book's rows to a table view and writes typed cells back into them. Rows are
 * read lazily: rowAt reads a page from the journal the first time an unread row is asked for.
 * After the view's current call it schedules a reset, or an error signal, through the event queue.
 * Every accepted edit marks the row changed, recomputes the whole book, repaints all cells and
 * emits edited. flags never reads, so unread rows are never editable.
 */
#include "ui/entry/CashBookRowsModel.h"

#include "ui/entry/AmountCell.h"

#include "core/data/KumiaiError.h"

#include <QBrush>
#include <QColor>

namespace kumiai {

namespace {

// Slashes become dashes, so text in either the yyyy/M/d or the yyyy-M-d form parses. Any other
// text yields an invalid QDate, which setData stores as is.
QDate typedDate(const QString& text)
{
    QString iso = text.trimmed();
    iso.replace(QLatin1Char('/'), QLatin1Char('-'));
    return QDate::fromString(iso, QStringLiteral("yyyy-M-d"));
}

} // namespace

CashBookRowsModel::CashBookRowsModel(const TDM& dm, entry::CashBook& book, const entry::EntryChart& chart, QObject* parent)
    : QAbstractTableModel(parent), dm_(dm), book_(book), chart_(chart)
{
}

const entry::CashBookRow* CashBookRowsModel::rowAt(int row) const
{
    // Out-of-range rows give null without reading anything.
    if (row < 0 || row >= book_.rows.size())
        return nullptr;
    if (book_.rows.at(row).unread) {
        // Reading fills the book the model shows; the view sees it as data.
        auto* self = const_cast<CashBookRowsModel*>(this);
        int added = 0;
        try {
            // Reads CashBookPageRows rows from `row` into book_. A non-zero result means the
            // book's row count changed.
            added = entry::readCashBookPage(dm_, chart_, book_, row, entry::CashBookPageRows);
        } catch (const KumiaiError& e) {
            // Said once, after the view is done asking; the rows stay empty.
            if (!readFailed_) {
                // readFailed_ stays set until refresh, so a whole screen of failing rows produces
                // a single unreadable signal.
                readFailed_ = true;
                QMetaObject::invokeMethod(self, [self, e] { emit self->unreadable(e); }, Qt::QueuedConnection);
            }
            return nullptr;
        }
        // The journal changed under the book: the view learns the new
        // number of rows once it is done asking.
        if (added != 0)
            QMetaObject::invokeMethod(self, &CashBookRowsModel::refresh, Qt::QueuedConnection);
        // The book may have changed size during the read, so the bound is checked again before a
        // reference is taken.
        if (row >= book_.rows.size())
            return nullptr;
    }
    return &book_.rows.at(row);
}

void CashBookRowsModel::readAround(int row)
{
    // Touches rows row-1 to row+1 through rowAt, which reads any unread page among them. For row
    // 0, the call for row -1 returns null and reads nothing.
    for (int r = row - 1; r <= row + 1; ++r)
        rowAt(r);
}

int CashBookRowsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(book_.rows.size());
}

int CashBookRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CashBookRowsModel::data(const QModelIndex& index, int role) const
{
    const entry::CashBookRow* read = index.isValid() ? rowAt(index.row()) : nullptr;
    if (!read)
        return {};
    const entry::CashBookRow& row = *read;
    const int column = index.column();
    switch (role) {
    case Qt::TextAlignmentRole:
        // Amounts, balance and both numbers are right-aligned; text columns are left-aligned.
        return int((column == Ikingaku || column == Okingaku || column == Balance || column == SNo || column == SubNo ? Qt::AlignRight
                                                                                                                      : Qt::AlignLeft)
                   | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        // Red for a bad sub-account code takes precedence over the grey of a read-only row.
        if (row.subAccountInvalid && (column == BHcode || column == Hojomei || column == Note))
            return QBrush(Qt::red);
        return row.isEditable() ? QVariant() : QBrush(Qt::darkGray);
    case Qt::DisplayRole:
    case Qt::EditRole:
        break;
    default:
        return {};
    }
    const bool edit = role == Qt::EditRole;
    switch (column) {
    case SNo:
        return row.SNo;
    case SubNo:
        return row.Sub_No;
    case Hizuke:
        return row.hizuke.toString(QStringLiteral("yyyy/MM/dd"));
    case BCode:
        return row.BCode;
    case Kamokumei:
        return row.kamokumei;
    case BHcode:
        return row.BHcode;
    case Hojomei:
        return row.hojomei;
    case Ikingaku:
        // The view shows the grouped text, while the editor starts from the bare digits, e.g.
        // "3050700" rather than "3,050,700".
        return edit ? amountEditText(row.Ikingaku) : amountText(row.Ikingaku);
    case Okingaku:
        return edit ? amountEditText(row.Okingaku) : amountText(row.Okingaku);
    case Tekiyou1:
        return row.tekiyou1;
    case Tekiyou2:
        return row.tekiyou2;
    case Balance:
        // Balance has no edit form, since flags never makes it editable.
        return amountText(row.balance);
    case Note:
        // The sub-account message replaces any read-only reason.
        return row.subAccountInvalid ? QStringLiteral("補助科目コードが不正です") : entry::readOnlyReasonText(row.readOnly);
    default:
        return {};
    }
}

bool CashBookRowsModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // flags decides editability, so computed columns and unread or read-only rows are refused here
    // as well.
    if (!index.isValid() || role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    entry::CashBookRow& row = book_.rows[index.row()];
    const QString text = value.toString().trimmed();
    switch (index.column()) {
    case Hizuke:
        row.hizuke = typedDate(text);
        break;
    case BCode: {
        // A code that cannot be posted to clears both the code and the name instead of keeping the
        // typed text.
        const books::AccountLine* account = chart_.postable(text);
        row.BCode = account ? account->code : QString();
        row.kamokumei = account ? account->shownName() : QString();
        break;
    }
    case BHcode:
        row.BHcode = text;
        // The name is looked up under the row's account code as it stands now.
        row.hojomei = chart_.subAccountName(row.BCode, text);
        break;
    case Ikingaku:
        try {
            // An amount beyond the bound throws: refused carries the message and returning false
            // leaves the cell unchanged. Empty or non-numeric text becomes no amount.
            row.Ikingaku = typedCellAmount(text);
        } catch (const KumiaiError& e) {
            emit refused(e.message());
            return false;
        }
        break;
    case Okingaku:
        try {
            row.Okingaku = typedCellAmount(text);
        } catch (const KumiaiError& e) {
            emit refused(e.message());
            return false;
        }
        break;
    case Tekiyou1:
        // Summaries keep the untrimmed value, unlike codes and amounts.
        row.tekiyou1 = value.toString();
        break;
    case Tekiyou2:
        row.tekiyou2 = value.toString();
        break;
    default:
        return false;
    }
    row.changed = true;
    // recompute works on the whole book, so every cell is reported changed, not just the edited
    // one.
    book_.recompute();
    emit dataChanged(this->index(0, 0), this->index(rowCount() - 1, ColumnCount - 1));
    emit edited(index.row());
    return true;
}

Qt::ItemFlags CashBookRowsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // SNo, SubNo, the two name columns, Balance and Note fall to the default and are never
    // editable.
    const Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    switch (index.column()) {
    case Hizuke:
    case BCode:
    case BHcode:
    case Ikingaku:
    case Okingaku:
    case Tekiyou1:
    case Tekiyou2:
    {
        // Asked of every row by the header's selection look-up: a row not
        // read yet is not edited before it is shown, so it stays unread.
        const entry::CashBookRow* row = index.row() < book_.rows.size() ? &book_.rows.at(index.row()) : nullptr;
        return row && !row->unread && row->isEditable() ? base | Qt::ItemIsEditable : base;
    }
    default:
        return base;
    }
}

QVariant CashBookRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const QStringList titles{QStringLiteral("伝票番号"), QStringLiteral("枝番"),     QStringLiteral("日付"),     QStringLiteral("相手科目"),
                                    QStringLiteral("科目名"),   QStringLiteral("補助"),     QStringLiteral("補助科目"), QStringLiteral("収入金額"),
                                    QStringLiteral("支出金額"), QStringLiteral("摘要名１"), QStringLiteral("摘要名２"), QStringLiteral("残高"),
                                    QStringLiteral("備考")};
    // Sections past the list give an empty title.
    return titles.value(section);
}

void CashBookRowsModel::refresh()
{
    // Cleared first so that a read failure after the reset is reported again.
    readFailed_ = false;
    // An empty reset makes the view ask again for rowCount and every cell, which rereads through
    // rowAt.
    beginResetModel();
    endResetModel();
}

} // namespace kumiai
