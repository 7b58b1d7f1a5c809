/*
 * Reads one accounting's row of the BUMON register; a number with no row gives an empty name and
 * class 0.
 */
#include "core/books/RegisteredAccounting.h"

#include "core/data/Sql.h"

namespace kumiai::books {

RegisteredAccounting RegisteredAccounting::load(const QSqlDatabase& ledger, int accounting)
{
    // coalesce makes a null name or a null F1 read as if the row were missing.
    QSqlQuery q = sql::exec(ledger, QStringLiteral("SELECT coalesce(\"Bumonmei\", ''), coalesce(\"F1\", 0) FROM \"BUMON\" WHERE \"code\" = ?"),
                            {accounting});
    RegisteredAccounting registered;
    if (q.next()) {
        registered.name = q.value(0).toString().trimmed();
        registered.aggregationClass = q.value(1).toInt();
    }
    return registered;
}

} // namespace kumiai::books
