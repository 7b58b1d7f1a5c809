/*
 * Renumbers the whole journal in place under a chosen numbering mode. Every line is read in date,
 * number and line order, then grouped by accounting; mode 0 puts all lines in one group.
 * numberInOrder gives each group consecutive voucher numbers and each voucher consecutive line
 * numbers, collecting (rowid, (SNo, Sub_No)) pairs. Stored numbers are first made negative, then
 * the pairs are written by rowid. Finally head.PM1 is set, and after commit so is the session's
 * VoucherNoMode.
 */
#include "core/entry/VoucherRenumbering.h"

#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/entry/VoucherNumbers.h"

#include <QDate>
#include <QMap>

namespace kumiai::entry {

namespace {

// The two keys that decide voucher boundaries, plus rowid so the update can still find the row
// after its SNo has changed.
struct StoredLine {
    qint64 rowid;
    int SNo;
    QString hizuke;
};

// New numbers for lines in date order: a voucher starts where the number or
// the date changes. Each line gets (SNo, Sub_No) = (first + k, line).
void numberInOrder(const QList<StoredLine>& lines, int first, QList<std::pair<qint64, std::pair<int, int>>>& out, int& vouchers)
{
    // k counts the vouchers started in this group. The first line always starts one, so numbers
    // begin at first + 1, for example 30001 for accounting 3.
    int k = 0;
    int line = 0;
    const StoredLine* previous = nullptr;
    for (const StoredLine& l : lines) {
        if (!previous || previous->SNo != l.SNo || previous->hizuke != l.hizuke) {
            ++k;
            line = 0;
        }
        // Lines (SNo 5, 1 Apr), (5, 1 Apr), (5, 2 Apr) with first 0 become (1,1), (1,2), (2,1):
        // the date change splits voucher 5.
        out.append({l.rowid, {first + k, ++line}});
        previous = &l;
    }
    // vouchers accumulates across calls, so the caller measures each group's count as the
    // difference from its value before the call.
    vouchers += k;
}

} // namespace

RenumberResult renumberVouchers(TDM& dm, int voucherNoMode)
{
    RunState& state = dm.state();
    state.requireChangeRight();
    if (state.AccountingAccessMode == 1)
        throw KumiaiError(QStringLiteral("部門別のパスワードでログインしているので、全部門の伝票番号を付け直すことはできません。"));
    if (voucherNoMode != 0 && voucherNoMode != 1)
        throw KumiaiError(QStringLiteral("伝票番号の付け方は 0（全体の連番）か 1（部門別の連番）です。"));
    const QSqlDatabase ledger = dm.ledger();
    sql::Transaction transaction(ledger);

    // The accounting of each line (mode 0 puts all in one), in date order.
    QMap<int, QList<StoredLine>> byAccounting;
    QList<StoredLine> outside;
    QSqlQuery q = sql::exec(ledger, QStringLiteral("SELECT rowid, \"SNo\", \"hizuke\", \"FlgT\" FROM \"denpyou1\" ORDER BY \"hizuke\", \"SNo\", \"Sub_No\""));
    while (q.next()) {
        const StoredLine line{q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toString()};
        const QVariant flgT = q.value(3);
        const int accounting = flgT.toInt();
        // Mode 0 uses the single group 0, whose first number is 0, so numbers run 1, 2, … over the
        // whole journal and nothing lands in outside.
        if (voucherNoMode == 0)
            byAccounting[0] << line;
        else if (flgT.isNull() || accounting < 0 || accounting > RunState::MaxAccountingNo)
            outside << line;
        else
            byAccounting[accounting] << line;
    }

    RenumberResult result;
    QList<std::pair<qint64, std::pair<int, int>>> numbers;
    for (auto it = byAccounting.cbegin(); it != byAccounting.cend(); ++it) {
        const int before = result.vouchers;
        const int first = voucherNoMode == 0 ? 0 : voucherBlockStart(it.key());
        numberInOrder(it.value(), first, numbers, result.vouchers);
        // A block has room for start + 1 … start + 9999, so 10000 vouchers in one accounting do
        // not fit.
        if (voucherNoMode == 1 && result.vouchers - before >= VoucherBlockSize)
            throw KumiaiError(QStringLiteral("部門【%1】の伝票が%2件あり、部門別の番号（%3件まで）に収まりません。")
                                  .arg(it.key()).arg(result.vouchers - before).arg(VoucherBlockSize - 1));
    }
    result.linesOutsideAccountings = int(outside.size());
    const int before = result.vouchers;
    // Starting from 0, these lines take 1, 2, … up to 9999, below accounting 1's first number
    // 10001, so they never meet a block.
    numberInOrder(outside, 0, numbers, result.vouchers);
    if (result.vouchers - before >= VoucherBlockSize)
        throw KumiaiError(QStringLiteral("部門のない伝票が多すぎるため、番号を付けられません。"));

    // Negative numbers first, so no new number meets an old one.
    sql::exec(ledger, QStringLiteral("UPDATE \"denpyou1\" SET \"SNo\" = -1 - \"SNo\""));
    sql::Statement update(ledger, QStringLiteral("UPDATE \"denpyou1\" SET \"SNo\" = ?, \"Sub_No\" = ? WHERE rowid = ?"));
    // Every row was read above and appears in exactly one group, so every row receives a new
    // positive number.
    for (const auto& [rowid, number] : numbers)
        update.exec({number.first, number.second, rowid});
    sql::exec(ledger, QStringLiteral("UPDATE \"head\" SET \"PM1\" = ?"), {voucherNoMode});
    transaction.commit();
    // The session's mode follows only once the commit has been reached, so a refusal thrown
    // earlier leaves it as it was.
    state.VoucherNoMode = voucherNoMode;
    return result;
}

} // namespace kumiai::entry
