/*
 * Reads and writes the permission settings: the mode flag PM8 in HeadM of the home database and
 * each accounting's access code F2 in BUMON of the ledger. load builds a Settings from both
 * tables. store checks the codes, writes both tables and then updates the run state, so the
 * running session applies the change at once.
 */
#include "core/app/Permissions.h"

#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"

namespace kumiai::permissions {

Settings Settings::load(const TDM& dm)
{
    Settings settings;
    // A missing or NULL PM8 counts as off, and so does any value other than 1.
    settings.enabled = sql::scalar(dm.home(), QStringLiteral("SELECT coalesce(\"PM8\", 0) FROM \"HeadM\" LIMIT 1")).toInt() == 1;
    QSqlQuery rows = sql::exec(dm.ledger(), QStringLiteral("SELECT \"code\", coalesce(\"Bumonmei\", ''), coalesce(\"F2\", 0) FROM \"BUMON\" "
                                                           "WHERE \"code\" > 0 ORDER BY \"code\""));
    while (rows.next())
        settings.accountings.append({rows.value(0).toInt(), rows.value(1).toString(), rows.value(2).toInt()});
    return settings;
}

void Settings::store(TDM& dm) const
{
    dm.state().requireChangeRight();
    // Every code is checked before anything is written, so a single bad code leaves both databases
    // unchanged.
    for (const Accounting& a : accountings)
        if (a.accessCode < 0 || a.accessCode > 99999)
            throw KumiaiError(QStringLiteral("会計「%1」の権限コードは5桁までの数値で入力してください。").arg(a.name));
    {
        sql::Transaction transaction(dm.ledger());
        for (const Accounting& a : accountings)
            sql::exec(dm.ledger(), QStringLiteral("UPDATE \"BUMON\" SET \"F2\" = ? WHERE \"code\" = ?"),
                      {a.accessCode == 0 ? QVariant() : QVariant(a.accessCode), a.code});
        transaction.commit();
    }
    sql::exec(dm.home(), QStringLiteral("UPDATE \"HeadM\" SET \"PM8\" = ?"), {enabled ? 1 : 0});
    dm.state().AccountingAccessMode = enabled ? 1 : 0;
    for (const Accounting& a : accountings)
        dm.state().AccountingF2[size_t(a.code)] = a.accessCode;
}

} // namespace kumiai::permissions
