#include "cli/BudgetReports.h"

#include "core/data/KumiaiError.h"
#include "core/books/ConsolidationChoice.h"
#include "core/reports/BudgetStatementReport.h"
#include "core/reports/OpeningBalanceSheetReport.h"
#include "core/totals/CarryForward.h"

namespace kumiai::cli {

const QString& budgetUsage()
{
    static const QString usage = QStringLiteral(
        "使い方: kumiai-cli report budget DATADIR --accounting N --kind budget|supplementary [--year this|next] [--form A|B] "
        "[--revision 1|2|3|4] [--print-date YYYY-MM-DD] [--zero-rows yes|no] [--notes yes|no] [--page-numbers yes|no] "
        "[--page-break yes|no] [--start-page N] --format csv|pdf|xlsx [--out FILE]");
    return usage;
}

namespace {

const QStringList YesNo{QStringLiteral("yes"), QStringLiteral("no")};

void takeYesNo(CliContext& context, const QString& name, bool& value, const QString& usage = budgetUsage())
{
    if (const std::optional<int> at = context.takeChoice(name, YesNo, usage))
        value = *at == 0;
}

} // namespace

report::Model budgetStatement(CliContext& context, const books::ReportQuery& query)
{
    const std::optional<int> kind = context.takeChoice(QStringLiteral("--kind"), {"budget", "supplementary"}, budgetUsage());
    if (!kind)
        throw KumiaiError(budgetUsage());
    TDM& dm = context.dm();
    if (*kind == 0) {
        const int year = context.takeChoice(QStringLiteral("--year"), {"this", "next"}, budgetUsage()).value_or(0);
        const int form = context.takeChoice(QStringLiteral("--form"), {"a", "b"}, budgetUsage()).value_or(0);
        report::BudgetPrintOptions options = report::BudgetPrintOptions::load(dm.home());
        takeYesNo(context, QStringLiteral("--zero-rows"), options.printZeroRows);
        takeYesNo(context, QStringLiteral("--notes"), options.notes);
        takeYesNo(context, QStringLiteral("--page-numbers"), options.pageNumbers);
        takeYesNo(context, QStringLiteral("--page-break"), options.pageBreak);
        options.startPage = context.takeOption(QStringLiteral("--start-page"), options.startPage);
        return report::budgetStatementReport(dm, query, report::BudgetYear(year), report::BudgetForm(form), options);
    }
    const int revision = context.takeChoice(QStringLiteral("--revision"), {"1", "2", "3", "4"}, budgetUsage()).value_or(0) + 1;
    const QString dateText = context.takeOption(QStringLiteral("--print-date"));
    const QDate printDate = dateText.isEmpty() ? QDate::currentDate() : QDate::fromString(dateText, Qt::ISODate);
    if (!printDate.isValid())
        throw KumiaiError(budgetUsage());
    report::SupplementaryPrintOptions options = report::SupplementaryPrintOptions::load(dm.home());
    takeYesNo(context, QStringLiteral("--zero-rows"), options.printZeroRows);
    takeYesNo(context, QStringLiteral("--notes"), options.notes);
    takeYesNo(context, QStringLiteral("--page-numbers"), options.pageNumbers);
    options.startPage = context.takeOption(QStringLiteral("--start-page"), options.startPage);
    return report::supplementaryBudgetReport(dm, query, revision, printDate, options);
}

report::Model openingBalanceSheet(CliContext& context, const books::ReportQuery& query)
{
    static const QString usage = QStringLiteral(
        "使い方: kumiai-cli report opening-balance-sheet DATADIR --accounting N [--zero-rows yes|no] [--small-items yes|no] "
        "--format csv|pdf|xlsx [--out FILE]");
    report::OpeningBalancePrintOptions options;
    takeYesNo(context, QStringLiteral("--zero-rows"), options.printZeroRows, usage);
    takeYesNo(context, QStringLiteral("--small-items"), options.printSmallItems, usage);
    if (query.accounting == 0)
        totals::consolidateCarryForward(context.dm(), books::storedConsolidation(context.dm()));
    return report::openingBalanceSheetReport(context.dm(), query.accounting, options);
}

} // namespace kumiai::cli
