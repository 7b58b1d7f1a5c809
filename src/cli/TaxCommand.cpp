/*
 * Implements the tax command. It reads the totals and output options, selects the query for the
 * accounting and loads the books' tax method, then builds a general-method or simplified-method
 * report and writes it. Each --table value is an index into its list and defaults to the first
 * table, and csv is the output format when none is given.
 */
#include "core/data/KumiaiError.h"
#include "core/books/TaxMethod.h"
#include "core/tax/GeneralTaxReports.h"
#include "core/tax/SimplifiedTax.h"
#include "core/tax/TaxRun.h"

#include "cli/CliTotals.h"
#include "cli/Commands.h"
#include "cli/ReportOutput.h"

namespace kumiai::cli {

namespace {

const QString TaxUsage = QStringLiteral(
    "使い方: kumiai-cli tax DATADIR --accounting N [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--method A|B] "
    "[--table worksheet|by-account|by-side|taxable] [--format csv|pdf|xlsx] [--out FILE]\n"
    "  簡易計算の帳簿では --table summary|detail");

report::Model generalTax(CliContext& context, const books::ReportQuery& query)
{
    // --method a or b becomes apportionment 0 or 1; when the option is absent it is 0.
    const auto method = static_cast<tax::Apportionment>(context.takeChoice(QStringLiteral("--method"), {"a", "b"}, TaxUsage).value_or(0));
    const int table = context.takeChoice(QStringLiteral("--table"), {"worksheet", "by-account", "by-side", "taxable"}, TaxUsage).value_or(0);
    TDM& dm = context.dm();
    const tax::GeneralTax run = tax::runGeneralTax(dm, query);
    // The choice index picks the report, and the default branch covers index 3, taxable.
    switch (table) {
    case 0:
        return tax::worksheetReport(&dm, query, tax::computeWorksheet(run.tables.accounts, run.rate, method));
    case 1:
        return tax::accountClassBothReport(&dm, query, run.tables);
    case 2:
        return tax::classifiedSidesReport(&dm, query, run.tables);
    default:
        return tax::taxableSidesReport(&dm, query, run.tables);
    }
}

// The simplified method's summary by account and kind, or its detail list.
report::Model simplifiedTax(CliContext& context, const books::ReportQuery& query)
{
    const int table = context.takeChoice(QStringLiteral("--table"), {"summary", "detail"}, TaxUsage).value_or(0);
    TDM& dm = context.dm();
    const tax::SimplifiedTax taxes = tax::runSimplifiedTax(dm, query);
    // Index 0 is the summary, and any other value, which can only be 1 (detail), gives the detail
    // list.
    return table == 0 ? tax::kindSummaryReport(&dm, query, taxes) : tax::kindDetailReport(&dm, query, taxes);
}

} // namespace

// The consumption tax of one accounting over the period, by the books'
// method: the general method's worksheet or lists, or the simplified
// method's tables.
int runTax(CliContext& context)
{
    if (context.args().isEmpty())
        throw KumiaiError(TaxUsage);
    const TotalsOptions options = TotalsOptions::take(context, TaxUsage);
    // csv becomes the default by appending the option before ReportOutput::take reads it.
    if (!context.args().contains(QStringLiteral("--format")))
        context.args() << QStringLiteral("--format") << QStringLiteral("csv");
    const ReportOutput output = ReportOutput::take(context, TaxUsage);
    const books::ReportQuery query = selectQuery(context, context.args().at(0), options);
    // The tax method has to be loaded before state().TaxMethod is read on the next line; 0 selects
    // the general method and any other value selects the simplified one.
    books::LoadTaxMethod(context.dm());
    const report::Model model = context.dm().state().TaxMethod == 0 ? generalTax(context, query) : simplifiedTax(context, query);
    // This check comes only after the report builders have taken --method and --table, so those
    // options are not counted as leftover arguments.
    if (context.args().size() != 1)
        throw KumiaiError(TaxUsage);
    output.write(model);
    return 0;
}

} // namespace kumiai::cli
