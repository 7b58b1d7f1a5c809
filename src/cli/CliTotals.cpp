/*
 * Reads the shared period options and turns them into a report query. It also prepares commands
 * that report totals: selectQuery opens the data folder, commits the accounting and builds the
 * query over the fiscal year. For accounting 0 it adds the stored consolidation choice.
 * runTotalsChain does the same, then runs the period totals and sends their warnings to stderr.
 */
#include "cli/CliTotals.h"

#include "core/books/AccountingSelection.h"
#include "core/data/KumiaiError.h"
#include "core/totals/PeriodSelection.h"

namespace kumiai::cli {

namespace {

// An absent or empty option gives the fallback. Otherwise the value must be an integer from 0 to
// last, or the usage error is thrown.
int intOption(CliContext& context, const QString& name, int fallback, int last, const QString& usage)
{
    const QString text = context.takeOption(name);
    if (text.isEmpty())
        return fallback;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < 0 || value > last)
        throw KumiaiError(usage);
    return value;
}

// An invalid date when the option is not given.
QDate dateOption(CliContext& context, const QString& name)
{
    const QString text = context.takeOption(name);
    if (text.isEmpty())
        return {};
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid())
        throw KumiaiError(QStringLiteral("日付「%1」は YYYY-MM-DD の形の正しい日付ではありません。").arg(text));
    return date;
}

} // namespace

TotalsOptions TotalsOptions::take(CliContext& context, const QString& usage)
{
    TotalsOptions options;
    // -1 marks a missing --accounting. It is refused only after every option has been taken.
    options.accounting = intOption(context, QStringLiteral("--accounting"), -1, RunState::MaxAccountingNo, usage);
    options.from = dateOption(context, QStringLiteral("--from"));
    options.to = dateOption(context, QStringLiteral("--to"));
    options.adjusting = intOption(context, QStringLiteral("--adjusting"), 0, 2, usage);
    options.unsettled = intOption(context, QStringLiteral("--unsettled"), 0, 1, usage);
    if (options.accounting < 0)
        throw KumiaiError(usage);
    return options;
}

books::ReportQuery TotalsOptions::query(const QDate& fiscalStart) const
{
    // The fiscal year's bounds fill in whatever is missing: giving only --to keeps the start of
    // the fiscal year.
    const books::ReportQuery year = books::ReportQuery::fiscalYear(fiscalStart, accounting);
    const QDate start = from.isValid() ? from : year.periodStart;
    const QDate end = to.isValid() ? to : year.periodEnd;
    // A start equal to the end is allowed and selects one day; only a start after the end is
    // refused.
    if (start > end)
        throw KumiaiError(QStringLiteral("期間の開始日（%1）が終了日（%2）より後になっています。")
                              .arg(start.toString(Qt::ISODate), end.toString(Qt::ISODate)));
    return year.withPeriod(start, end, adjusting, unsettled);
}

books::ReportQuery selectQuery(CliContext& context, const QString& dataDir, const TotalsOptions& options)
{
    context.openDataFolder(dataDir);
    TDM& dm = context.dm();
    selection::commitSelection(dm, options.accounting, selection::accountingNames(dm).at(options.accounting));
    books::ReportQuery query = options.query(dm.state().FiscalStart);
    // The consolidated choice is set only for accounting 0, the combined view.
    if (query.accounting == 0)
        query.consolidated = books::storedConsolidation(dm);
    return query;
}

books::ReportQuery runTotalsChain(CliContext& context, const QString& dataDir, const TotalsOptions& options)
{
    const books::ReportQuery query = selectQuery(context, dataDir, options);
    const QStringList warnings = totals::runPeriodTotals(context.dm(), query);
    // Warnings go to stderr one per line, and the stream is flushed so they appear before any
    // report output.
    for (const QString& warning : warnings)
        context.err() << warning << '\n';
    context.err().flush();
    return query;
}

} // namespace kumiai::cli
