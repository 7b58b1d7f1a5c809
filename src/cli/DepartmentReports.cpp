/*
 * Runs the department report. It reads the breakdown choice and the column count, then forces the
 * consolidated accounting 0 into the arguments so that the shared totals options read it. Next it
 * checks the output options and that two arguments are left. It then runs the department totals
 * for the query and builds the view of the chosen breakdown. Finally it writes that view with the
 * stored print options, where only the column count is overridden.
 */
#include "cli/DepartmentReports.h"

#include "cli/CliTotals.h"
#include "cli/ReportOutput.h"
#include "core/data/KumiaiError.h"
#include "core/reports/DepartmentReport.h"
#include "core/totals/DepartmentTotals.h"

namespace kumiai::cli {

// The usage text is built once and returned by reference, so runReport can add it to its own usage
// error.
const QString& departmentUsage()
{
    static const QString usage = QStringLiteral(
        "使い方: kumiai-cli report departments DATADIR [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--adjusting 0|1] [--unsettled 0|1] "
        "--statement bs|pl|cf|budget|next-budget|net-assets-flow|net-assets-stock [--columns N] --format csv|pdf|xlsx [--out FILE [--force]]");
    return usage;
}

int runDepartmentReport(CliContext& context)
{
    // The position in the list becomes the Breakdown value, so the list order must match that
    // enum. When --statement is missing, the result is -1, which is refused below.
    const int kind = context.takeChoice(QStringLiteral("--statement"), {"bs", "pl", "cf", "budget", "next-budget", "net-assets-flow", "net-assets-stock"}, departmentUsage()).value_or(-1);
    const QString columns = context.takeOption(QStringLiteral("--columns"));
    // --accounting is refused when the user gives it, because this report fixes it to 0 itself.
    if (kind < 0 || context.args().contains(QStringLiteral("--accounting")))
        throw KumiaiError(departmentUsage());
    // The breakdown is always that of the consolidated accounting.
    context.args() << QStringLiteral("--accounting") << QStringLiteral("0");
    const TotalsOptions options = TotalsOptions::take(context, departmentUsage());
    // Only 0 or 1 is accepted here. The trial balance also accepts 2.
    if (options.adjusting > 1)
        throw KumiaiError(departmentUsage());
    const ReportOutput output = ReportOutput::take(context, departmentUsage());
    // The two arguments left are the report name "departments" and DATADIR.
    if (context.args().size() != 2)
        throw KumiaiError(departmentUsage());

    const books::ReportQuery query = selectQuery(context, context.args().at(1), options);
    totals::RunDepartmentTotals(context.dm(), query);
    const auto breakdown = static_cast<report::Breakdown>(kind);
    const report::BreakdownView view = report::breakdownView(context.dm().work(), query.consolidated, breakdown);
    // Print options start from the ones stored under the home folder. For example, with three
    // entries in the consolidated selection, columns defaults to "4".
    report::BreakdownPrintOptions print = report::BreakdownPrintOptions::load(context.dm().home());
    // As the window presets it: every chosen accounting and the total on one page.
    print.columns = columns.isEmpty() ? QString::number(query.consolidated.entries.size() + 1) : columns;
    output.write(report::breakdownReport(context.dm(), query, view, breakdown, print));
    return 0;
}

} // namespace kumiai::cli
