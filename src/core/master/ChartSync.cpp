/*
 * Copies the shared charts kamoku, kamoku2 and hojokamoku into their per-accounting tables
 * Mkamoku, Mkamoku2 and Mhojokamoku, one named accounting at a time. Each ChartCopy names the
 * chart, its copy, the key columns and the copied columns, and the SQL helpers build their
 * statements from it, with the chart aliased c and the copy aliased m. For each accounting,
 * existing rows are overwritten first, then missing rows are appended and rows without a chart
 * line are deleted, all in one ledger transaction. FinishChartEditing runs this for the data
 * folder and then reloads the work charts.
 */
#include "core/master/ChartSync.h"

#include "core/books/AccountChart.h"
#include "core/books/SubAccounts.h"
#include "core/books/WorkCharts.h"
#include "core/data/ColumnMap.h"
#include "core/data/RunState.h"
#include "core/data/Sql.h"

namespace kumiai::master {

namespace {

// A shared chart and its per-accounting copy, matched on `key`.
struct ChartCopy {
    QString chart;
    QString copy;
    // Every key column must also be in copied, so that appended rows carry their key.
    QStringList key;
    QStringList copied; // columns copied from the chart line, key included
};

QList<ChartCopy> lineCopies()
{
    // Only code, name and the flags are listed, so overwrite leaves every other column of the copy
    // untouched.
    const QStringList flags = books::ChartFlags::columnNames();
    return {{QStringLiteral("kamoku"), QStringLiteral("Mkamoku"), {QStringLiteral("code")},
             QStringList{QStringLiteral("code"), QStringLiteral("科目名")} + flags},
            {QStringLiteral("kamoku2"), QStringLiteral("Mkamoku2"), {QStringLiteral("SNo")},
             QStringList{QStringLiteral("SNo"), QStringLiteral("code"), QStringLiteral("科目名")} + flags}};
}

ChartCopy subAccountCopy()
{
    const QStringList key{QStringLiteral("kamoku_CD"), QStringLiteral("hojo_CD")};
    // Sub-accounts match on account code and sub code together; besides the key, only the name is
    // copied.
    return {QStringLiteral("hojokamoku"), QStringLiteral("Mhojokamoku"), key, key + QStringList{QStringLiteral("補助科目名")}};
}

// c."k1" = m."k1" AND …
QString keyMatch(const ChartCopy& copy)
{
    QStringList terms;
    for (const QString& column : copy.key)
        terms << QStringLiteral("c.%1 = m.%1").arg(sql::quote(column));
    return terms.join(QStringLiteral(" AND "));
}

// Appends the missing rows of accounting n.
void appendMissing(const QSqlDatabase& db, const ChartCopy& copy, int n)
{
    // n is bound twice: once as the inserted B_ID, and once to limit the existence check to that
    // accounting's rows.
    sql::exec(db,
              QStringLiteral("INSERT INTO %1 (\"B_ID\", %2) SELECT ?, %3 FROM %4 c "
                             "WHERE NOT EXISTS (SELECT 1 FROM %1 m WHERE m.\"B_ID\" = ? AND %5)")
                  .arg(sql::quote(copy.copy), sql::quoteList(copy.copied), quotedList(copy.copied, QStringLiteral("c")),
                       sql::quote(copy.chart), keyMatch(copy)),
              {n, n});
}

// Overwrites the copied columns of accounting n's rows (alias m) from their
// chart lines, where `condition` holds.
void overwrite(const QSqlDatabase& db, const ChartCopy& copy, int n, const QString& condition = QStringLiteral("1"))
{
    // The EXISTS guard keeps rows that have no chart line from being set to null by an empty
    // subquery; dropOrphans removes those rows afterwards.
    sql::exec(db,
              QStringLiteral("UPDATE %1 AS m SET (%2) = (SELECT %3 FROM %4 c WHERE %5) "
                             "WHERE m.\"B_ID\" = ? AND EXISTS (SELECT 1 FROM %4 c WHERE %5) AND (%6)")
                  .arg(sql::quote(copy.copy), sql::quoteList(copy.copied), quotedList(copy.copied, QStringLiteral("c")),
                       sql::quote(copy.chart), keyMatch(copy), condition),
              {n});
}

void dropOrphans(const QSqlDatabase& db, const ChartCopy& copy, int n)
{
    // Removes accounting n's rows whose key matches no chart line.
    sql::exec(db,
              QStringLiteral("DELETE FROM %1 AS m WHERE m.\"B_ID\" = ? AND NOT EXISTS (SELECT 1 FROM %2 c WHERE %3)")
                  .arg(sql::quote(copy.copy), sql::quote(copy.chart), keyMatch(copy)),
              {n});
}

// Sub-accounts whose account no longer takes them, or no longer exists.
void dropSubAccountsOfAccountsWithout(const QSqlDatabase& ledger)
{
    // The chart is read once, before any deletion, and each dropped sub-account is removed by its
    // full key.
    const books::AccountChart chart = books::AccountChart::read(ledger);
    sql::Statement drop(ledger, QStringLiteral("DELETE FROM \"hojokamoku\" WHERE \"kamoku_CD\" = ? AND \"hojo_CD\" = ?"));
    for (const books::SubAccount& sub : books::subAccounts(ledger)) {
        const books::AccountLine* account = chart.find(sub.accountCode);
        if (!account || !account->flags.hasSubAccounts())
            drop.exec({sub.accountCode, sub.code});
    }
}

} // namespace

QList<int> namedAccountings(const QSqlDatabase& db)
{
    QList<int> named;
    // Accountings with an empty or null name are skipped, and numbers outside 0 … MaxAccountingNo
    // are ignored.
    QSqlQuery rows = sql::exec(db, QStringLiteral("SELECT \"code\" FROM \"BUMON\" WHERE coalesce(\"Bumonmei\", '') <> '' "
                                                  "AND \"code\" BETWEEN 0 AND ? ORDER BY \"code\""),
                               {RunState::MaxAccountingNo});
    while (rows.next())
        named << rows.value(0).toInt();
    return named;
}

void followSubAccounts(const QSqlDatabase& ledger, int accounting, CommonNameRule rule)
{
    const ChartCopy subAccounts = subAccountCopy();
    const QString emptyName = QStringLiteral("coalesce(m.\"補助科目名\", '') = ''");
    // Example: with EmptyNamesAndCommonCodes, a row named "A" with code "120" keeps its name,
    // while code "950" or an empty name takes the common name. Codes compare as text, so "1000"
    // counts as below "900".
    const QString condition = rule == CommonNameRule::AllNames    ? QStringLiteral("1")
                              : rule == CommonNameRule::EmptyNames ? emptyName
                                                                   : emptyName + QStringLiteral(" OR m.\"hojo_CD\" >= '900'");
    // Existing rows are renamed where the condition holds; rows that are still missing are then
    // appended with the common name.
    overwrite(ledger, subAccounts, accounting, condition);
    appendMissing(ledger, subAccounts, accounting);
}

void SynchroniseAccountingCharts(const QSqlDatabase& ledger, SubAccountNaming naming, Progress& progress)
{
    // An accounting keeps its own name of an ordinary sub-account; codes
    // 900 and above always carry the common name.
    const CommonNameRule rule = naming == SubAccountNaming::Common ? CommonNameRule::AllNames : CommonNameRule::EmptyNamesAndCommonCodes;
    // Progress is scaled over accounting numbers, so an unnamed accounting advances nothing until
    // the next named one sets its own number.
    progress.setRange(RunState::MaxAccountingNo);
    // The commit comes only after every accounting and the final sub-account cleanup have run.
    sql::Transaction transaction(ledger);
    for (const int n : namedAccountings(ledger)) {
        for (const ChartCopy& copy : lineCopies()) {
            overwrite(ledger, copy, n);
            appendMissing(ledger, copy, n);
            dropOrphans(ledger, copy, n);
        }
        followSubAccounts(ledger, n, rule);
        dropOrphans(ledger, subAccountCopy(), n);
        progress.setPosition(n);
    }
    dropSubAccountsOfAccountsWithout(ledger);
    transaction.commit();
    progress.setPosition(RunState::MaxAccountingNo);
}

void FinishChartEditing(const ChartDatabase& chart, SubAccountNaming naming, Progress& progress)
{
    if (chart.isModelChart())
        return;
    // The change right is checked only for the data folder's charts, after the model-chart return.
    chart.requireChangeRight();
    SynchroniseAccountingCharts(chart.db(), naming, progress);
    // The work charts are reloaded only when an accounting numbered above 0 is selected.
    if (chart.dm().state().CurrentAccountingNo > 0)
        books::LoadWorkCharts(chart.dm());
}

} // namespace kumiai::master
