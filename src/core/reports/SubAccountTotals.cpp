#include "core/reports/SubAccountTotals.h"

#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/data/TextUtils.h"
#include "core/reports/AnalysisHeading.h"

#include <QSqlQuery>

namespace kumiai::report {

QList<AccountEntry> subAccountAccounts(const QSqlDatabase& work)
{
    QList<AccountEntry> entries{{AllAccountsCode, AllAccountsEntry}};
    QSqlQuery q = sql::exec(work, QStringLiteral("SELECT DISTINCT \"h\".\"kamoku_CD\", \"k\".\"科目名\" FROM \"hojokamoku\" AS \"h\" "
                                                 "JOIN \"kamoku\" AS \"k\" ON \"h\".\"kamoku_CD\" = \"k\".\"code\" ORDER BY \"h\".\"kamoku_CD\""));
    while (q.next())
        entries << AccountEntry{q.value(0).toString(), StripSpaces(q.value(1).toString())};
    return entries;
}

SubAccountTotals subAccountTotals(const QSqlDatabase& work, const QString& keyCode)
{
    SubAccountTotals totals;
    // Every sub-account for the all-accounts code, whatever its account's
    // code looks like; a sub-account whose account left the chart still
    // shows, without a name.
    QSqlQuery q = sql::exec(work, QStringLiteral("SELECT \"h\".\"kamoku_CD\", \"k\".\"科目名\", \"h\".\"hojo_CD\", \"h\".\"補助科目名\", "
                                                 "coalesce(\"h\".\"前残高\", 0), coalesce(\"h\".\"借方\", 0), coalesce(\"h\".\"貸方\", 0), "
                                                 "coalesce(\"h\".\"残高合計\", 0) FROM \"hojokamoku\" AS \"h\" "
                                                 "LEFT JOIN \"kamoku\" AS \"k\" ON \"h\".\"kamoku_CD\" = \"k\".\"code\" "
                                                 "WHERE ? OR \"h\".\"kamoku_CD\" = ? ORDER BY \"h\".\"kamoku_CD\", \"h\".\"hojo_CD\""),
                            {keyCode == AllAccountsCode, keyCode});
    while (q.next()) {
        const SubAccountTotal row{q.value(0).toString(),      StripSpaces(q.value(1).toString()), q.value(2).toString(),
                                  q.value(3).toString().trimmed(), q.value(4).toLongLong(),        q.value(5).toLongLong(),
                                  q.value(6).toLongLong(),    q.value(7).toLongLong()};
        totals.opening += row.opening;
        totals.debit += row.debit;
        totals.credit += row.credit;
        totals.closing += row.closing;
        totals.rows << row;
    }
    return totals;
}

Model subAccountReport(TDM& dm, const books::ReportQuery& query, const QString& keyCode)
{
    const SubAccountTotals totals = subAccountTotals(dm.work(), keyCode);
    Model model;
    model.heading = analysisHeading(dm, query, QStringLiteral("補助科目による金額集計"));
    model.columns = {{QStringLiteral("コード"), CellKind::Text, 0.7},        {QStringLiteral("勘定科目名"), CellKind::Text, 1.8},
                     {QStringLiteral("補助科目名"), CellKind::Text, 1.6},    {QStringLiteral("前　残　高"), CellKind::Amount, 1.1},
                     {QStringLiteral("借　　方"), CellKind::Amount, 1.1},    {QStringLiteral("貸　　方"), CellKind::Amount, 1.1},
                     {QStringLiteral("当　残　高"), CellKind::Amount, 1.1}};
    for (const SubAccountTotal& r : totals.rows)
        model.rows << Row{{r.accountCode, r.accountName, r.subName, r.opening, r.debit, r.credit, r.closing}};
    if (!model.rows.isEmpty())
        model.rows.last().ruleAfter = true;
    model.rows << Row{{QString(), QStringLiteral("合　　計"), QString(), totals.opening, totals.debit, totals.credit, totals.closing},
                      RowStyle::Total};
    return model;
}

} // namespace kumiai::report
