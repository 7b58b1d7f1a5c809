/*
 * Turns the remaining command-line options of the statement and inventory reports into print
 * options, then builds the report model for a query the caller has already chosen.
 * financialStatement starts from the print options stored in the home database and replaces only
 * the ones given on the command line. propertyInventory starts from default-constructed options
 * and refreshes the inventory before building its report.
 */
#include "cli/StatementReports.h"

#include "core/data/KumiaiError.h"
#include "core/reports/FinancialStatementReport.h"
#include "core/reports/PropertyInventoryReport.h"

namespace kumiai::cli {

const QString& statementUsage()
{
    // Built once, on the first call, and returned by reference, so every caller shares the same
    // string.
    static const QString usage = QStringLiteral(
    "使い方: kumiai-cli report statement DATADIR --accounting N [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--adjusting 0|1|2] "
    "[--unsettled 0|1] --statement bs|pl|cf --form A-prime|A|B|C [--zero-rows yes|no] [--major-zero yes|no] "
    "[--range all|no-small|semi-major|major] [--page-numbers yes|no] [--start-page N] --format csv|pdf|xlsx [--out FILE]\n"
    "使い方: kumiai-cli report inventory DATADIR --accounting N [--to YYYY-MM-DD] [--notes yes|no] [--zero-with-note yes|no] "
    "--format csv|pdf|xlsx [--out FILE]");
    return usage;
}

report::Model financialStatement(CliContext& context, const books::ReportQuery& query)
{
    // takeChoice gives the index of the matched value, and that index is cast straight to
    // report::Statement or report::StatementForm below, so the list order decides the enum value:
    // for example, --statement pl gives 1.
    const std::optional<int> statement = context.takeChoice(QStringLiteral("--statement"), {"bs", "pl", "cf"}, statementUsage());
    const std::optional<int> form = context.takeChoice(QStringLiteral("--form"), {"a-prime", "a", "b", "c"}, statementUsage());
    // Both --statement and --form are required, and a missing one ends with the usage text.
    if (!statement || !form)
        throw KumiaiError(statementUsage());
    // The stored options are loaded first, so the yes/no, range and start-page steps below replace
    // only what the command line names.
    report::StatementPrintOptions options = report::StatementPrintOptions::load(context.dm().home());
    context.takeYesNo(QStringLiteral("--zero-rows"), options.printZeroRows, statementUsage());
    context.takeYesNo(QStringLiteral("--major-zero"), options.printZeroMajor, statementUsage());
    context.takeYesNo(QStringLiteral("--page-numbers"), options.pageNumbers, statementUsage());
    if (const std::optional<int> range =
            context.takeChoice(QStringLiteral("--range"), {"all", "no-small", "semi-major", "major"}, statementUsage()))
        options.range = report::PrintRange(*range);
    // An absent --start-page keeps the stored start page, because that page is passed in as the
    // default.
    options.startPage = context.takeOption(QStringLiteral("--start-page"), options.startPage);
    return report::financialStatementReport(context.dm(), query, report::Statement(*statement), report::StatementForm(*form), options);
}

report::Model propertyInventory(CliContext& context, const books::ReportQuery& query)
{
    report::InventoryPrintOptions options;
    context.takeYesNo(QStringLiteral("--notes"), options.notes, statementUsage());
    // The notes choice becomes the default for --zero-with-note, so this must come after --notes
    // is read; an explicit --zero-with-note on the next line still overrides it.
    options.zeroWithNote = options.notes;
    context.takeYesNo(QStringLiteral("--zero-with-note"), options.zeroWithNote, statementUsage());
    // refreshInventory runs before inventoryReport is called, because its result is one of that
    // call's arguments.
    return report::inventoryReport(context.dm(), query, report::refreshInventory(context.dm()), options);
}

} // namespace kumiai::cli
