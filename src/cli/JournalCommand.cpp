/*
 * Handles the journal list, search and check subcommands, picking one through runSubcommand. Each
 * handler follows the same order. It takes its own options, then the output options, then opens
 * the data folder once only DATADIR is left. It then builds a report model from the search or
 * check result, which ReportOutput writes as CSV, PDF or xlsx.
 */
#include "core/data/KumiaiError.h"
#include "core/entry/JournalCheck.h"
#include "core/entry/JournalSearch.h"
#include "core/reports/JournalReport.h"

#include "cli/Commands.h"
#include "cli/ReportOutput.h"

namespace kumiai::cli {

namespace {

const QString JournalUsage = QStringLiteral(
    "使い方: kumiai-cli journal list DATADIR --accounting N [--order number|date] [--day YYYY-MM-DD] --format csv|pdf|xlsx [--out FILE]\n"
    "        kumiai-cli journal search DATADIR [--accounting N] [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--account CODE] [--debit CODE] "
    "[--credit CODE] [--sub CODE] [--debit-sub CODE] [--credit-sub CODE] [--amount-min A] [--amount-max A] [--text T] "
    "[--kind all|adjusting|unsettled] [--order number|date] --format csv|pdf|xlsx [--out FILE]\n"
    "        kumiai-cli journal check DATADIR [--repair] --format csv|pdf|xlsx [--out FILE]\n"
    "  --account と --sub は借方・貸方のどちらかにあれば該当します。");

// A missing option gives nullopt, which lets search cover every accounting. A value that is not a
// number, or is outside 0 to MaxAccountingNo, gives the usage error.
std::optional<int> accountingOption(CliContext& context)
{
    const QString text = context.takeOption(QStringLiteral("--accounting"));
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int accounting = text.toInt(&ok);
    if (!ok || accounting < 0 || accounting > RunState::MaxAccountingNo)
        throw KumiaiError(JournalUsage);
    return accounting;
}

// Only "date", at choice index 1, selects ByDate. A missing option and "number" both give
// ByNumber.
entry::JournalOrder orderOption(CliContext& context)
{
    return context.takeChoice(QStringLiteral("--order"), {"number", "date"}, JournalUsage).value_or(0) == 1 ? entry::JournalOrder::ByDate
                                                                                                    : entry::JournalOrder::ByNumber;
}

// The data folder, the only argument left once the options are taken.
void openDataFolder(CliContext& context)
{
    if (context.args().size() != 1)
        throw KumiaiError(JournalUsage);
    context.openDataFolder(context.args().at(0));
}

int runList(CliContext& context)
{
    const std::optional<int> accounting = accountingOption(context);
    const entry::JournalOrder order = orderOption(context);
    const QDate day = entry::typedDate(context.takeOption(QStringLiteral("--day")), QStringLiteral("--day"));
    const ReportOutput output = ReportOutput::take(context, JournalUsage);
    // list needs an accounting, while search treats it as optional.
    if (!accounting)
        throw KumiaiError(JournalUsage);
    openDataFolder(context);
    const QList<entry::JournalRow> lines = entry::searchJournal(context.dm(), entry::JournalCriteria::listOf(*accounting, order, day));
    output.write(report::journalLinesReport(context.dm(), lines, QStringLiteral("仕訳一覧表")));
    return 0;
}

int runSearch(CliContext& context)
{
    entry::JournalCriteria c;
    c.accounting = accountingOption(context);
    c.from = entry::typedDate(context.takeOption(QStringLiteral("--from")), QStringLiteral("--from"));
    c.to = entry::typedDate(context.takeOption(QStringLiteral("--to")), QStringLiteral("--to"));
    const QString account = context.takeOption(QStringLiteral("--account"));
    // The second argument is the fallback. For example, "--account 100 --credit 200" searches
    // debit 100 and credit 200, while "--account 100" alone fills both sides.
    c.debitCode = context.takeOption(QStringLiteral("--debit"), account);
    c.creditCode = context.takeOption(QStringLiteral("--credit"), account);
    const QString sub = context.takeOption(QStringLiteral("--sub"));
    // Works the same way as --account: --sub fills whichever of debit-sub and credit-sub is not
    // given.
    c.debitSub = context.takeOption(QStringLiteral("--debit-sub"), sub);
    c.creditSub = context.takeOption(QStringLiteral("--credit-sub"), sub);
    c.amountMin = entry::typedAmount(context.takeOption(QStringLiteral("--amount-min")), QStringLiteral("--amount-min"));
    c.amountMax = entry::typedAmount(context.takeOption(QStringLiteral("--amount-max")), QStringLiteral("--amount-max"));
    c.text = context.takeOption(QStringLiteral("--text"));
    // The index becomes the VoucherKind: all is 0, adjusting is 1 and unsettled is 2. A missing
    // --kind means all.
    c.kind = static_cast<entry::VoucherKind>(context.takeChoice(QStringLiteral("--kind"), {"all", "adjusting", "unsettled"}, JournalUsage).value_or(0));
    c.order = orderOption(context);
    const ReportOutput output = ReportOutput::take(context, JournalUsage);
    openDataFolder(context);
    output.write(report::journalLinesReport(context.dm(), entry::searchJournal(context.dm(), c), QStringLiteral("仕訳検索一覧表")));
    return 0;
}

// Lists the doubtful lines; with --repair also clears the stray tax
// classes and lists what it cleared.
int runCheck(CliContext& context)
{
    // The flag is removed from the arguments so that the count check in openDataFolder sees only
    // DATADIR.
    const bool repair = context.args().removeAll(QStringLiteral("--repair")) > 0;
    const ReportOutput output = ReportOutput::take(context, JournalUsage);
    openDataFolder(context);
    entry::JournalCheck check = entry::checkJournal(context.dm());
    if (repair)
        check.strayTaxClasses = entry::clearStrayTaxClasses(context.dm());
    output.write(report::journalCheckReport(context.dm(), check, repair));
    // The passed message goes to the error stream only when nothing was found and nothing was
    // cleared. It therefore stays apart from a CSV written to stdout.
    if (check.findings.isEmpty() && check.strayTaxClasses.isEmpty())
        context.err() << entry::journalCheckPassedMessage() << Qt::endl;
    return 0;
}

} // namespace

int runJournal(CliContext& context)
{
    // Maps each subcommand word to its handler. JournalUsage is passed along for a missing or
    // unknown word.
    return context.runSubcommand({{"list", runList}, {"search", runSearch}, {"check", runCheck}}, JournalUsage);
}

} // namespace kumiai::cli
