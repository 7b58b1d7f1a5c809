#include "core/master/ChartPicking.h"

#include "core/data/Sql.h"

namespace kumiai::master {

namespace {

constexpr int RestrictionSettingsRow = 2;

} // namespace

bool isSelectableAccount(const ChartFlags& flags)
{
    const int g = flags.valueOr0(ChartFlags::G);
    if (flags.valueOr0(ChartFlags::A) != 0)
        return false;
    if (g == 110 || g == 112 || g == 119 || g == 120)
        return false;
    if (flags.valueOr0(ChartFlags::H) == 130)
        return false;
    return !(flags.valueOr0(ChartFlags::B) == 1 && g >= 901 && g <= 919);
}

bool isSelectableFundLine(const QString& code, const ChartFlags& flags)
{
    const QString trimmed = code.trimmed();
    return flags.valueOr0(ChartFlags::A) == 0 && trimmed != QStringLiteral("#0020") && trimmed != QStringLiteral("#1020");
}

QList<PickerAccount> pickerAccounts(const QSqlDatabase& work, bool restricted)
{
    QSqlQuery rows = sql::exec(work,
                               QStringLiteral("SELECT \"code\", \"科目名\", %1, \"FlgJ\" FROM \"kamoku\" "
                                              "WHERE ? = 0 OR coalesce(\"FlgA\", 0) <> 0 OR \"FlgJ\" = 1 ORDER BY \"code\"")
                                   .arg(sql::quoteList(ChartFlags::columnNames())),
                               {restricted ? 1 : 0});
    QList<PickerAccount> accounts;
    while (rows.next())
        accounts << PickerAccount{rows.value(0).toString().trimmed(), rows.value(1).toString(), ChartFlags::read(rows, 2),
                                  rows.value(2 + ChartFlags::Count).toInt() == 1};
    return accounts;
}

QList<PickerSubAccount> pickerSubAccounts(const QSqlDatabase& work, const QString& accountCode)
{
    QSqlQuery rows = sql::exec(work,
                               QStringLiteral("SELECT h.\"kamoku_CD\", k.\"科目名\", h.\"hojo_CD\", h.\"補助科目名\" FROM \"hojokamoku\" h "
                                              "LEFT JOIN \"kamoku\" k ON k.\"code\" = h.\"kamoku_CD\" "
                                              "WHERE coalesce(?, '') = '' OR h.\"kamoku_CD\" = ? ORDER BY h.\"kamoku_CD\", h.\"hojo_CD\""),
                               {accountCode, accountCode});
    QList<PickerSubAccount> subs;
    while (rows.next())
        subs << PickerSubAccount{rows.value(0).toString().trimmed(), rows.value(1).toString(), rows.value(2).toString().trimmed(),
                                 rows.value(3).toString()};
    return subs;
}

int jumpRow(const QStringList& keys, const QString& typed, JumpOrder order)
{
    if (keys.isEmpty())
        return -1;
    const qint64 typedNumber = typed.toLongLong();
    for (int row = 0; row < keys.size(); ++row) {
        const bool reached = order == JumpOrder::Numbers ? keys[row].toLongLong() >= typedNumber : keys[row] >= typed;
        if (reached)
            return row;
    }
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
