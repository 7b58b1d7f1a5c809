/*
 * Deletes, in one transaction, the journal lines whose SNo lies in the inclusive range. Under the
 * permission mode, the two values from ownAccountingFilter narrow the delete to the user's
 * accounting.
 */
#include "core/entry/VoucherRangeDelete.h"

#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/entry/VoucherStore.h"

namespace kumiai::entry {

int deleteVoucherRange(TDM& dm, int fromNumber, int toNumber)
{
    const RunState& state = dm.state();
    state.requireChangeRight();
    const QVariantList own = ownAccountingFilter(state);
    sql::Transaction transaction(dm.ledger());
    const QSqlQuery deleted = sql::exec(dm.ledger(), QStringLiteral("DELETE FROM \"denpyou1\" WHERE \"SNo\" >= ? AND \"SNo\" <= ? AND (? = 0 OR \"FlgT\" = ?)"),
                                        QVariantList{fromNumber, toNumber} + own);
    // Counts lines, not vouchers: deleting one three-line voucher returns 3.
    const int lines = deleted.numRowsAffected();
    transaction.commit();
    return lines;
}

} // namespace kumiai::entry
