/*
 * Reads, checks and writes whole vouchers and single lines of the journal table denpyou1. Every
 * save path runs a voucher through checkedVoucher, or the same checks inline, and writes the
 * checked copy. insertLines then writes one row per line with an amount. Corrections delete the
 * voucher's rows by SNo before reinserting them, and new vouchers take their number from
 * nextVoucherNumber inside the same transaction. readVoucher serves both load functions, which
 * differ only in where each stored row lands.
 */
#include "core/entry/VoucherStore.h"

#include "core/books/AccountingSelection.h"
#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/data/TextUtils.h"
#include "core/entry/EntryChart.h"
#include "core/entry/JournalRows.h"
#include "core/entry/NullableValue.h"
#include "core/entry/VoucherCheck.h"
#include "core/entry/VoucherNumbers.h"

#include <QHash>

namespace kumiai::entry {

namespace {

[[noreturn]] void refuseMissing(int number)
{
    throw KumiaiError(QStringLiteral("伝票番号【%1】の伝票はありません。").arg(number));
}

// A voucher is entered under an accounting 0..20 that can be chosen: not a
// subtotal column, and under the permission mode the user's own.
void requirePostingAccounting(const RunState& state, int accounting)
{
    // The range is tested first, so checkChoice only ever sees 0 … MaxAccountingNo.
    if (accounting < 0 || accounting > RunState::MaxAccountingNo)
        throw KumiaiError(selection::noAccountingMessage());
    // An empty refusal means the choice is allowed.
    const QString refusal = selection::checkChoice(state, accounting, QString::number(accounting)).refusal;
    if (!refusal.isEmpty())
        throw KumiaiError(refusal);
}

// The accounting of a stored voucher; invalid when there is none.
QVariant storedAccounting(const QSqlDatabase& ledger, int number)
{
    // insertLines writes the same FlgT on every line of a voucher, so any one line stands for the
    // voucher.
    return sql::scalar(ledger, QStringLiteral("SELECT \"FlgT\" FROM \"denpyou1\" WHERE \"SNo\" = ? LIMIT 1"), {number});
}

// One journal row per line with an amount, Sub_No = the line's position.
void insertLines(const QSqlDatabase& ledger, const Voucher& voucher, int number)
{
    sql::Statement insert(ledger, QStringLiteral("INSERT INTO \"denpyou1\" (\"SNo\", \"Sub_No\", \"hizuke\", \"Lcode\", \"Rcode\", \"LHcode\", "
                                                 "\"RHcode\", \"Lkingaku\", \"Rkingaku\", \"tekiyou1\", \"tekiyou2\", \"LflgS\", \"RflgS\", "
                                                 "\"FlgT\", \"FlgU\", \"FlgV\", \"FlgW\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    const QString date = voucher.hizuke.toString(Qt::ISODate);
    for (int position = 1; position <= Voucher::MaxLines; ++position) {
        const VoucherLine& l = voucher.line(position);
        if (!l.hasAmount())
            continue;
        // FlgT, FlgU and FlgV are repeated on every line. FlgU and FlgV are stored as 1 or NULL,
        // never 0.
        insert.exec({number, position, date, textOrNull(l.Lcode), textOrNull(l.Rcode), textOrNull(l.LHcode), textOrNull(l.RHcode),
                     valueOrNull(l.Lkingaku), valueOrNull(l.Rkingaku), textOrNull(l.tekiyou1), textOrNull(l.tekiyou2),
                     valueOrNull(l.LflgS), valueOrNull(l.RflgS), voucher.FlgT, voucher.FlgU ? QVariant(1) : QVariant(),
                     voucher.FlgV ? QVariant(1) : QVariant(), valueOrNull(l.FlgW)});
    }
}

// Summaries are one line each: a line break or control character would
// break the journal's lists and files.
void requireOneLineSummaries(const Voucher& voucher)
{
    // All positions are checked, including lines without an amount that insertLines will skip.
    for (int position = 1; position <= Voucher::MaxLines; ++position) {
        const VoucherLine& l = voucher.line(position);
        if (hasControlCharacters(l.tekiyou1) || hasControlCharacters(l.tekiyou2))
            throw KumiaiError(QStringLiteral("%1行目の摘要に改行などの制御文字があります。").arg(position));
    }
}

// The checks shared by every save path for one voucher: change right, a postable accounting,
// one-line summaries, then checkedForSaving with the rules of the voucher's own accounting.
// Callers write the returned copy, not their input.
Voucher checkedVoucher(const TDM& dm, const Voucher& voucher)
{
    const RunState& state = dm.state();
    state.requireChangeRight();
    requirePostingAccounting(state, voucher.FlgT);
    requireOneLineSummaries(voucher);
    return checkedForSaving(voucher, SavingRules::load(dm.ledger(), voucher.FlgT, state.FiscalStart));
}

// Lines fill positions 1, 2, … in Sub_No order, or stand at their Sub_No.
enum class LinePositions { Packed, AsStored };

Voucher readVoucher(const TDM& dm, int number, LinePositions positions)
{
    QSqlQuery q = sql::exec(dm.ledger(), journalRowSelect() + QStringLiteral(" WHERE \"SNo\" = ? ORDER BY \"Sub_No\""), {number});
    Voucher voucher;
    voucher.SNo = number;
    int position = 0;
    int read = 0;
    // Reading stops once the last position filled is MaxLines. With AsStored, a row at Sub_No 20
    // ends the read even if more rows follow.
    while (q.next() && position < Voucher::MaxLines) {
        const JournalRow row = readJournalRow(q);
        // The date comes from the first row in Sub_No order.
        if (read++ == 0)
            voucher.hizuke = row.hizuke;
        // Rows with Sub_No 1, 3 and 7 land at 1, 2, 3 when packed and at 1, 3, 7 as stored.
        position = positions == LinePositions::Packed ? position + 1 : row.Sub_No;
        if (position < 1 || position > Voucher::MaxLines)
            throw KumiaiError(QStringLiteral("伝票番号【%1】の枝番【%2】は1～20の範囲にありません。").arg(number).arg(position));
        voucher.line(position) = row.line;
        voucher.FlgT = row.FlgT;
        // The flags are the voucher's; the last line read decides.
        voucher.FlgU = row.FlgU;
        voucher.FlgV = row.FlgV;
    }
    if (read == 0)
        refuseMissing(number);
    // Access is checked only after reading, against the FlgT of the last row read.
    requireAccountingAccess(dm.state(), voucher.FlgT);

    const EntryChart chart = EntryChart::load(dm.ledger(), voucher.FlgT);
    // Names come from the chart of the voucher's accounting, loaded once for all its lines.
    for (VoucherLine& l : voucher.lines)
        nameJournalLine(chart, l);
    return voucher;
}

} // namespace

void requireAccountingAccess(const RunState& state, int accounting)
{
    // Under the permission mode the user works only in the accounting whose
    // access code is the login password, as when choosing it on the main menu.
    if (state.AccountingAccessMode != 1)
        return;
    const QString refusal = selection::checkChoice(state, accounting, QString::number(accounting)).refusal;
    if (!refusal.isEmpty())
        throw KumiaiError(refusal);
}

QVariantList ownAccountingFilter(const RunState& state)
{
    // Returns {1, own} under the permission mode and {0, own} otherwise. The first value switches
    // on the predicate's test of FlgT, and the access check refuses a current accounting the user
    // may not select.
    const bool ownOnly = state.AccountingAccessMode == 1;
    if (ownOnly)
        requireAccountingAccess(state, state.CurrentAccountingNo);
    return {ownOnly ? 1 : 0, state.CurrentAccountingNo};
}

Voucher loadVoucher(const TDM& dm, int number)
{
    return readVoucher(dm, number, LinePositions::Packed);
}

Voucher loadVoucherAsStored(const TDM& dm, int number)
{
    return readVoucher(dm, number, LinePositions::AsStored);
}

QString numberTakenMessage(int shown, int saved)
{
    return QStringLiteral("伝票番号【%1】は他の端末で使われましたので、伝票番号【%2】で登録しました。").arg(shown).arg(saved);
}

SaveResult saveNewVoucher(TDM& dm, const Voucher& voucher)
{
    // Runs through saveVouchers with no corrections, so the single result is the list's only
    // element.
    return saveVouchers(dm, {}, {voucher}).constFirst();
}

int saveNewVouchers(TDM& dm, const std::function<bool(Voucher&)>& next)
{
    const RunState& state = dm.state();
    state.requireChangeRight();
    const QSqlDatabase ledger = dm.ledger();
    QHash<int, SavingRules> rules;
    sql::Transaction transaction(ledger);
    int saved = 0;
    // The voucher is reset before each call, so next always fills a fresh Voucher.
    for (Voucher voucher; next(voucher); voucher = Voucher()) {
        // This check sits outside the try, so an accounting refusal is not prefixed with the
        // voucher's date and summary.
        requirePostingAccounting(state, voucher.FlgT);
        auto accountingRules = rules.find(voucher.FlgT);
        if (accountingRules == rules.end())
            accountingRules = rules.insert(voucher.FlgT, SavingRules::load(ledger, voucher.FlgT, state.FiscalStart));
        Voucher checked;
        try {
            requireOneLineSummaries(voucher);
            checked = checkedForSaving(voucher, accountingRules.value());
        } catch (const KumiaiError& e) {
            // Among many vouchers, the refused one is named by its date and summary.
            throw KumiaiError(QStringLiteral("%1「%2」の伝票: %3")
                                  .arg(voucher.hizuke.toString(Qt::ISODate), voucher.line(1).tekiyou1, e.message()));
        }
        // Each number is allocated after the previous insert, so max() sees it. Three vouchers
        // after 30004 get 30005, 30006 and 30007.
        insertLines(ledger, checked, nextVoucherNumber(ledger, state.VoucherNoMode, checked.FlgT));
        ++saved;
    }
    transaction.commit();
    return saved;
}

void saveCorrectedVoucher(TDM& dm, const Voucher& voucher)
{
    saveVouchers(dm, {voucher}, {});
}

int saveNumberedVouchers(TDM& dm, const std::function<bool(Voucher&)>& next)
{
    const QSqlDatabase ledger = dm.ledger();
    sql::Transaction transaction(ledger);
    int saved = 0;
    for (Voucher voucher; next(voucher); voucher = Voucher()) {
        // checkedVoucher checks the change right again for each voucher, since no check precedes
        // the loop.
        const Voucher checked = checkedVoucher(dm, voucher);
        const QVariant stored = storedAccounting(ledger, voucher.SNo);
        if (stored.isValid()) {
            // In mode 0 a number held by another accounting is simply replaced; only mode 1
            // refuses it.
            if (dm.state().VoucherNoMode == 1 && stored.toInt() != checked.FlgT)
                throw KumiaiError(QStringLiteral("伝票番号【%1】は他の部門の伝票の番号です。").arg(voucher.SNo));
            // Access is checked against the stored accounting as well as the new one in
            // checkedVoucher, so a replacement needs the right to both.
            requireAccountingAccess(dm.state(), stored.toInt());
            sql::exec(ledger, QStringLiteral("DELETE FROM \"denpyou1\" WHERE \"SNo\" = ?"), {voucher.SNo});
        }
        insertLines(ledger, checked, voucher.SNo);
        ++saved;
    }
    transaction.commit();
    return saved;
}

QList<SaveResult> saveVouchers(TDM& dm, const QList<Voucher>& corrected, const QList<Voucher>& created)
{
    const QSqlDatabase ledger = dm.ledger();
    sql::Transaction transaction(ledger);
    for (const Voucher& voucher : corrected) {
        const Voucher checked = checkedVoucher(dm, voucher);
        const QVariant stored = storedAccounting(ledger, voucher.SNo);
        // Invalid means no line of this number remains.
        if (!stored.isValid())
            throw KumiaiError(QStringLiteral("伝票番号【%1】の伝票は他の端末で削除されましたので、訂正できません。"
                                             "「伝票複写」で新しい伝票として登録してください。").arg(voucher.SNo));
        requireAccountingAccess(dm.state(), stored.toInt());
        sql::exec(ledger, QStringLiteral("DELETE FROM \"denpyou1\" WHERE \"SNo\" = ?"), {voucher.SNo});
        // Reinserted under its old number; FlgT comes from the correction, so the voucher's
        // accounting may change.
        insertLines(ledger, checked, voucher.SNo);
    }
    QList<SaveResult> results;
    for (const Voucher& voucher : created) {
        const Voucher checked = checkedVoucher(dm, voucher);
        const int number = nextVoucherNumber(ledger, dm.state().VoucherNoMode, checked.FlgT);
        insertLines(ledger, checked, number);
        // numberTaken is set only when a number was shown: SNo 0 never counts, and shown 30005
        // saved as 30006 gives true.
        results.append({number, voucher.SNo != 0 && voucher.SNo != number});
    }
    transaction.commit();
    return results;
}

void saveCorrectedLines(TDM& dm, const QList<JournalRow>& edits)
{
    // An empty list writes nothing and does not check the change right.
    if (edits.isEmpty())
        return;
    dm.state().requireChangeRight();
    // The first edit names the voucher; every other edit must carry the same SNo.
    const int number = edits.first().SNo;
    const QSqlDatabase ledger = dm.ledger();
    sql::Transaction transaction(ledger);
    Voucher checked;
    try {
        // Loaded as stored, so edit.Sub_No indexes the same line it names in the table.
        Voucher voucher = loadVoucherAsStored(dm, number);
        for (const JournalRow& edit : edits) {
            // Only an existing line with an amount can be edited; typing into an empty position is
            // refused.
            if (edit.SNo != number || edit.Sub_No < 1 || edit.Sub_No > Voucher::MaxLines || !voucher.line(edit.Sub_No).hasAmount())
                throw KumiaiError(QStringLiteral("行番号【%1】はありません。").arg(edit.Sub_No));
            voucher.line(edit.Sub_No) = edit.line;
            voucher.FlgU = edit.FlgU;
            voucher.FlgV = edit.FlgV;
        }
        // The whole voucher is checked again. The lines of checked, not the typed ones, are what
        // gets written.
        checked = checkedVoucher(dm, voucher);
    } catch (const KumiaiError& e) {
        throw KumiaiError(QStringLiteral("伝票番号【%1】: %2").arg(number).arg(e.message()));
    }
    // Only the edited rows are updated, by (SNo, Sub_No). Date, FlgT and FlgW stay as stored.
    sql::Statement update(ledger, QStringLiteral("UPDATE \"denpyou1\" SET \"Lcode\" = ?, \"Rcode\" = ?, \"LHcode\" = ?, \"RHcode\" = ?, "
                                                 "\"Lkingaku\" = ?, \"Rkingaku\" = ?, \"tekiyou1\" = ?, \"tekiyou2\" = ?, \"LflgS\" = ?, "
                                                 "\"RflgS\" = ? WHERE \"SNo\" = ? AND \"Sub_No\" = ?"));
    for (const JournalRow& edit : edits) {
        const VoucherLine& l = checked.line(edit.Sub_No);
        update.exec({textOrNull(l.Lcode), textOrNull(l.Rcode), textOrNull(l.LHcode), textOrNull(l.RHcode), valueOrNull(l.Lkingaku),
                     valueOrNull(l.Rkingaku), textOrNull(l.tekiyou1), textOrNull(l.tekiyou2), valueOrNull(l.LflgS), valueOrNull(l.RflgS),
                     number, edit.Sub_No});
    }
    // The flags are written to every line, keeping them equal across the voucher's rows.
    sql::exec(ledger, QStringLiteral("UPDATE \"denpyou1\" SET \"FlgU\" = ?, \"FlgV\" = ? WHERE \"SNo\" = ?"),
              {checked.FlgU ? QVariant(1) : QVariant(), checked.FlgV ? QVariant(1) : QVariant(), number});
    transaction.commit();
}

Voucher copyVoucher(const TDM& dm, Voucher voucher)
{
    // The number is only proposed and nothing is written. The later save allocates again and
    // reports numberTaken if the numbers differ.
    voucher.SNo = nextVoucherNumber(dm.ledger(), dm.state().VoucherNoMode, voucher.FlgT);
    return voucher;
}

void deleteVoucher(TDM& dm, int number)
{
    dm.state().requireChangeRight();
    const QSqlDatabase ledger = dm.ledger();
    sql::Transaction transaction(ledger);
    // The stored accounting decides access, not one passed in by the caller.
    const QVariant stored = storedAccounting(ledger, number);
    if (!stored.isValid())
        refuseMissing(number);
    requireAccountingAccess(dm.state(), stored.toInt());
    sql::exec(ledger, QStringLiteral("DELETE FROM \"denpyou1\" WHERE \"SNo\" = ?"), {number});
    transaction.commit();
}

} // namespace kumiai::entry
