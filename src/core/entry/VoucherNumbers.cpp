/*
 * Lists and allocates voucher numbers in the journal table denpyou1 under the two numbering modes.
 * Mode 1 filters by FlgT and places numbers in the accounting's block through voucherBlockStart.
 * Any other mode value treats the journal as one sequence. nextVoucherNumber then probes upward
 * until it reaches a number no line holds.
 */
#include "core/entry/VoucherNumbers.h"

#include "core/data/Sql.h"

namespace kumiai::entry {

int voucherBlockStart(int accounting)
{
    // Accounting 0, the common vouchers, maps to 990000 and any other accounting to n × 10000, so
    // accounting 3 gives 30000 and its first voucher is 30001.
    return accounting == 0 ? CommonVoucherBlock : accounting * VoucherBlockSize;
}

QList<int> voucherNumbers(const QSqlDatabase& ledger, int voucherNoMode, int accounting)
{
    // Mode 1 reads only this accounting's numbers; every other mode value lists all of them.
    // DISTINCT gives one entry per voucher, not one per line.
    QSqlQuery q = voucherNoMode == 1
                      ? sql::exec(ledger, QStringLiteral("SELECT DISTINCT \"SNo\" FROM \"denpyou1\" WHERE \"FlgT\" = ? ORDER BY \"SNo\""), {accounting})
                      : sql::exec(ledger, QStringLiteral("SELECT DISTINCT \"SNo\" FROM \"denpyou1\" ORDER BY \"SNo\""));
    QList<int> numbers;
    while (q.next())
        numbers << q.value(0).toInt();
    return numbers;
}

int nextVoucherNumber(const QSqlDatabase& ledger, int voucherNoMode, int accounting)
{
    // max() over no rows yields NULL, which toInt turns into 0, so an empty journal or an empty
    // block starts from 1.
    const QVariant last = voucherNoMode == 1
                              ? sql::scalar(ledger, QStringLiteral("SELECT max(\"SNo\") FROM \"denpyou1\" WHERE \"FlgT\" = ?"), {accounting})
                              : sql::scalar(ledger, QStringLiteral("SELECT max(\"SNo\") FROM \"denpyou1\""));
    int number = last.toInt() + 1;
    // Only a number still below 10000 is shifted. With no vouchers in accounting 3, 0 + 1 = 1
    // becomes 30001; a max of 30004 gives 30005 unchanged.
    if (voucherNoMode == 1 && number < VoucherBlockSize)
        number += voucherBlockStart(accounting);
    const QString taken = QStringLiteral("SELECT 1 FROM \"denpyou1\" WHERE \"SNo\" = ? LIMIT 1");
    // The probe looks at every accounting's lines, so a number held by another accounting's
    // voucher is skipped rather than shared.
    while (sql::scalar(ledger, taken, {number}).isValid())
        ++number;
    return number;
}

} // namespace kumiai::entry
