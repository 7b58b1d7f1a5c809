/*
 * Builds the sub-account summary from the work database: the list of accounts to pick from, the
 * totals for one key code, and a report model of those rows. subAccountTotals reads the chart once
 * and looks up each sub-account's account name. subAccountReport turns those rows into cells and
 * appends their sums as a total line.
 */
#include "core/reports/SubAccountTotals.h"

#include "core/books/AccountChart.h"
#include "core/books/SubAccounts.h"
#include "core/data/Money.h"
#include "core/data/TDM.h"
#include "core/reports/AnalysisHeading.h"

namespace kumiai::report {

QList<AccountEntry> subAccountAccounts(const QSqlDatabase& work)
{
    // The all-accounts entry always comes first, so the list is never empty.
    QList<AccountEntry> entries{{AllAccountsCode, AllAccountsEntry}};
    const books::AccountChart chart = books::AccountChart::read(work);
    QString previous;
    for (const books::SubAccount& sub : books::subAccounts(work)) {
        const books::AccountLine* account = chart.find(sub.accountCode);
        // Only adjacent repeats are skipped, so an account appears once when its sub-accounts come
        // together. A code missing from the chart adds nothing but still becomes the previous
        // code.
        if (account && sub.accountCode != previous)
            entries << AccountEntry{sub.accountCode, account->shownName()};
        previous = sub.accountCode;
    }
    return entries;
}

SubAccountTotals subAccountTotals(const QSqlDatabase& work, const QString& keyCode)
{
    SubAccountTotals totals;
    // Every sub-account for the all-accounts code, whatever its account's
    // code looks like; a sub-account whose account left the chart still
    // shows, without a name.
    const books::AccountChart chart = books::AccountChart::read(work);
    for (const books::SubAccount& sub : books::subAccounts(work, books::ChartColumns::withFigures())) {
        // Any key other than "00000" keeps only that account's sub-accounts; an unknown code gives
        // no rows and zero totals.
        if (keyCode != AllAccountsCode && sub.accountCode != keyCode)
            continue;
        const books::AccountLine* account = chart.find(sub.accountCode);
        const SubAccountTotal row{sub.accountCode,        account ? account->shownName() : QString(), sub.code,
                                  sub.name.trimmed(),     books::yen(sub.opening),                    books::yen(sub.debit),
                                  books::yen(sub.credit), books::yen(sub.closing)};
        // The totals are the column sums of exactly the rows kept above.
        money::add(totals.opening, row.opening);
        money::add(totals.debit, row.debit);
        money::add(totals.credit, row.credit);
        money::add(totals.closing, row.closing);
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
    // The rule goes under the last sub-account row. With no rows, the total line follows alone
    // with all zeros.
    if (!model.rows.isEmpty())
        model.rows.last().ruleAfter = true;
    // The code and sub-account cells stay empty, so the label sits in the account-name column.
    model.rows << Row{{QString(), QStringLiteral("合　　計"), QString(), totals.opening, totals.debit, totals.credit, totals.closing},
                      RowStyle::Total};
    return model;
}

} // namespace kumiai::report
