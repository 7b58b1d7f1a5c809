/*
 * Runs the budget, previous-year and carry-forward commands, which share one shape: export writes
 * one accounting's figures to a CSV file, and import reads them back and recalculates. Each
 * command holds a static AccountingCsv with its usage text, the word used in messages and two
 * function pointers, and passes it to runCsvExchange. That function takes the first argument as
 * the action and calls exportFigures or importFigures. Both take their options first, require
 * exactly the data folder and file to remain, open the folder and then call the pointer.
 */
#include "core/data/KumiaiError.h"
#include "core/totals/BudgetCsv.h"
#include "core/totals/CarryForward.h"
#include "core/totals/PreviousYearResults.h"

#include "cli/Commands.h"

namespace kumiai::cli {

namespace {

// A CSV exchange of one accounting's figures: the budget or the
// previous-year results.
struct AccountingCsv {
    // This text is raised on any bad argument and is also passed to takeAccounting.
    QString usage;
    QString what;
    // A false result is reported as a refused overwrite of the file.
    bool (*exportCsv)(const TDM&, int, const QString&, const OverwriteQuestion&, csv::Encoding);
    // The returned count is the number of lines reported as read.
    int (*importCsv)(TDM&, int, const QString&);
};

int exportFigures(CliContext& context, const AccountingCsv& exchange)
{
    // Options are taken before the count check because they would otherwise be counted as
    // positional arguments.
    const int accounting = context.takeAccounting(exchange.usage);
    const csv::Encoding encoding = context.takeEncoding();
    const OverwriteQuestion overwrite = context.takeForce();
    if (context.args().size() != 2)
        throw KumiaiError(exchange.usage);
    const QString file = context.args().at(1);
    context.openDataFolder(context.args().at(0));
    // A false return means the file was not written, and refuseOverwrite reports that for the
    // given file.
    if (!exchange.exportCsv(context.dm(), accounting, file, overwrite, encoding))
        CliContext::refuseOverwrite(file);
    context.out() << QStringLiteral("会計%1の%2を「%3」に書き出しました。").arg(accounting).arg(exchange.what, file) << Qt::endl;
    return 0;
}

int importFigures(CliContext& context, const AccountingCsv& exchange)
{
    const int accounting = context.takeAccounting(exchange.usage);
    if (context.args().size() != 2)
        throw KumiaiError(exchange.usage);
    // The input file is resolved through inputFile before the data folder is opened.
    const QString file = CliContext::inputFile(context.args().at(1));
    context.openDataFolder(context.args().at(0));
    const int lines = exchange.importCsv(context.dm(), accounting, file);
    context.out() << QStringLiteral("「%1」から%2行の%3を会計%4に読み込み、再計算しました。").arg(file).arg(lines).arg(exchange.what).arg(accounting)
                  << Qt::endl;
    return 0;
}

int runCsvExchange(CliContext& context, const AccountingCsv& exchange)
{
    // takeFirst removes the action so that the remaining arguments are DATADIR and FILE. An empty
    // argument list gives an empty action, which falls through to the usage error.
    const QString action = context.args().isEmpty() ? QString() : context.args().takeFirst();
    if (action == QLatin1String("export"))
        return exportFigures(context, exchange);
    if (action == QLatin1String("import"))
        return importFigures(context, exchange);
    throw KumiaiError(exchange.usage);
}

} // namespace

int runBudget(CliContext& context)
{
    // Being static, the description is built once on first use and shared by later calls.
    static const AccountingCsv budget{
        QStringLiteral("使い方: kumiai-cli budget export DATADIR --accounting N FILE [--encoding cp932|utf8] [--force]\n"
                       "        kumiai-cli budget import DATADIR --accounting N FILE\n"
                       "  資金収支の予算（SNo, code, 科目名, 当初予算, 補正額１～４, 予算, 前年度予算, 予算増減額, 次年度予算, 予算増減額２, 注記, "
                       "注記２）の CSV です。\n"
                       "  import は全行を確かめてから、入力する列だけを読み込み、再計算して書き込みます。"),
        QStringLiteral("予算"), totals::exportBudgetCsv, totals::importBudgetCsv};
    return runCsvExchange(context, budget);
}

int runPreviousYear(CliContext& context)
{
    static const AccountingCsv results{
        QStringLiteral("使い方: kumiai-cli previous-year export DATADIR --accounting N FILE [--encoding cp932|utf8] [--force]\n"
                       "        kumiai-cli previous-year import DATADIR --accounting N FILE\n"
                       "  収支科目の前年度実績（code, 科目名, 前年度実績）の CSV です。\n"
                       "  import は全行を確かめてから、入力する科目だけを読み込み、再計算して書き込みます。"),
        QStringLiteral("前年度実績"), totals::exportPreviousYearCsv, totals::importPreviousYearCsv};
    return runCsvExchange(context, results);
}

int runCarryForward(CliContext& context)
{
    static const AccountingCsv balances{
        QStringLiteral("使い方: kumiai-cli carry-forward export DATADIR --accounting N FILE [--encoding cp932|utf8] [--force]\n"
                       "        kumiai-cli carry-forward import DATADIR --accounting N FILE\n"
                       "  貸借科目と補助科目の期首繰越（code, hojo_CD, 科目名, 期首繰越）の CSV です。補助科目の行だけが hojo_CD を持ちます。\n"
                       "  import は全行を確かめてから、入力する科目と補助科目だけを読み込み、再計算して書き込みます。"),
        QStringLiteral("期首繰越"), totals::exportCarryForwardCsv, totals::importCarryForwardCsv};
    return runCsvExchange(context, balances);
}

} // namespace kumiai::cli
