/*
 * Reassigns a range of vouchers to another accounting. Each voucher is loaded as stored, given the
 * target FlgT, and all are saved back under their own numbers in one call.
 */
#include "core/entry/VoucherMove.h"

#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/entry/VoucherStore.h"

namespace kumiai::entry {

QString incompleteMoveMessage()
{
    return QStringLiteral("設定項目が不備ですので、中断します。");
}

int moveVouchers(TDM& dm, std::optional<int> fromNumber, std::optional<int> toNumber, std::optional<int> fromAccounting,
                 std::optional<int> toAccounting)
{
    const RunState& state = dm.state();
    state.requireChangeRight();
    // Only with running numbers (mode 0) is the source accounting required and applied as a
    // filter; otherwise the leading 0 passes every voucher in the number range.
    const bool running = state.VoucherNoMode == 0;
    if (!fromNumber || !toNumber || !toAccounting || (running && !fromAccounting))
        throw KumiaiError(incompleteMoveMessage());
    QSqlQuery q = sql::exec(dm.ledger(), QStringLiteral("SELECT DISTINCT \"SNo\" FROM \"denpyou1\" WHERE \"SNo\" >= ? AND \"SNo\" <= ? "
                                                        "AND (? = 0 OR \"FlgT\" = ?) ORDER BY \"SNo\""),
                            {*fromNumber, *toNumber, running ? 1 : 0, fromAccounting.value_or(0)});
    QList<Voucher> moved;
    while (q.next()) {
        Voucher v = loadVoucherAsStored(dm, q.value(0).toInt());
        v.FlgT = *toAccounting;
        moved << v;
    }
    // Checked and stored under their numbers, all or none.
    saveVouchers(dm, moved, {});
    // The count is of vouchers, not lines; an empty range gives 0.
    return int(moved.size());
}

} // namespace kumiai::entry
