/*
 * Stores whether cash entry is hidden as column P1 of row 400 in the home database's Regist table,
 * and derives from it the menu option and button height.
 */
#include "core/app/CashButtonOption.h"

#include "core/data/Sql.h"

namespace kumiai {

namespace {
constexpr int SettingsRow = 400;
}

CashButtonOption CashButtonOption::read(const QSqlDatabase& home, int checkedItem)
{
    CashButtonOption option;
    QSqlQuery row = sql::exec(home, QStringLiteral("SELECT coalesce(\"P1\", 0) FROM \"Regist\" WHERE \"ID\" = ?"), {SettingsRow});
    // A stored 1 hides cash entry and raises the button height from 40 to 50. A missing row or any
    // other value keeps the defaults.
    if (row.next() && row.value(0).toInt() == 1) {
        option.cashEntryVisible = false;
        option.voucherButtonHeight = 50;
    }
    // Accounting 0 always hides cash entry, whatever is stored, and the height stays as derived
    // above.
    if (checkedItem == 0)
        option.cashEntryVisible = false;
    return option;
}

void CashButtonOption::store(const QSqlDatabase& home, bool hidden)
{
    // The upsert creates row 400 when it is missing, so storing works on a fresh table.
    sql::exec(home, QStringLiteral("INSERT INTO \"Regist\" (\"ID\", \"P1\") VALUES (?, ?) "
                                   "ON CONFLICT(\"ID\") DO UPDATE SET \"P1\" = excluded.\"P1\""),
              {SettingsRow, hidden ? 1 : 0});
}

} // namespace kumiai
