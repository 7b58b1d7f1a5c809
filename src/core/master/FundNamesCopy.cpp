#include "core/master/FundNamesCopy.h"

#include "core/data/Sql.h"
#include "core/data/TextUtils.h"

namespace kumiai::master {

QString fundLineName(const QString& accountName, int level, int subItem, int side)
{
    QString name = StripSpaces(accountName);
    const qsizetype slash = name.indexOf(QStringLiteral("／"));
    if (slash >= 0)
        name = name.mid(slash + 1);
    if (side == 0)
        name.remove(QStringLiteral("収益")).remove(QStringLiteral("益"));
    const QString ending = side == 0 ? QStringLiteral("支出") : QStringLiteral("収入");
    if (!name.contains(ending))
        name += ending;
    const int indent = level == 2 ? 1 : level <= 1 ? 2 + (level == 0 && subItem == 1 ? 1 : 0) : 0;
    return QString(indent, QChar(u'　')) + name;
}

void CopyIncomeNamesToFundChart(const ChartDatabase& chart)
{
    chart.requireChangeRight();
    const QSqlDatabase db = chart.db();
    QSqlQuery accounts = sql::exec(db, QStringLiteral("SELECT \"code\", \"科目名\", coalesce(\"FlgA\", 0), \"FlgE\", coalesce(\"FlgH\", 0) "
                                                      "FROM \"kamoku\" WHERE \"FlgB\" = 2 AND \"code\" < '90000' ORDER BY \"code\""));
    sql::Transaction transaction(db);
    while (accounts.next()) {
        const QString code = accounts.value(0).toString();
        const int level = accounts.value(2).toInt();
        const QVariant subItem = accounts.value(3);
        const int link = accounts.value(4).toInt();
        for (const int side : {0, 1}) {
            if ((side == 0 && link == 13) || (side == 1 && link == 11))
                continue;
            // The first fund line of the side and code, as a lookup by
            // (FlgC, code) finds it.
            sql::exec(db,
                      QStringLiteral("UPDATE \"kamoku2\" SET \"科目名\" = ?, \"FlgA\" = ?, \"FlgB\" = 2, \"FlgC\" = ?, \"FlgE\" = ? "
                                     "WHERE \"SNo\" = (SELECT min(\"SNo\") FROM \"kamoku2\" WHERE \"FlgC\" = ? AND \"code\" = ?)"),
                      {fundLineName(accounts.value(1).toString(), level, subItem.toInt(), side), level, side, subItem, side, code});
        }
    }
    transaction.commit();
}

} // namespace kumiai::master
