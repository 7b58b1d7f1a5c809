/*
 * Copies names and levels from the income and expenditure accounts of the main chart kamoku onto
 * the kamoku2 fund lines of the same code, one payment line and one receipt line per account, all
 * in a single transaction. fundLineName builds each name.
 */
#include "core/master/FundNamesCopy.h"

#include "core/books/AccountChart.h"
#include "core/books/FundChart.h"
#include "core/data/Sql.h"
#include "core/data/TextUtils.h"

namespace kumiai::master {

QString fundLineName(const QString& accountName, const books::ChartFlags& flags, int side)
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
    using books::Level;
    // An account total gets 1 full-width space. A line below account-total level gets 2, or 3 when
    // it is a posting small item. Any higher level gets none.
    const int indent = flags.isLevel(Level::AccountTotal)  ? 1
                       : !flags.isAtLeast(Level::AccountTotal) ? 2 + (flags.isPosting() && flags.isSmallItem() ? 1 : 0)
                                                              : 0;
    return QString(indent, QChar(u'　')) + name;
}

void CopyIncomeNamesToFundChart(const ChartDatabase& chart)
{
    chart.requireChangeRight();
    const QSqlDatabase db = chart.db();
    const books::FundChart funds = books::FundChart::read(db);
    sql::Statement update(db, QStringLiteral("UPDATE \"kamoku2\" SET \"科目名\" = ?, \"FlgA\" = ?, \"FlgB\" = 2, \"FlgC\" = ?, \"FlgE\" = ? "
                                             "WHERE \"SNo\" = ?"));
    sql::Transaction transaction(db);
    for (const books::AccountLine& account : books::accountLines(db)) {
        if (!account.flags.inIncomeAndExpenditure() || account.code >= QLatin1String("90000"))
            continue;
        for (const int side : {books::FundLine::PaymentSide, books::FundLine::ReceiptSide}) {
            // The first fund line of the side and code.
            const books::FundLine* line = account.namesFundLine(side) ? funds.find(side, account.code) : nullptr;
            if (line)
                update.exec({fundLineName(account.name, account.flags, side), account.flags.level(), side,
                             books::bound(account.flags[books::ChartFlags::E]), books::bound(line->sNo)});
        }
    }
    transaction.commit();
}

} // namespace kumiai::master
