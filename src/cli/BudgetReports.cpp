/*
 * Builds the report models for "report budget" and "report opening-balance-sheet" from options
 * already in the context. budgetStatement requires --kind and splits into two branches. The budget
 * branch reads year, form and four yes/no flags; the supplementary branch reads revision, print
 * date and three flags. Each branch starts from the print options stored under the home folder, so
 * any flag not given keeps its stored value. openingBalanceSheet starts from default options, and
 * for accounting 0 it rebuilds the consolidated carry-forward before reading balances.
 */
#include "cli/BudgetReports.h"

#include "core/data/KumiaiError.h"
#include "core/books/ConsolidationChoice.h"
#include "core/reports/BudgetStatementReport.h"
#include "core/reports/OpeningBalanceSheetReport.h"
#include "core/totals/CarryForward.h"

namespace kumiai::cli {

// The static is built on the first call, and the same reference is handed out as the usage text
// for every error in this file.
const QString& budgetUsage()
{
    static const QString usage = QStringLiteral(
        "使い方: kumiai-cli report budget DATADIR --accounting N --kind budget|supplementary [--year this|next] [--form A|B] "
        "[--revision 1|2|3|4] [--print-date YYYY-MM-DD] [--zero-rows yes|no] [--notes yes|no] [--page-numbers yes|no] "
        "[--page-break yes|no] [--start-page N] --format csv|pdf|xlsx [--out FILE]");
    return usage;
}

report::Model budgetStatement(CliContext& context, const books::ReportQuery& query)
{
    // takeChoice returns the word's index: "budget" gives 0 and "supplementary" gives 1,
    // case-insensitively. Absent gives nullopt, which is an error here because the kind is
    // required.
    const std::optional<int> kind = context.takeChoice(QStringLiteral("--kind"), {"budget", "supplementary"}, budgetUsage());
    if (!kind)
        throw KumiaiError(budgetUsage());
    TDM& dm = context.dm();
    if (*kind == 0) {
        // Absent choices fall back to index 0. "--form B" is lowercased to "b", gives 1, and is
        // cast to BudgetForm; year is cast the same way.
        const int year = context.takeChoice(QStringLiteral("--year"), {"this", "next"}, budgetUsage()).value_or(0);
        const int form = context.takeChoice(QStringLiteral("--form"), {"a", "b"}, budgetUsage()).value_or(0);
        report::BudgetPrintOptions options = report::BudgetPrintOptions::load(dm.home());
        // takeYesNo leaves the loaded value untouched when the flag is absent, so only flags given
        // on the command line change it.
        context.takeYesNo(QStringLiteral("--zero-rows"), options.printZeroRows, budgetUsage());
        context.takeYesNo(QStringLiteral("--notes"), options.notes, budgetUsage());
        context.takeYesNo(QStringLiteral("--page-numbers"), options.pageNumbers, budgetUsage());
        context.takeYesNo(QStringLiteral("--page-break"), options.pageBreak, budgetUsage());
        // The loaded start page is the fallback, so it is replaced only when --start-page is
        // given.
        options.startPage = context.takeOption(QStringLiteral("--start-page"), options.startPage);
        return report::budgetStatementReport(dm, query, report::BudgetYear(year), report::BudgetForm(form), options);
    }
    // The index is shifted to 1-based: "--revision 3" gives index 2 and revision 3, and an absent
    // option gives 0 + 1 = 1.
    const int revision = context.takeChoice(QStringLiteral("--revision"), {"1", "2", "3", "4"}, budgetUsage()).value_or(0) + 1;
    const QString dateText = context.takeOption(QStringLiteral("--print-date"));
    // An empty option means today. Malformed text gives an invalid QDate, which the next check
    // turns into the usage error.
    const QDate printDate = dateText.isEmpty() ? QDate::currentDate() : QDate::fromString(dateText, Qt::ISODate);
    if (!printDate.isValid())
        throw KumiaiError(budgetUsage());
    report::SupplementaryPrintOptions options = report::SupplementaryPrintOptions::load(dm.home());
    context.takeYesNo(QStringLiteral("--zero-rows"), options.printZeroRows, budgetUsage());
    context.takeYesNo(QStringLiteral("--notes"), options.notes, budgetUsage());
    context.takeYesNo(QStringLiteral("--page-numbers"), options.pageNumbers, budgetUsage());
    options.startPage = context.takeOption(QStringLiteral("--start-page"), options.startPage);
    return report::supplementaryBudgetReport(dm, query, revision, printDate, options);
}

report::Model openingBalanceSheet(CliContext& context, const books::ReportQuery& query)
{
    static const QString usage = QStringLiteral(
        "使い方: kumiai-cli report opening-balance-sheet DATADIR --accounting N [--zero-rows yes|no] [--small-items yes|no] "
        "--format csv|pdf|xlsx [--out FILE]");
    // Unlike the budget options, these start from the struct's defaults, not from stored values.
    report::OpeningBalancePrintOptions options;
    context.takeYesNo(QStringLiteral("--zero-rows"), options.printZeroRows, usage);
    context.takeYesNo(QStringLiteral("--small-items"), options.printSmallItems, usage);
    // For accounting 0 the carry-forward is consolidated again from the stored consolidation
    // choice, so the report reads balances built from it.
    if (query.accounting == 0)
        totals::consolidateCarryForward(context.dm(), books::storedConsolidation(context.dm()));
    return report::openingBalanceSheetReport(context.dm(), query.accounting, options);
}

} // namespace kumiai::cli
