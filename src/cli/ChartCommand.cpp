/*
 * Exports or imports either the account chart or, with --fund, the fund chart as CSV. --fund and
 * --force may appear anywhere in the arguments. After the action is taken and the flags are
 * removed, exactly DATADIR FILE must remain. Import refuses --force.
 */
#include "core/data/KumiaiError.h"
#include "core/master/ChartCsv.h"

#include "cli/Commands.h"

namespace kumiai::cli {

namespace {

const QString ChartUsage = QStringLiteral(
    "使い方: kumiai-cli chart export DATADIR [--fund] FILE [--force]\n"
    "        kumiai-cli chart import DATADIR [--fund] FILE\n"
    "  勘定科目（--fund のときは資金収支の科目）を CSV で書き出し、読み込みます。\n"
    "  import は科目を置き換えます。ファイル全体を確かめてから書き込み、誤りがあれば何も変えません。");

} // namespace

int runChart(CliContext& context)
{
    if (context.args().isEmpty())
        throw KumiaiError(ChartUsage);
    const QString action = context.args().takeFirst();
    // removeAll strips every occurrence, wherever it stands, and any count above zero selects the
    // fund chart.
    const bool fund = context.args().removeAll(QStringLiteral("--fund")) > 0;
    // Presence is read before takeForce removes the flag, so import can still reject a --force it
    // does not accept.
    const bool force = context.args().contains(QStringLiteral("--force"));
    const OverwriteQuestion overwrite = context.takeForce();
    if ((action != QLatin1String("export") && action != QLatin1String("import")) || context.args().size() != 2
        || (force && action == QLatin1String("import")))
        throw KumiaiError(ChartUsage);
    const master::ChartKind kind = fund ? master::ChartKind::Fund : master::ChartKind::Accounts;
    const QString chartName = fund ? QStringLiteral("資金収支の科目") : QStringLiteral("勘定科目");
    const QString file = context.args().at(1);
    context.openDataFolder(context.args().at(0));
    const master::ChartDatabase chart(context.dm());
    if (action == QLatin1String("export")) {
        // False means the file exists and the overwrite answer was No.
        if (!master::ExportChartCsv(chart.db(), kind, file, overwrite))
            CliContext::refuseOverwrite(file);
        context.out() << QStringLiteral("%1を「%2」に書き出しました。").arg(chartName, file) << Qt::endl;
        return 0;
    }
    const int lines = master::ImportChartCsv(chart, kind, file);
    context.out() << QStringLiteral("「%1」の%2行を%3に読み込みました。").arg(file, QString::number(lines), chartName) << Qt::endl;
    return 0;
}

} // namespace kumiai::cli
