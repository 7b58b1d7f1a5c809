/*
 * Dispatches report subcommands. vouchers, daybook and departments go to their own handlers. Every
 * other name is looked up in the reports table. For those, the shared totals and output options
 * are taken, the totals chain runs on DATADIR, and the table's builder takes its remaining options
 * and returns a report model. After the build, exactly the name and DATADIR must be left, and only
 * then is the model written. reportNeedsGui checks the raw arguments for a report written as PDF
 * or xlsx.
 */
#include "core/books/AccountChart.h"
#include "core/data/KumiaiError.h"
#include "core/reports/FundLedgerReport.h"
#include "core/reports/GeneralLedgerReport.h"
#include "core/reports/MonthlyTotalsReport.h"
#include "core/reports/TrialBalanceCheck.h"
#include "core/reports/TrialBalanceReport.h"

#include "cli/AnalysisReports.h"
#include "cli/BudgetReports.h"
#include "cli/DepartmentReports.h"
#include "cli/CliTotals.h"
#include "cli/ReportOutput.h"
#include "cli/StatementReports.h"
#include "cli/Commands.h"

#include <QTemporaryDir>

namespace kumiai::cli {

namespace {

const QString ReportUsage = QStringLiteral(
    "使い方: kumiai-cli report trial-balance|trial-balance-check DATADIR --accounting N [--from YYYY-MM-DD] [--to YYYY-MM-DD] "
    "[--adjusting 0|1|2] [--unsettled 0|1] [--statement bs|pl|cf] [--form A|B|C] [--zero-rows yes|no] "
    "[--range all|no-small|semi-major|major] [--zero-blank] --format csv|pdf|xlsx [--out FILE [--force]]\n"
    "使い方: kumiai-cli report subaccount-totals DATADIR --accounting N [期間オプション] [--account CODE] --format csv|pdf|xlsx [--out FILE [--force]]\n"
    "使い方: kumiai-cli report phrase-totals DATADIR --accounting N [期間オプション] --account CODE [--phrase TEXT] --format csv|pdf|xlsx "
    "[--out FILE [--force]]\n"
    "使い方: kumiai-cli report general-ledger DATADIR --accounting N [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--adjusting 0|1|2] "
    "[--unsettled 0|1] --account CODE [--sub CODE] [--to-account CODE [--to-sub CODE]] [--without-transactions print|skip] "
    "[--page-numbers yes|no] [--odd-page] [--run-on] --format csv|pdf|xlsx [--out FILE [--force]]\n"
    "使い方: kumiai-cli report fund-ledger DATADIR --accounting N [期間オプション] --line SNO [--to-line SNO] "
    "[--without-transactions print|skip] [--page-numbers yes|no] [--odd-page] [--run-on] --format csv|pdf|xlsx [--out FILE [--force]]\n"
    "使い方: kumiai-cli report monthly DATADIR --accounting N [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--adjusting 0|1|2] "
    "[--unsettled 0|1] --chart accounts|fund [--cumulative] --format csv|pdf|xlsx [--out FILE [--force]]");

// The position of a word in a list of choices; a word not among them is a
// usage error.
int choice(CliContext& context, const QString& name, const QStringList& words)
{
    // A missing option gives 0, so the first word in each list is the default.
    return context.takeChoice(name, words, ReportUsage).value_or(0);
}

report::Model trialBalance(CliContext& context, const books::ReportQuery& query)
{
    // The defaults are the balance sheet statement and form a.
    const auto statement = static_cast<report::Statement>(choice(context, QStringLiteral("--statement"), {"bs", "pl", "cf"}));
    const auto form = static_cast<report::PrintForm>(choice(context, QStringLiteral("--form"), {"a", "b", "c"}));
    report::TrialBalancePrintOptions options = report::TrialBalancePrintOptions::load(context.dm().home());
    // Options not given keep what the print dialog remembers.
    context.takeYesNo(QStringLiteral("--zero-rows"), options.printZeroRows, ReportUsage);
    if (const std::optional<int> range = context.takeChoice(QStringLiteral("--range"), {"all", "no-small", "semi-major", "major"}, ReportUsage))
        options.range = static_cast<report::PrintRange>(*range);
    // Unlike the other print options, zeroAsBlank is never kept from the stored ones. It is set
    // from the flag every time.
    options.zeroAsBlank = context.args().removeAll(QStringLiteral("--zero-blank")) > 0;
    return report::trialBalanceReport(context.dm(), query, statement, form, options);
}

// The query goes unused. The check list is built from the work data that the totals chain has
// already filled.
report::Model trialBalanceCheck(CliContext& context, const books::ReportQuery&)
{
    report::buildCheckList(context.dm().work());
    return report::checkListReport(context.dm().work());
}

// The print options both ledgers take; the range is the command's own.
report::GeneralLedgerPrintOptions ledgerPrintOptions(CliContext& context)
{
    report::GeneralLedgerPrintOptions options;
    // The defaults are to print ledgers without transactions and to show page numbers.
    options.printWithoutTransactions = choice(context, QStringLiteral("--without-transactions"), {"print", "skip"}) == 0;
    options.pageNumbers = choice(context, QStringLiteral("--page-numbers"), {"yes", "no"}) == 0;
    options.oddPageStart = context.args().removeAll(QStringLiteral("--odd-page")) > 0;
    options.runOn = context.args().removeAll(QStringLiteral("--run-on")) > 0;
    return options;
}

// One ledger, or with --to-account every ledger up to that account (with
// --sub: every sub-account ledger up to --to-sub of it, 999 when not given).
report::Model generalLedger(CliContext& context, const books::ReportQuery& query)
{
    const QString account = context.takeOption(QStringLiteral("--account"));
    const QString sub = context.takeOption(QStringLiteral("--sub"));
    const QString toAccount = context.takeOption(QStringLiteral("--to-account"));
    const QString toSub = context.takeOption(QStringLiteral("--to-sub"));
    // --account is always required. --to-sub is only accepted together with both --sub and
    // --to-account.
    if (account.isEmpty() || (!toSub.isEmpty() && (sub.isEmpty() || toAccount.isEmpty())))
        throw KumiaiError(ReportUsage);
    // A range's ends need not be accounts; a single ledger's account must.
    if (toAccount.isEmpty() && !books::findAccountLine(context.dm().work(), account))
        throw KumiaiError(QStringLiteral("科目コード「%1」は勘定科目にありません。").arg(account));
    // The request starts as a single ledger with an empty end key.
    report::LedgerRequest request{sub.isEmpty() ? report::LedgerKind::Account : report::LedgerKind::SubAccount, {account, sub}, {}};
    if (!toAccount.isEmpty())
        request.to = report::LedgerKey{toAccount, sub.isEmpty() ? QString() : toSub.isEmpty() ? QStringLiteral("999") : toSub};
    return report::generalLedgerReport(context.dm(), query, request, ledgerPrintOptions(context));
}

// The ledger of one fund line, or with --to-line of every line from one to
// the other.
report::Model fundLedger(CliContext& context, const books::ReportQuery& query)
{
    // toLineIsNumber starts true, so a missing --to-line passes the check. An empty or non-numeric
    // --line fails it.
    bool lineIsNumber = false, toLineIsNumber = true;
    const int line = context.takeOption(QStringLiteral("--line")).toInt(&lineIsNumber);
    const QString to = context.takeOption(QStringLiteral("--to-line"));
    report::FundLedgerRequest request{line, {}};
    if (!to.isEmpty())
        request.to = to.toInt(&toLineIsNumber);
    if (!lineIsNumber || !toLineIsNumber)
        throw KumiaiError(ReportUsage);
    return report::fundLedgerReport(context.dm(), query, request, ledgerPrintOptions(context));
}

// The monthly totals from the fiscal start to the period end: the account
// chart prints the balance sheet and the income and expenditure accounts
// as two documents, the fund chart its one; the remembered print options.
report::Model monthly(CliContext& context, const books::ReportQuery& query)
{
    // The account chart is the default, and --cumulative switches from monthly movements to
    // running totals.
    const bool accounts = choice(context, QStringLiteral("--chart"), {"accounts", "fund"}) == 0;
    const auto view = context.args().removeAll(QStringLiteral("--cumulative")) > 0 ? totals::MonthlyView::Cumulative
                                                                                    : totals::MonthlyView::Movements;
    const totals::MonthlyTotals months = totals::RunMonthlyTotals(context.dm(), query, view);
    const report::MonthlyPrintOptions options = report::MonthlyPrintOptions::load(context.dm().home());
    if (!accounts)
        return report::monthlyTotalsReport(context.dm(), months, report::Statement::FundStatement, options);
    report::Model model = report::monthlyTotalsReport(context.dm(), months, report::Statement::BalanceSheet, options);
    const report::Model incomeAndExpenditure =
        report::monthlyTotalsReport(context.dm(), months, report::Statement::IncomeStatement, options);
    // Two groups split the merged rows. For example, a balance sheet with 40 rows gives groups
    // starting at row 0 and at row 40, and each group keeps its document's title.
    model.groups << report::Group{0, model.heading.title, {}}
                 << report::Group{model.rows.size(), incomeAndExpenditure.heading.title, {}};
    model.rows << incomeAndExpenditure.rows;
    return model;
}

// Pairs a report name with the builder that takes its options and makes its model from the
// computed query.
struct Report {
    const char* name;
    report::Model (*build)(CliContext& context, const books::ReportQuery& query);
};
// The names that runReport looks up. vouchers, daybook and departments are handled before this
// table is consulted.
const Report reports[] = {
    {"trial-balance", trialBalance},
    {"trial-balance-check", trialBalanceCheck},
    {"subaccount-totals", subAccountTotals},
    {"phrase-totals", phraseTotals},
    {"general-ledger", generalLedger},
    {"fund-ledger", fundLedger},
    {"statement", financialStatement},
    {"inventory", propertyInventory},
    {"monthly", monthly},
    {"budget", budgetStatement},
    {"opening-balance-sheet", openingBalanceSheet},
};

} // namespace

// Scans all the arguments at any position. For example, "report … --format PDF" gives true, while
// "--format csv", or "--format" as the last argument, gives false.
bool reportNeedsGui(const QStringList& args)
{
    const qsizetype at = args.indexOf(QStringLiteral("--format"));
    const bool printsReport = args.contains(QStringLiteral("report")) || args.contains(QStringLiteral("cashbook"))
                           || args.contains(QStringLiteral("journal")) || args.contains(QStringLiteral("tax"))
                           || args.contains(QStringLiteral("breakdown"));
    return printsReport && at >= 0 && at + 1 < args.size() && args.at(at + 1).toLower() != QLatin1String("csv");
}

// Runs the totals chain of one accounting for the period and writes one
// report: CSV (UTF-8) to stdout or the file, PDF and xlsx to the file.
int runReport(CliContext& context)
{
    // At least the report name and DATADIR are required. The error text joins the usage of every
    // report family.
    if (context.args().size() < 2)
        throw KumiaiError(ReportUsage + QLatin1Char('\n') + statementUsage() + QLatin1Char('\n') + budgetUsage() + QLatin1Char('\n') + departmentUsage());
    const QString name = context.args().at(0);
    if (isJournalPrint(name))
        return runJournalPrint(context);
    if (name == QLatin1String("departments"))
        return runDepartmentReport(context);
    const auto report = std::find_if(std::begin(reports), std::end(reports), [&](const Report& r) { return name == QLatin1String(r.name); });
    if (report == std::end(reports))
        throw KumiaiError(ReportUsage + QLatin1Char('\n') + statementUsage() + QLatin1Char('\n') + budgetUsage() + QLatin1Char('\n') +
                          departmentUsage());
    // The totals and output options are taken before the chain, so the chain and the builder only
    // see what is left.
    const TotalsOptions options = TotalsOptions::take(context, ReportUsage);
    const ReportOutput output = ReportOutput::take(context, ReportUsage);

    const books::ReportQuery query = runTotalsChain(context, context.args().at(1), options);
    const report::Model model = report->build(context, query);
    // The count is checked after the build, because each builder takes its own options. Any
    // unknown argument still left is reported here, after the totals have already run.
    if (context.args().size() != 2)
        throw KumiaiError(ReportUsage);
    output.write(model);
    return 0;
}

} // namespace kumiai::cli
