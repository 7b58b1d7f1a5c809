/*
 * Exports and imports the fund-budget CSV of one accounting. Both subcommands take --accounting
 * first and then expect exactly DATADIR FILE. Export also accepts --encoding and --force. Import
 * reports the line count that totals::importBudgetCsv returns.
 */
#include "core/data/KumiaiError.h"
#include "core/totals/BudgetCsv.h"

#include "cli/Commands.h"

namespace kumiai::cli {

namespace {

const QString Usage = QStringLiteral(
    "使い方: kumiai-cli budget export DATADIR --accounting N FILE [--encoding cp932|utf8] [--force]\n"
    "        kumiai-cli budget import DATADIR --accounting N FILE\n"
    "  資金収支の予算（SNo, code, 科目名, 当初予算, 補正額１～４, 予算, 前年度予算, 予算増減額, 次年度予算, 予算増減額２, 注記, 注記２）の CSV です。\n"
    "  import は全行を確かめてから、入力する列だけを読み込み、再計算して書き込みます。");

// Works like CliContext::takeAccounting but fails with this file's usage text. A missing option
// gives empty text, which fails toInt; the accepted range is 0 to RunState::MaxAccountingNo.
int accountingOption(CliContext& context)
{
    bool ok = false;
    const int accounting = context.takeOption(QStringLiteral("--accounting")).toInt(&ok);
    if (!ok || accounting < 0 || accounting > RunState::MaxAccountingNo)
        throw KumiaiError(Usage);
    return accounting;
}

// Every option is taken before the count check, because each take removes its arguments and
// leftovers would change the count.
int runExport(CliContext& context)
{
    const int accounting = accountingOption(context);
    const csv::Encoding encoding = context.takeEncoding();
    const OverwriteQuestion overwrite = context.takeForce();
    if (context.args().size() != 2)
        throw KumiaiError(Usage);
    const QString file = context.args().at(1);
    context.openDataFolder(context.args().at(0));
    // A false result means the file exists and --force was absent, so the export turns into the
    // overwrite error.
    if (!totals::exportBudgetCsv(context.dm(), accounting, file, overwrite, encoding))
        CliContext::refuseOverwrite(file);
    context.out() << QStringLiteral("会計%1の予算を「%2」に書き出しました。").arg(accounting).arg(file) << Qt::endl;
    return 0;
}

int runImport(CliContext& context)
{
    const int accounting = accountingOption(context);
    if (context.args().size() != 2)
        throw KumiaiError(Usage);
    // The file is checked before the data folder is opened, so a missing file fails before the
    // database is touched.
    const QString file = CliContext::inputFile(context.args().at(1));
    context.openDataFolder(context.args().at(0));
    const int lines = totals::importBudgetCsv(context.dm(), accounting, file);
    context.out() << QStringLiteral("「%1」から%2行の予算を会計%3に読み込み、再計算しました。").arg(file).arg(lines).arg(accounting)
                  << Qt::endl;
    return 0;
}

} // namespace

int runBudget(CliContext& context)
{
    return context.runSubcommand({{"export", runExport}, {"import", runImport}}, Usage);
}

} // namespace kumiai::cli
