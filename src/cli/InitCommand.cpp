/*
 * Handles init. It creates and opens DATADIR and, when --model is given, registers the accounts of
 * model chart 1 or 2. It then brings every accounting's chart into line with the newly filled
 * chart.
 */
#include "core/data/KumiaiError.h"
#include "core/master/ChartSync.h"
#include "core/master/ModelChart.h"

#include "cli/Commands.h"

#include <QDir>

namespace kumiai::cli {

int runInit(CliContext& context)
{
    const QString model = context.takeOption(QStringLiteral("--model"));
    // --model may be left out, but when it is given it must be exactly "1" or "2".
    if (context.args().size() != 1 || (!model.isEmpty() && model != QLatin1String("1") && model != QLatin1String("2")))
        throw KumiaiError(QStringLiteral("使い方: kumiai-cli init DATADIR [--model 1|2]\n"
                                         "  --model 1 は標準の科目マスタ（雛型）、2 は科目マスタ（カスタマイズ）から勘定科目を登録します。"));
    const QString dataDir = context.args().at(0);
    if (!QDir().mkpath(dataDir))
        throw KumiaiError(QStringLiteral("データフォルダ「%1」を作成できません。").arg(dataDir));
    context.openDataFolder(dataDir);
    context.out() << QStringLiteral("データフォルダを作成しました: %1").arg(context.dm().state().DataPath) << Qt::endl;
    if (!model.isEmpty()) {
        master::FillChartFromModel(context.dm(), master::modelChartNumbered(model.toInt()));
        // Runs after the fill, so that the accounting charts get the accounts just registered,
        // with sub-accounts named per accounting.
        master::SynchroniseAccountingCharts(context.dm().ledger(), master::SubAccountNaming::PerAccounting);
        context.out() << QStringLiteral("「%1」から勘定科目を登録しました。").arg(master::modelChartName(master::modelChartNumbered(model.toInt()))) << Qt::endl;
    }
    return 0;
}

} // namespace kumiai::cli
