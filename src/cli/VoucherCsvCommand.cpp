/*
 * Exports the vouchers in a number range to CSV, and imports vouchers from CSV. An import first
 * reads the whole file into a VoucherCsvImport, which also counts the vouchers already stored, and
 * stores it only afterwards. This lets a repeated import be refused before anything is written.
 */
#include "core/books/AccountingSelection.h"
#include "core/data/KumiaiError.h"
#include "core/entry/VoucherCsv.h"

#include "cli/Commands.h"

namespace kumiai::cli {

namespace {

int wholeNumber(const QString& text, const QString& usage)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw KumiaiError(usage);
    return value;
}

} // namespace

int runVoucherExport(CliContext& context)
{
    const QString usage = QString::fromUtf8(VoucherUsage);
    const csv::Encoding encoding = context.takeEncoding();
    const OverwriteQuestion overwrite = context.takeForce();
    // Without --from-no and --to-no, numbers 1 through 999999 are exported.
    const int from = wholeNumber(context.takeOption(QStringLiteral("--from-no"), QStringLiteral("1")), usage);
    const int to = wholeNumber(context.takeOption(QStringLiteral("--to-no"), QStringLiteral("999999")), usage);
    if (context.args().size() != 2)
        throw KumiaiError(usage);
    context.openDataFolder(context.args().at(0));
    const QString file = context.args().at(1);
    if (!entry::exportVoucherCsv(context.dm(), from, to, file, overwrite, encoding))
        CliContext::refuseOverwrite(file);
    context.out() << QStringLiteral("ＣＳＶ出力が完了しました。") << Qt::endl;
    return 0;
}

int runVoucherImport(CliContext& context)
{
    const QString usage = QString::fromUtf8(VoucherUsage);
    const std::optional<int> mode = context.takeChoice(QStringLiteral("--mode"), {QStringLiteral("overwrite"), QStringLiteral("append")}, usage);
    const bool hasAccounting = context.args().contains(QStringLiteral("--accounting"));
    // Without --accounting the accounting stays 0 and no selection is committed below.
    const int accounting = hasAccounting ? context.takeAccounting(usage) : 0;
    const bool again = context.args().removeAll(QStringLiteral("--again")) > 0;
    if (!mode || context.args().size() != 2)
        throw KumiaiError(usage);
    const QString file = CliContext::inputFile(context.args().at(1));
    context.openDataFolder(context.args().at(0));
    TDM& dm = context.dm();
    // VoucherNoMode 1 is numbering by department, as the error text says, and in that mode
    // --accounting is required.
    if (dm.state().VoucherNoMode == 1 && !hasAccounting)
        throw KumiaiError(QStringLiteral("部門別の連番では、読み込む部門を --accounting N で指定してください。"));
    if (hasAccounting)
        selection::commitSelection(dm, accounting, selection::accountingNames(dm).at(accounting));

    const entry::VoucherCsvImport import =
        entry::readVoucherCsvImport(dm, file, *mode == 0 ? entry::VoucherCsvMode::Overwrite : entry::VoucherCsvMode::Append, accounting);
    // Vouchers that are already stored stop the import unless --again is given, and in that case
    // nothing is stored.
    if (import.alreadyStored > 0 && !again)
        throw KumiaiError(entry::alreadyStoredQuestion(import.alreadyStored) + QStringLiteral("\n読み込むときは --again を付けてください。"));
    const int stored = entry::storeVoucherCsvImport(dm, import);
    context.out() << QStringLiteral("データ読込が完了しました。伝票%1件").arg(stored);
    // skippedLines counts the lines of other departments that were not read; it is reported after
    // the stored count, and only when it is above zero.
    if (import.skippedLines > 0)
        context.out() << QStringLiteral("（他の部門の%1行は読み込んでいません）").arg(import.skippedLines);
    context.out() << Qt::endl;
    return 0;
}

} // namespace kumiai::cli
