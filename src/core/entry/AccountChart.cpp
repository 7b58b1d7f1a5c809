/*
 * Reads the whole kamoku table into a hash keyed by code, then the sub-account names one
 * accounting sees into a second hash keyed by code, a newline and the sub-code. Every lookup
 * afterwards reads only these hashes: find, postable and taxDefault the accounts, subAccountName
 * the names.
 */
#include "core/entry/AccountChart.h"

#include "core/data/Sql.h"
#include "core/data/TextUtils.h"
#include "core/entry/NullableValue.h"

namespace kumiai::entry {

AccountChart AccountChart::load(const QSqlDatabase& ledger, int accounting)
{
    AccountChart chart;
    QSqlQuery accounts = sql::exec(ledger, QStringLiteral("SELECT \"code\", \"科目名\", \"FlgA\", \"FlgB\", \"FlgD\", \"FlgH\", \"FlgF\", \"A00\" "
                                                          "FROM \"kamoku\""));
    while (accounts.next()) {
        Account a;
        a.code = accounts.value(0).toString();
        a.name = StripSpaces(accounts.value(1).toString());
        a.FlgA = accounts.value(2).toInt();
        a.FlgB = accounts.value(3).toInt();
        a.FlgD = accounts.value(4).toInt();
        a.FlgH = accounts.value(5).toInt();
        a.FlgF = optionalValue<int>(accounts.value(6));
        a.A00 = accounts.value(7).toInt();
        // A code read twice keeps the later row.
        chart.accounts_.insert(a.code, a);
    }
    // The accounting's own name from Mhojokamoku wins when it is not empty; nullif turns an empty
    // own name into null so coalesce falls back to the common hojokamoku name.
    QSqlQuery subAccounts = sql::exec(ledger, QStringLiteral("SELECT h.\"kamoku_CD\", h.\"hojo_CD\", coalesce(nullif(m.\"補助科目名\", ''), h.\"補助科目名\") "
                                                             "FROM \"hojokamoku\" h LEFT JOIN \"Mhojokamoku\" m ON m.\"B_ID\" = ? "
                                                             "AND m.\"kamoku_CD\" = h.\"kamoku_CD\" AND m.\"hojo_CD\" = h.\"hojo_CD\""),
                                      {accounting});
    while (subAccounts.next())
        chart.subAccountNames_.insert(subAccounts.value(0).toString() + QLatin1Char('\n') + subAccounts.value(1).toString(),
                                      StripSpaces(subAccounts.value(2).toString()));
    return chart;
}

const Account* AccountChart::find(const QString& code) const
{
    const auto it = accounts_.constFind(code);
    return it == accounts_.constEnd() ? nullptr : &*it;
}

const Account* AccountChart::postable(const QString& code) const
{
    const Account* account = find(code);
    return account && account->postable() ? account : nullptr;
}

std::optional<int> AccountChart::taxDefault(const QString& code) const
{
    const Account* account = find(code);
    // An unknown code and an account without FlgF both give nullopt.
    return account ? account->FlgF : std::nullopt;
}

QString AccountChart::subAccountName(const QString& code, const QString& subCode) const
{
    // A missing key gives an empty text.
    return subAccountNames_.value(code + QLatin1Char('\n') + subCode);
}

} // namespace kumiai::entry
