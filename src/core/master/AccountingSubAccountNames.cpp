/*
 * Edits each accounting's own names of the sub-accounts in Mhojokamoku. The preparation step runs
 * followSubAccounts with the EmptyNames rule for every named accounting in one transaction, so
 * that rows exist before editing. Reading and setting then work on single rows keyed by B_ID,
 * kamoku_CD and hojo_CD. Setting a name only updates and never inserts a row.
 */
#include "core/master/AccountingSubAccountNames.h"

#include "core/data/FieldWidth.h"
#include "core/data/KumiaiError.h"
#include "core/data/RunState.h"
#include "core/data/Sql.h"
#include "core/master/ChartSync.h"

namespace kumiai::master {

void PrepareAccountingSubAccountNames(const ChartDatabase& chart)
{
    // The change right is checked before the transaction is opened.
    chart.requireChangeRight();
    const QSqlDatabase db = chart.db();
    sql::Transaction transaction(db);
    for (const int n : namedAccountings(db))
        followSubAccounts(db, n, CommonNameRule::EmptyNames);
    transaction.commit();
}

QList<SubAccount> accountingSubAccountNames(const QSqlDatabase& db, int accounting, const QString& accountCode)
{
    // Returns an empty list when the accounting has no rows for the account. The account code is
    // copied into each SubAccount.
    QSqlQuery rows = sql::exec(db, QStringLiteral("SELECT \"hojo_CD\", \"補助科目名\" FROM \"Mhojokamoku\" WHERE \"B_ID\" = ? "
                                                  "AND \"kamoku_CD\" = ? ORDER BY \"hojo_CD\""),
                               {accounting, accountCode});
    QList<SubAccount> names;
    while (rows.next())
        names << SubAccount{rows.value(0).toString(), rows.value(1).toString(), accountCode};
    return names;
}

void setAccountingSubAccountName(const ChartDatabase& chart, int accounting, const QString& accountCode, const QString& code,
                                 const QString& name)
{
    chart.requireChangeRight();
    // The common-to-all test uses a SubAccount built from the arguments and runs before the width
    // check and the write.
    if (SubAccount{code, name, accountCode}.isCommonToAllAccountings())
        throw KumiaiError(QStringLiteral("補助科目コード 900 以降は全会計共通の補助科目なので、会計別の名称は付けられません。"));
    requireFits(name, 20, QStringLiteral("補助科目名"));
    const QSqlQuery updated = sql::exec(chart.db(),
                                        QStringLiteral("UPDATE \"Mhojokamoku\" SET \"補助科目名\" = ? WHERE \"B_ID\" = ? "
                                                       "AND \"kamoku_CD\" = ? AND \"hojo_CD\" = ?"),
                                        {name, accounting, accountCode, code});
    // No affected row means that no row with this key exists. The call refuses it rather than
    // adding the row.
    if (updated.numRowsAffected() == 0)
        throw KumiaiError(QStringLiteral("補助科目「%1-%2」は会計 %3 にありません。").arg(accountCode, code, QString::number(accounting)));
}

} // namespace kumiai::master
