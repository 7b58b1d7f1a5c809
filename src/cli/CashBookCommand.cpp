/*
 * Runs the cashbook command in two modes. The print mode builds a book report for one account over
 * a period. "cashbook add" saves one new row the same way the book window does. Both take the
 * totals options and the account first, then go through bookQuery, which opens the data folder and
 * commits the accounting before the fiscal start is read. The add mode narrows the book to a
 * single day and appends a new voucher row. It fills the row from the options, posts it against
 * the accounting's chart, saves the book and prints the first saved number.
 */
#include "core/books/AccountingSelection.h"
#include "core/data/KumiaiError.h"
#include "core/entry/CashBookEntry.h"
#include "core/reports/CashBookReport.h"

#include "cli/CliTotals.h"
#include "cli/Commands.h"
#include "cli/ReportOutput.h"

namespace kumiai::cli {

namespace {

const QString CashBookUsage = QStringLiteral(
    "使い方: kumiai-cli cashbook DATADIR --accounting N --account CODE [--sub CODE] [--from YYYY-MM-DD] [--to YYYY-MM-DD] "
    "--format csv|pdf|xlsx [--out FILE [--force]]\n"
    "        kumiai-cli cashbook add DATADIR --accounting N --account CODE[/SUB] --date YYYY-MM-DD --counter CODE[/SUB] "
    "(--receipt 金額 | --payment 金額) [--summary 摘要]\n"
    "  期間を省くと会計年度の全体です。会計 0 は自動按分です。");

// The book of the options: the accounting selected as the main menu
// selects it, the whole fiscal year where no date is given.
entry::CashBookQuery bookQuery(CliContext& context, const TotalsOptions& options, const QString& account)
{
    // Callers have already checked that exactly one positional argument, DATADIR, remains.
    context.openDataFolder(context.args().at(0));
    TDM& dm = context.dm();
    selection::commitSelection(dm, options.accounting, selection::accountingNames(dm).at(options.accounting));
    entry::CashBookQuery query;
    // FiscalStart can be read only after openDataFolder and the selection, which is why this order
    // is required.
    query.period = options.query(dm.state().FiscalStart);
    // "CODE/SUB" is split at the slash: "111/02" gives account "111" and sub "02". Without a
    // slash, section 1 is empty, so there is no sub-account.
    query.account = account.section(QLatin1Char('/'), 0, 0);
    query.subAccount = account.section(QLatin1Char('/'), 1, 1);
    return query;
}

// Absent gives nullopt. Text that is not a whole number, such as "12.5" or "1,000", throws an
// error naming the text.
std::optional<qint64> amountOption(CliContext& context, const QString& name)
{
    const QString text = context.takeOption(name);
    if (text.isEmpty())
        return std::nullopt;
    bool ok = false;
    const qint64 yen = text.toLongLong(&ok);
    if (!ok)
        throw KumiaiError(QStringLiteral("金額「%1」は円の整数で指定してください。").arg(text));
    return yen;
}

int runPrint(CliContext& context)
{
    const TotalsOptions options = TotalsOptions::take(context, CashBookUsage);
    const QString account = context.takeOption(QStringLiteral("--account"));
    const QString sub = context.takeOption(QStringLiteral("--sub"));
    // Every option is taken before the positional count is checked below, because each take
    // removes its arguments.
    const ReportOutput output = ReportOutput::take(context, CashBookUsage);
    if (account.isEmpty() || context.args().size() != 1)
        throw KumiaiError(CashBookUsage);
    entry::CashBookQuery query = bookQuery(context, options, account);
    // An explicit --sub replaces whatever sub part came after the slash in --account.
    if (!sub.isEmpty())
        query.subAccount = sub;
    const entry::CashBook book = entry::loadCashBook(context.dm(), query);
    output.write(report::cashBookReport(book, selection::accountingNames(context.dm()).at(options.accounting)));
    return 0;
}

// One row saved as the book window saves it: the checks of a posted row
// (a message that mends the row goes to stderr), then the book's save.
int runCashBookAdd(CliContext& context)
{
    const TotalsOptions options = TotalsOptions::take(context, CashBookUsage);
    const QString account = context.takeOption(QStringLiteral("--account"));
    const QString date = context.takeOption(QStringLiteral("--date"));
    const QString counter = context.takeOption(QStringLiteral("--counter"));
    const std::optional<qint64> receipt = amountOption(context, QStringLiteral("--receipt"));
    const std::optional<qint64> payment = amountOption(context, QStringLiteral("--payment"));
    const QString summary = context.takeOption(QStringLiteral("--summary"));
    // has_value() being equal on both sides means both amounts or neither was given; exactly one
    // of --receipt and --payment is required.
    if (account.isEmpty() || date.isEmpty() || counter.isEmpty() || receipt.has_value() == payment.has_value() || context.args().size() != 1)
        throw KumiaiError(CashBookUsage);
    entry::CashBookQuery query = bookQuery(context, options, account);
    // The date is parsed only after bookQuery has opened the folder, so the voucher-date rules
    // apply to the opened books.
    const QDate day = parseVoucherDate(date);
    // The period is narrowed to the single day with adjusting and unsettled both 0, so the loaded
    // book holds only that day's rows.
    query.period = query.period.withPeriod(day, day, 0, 0);
    TDM& dm = context.dm();
    entry::CashBook book = entry::loadCashBook(dm, query);
    // appendNewVoucher returns the index of the new row in book.rows, and the row is then filled
    // in place through this reference.
    entry::CashBookRow& row = book.rows[entry::appendNewVoucher(dm, book, day)];
    // The counter account is split at the slash in the same way as --account.
    row.BCode = counter.section(QLatin1Char('/'), 0, 0);
    row.BHcode = counter.section(QLatin1Char('/'), 1, 1);
    row.Ikingaku = receipt;
    row.Okingaku = payment;
    row.tekiyou1 = summary;
    const QString message = entry::postRow(dm, entry::EntryChart::load(dm.ledger(), options.accounting), row);
    // postRow's message is written to stderr unless the row was flagged subAccountInvalid, in
    // which case it is not printed.
    if (!message.isEmpty() && !row.subAccountInvalid)
        context.err() << message << Qt::endl;
    // Only the first save result is used. Its number alone goes to stdout.
    const entry::SaveResult saved = entry::saveCashBook(dm, book).constFirst();
    context.out() << saved.number << Qt::endl;
    return 0;
}

} // namespace

int runCashBook(CliContext& context)
{
    // "add" must come first. Any other first argument is taken as DATADIR for the print mode.
    if (!context.args().isEmpty() && context.args().constFirst() == QLatin1String("add")) {
        context.args().removeFirst();
        return runCashBookAdd(context);
    }
    if (context.args().isEmpty())
        throw KumiaiError(CashBookUsage);
    return runPrint(context);
}

} // namespace kumiai::cli
