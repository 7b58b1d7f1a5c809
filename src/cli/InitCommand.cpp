#include "Commands.h"

#include "data/KumiaiError.h"

#include <QDir>

namespace kumiai::cli {

int runInit(CliContext& context)
{
    if (context.args().size() != 1)
        throw KumiaiError(QStringLiteral("使い方: kumiai-cli init DATADIR"));
    const QString dataDir = context.args().at(0);
    if (!QDir().mkpath(dataDir))
        throw KumiaiError(QStringLiteral("データフォルダ「%1」を作成できません。").arg(dataDir));
    context.openDataFolder(dataDir);
    context.out() << QStringLiteral("データフォルダを作成しました: %1").arg(context.dm().state().DataPath) << Qt::endl;
    return 0;
}

} // namespace kumiai::cli
