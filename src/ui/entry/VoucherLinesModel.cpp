/*
 * A table model over a voucher's fixed set of lines that reads and writes the voucher held by
 * reference, so edits land directly in it. Model row r is voucher line r + 1. data gives display
 * text, with a code joined to its name and a tax class to its cached caption, and bare values for
 * editing. setData parses typed text into the line, sends account codes through acceptAccount for
 * a chart lookup, and then emits either refused, or dataChanged followed by edited. refresh resets
 * the views and the caption cache after the voucher or chart is replaced.
 */
#include "ui/entry/VoucherLinesModel.h"

#include "core/entry/TaxClassText.h"

#include "ui/entry/AmountCell.h"

namespace kumiai {

namespace {

// Code "100" with the name "X" gives "100 X"; an empty name leaves just "100".
QString joined(const QString& code, const QString& name)
{
    return name.isEmpty() ? code : code + QStringLiteral(" ") + name;
}

} // namespace

VoucherLinesModel::VoucherLinesModel(const TDM& dm, entry::Voucher& voucher, const entry::EntryChart& chart, QObject* parent)
    : QAbstractTableModel(parent), dm_(dm), voucher_(voucher), chart_(chart)
{
}

int VoucherLinesModel::rowCount(const QModelIndex& parent) const
{
    // The row count is fixed at Voucher::MaxLines however many lines hold data; as a flat table, a
    // valid parent has no rows.
    return parent.isValid() ? 0 : entry::Voucher::MaxLines;
}

int VoucherLinesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

// Captions are cached per class number in the mutable hash, so repainting does not ask dm_ again;
// class 3 shows as "3 " followed by its caption, and no class shows as empty.
QString VoucherLinesModel::taxText(const std::optional<int>& taxClass) const
{
    if (!taxClass)
        return {};
    auto cached = taxTexts_.constFind(*taxClass);
    if (cached == taxTexts_.cend())
        cached = taxTexts_.insert(*taxClass, entry::taxClassText(dm_, taxClass));
    return QString::number(*taxClass) + QStringLiteral(" ") + *cached;
}

QVariant VoucherLinesModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    // Voucher lines are numbered from 1 and model rows from 0.
    const entry::VoucherLine& line = voucher_.line(index.row() + 1);
    const int column = index.column();
    if (role == Qt::TextAlignmentRole) {
        if (column == Lkingaku || column == Rkingaku || column == No)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    const bool edit = role == Qt::EditRole;
    // Only the display and edit roles carry text; any other role gets an empty value.
    if (!edit && role != Qt::DisplayRole)
        return {};
    switch (column) {
    case No:
        return index.row() + 1;
    case Lcode:
        // The editor opens on the bare code that is typed, while the display adds the name.
        return edit ? line.Lcode : joined(line.Lcode, line.Lkamoku);
    case LHcode:
        return edit ? line.LHcode : joined(line.LHcode, line.LHkamoku);
    case Lkingaku:
        return edit ? amountEditText(line.Lkingaku) : amountText(line.Lkingaku);
    case LflgS:
        // With no tax class the editor opens empty.
        return edit ? (line.LflgS ? QString::number(*line.LflgS) : QString()) : taxText(line.LflgS);
    case Rcode:
        return edit ? line.Rcode : joined(line.Rcode, line.Rkamoku);
    case RHcode:
        return edit ? line.RHcode : joined(line.RHcode, line.RHkamoku);
    case Rkingaku:
        return edit ? amountEditText(line.Rkingaku) : amountText(line.Rkingaku);
    case RflgS:
        return edit ? (line.RflgS ? QString::number(*line.RflgS) : QString()) : taxText(line.RflgS);
    case Tekiyou1:
        return line.tekiyou1;
    case Tekiyou2:
        return line.tekiyou2;
    default:
        return {};
    }
}

void VoucherLinesModel::acceptAccount(int row, bool debit, const QString& code)
{
    entry::VoucherLine& line = voucher_.line(row + 1);
    // A null result, for an unknown or unpostable code, clears both the code and the name of that
    // side.
    const books::AccountLine* account = chart_.postable(code);
    QString& lineCode = debit ? line.Lcode : line.Rcode;
    QString& name = debit ? line.Lkamoku : line.Rkamoku;
    lineCode = account ? account->code : QString();
    name = account ? account->shownName() : QString();
    // The sub-account is dropped when the new account has none; when the new account has
    // sub-accounts, the old sub-account is kept as it is.
    if (!account || !account->flags.hasSubAccounts()) {
        (debit ? line.LHcode : line.RHcode).clear();
        (debit ? line.LHkamoku : line.RHkamoku).clear();
    }
    // An emptied side keeps nothing of its account.
    if (!account) {
        (debit ? line.Lkingaku : line.Rkingaku).reset();
        (debit ? line.LflgS : line.RflgS).reset();
    }
}

bool VoucherLinesModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.column() == No)
        return false;
    const int row = index.row();
    entry::VoucherLine& line = voucher_.line(row + 1);
    // Codes, amounts and tax classes take the trimmed text; the summaries below take the raw
    // value, so their spacing is kept.
    const QString text = value.toString().trimmed();
    switch (index.column()) {
    case Lcode:
    case Rcode:
        acceptAccount(row, index.column() == Lcode, text);
        break;
    case LHcode:
        line.LHcode = text;
        // The name is looked up under the line's current account, so the account has to be set
        // before the sub-account.
        line.LHkamoku = chart_.subAccountName(line.Lcode, text);
        break;
    case RHcode:
        line.RHcode = text;
        line.RHkamoku = chart_.subAccountName(line.Rcode, text);
        break;
    case Lkingaku:
        // A refused amount throws; the message goes out through refused, false keeps the old
        // amount, and edited is not emitted.
        try {
            line.Lkingaku = typedCellAmount(text);
        } catch (const KumiaiError& e) {
            emit refused(e.message());
            return false;
        }
        break;
    case Rkingaku:
        try {
            line.Rkingaku = typedCellAmount(text);
        } catch (const KumiaiError& e) {
            emit refused(e.message());
            return false;
        }
        break;
    case LflgS:
        line.LflgS = numberOrNone<int>(text);
        break;
    case RflgS:
        line.RflgS = numberOrNone<int>(text);
        break;
    case Tekiyou1:
        line.tekiyou1 = value.toString();
        break;
    case Tekiyou2:
        line.tekiyou2 = value.toString();
        break;
    default:
        return false;
    }
    // The whole row is reported changed, because accepting an account can also clear its
    // sub-account, amount and tax class.
    emit dataChanged(this->index(row, 0), this->index(row, ColumnCount - 1));
    emit edited();
    return true;
}

Qt::ItemFlags VoucherLinesModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags base = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Every column but the line number may be edited.
    return index.column() == No ? base : base | Qt::ItemIsEditable;
}

QVariant VoucherLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Titles follow the Column enum order; value() gives an empty title for a section outside the
    // list.
    static const QStringList titles{QStringLiteral("No"),     QStringLiteral("借方科目"), QStringLiteral("借方補助"), QStringLiteral("借方金額"),
                                    QStringLiteral("税区分"), QStringLiteral("貸方科目"), QStringLiteral("貸方補助"), QStringLiteral("貸方金額"),
                                    QStringLiteral("税区分"), QStringLiteral("摘要１"),   QStringLiteral("摘要２")};
    return titles.value(section);
}

void VoucherLinesModel::refresh()
{
    // The caption cache is cleared inside the reset, so views repaint with captions read afresh.
    beginResetModel();
    taxTexts_.clear();
    endResetModel();
}

} // namespace kumiai
