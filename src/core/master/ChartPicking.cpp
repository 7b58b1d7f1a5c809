/*
 * Builds the account and sub-account lists that the pickers show from the work charts, with codes
 * trimmed. Also finds the row that a typed jump lands on, and keeps the picker's restriction
 * setting in settings row 2 of the home database. The lists are read fresh on each call, and the
 * restriction is read and stored on its own.
 */
#include "core/master/ChartPicking.h"

#include "core/books/AccountChart.h"
#include "core/books/SubAccounts.h"
#include "core/data/Sql.h"

namespace kumiai::master {

namespace {

constexpr int RestrictionSettingsRow = 2;

} // namespace

QList<books::AccountLine> pickerAccounts(const QSqlDatabase& work, bool restricted)
{
    QList<books::AccountLine> accounts;
    for (books::AccountLine& line : books::accountLines(work)) {
        // Only posting lines that the accounting does not offer are dropped; non-posting lines
        // stay even when the list is restricted.
        if (restricted && line.flags.isPosting() && !line.isOfferedToAccounting())
            continue;
        line.code = line.code.trimmed();
        accounts << line;
    }
    return accounts;
}

QList<PickerSubAccount> pickerSubAccounts(const QSqlDatabase& work, const QString& accountCode)
{
    const books::AccountChart chart = books::AccountChart::read(work);
    QList<PickerSubAccount> subs;
    for (const books::SubAccount& sub : accountCode.isEmpty() ? books::subAccounts(work) : books::subAccounts(work, accountCode)) {
        const books::AccountLine* account = chart.find(sub.accountCode);
        // A sub-account whose account is missing from the chart gets an empty account name.
        PickerSubAccount row{sub, account ? account->name : QString()};
        row.accountCode = row.accountCode.trimmed();
        row.code = row.code.trimmed();
        subs << row;
    }
    return subs;
}

int jumpRow(const QStringList& keys, const QString& typed, JumpOrder order)
{
    if (keys.isEmpty())
        return -1;
    // Typed text that is not a number reads as 0, so Numbers order lands on the first key whose
    // value is 0 or more.
    const qint64 typedNumber = typed.toLongLong();
    for (int row = 0; row < keys.size(); ++row) {
        const bool reached = order == JumpOrder::Numbers ? keys[row].toLongLong() >= typedNumber : keys[row] >= typed;
        if (reached)
            return row;
    }
    // Example: keys "100" and "200" with "300" typed in Numbers order reach no row, so the last
    // row, 1, is returned.
    return int(keys.size()) - 1;
}

bool readPickerRestriction(const QSqlDatabase& home)
{
    return sql::scalar(home, QStringLiteral("SELECT coalesce(\"P1\", 0) FROM \"Regist\" WHERE \"ID\" = ?"), {RestrictionSettingsRow}).toInt()
           == 1;
}

void storePickerRestriction(const QSqlDatabase& home, bool restricted)
{
    sql::exec(home,
              QStringLiteral("INSERT INTO \"Regist\" (\"ID\", \"P1\") VALUES (?, ?) "
                             "ON CONFLICT(\"ID\") DO UPDATE SET \"P1\" = excluded.\"P1\""),
              {RestrictionSettingsRow, restricted ? 1 : 0});
}

} // namespace kumiai::master
