/*
 * Turns the rows typed into a cash book into lines of transfer vouchers and back, using the
 * voucher store for loading, numbering and saving. Rows of stored vouchers and rows of new
 * vouchers are kept apart by the newVoucher flag throughout, because a new voucher's shown number
 * can equal a stored number. postRow mends a row as it is posted, and saveCashBook runs every
 * check before anything is written. appendNewVoucher, addLine and deleteRow change the book's rows
 * and then call recompute so balances and totals follow.
 */
#include "core/entry/CashBookEntry.h"

#include "core/books/AccountChart.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/entry/VoucherNumbers.h"

#include <QMap>

#include <algorithm>

namespace kumiai::entry {

namespace {

// Shared by postRow, which mends the row's date, and saveCashBook, which refuses the save.
const QString SameDateMessage = QStringLiteral("同じ伝票番号には同じ日付で入力してください。");

// The stored dates of a voucher's lines, in line order.
QList<QDate> storedDates(const QSqlDatabase& ledger, int number)
{
    QSqlQuery q = sql::exec(ledger, QStringLiteral("SELECT \"hizuke\" FROM \"denpyou1\" WHERE \"SNo\" = ? ORDER BY \"Sub_No\""), {number});
    QList<QDate> dates;
    while (q.next())
        dates << QDate::fromString(q.value(0).toString(), Qt::ISODate);
    return dates;
}

// Counts only lines that carry an amount, so a line cleared to VoucherLine() is not counted;
// deleteRow relies on this to find an emptied voucher.
int lineCount(const Voucher& voucher)
{
    return int(std::count_if(voucher.lines.begin(), voucher.lines.end(), [](const VoucherLine& l) { return l.hasAmount(); }));
}

// An unknown counter account leaves kamokumei empty rather than failing.
void nameRow(const EntryChart& chart, CashBookRow& row)
{
    const books::AccountLine* counter = chart.find(row.BCode);
    row.kamokumei = counter ? counter->shownName() : QString();
    row.hojomei = chart.subAccountName(row.BCode, row.BHcode);
}

// True only when the counter account is found, has sub-accounts, the chart lists them and BHcode
// is not among them; an unlisted account never makes a row invalid.
bool subAccountUnknown(const EntryChart& chart, const CashBookRow& row)
{
    const books::AccountLine* counter = chart.find(row.BCode);
    return counter && counter->flags.hasSubAccounts() && chart.listsSubAccountsOf(row.BCode) && !chart.knowsSubAccount(row.BCode, row.BHcode);
}

void requireWritable(const CashBookRow& row)
{
    // Comparing has_value on both amounts refuses a row with neither amount and a row with both.
    if (!row.hizuke.isValid() || row.BCode.isEmpty() || row.Ikingaku.has_value() == row.Okingaku.has_value())
        throw KumiaiError(row.key() + QStringLiteral("は伝票が不備です。"));
    if (row.subAccountInvalid)
        throw KumiaiError(row.key() + QStringLiteral("補助科目コードが不正です。"));
}

// One side of a line: the code and sub-account it names, and its tax class,
// which stays as stored while the account does and else is the account's.
void writeSide(const EntryChart& chart, const QString& code, const QString& subCode, QString& lineCode, QString& lineSubCode,
               std::optional<int>& taxClass)
{
    // The tax class is reset to the account's default only when the code changes, so an unchanged
    // account keeps its stored class.
    if (lineCode != code)
        taxClass = chart.taxDefault(code);
    lineCode = code;
    lineSubCode = subCode;
}

// The row written into its voucher line: the book's account on the debit
// side of a receipt and the credit side of a payment.
void writeRow(const EntryChart& chart, const CashBookQuery& query, const CashBookRow& row, VoucherLine& line)
{
    // A stored line keeps the sub-account of its cash side; a new one takes the book's.
    const QString cashSub = row.isNew ? query.subAccount : (line.Lcode == query.account ? line.LHcode : line.RHcode);
    const qint64 amount = row.isReceipt() ? *row.Ikingaku : *row.Okingaku;
    if (row.isReceipt()) {
        writeSide(chart, query.account, cashSub, line.Lcode, line.LHcode, line.LflgS);
        writeSide(chart, row.BCode, row.BHcode, line.Rcode, line.RHcode, line.RflgS);
    } else {
        writeSide(chart, row.BCode, row.BHcode, line.Lcode, line.LHcode, line.LflgS);
        writeSide(chart, query.account, cashSub, line.Rcode, line.RHcode, line.RflgS);
    }
    // A single-amount row makes a balanced line: the same amount on the debit and credit sides.
    line.Lkingaku = line.Rkingaku = amount;
    line.tekiyou1 = row.tekiyou1;
    line.tekiyou2 = row.tekiyou2;
}

// Highest Sub_No of the voucher, counting both the journal and the book's unsaved rows; e.g.
// stored lines up to 3 and book rows 4 and 5 give 5.
int lastLineOf(const TDM& dm, const CashBook& book, int number, bool newVoucher)
{
    // A new voucher has no journal lines yet, so only the book's rows count.
    int last = newVoucher ? 0 : sql::scalar(dm.ledger(), QStringLiteral("SELECT max(\"Sub_No\") FROM \"denpyou1\" WHERE \"SNo\" = ?"), {number}).toInt();
    for (const CashBookRow& row : book.rows)
        if (row.SNo == number && row.newVoucher == newVoucher)
            last = std::max(last, row.Sub_No);
    return last;
}

} // namespace

QList<books::AccountLine> cashAccounts(const QSqlDatabase& ledger)
{
    QList<books::AccountLine> accounts = books::accountLines(ledger);
    accounts.removeIf([](const books::AccountLine& account) { return !account.isFundAccount() || !account.isPostable(); });
    return accounts;
}

void requireCounterAccount(const EntryChart& chart, int accounting, const QString& code)
{
    const books::AccountLine* counter = chart.find(code);
    // Only a known account is checked; an unknown code passes here.
    if (accounting == 0 && counter && !counter->isApportioned())
        throw KumiaiError(QStringLiteral("この科目は按分対象科目ではありません。"));
}

QString postRow(const TDM& dm, const EntryChart& chart, CashBookRow& row)
{
    QString message;
    const books::AccountLine* counter = chart.find(row.BCode);
    row.subAccountInvalid = false;
    // The branches are exclusive, so only the first check that applies mends the row.
    if (counter && !counter->flags.hasSubAccounts() && !row.BHcode.isEmpty()) {
        row.BHcode.clear();
        message = row.key() + QStringLiteral(" この科目には補助コードはありませんので、補助コードを削除します。");
    } else if (subAccountUnknown(chart, row)) {
        row.subAccountInvalid = true;
        message = row.key() + QStringLiteral("不正な補助コードです。もしくは補助コードがありません。");
    } else if (!row.newVoucher) {
        const QList<QDate> dates = storedDates(dm.ledger(), row.SNo);
        // A one-line voucher keeps the row's date, since saving moves the voucher's date with it.
        if (dates.size() > 1 && dates.first() != row.hizuke) {
            row.hizuke = dates.first();
            message = row.key() + SameDateMessage;
        }
    }
    nameRow(chart, row);
    return message;
}

int appendNewVoucher(const TDM& dm, CashBook& book, const QDate& date)
{
    // The allocator does not know the book's unsaved new vouchers, so the number is raised past
    // them; e.g. allocator 57 with new vouchers 57 and 58 held gives 59.
    int number = nextVoucherNumber(dm.ledger(), dm.state().VoucherNoMode, book.query.period.accounting);
    for (const CashBookRow& row : book.rows)
        if (row.newVoucher)
            number = std::max(number, row.SNo + 1);
    CashBookRow row;
    row.SNo = number;
    row.Sub_No = 1;
    row.hizuke = date;
    row.isNew = row.newVoucher = true;
    book.rows.append(row);
    book.recompute();
    // The row was appended, so its index is the last one.
    return int(book.rows.size()) - 1;
}

AddedRow addLine(const TDM& dm, CashBook& book, int index)
{
    const CashBookRow target = book.rows.at(index);
    const int last = lastLineOf(dm, book, target.SNo, target.newVoucher);
    if (last >= Voucher::MaxLines)
        return {appendNewVoucher(dm, book, target.hizuke), QStringLiteral("枝番号が20を超えますので、新規作成になります。")};
    int after = index;
    // Finds the last row of the same voucher, matching newVoucher too so a stored voucher and a
    // new one with the same number stay apart.
    for (int i = 0; i < book.rows.size(); ++i)
        if (book.rows[i].SNo == target.SNo && book.rows[i].newVoucher == target.newVoucher)
            after = i;
    CashBookRow row;
    row.SNo = target.SNo;
    row.Sub_No = last + 1;
    row.hizuke = target.hizuke;
    row.isNew = true;
    row.newVoucher = target.newVoucher;
    book.rows.insert(after + 1, row);
    book.recompute();
    return {after + 1, {}};
}

bool asksForAddedLine(const CashBook& book, int index)
{
    // Index 0 has no row above it to add a line to.
    if (index < 1 || index >= book.rows.size())
        return false;
    const CashBookRow& row = book.rows.at(index);
    return row.newVoucher && row.Sub_No == 1 && !row.changed && row.BCode.isEmpty() && !row.Ikingaku && !row.Okingaku && row.tekiyou1.isEmpty()
           && row.tekiyou2.isEmpty() && book.rows.at(index - 1).isEditable();
}

AddedRow addLineInsteadOf(const TDM& dm, CashBook& book, int index)
{
    book.rows.removeAt(index);
    // The row above sits before the removed one, so index - 1 still names it.
    return addLine(dm, book, index - 1);
}

QList<SaveResult> saveCashBook(TDM& dm, const CashBook& book)
{
    const int accounting = book.query.period.accounting;
    const EntryChart chart = EntryChart::load(dm.ledger(), accounting);
    // Vouchers are gathered by number before anything is written, so every row is checked first; a
    // refusal throws before saveVouchers and leaves the journal unchanged.
    QMap<int, Voucher> corrected, created;
    for (const CashBookRow& row : book.rows) {
        // Read-only rows and rows left untouched are not written.
        if (!row.isEditable() || !(row.isNew || row.changed))
            continue;
        requireWritable(row);
        if (subAccountUnknown(chart, row))
            throw KumiaiError(row.key() + QStringLiteral("補助科目コードが不正です。"));
        requireCounterAccount(chart, accounting, row.BCode);
        QMap<int, Voucher>& vouchers = row.newVoucher ? created : corrected;
        auto voucher = vouchers.find(row.SNo);
        if (voucher == vouchers.end()) {
            Voucher v;
            if (row.newVoucher) {
                v.SNo = row.SNo;
                v.FlgT = accounting;
                v.hizuke = row.hizuke;
            } else {
                // The first row of a stored voucher loads the whole voucher, so lines not in this
                // book are saved back unchanged.
                v = loadVoucherAsStored(dm, row.SNo);
                // The date of a voucher of one line is the row's to change.
                if (lineCount(v) == 1 && !row.isNew)
                    v.hizuke = row.hizuke;
            }
            voucher = vouchers.insert(row.SNo, v);
        }
        // Every later row of the voucher must carry the voucher's date.
        if (voucher->hizuke != row.hizuke)
            throw KumiaiError(row.key() + SameDateMessage);
        // Writes into the voucher's line with the row's Sub_No; other lines keep their stored
        // content.
        writeRow(chart, book.query, row, voucher->line(row.Sub_No));
    }
    // Nothing typed: no save is made.
    if (corrected.isEmpty() && created.isEmpty())
        return {};
    return saveVouchers(dm, corrected.values(), created.values());
}

void deleteRow(TDM& dm, CashBook& book, int index)
{
    const CashBookRow row = book.rows.at(index);
    if (!row.isEditable())
        throw KumiaiError(row.key() + QStringLiteral("は") + readOnlyReasonText(row.readOnly) + QStringLiteral("ですので、ここでは削除できません。"));
    // A new row exists only in the book, so only the book loses it.
    if (!row.isNew) {
        Voucher voucher = loadVoucherAsStored(dm, row.SNo);
        voucher.line(row.Sub_No) = VoucherLine();
        // Removing the last line with an amount deletes the voucher instead of storing it empty.
        if (lineCount(voucher) == 0)
            deleteVoucher(dm, row.SNo);
        else
            saveCorrectedVoucher(dm, voucher);
    }
    // The row leaves the book only after the journal write succeeds, so a failure keeps it shown.
    book.rows.removeAt(index);
    book.recompute();
}

} // namespace kumiai::entry
