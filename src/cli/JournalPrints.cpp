/*
 * Prints voucher forms or the daybook for report vouchers or report daybook. runJournalPrint takes
 * the output options first, then dispatches on the report name. Each builder takes its own flags
 * and then calls takeSelection. That function reads the period, the voucher-number range and the
 * included accountings, checks that only the name and DATADIR remain, and opens the folder. It
 * commits the accounting choice and resolves the period against the stored fiscal start before the
 * report model is built.
 */
#include "core/books/AccountingSelection.h"
#include "core/data/KumiaiError.h"
#include "core/data/TDM.h"
#include "core/reports/DaybookReport.h"
#include "core/reports/VoucherForms.h"

#include "cli/CliTotals.h"
#include "cli/Commands.h"
#include "cli/ReportOutput.h"

namespace kumiai::cli {

namespace {

const QString JournalPrintsUsage = QStringLiteral(
    "使い方: kumiai-cli report vouchers DATADIR --accounting N (--from-no S --to-no S | [--from YYYY-MM-DD] [--to YYYY-MM-DD]) "
    "[--form 1-7] [--mark] [--no-receipt] [--counterpart upper|lower] [--include N,N...] [--with-common] --format pdf|csv|xlsx [--out FILE]\n"
    "使い方: kumiai-cli report daybook DATADIR --accounting N [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--page-per-day] "
    "[--include N,N...] [--with-common] --format csv|pdf|xlsx [--out FILE]\n"
    "  --include と --with-common は会計 0（合計）のときに含める会計と自動按分伝票です。");

// Removes every copy of the flag and reports whether any copy was there.
bool flag(CliContext& context, const QString& name) { return context.args().removeAll(name) > 0; }

// The selection of the options; the period is the fiscal year where no
// date is given, and nothing is stored for the other reports.
report::JournalPrintSelection takeSelection(CliContext& context, bool numbersAllowed)
{
    TotalsOptions period = TotalsOptions::take(context, JournalPrintsUsage);
    report::JournalPrintSelection s;
    s.accounting = period.accounting;
    const QString fromNo = context.takeOption(QStringLiteral("--from-no"));
    const QString toNo = context.takeOption(QStringLiteral("--to-no"));
    // Giving either end switches the selection to a number range. The other end is still passed
    // through typedVoucherNumber even when it is empty. The daybook passes numbersAllowed as
    // false, so either option there is a usage error.
    if (!fromNo.isEmpty() || !toNo.isEmpty()) {
        if (!numbersAllowed)
            throw KumiaiError(JournalPrintsUsage);
        s.byNumber = true;
        s.fromNo = report::typedVoucherNumber(fromNo, QStringLiteral("--from-no"));
        s.toNo = report::typedVoucherNumber(toNo, QStringLiteral("--to-no"));
    }
    const QString included = context.takeOption(QStringLiteral("--include"));
    s.includeCommon = flag(context, QStringLiteral("--with-common"));
    if (context.args().size() != 2)
        throw KumiaiError(JournalPrintsUsage);
    context.openDataFolder(context.args().at(1));
    TDM& dm = context.dm();
    // The accounting number indexes the list from accountingNames, and the accounting and its name
    // are committed as the current selection.
    selection::commitSelection(dm, s.accounting, selection::accountingNames(dm).at(s.accounting));
    const books::ReportQuery query = period.query(dm.state().FiscalStart);
    s.from = query.periodStart;
    s.to = query.periodEnd;
    s.included = report::JournalPrintSelection::markedAccountings(dm);
    // --include replaces the marked accountings completely. For example, "1,3" gives the list [1,
    // 3], with each item checked through typedVoucherNumber.
    if (!included.isEmpty()) {
        s.included.clear();
        for (const QString& n : included.split(QLatin1Char(',')))
            s.included << report::typedVoucherNumber(n, QStringLiteral("--include"));
    }
    return s;
}

report::Model vouchers(CliContext& context)
{
    report::VoucherPrintOptions options;
    // --form defaults to "1". Forms 1 to 7 map to VoucherForm values 0 to 6.
    const QString form = context.takeOption(QStringLiteral("--form"), QStringLiteral("1"));
    bool ok = false;
    const int choice = form.toInt(&ok);
    if (!ok || choice < 1 || choice > 7)
        throw KumiaiError(JournalPrintsUsage);
    options.form = static_cast<report::VoucherForm>(choice - 1);
    options.markCashClass = flag(context, QStringLiteral("--mark"));
    // The receipt footer is printed unless --no-receipt is given.
    options.receiptFooter = !flag(context, QStringLiteral("--no-receipt"));
    // "upper", or no --counterpart at all, puts the counterpart above the line.
    options.counterpartAbove = context.takeChoice(QStringLiteral("--counterpart"), {"upper", "lower"}, JournalPrintsUsage).value_or(0) == 0;
    // The voucher flags are taken first, because takeSelection refuses any argument still left
    // beyond the name and DATADIR.
    const report::JournalPrintSelection selection = takeSelection(context, true);
    return report::voucherFormsReport(context.dm(), selection, options);
}

report::Model daybook(CliContext& context)
{
    const bool pagePerDay = flag(context, QStringLiteral("--page-per-day"));
    const report::JournalPrintSelection selection = takeSelection(context, false);
    return report::daybookReport(context.dm(), selection, pagePerDay);
}

} // namespace

// runReport uses this to send these two report names here before it runs the totals chain.
bool isJournalPrint(const QString& name) { return name == QLatin1String("vouchers") || name == QLatin1String("daybook"); }

int runJournalPrint(CliContext& context)
{
    // The output options are taken before the builders run, so --format, --out and --force are
    // gone when takeSelection counts the arguments.
    const ReportOutput output = ReportOutput::take(context, JournalPrintsUsage);
    const report::Model model = context.args().at(0) == QLatin1String("vouchers") ? vouchers(context) : daybook(context);
    output.write(model);
    return 0;
}

} // namespace kumiai::cli
