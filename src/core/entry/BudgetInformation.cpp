/*
 * Gathers the budget panel of one account of one accounting: the sums of its debits and credits
 * over all the accounting's denpyou1 lines, turned by the account's side, set against the fund
 * chart's budget or, for a balance-sheet account, its carried-in figure. Access is checked before
 * any query is run.
 */
#include "core/entry/BudgetInformation.h"

#include "core/books/AccountChart.h"
#include "core/books/AccountingSelection.h"
#include "core/books/FundChart.h"
#include "core/data/Sql.h"
#include "core/data/TDM.h"
#include "core/data/TextUtils.h"
#include "core/entry/VoucherStore.h"

namespace kumiai::entry {

namespace {

qint64 sideTotal(const QSqlDatabase& ledger, const QString& side, int accounting, const QString& code)
{
    // The side prefix L or R picks the amount and code columns; coalesce gives 0 when no line
    // matches, and FlgT = ? leaves out lines whose accounting is null.
    return sql::scalar(ledger, QStringLiteral("SELECT coalesce(sum(%1), 0) FROM \"denpyou1\" WHERE \"FlgT\" = ? AND %2 = ?")
                                   .arg(sql::quote(side + QStringLiteral("kingaku")), sql::quote(side + QStringLiteral("code"))),
                       {accounting, code})
        .toLongLong();
}

} // namespace

BudgetInformation budgetInformation(const TDM& dm, int accounting, const QString& code)
{
    requireAccountingAccess(dm.state(), accounting);
    const QSqlDatabase ledger = dm.ledger();
    BudgetInformation info;
    // The accounting number is right-aligned in three places, so 5 reads as two spaces then 5.
    info.accounting = QStringLiteral("%1 %2").arg(accounting, 3).arg(StripSpaces(selection::accountingNames(dm).value(accounting)));
    info.captions = {QStringLiteral("予　　　算"), QStringLiteral("執　行　額"), QStringLiteral("差　　　異")};

    const books::AccountChart chart(books::accountingAccountLines(ledger, accounting, books::ChartColumns::withFigures()));
    const books::AccountLine* line = chart.find(code);
    if (!line) {
        // The account then shows its code padded to five, with the budget captions and all amounts
        // 0.
        info.account = QStringLiteral("%1").arg(code, 5);
        return info;
    }
    const qint64 debit = sideTotal(ledger, QStringLiteral("L"), accounting, code);
    const qint64 credit = sideTotal(ledger, QStringLiteral("R"), accounting, code);
    // For a credit-side account, debits of 200 and credits of 1000 give 800.
    const qint64 executed = line->flags.creditSide() ? credit - debit : debit - credit;
    QString name = line->name;
    if (line->flags.onBalanceSheet()) {
        const qint64 carried = line->figures.yenOf(books::CarriedIn);
        info.captions = {QStringLiteral("期首繰越"), QStringLiteral("増 減 額"), QStringLiteral("残高合計")};
        // Carried 5000 and a movement of −300 give a balance of 4700.
        info.amounts = {carried, executed, carried + executed};
    } else {
        const books::FundChart funds(books::accountingFundLines(ledger, accounting, books::ChartColumns::withFigures()));
        const books::FundLine* budgetLine = funds.find(line->flags.side(), code);
        // Without a fund line the budget is 0 and the chart's name is kept.
        const qint64 budget = budgetLine ? budgetLine->figures.yenOf(books::Budget) : 0;
        if (budgetLine)
            name = budgetLine->name;
        // A budget of 10000 and 7000 executed leave a difference of 3000.
        info.amounts = {budget, executed, budget - executed};
    }
    info.account = QStringLiteral("%1 %2").arg(code, 5).arg(StripSpaces(name));
    return info;
}

} // namespace kumiai::entry
