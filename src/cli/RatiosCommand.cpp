/*
 * Handles ratios export and ratios import, picking one through runSubcommand. export checks the
 * output file through CliContext and writes the apportionment ratios as CSV in the chosen
 * encoding. import checks the input file, opens the data folder and reports how many accounts it
 * read.
 */
#include "core/data/KumiaiError.h"
#include "core/master/ApportionmentRatios.h"

#include "cli/Commands.h"

#include <QFileInfo>

namespace kumiai::cli {

namespace {

const QString RatiosUsage = QStringLiteral(
    "使い方: kumiai-cli ratios export DATADIR FILE [--encoding cp932|utf8] [--force]\n"
    "        kumiai-cli ratios import DATADIR FILE\n"
    "  按分比（code, 科目名, A00～A20）の CSV です。import は全行を確かめてから書き込み、A00 を計算し直します。");

int runRatiosExport(CliContext& context)
{
    // The encoding and --force are taken before the count check, so only DATADIR and FILE remain.
    const csv::Encoding encoding = context.takeEncoding();
    const OverwriteQuestion overwrite = context.takeForce();
    if (context.args().size() != 2)
        throw KumiaiError(RatiosUsage);
    const QString file = context.args().at(1);
    context.openDataFolder(context.args().at(0));
    // A false result means the export declined to overwrite an existing file, and refuseOverwrite
    // reports that.
    if (!master::exportRatiosCsv(context.dm(), file, overwrite, encoding))
        CliContext::refuseOverwrite(file);
    context.out() << QStringLiteral("按分比を「%1」に書き出しました。").arg(file) << Qt::endl;
    return 0;
}

int runRatiosImport(CliContext& context)
{
    if (context.args().size() != 2)
        throw KumiaiError(RatiosUsage);
    // The input file is checked before the data folder is opened.
    const QString file = CliContext::inputFile(context.args().at(1));
    context.openDataFolder(context.args().at(0));
    const int lines = master::importRatiosCsv(context.dm(), file);
    context.out() << QStringLiteral("「%1」から%2科目の按分比を読み込みました。").arg(file, QString::number(lines)) << Qt::endl;
    return 0;
}

} // namespace

int runRatios(CliContext& context)
{
    return context.runSubcommand({{"export", runRatiosExport}, {"import", runRatiosImport}}, RatiosUsage);
}

} // namespace kumiai::cli
