/*
 * Runs the breakdown command, which has two modes. If the first argument is "settings", it exports
 * or imports the stored breakdown settings. Otherwise it builds one breakdown report from the
 * stored settings. Every option is taken out of the argument list before the positional count is
 * checked, because each take removes its pair; anything left over, such as an unknown option,
 * makes the count wrong and produces the usage error. The report path opens the data folder,
 * selects the accounting, overrides only the format number, fills defaults from today's date and
 * writes the model through ReportOutput.
 */
#include "core/books/AccountingSelection.h"
#include "core/data/KumiaiError.h"
#include "core/data/TDM.h"
#include "core/reports/BreakdownReports.h"
#include "core/reports/JournalPrintSelection.h"

#include "cli/Commands.h"
#include "cli/ReportOutput.h"

namespace kumiai::cli {

namespace {

const QString BreakdownUsage = QStringLiteral(
    "使い方: kumiai-cli breakdown DATADIR --accounting N --format-no K [--from-voucher S] [--to-voucher S] [--from YYYY-MM-DD] "
    "[--to YYYY-MM-DD] --format csv|pdf|xlsx [--out FILE [--force]]\n"
    "        kumiai-cli breakdown settings export DATADIR FILE [--force]\n"
    "        kumiai-cli breakdown settings import DATADIR FILE\n"
    "  調書（書式1～11）を作ります。役職名・宛名などは保存された調書作成の設定を使います。");

// An absent or empty option gives nullopt, so that side of the range is left unset. Text that does
// not parse as an ISO date, including a day that does not exist, throws an error that names both
// the option and the text.
std::optional<QDate> takeDate(CliContext& context, const QString& name)
{
    const QString text = context.takeOption(name);
    if (text.isEmpty())
        return std::nullopt;
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid())
        throw KumiaiError(QStringLiteral("%1 の日付「%2」は YYYY-MM-DD で指定してください。").arg(name, text));
    return date;
}

// Absent gives nullopt. Any other text is parsed by report::typedVoucherNumber, which also
// receives the option name.
std::optional<int> takeVoucherNumber(CliContext& context, const QString& name)
{
    const QString text = context.takeOption(name);
    if (text.isEmpty())
        return std::nullopt;
    return report::typedVoucherNumber(text, name);
}

// --force is taken before the count check because takeForce removes the flag; what is left must
// then be exactly DATADIR FILE. The output file is vetted before the export writes anything.
int exportSettings(CliContext& context)
{
    const OverwriteQuestion overwrite = context.takeForce();
    if (context.args().size() != 2)
        throw KumiaiError(BreakdownUsage);
    const QString file = context.args().at(1);
    context.openDataFolder(context.args().at(0));
    CliContext::requireOutputFile(file, overwrite);
    report::BreakdownSettings::load(context.dm()).exportFile(file);
    context.out() << QStringLiteral("調書作成の設定を「%1」に書き出しました。").arg(file) << Qt::endl;
    return 0;
}

// The input file's existence is checked before openDataFolder, so a missing file fails before the
// data folder's tables are created or upgraded.
int importSettings(CliContext& context)
{
    if (context.args().size() != 2)
        throw KumiaiError(BreakdownUsage);
    const QString file = CliContext::inputFile(context.args().at(1));
    context.openDataFolder(context.args().at(0));
    report::BreakdownSettings::importFile(file).store(context.dm());
    context.out() << QStringLiteral("「%1」から調書作成の設定を読み込みました。").arg(file) << Qt::endl;
    return 0;
}

int runSettings(CliContext& context)
{
    return context.runSubcommand({{"export", exportSettings}, {"import", importSettings}}, BreakdownUsage);
}

} // namespace

int runBreakdown(CliContext& context)
{
    // "settings" is recognised only as the first argument. It is removed so that runSubcommand
    // sees "export" or "import" next.
    if (!context.args().isEmpty() && context.args().first() == QLatin1String("settings")) {
        context.args().removeFirst();
        return runSettings(context);
    }
    const ReportOutput output = ReportOutput::take(context, BreakdownUsage);
    const int accounting = context.takeAccounting(BreakdownUsage);
    bool ok = false;
    // A missing option gives an empty string, toInt then sets ok to false, and the usage error
    // follows. Valid values run from 1 to BreakdownFormatCount inclusive.
    const int format = context.takeOption(QStringLiteral("--format-no")).toInt(&ok);
    if (!ok || format < 1 || format > report::BreakdownFormatCount)
        throw KumiaiError(BreakdownUsage);
    report::BreakdownRange range;
    range.fromNo = takeVoucherNumber(context, QStringLiteral("--from-voucher"));
    range.toNo = takeVoucherNumber(context, QStringLiteral("--to-voucher"));
    range.from = takeDate(context, QStringLiteral("--from"));
    range.to = takeDate(context, QStringLiteral("--to"));
    // By now every known option has been removed, so exactly DATADIR must remain.
    if (context.args().size() != 1)
        throw KumiaiError(BreakdownUsage);
    context.openDataFolder(context.args().at(0));
    TDM& dm = context.dm();
    // The accounting is selected as on the main menu, refused as it refuses one.
    selection::commitSelection(dm, accounting, selection::accountingNames(dm).at(accounting));
    // The format is overridden only in this loaded copy; nothing here stores the settings back.
    report::BreakdownSettings settings = report::BreakdownSettings::load(dm);
    settings.format = format;
    settings.fillDefaults(QDate::currentDate());
    output.write(report::breakdownReport(dm, settings, range));
    return 0;
}

} // namespace kumiai::cli
