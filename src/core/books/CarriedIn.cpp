/*
 * Reads the 期首繰越 amount of one account, or of one of its sub-accounts, from an accounting's chart
 * tables in the ledger.
 */
#include "core/books/CarriedIn.h"

#include "core/data/Sql.h"

namespace kumiai::books {

qint64 carriedIn(const QSqlDatabase& ledger, int accounting, const QString& account, const QString& subAccount)
{
    const QVariant amount =
        subAccount.isEmpty()
            ? sql::scalar(ledger, QStringLiteral("SELECT \"期首繰越\" FROM \"Mkamoku\" WHERE \"B_ID\" = ? AND \"code\" = ?"), {accounting, account})
            : sql::scalar(ledger, QStringLiteral("SELECT \"期首繰越\" FROM \"Mhojokamoku\" WHERE \"B_ID\" = ? AND \"kamoku_CD\" = ? AND \"hojo_CD\" = ?"),
                          {accounting, account, subAccount});
    // A null column converts to 0 here.
    return amount.toLongLong();
}

} // namespace kumiai::books
