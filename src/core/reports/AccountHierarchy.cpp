#include "core/reports/AccountHierarchy.h"

#include "core/data/Sql.h"
#include "core/data/TextUtils.h"

namespace kumiai::report {

AccountHierarchy AccountHierarchy::of(const QSqlDatabase& db, const QString& code)
{
    AccountHierarchy names;
    QSqlQuery lines = sql::exec(db, QStringLiteral("SELECT \"code\", \"科目名\", \"FlgA\", \"FlgE\" FROM \"kamoku\" WHERE \"code\" <= ? "
                                                   "ORDER BY \"code\" DESC"),
                                {code});
    if (!lines.next() || lines.value(0).toString() != code)
        return names;
    // First the account: a small item (FlgE 1) belongs to the posting
    // account or level-1 total below it, which names the account.
    bool accountFound = false;
    do {
        const QString name = StripSpaces(lines.value(1).toString());
        const int level = lines.value(2).toInt();
        const bool small = lines.value(3).toInt() == 1;
        if (small && names.smallItem.isEmpty())
            names.smallItem = name;
        if ((level == 0 && !small) || level == 1) {
            names.account = name;
            accountFound = true;
        }
    } while (!accountFound && lines.next());
    // Then the major account and the major total that closes the walk.
    while (lines.next()) {
        const int level = lines.value(2).toInt();
        if (level == 2 && names.majorAccount.isEmpty())
            names.majorAccount = StripSpaces(lines.value(1).toString());
        if (level == 3) {
            names.majorTotal = StripSpaces(lines.value(1).toString());
            break;
        }
    }
    return names;
}

} // namespace kumiai::report
