#include "SampleBooks.h"

#include "DemoBooks.h"
#include "app/DataPath.h"
#include "data/KumiaiError.h"
#include "data/Sql.h"
#include "data/TDM.h"

#include <QDir>

namespace kumiai::demo {

QString prepareSampleBooks(TDM& dm, Progress& progress)
{
    if (!datapath::storedDataPath(dm).isEmpty())
        return {};
    const QString folder = QDir(dm.state().ProgramDir).filePath(QStringLiteral("sample-books"));
    if (!QDir().mkpath(folder))
        throw KumiaiError(QStringLiteral("サンプルデータのフォルダ「%1」を作成できません。").arg(folder));
    dm.state().DataPath = folder;
    dm.Init();
    if (sql::scalar(dm.ledger(), QStringLiteral("SELECT count(*) FROM \"kamoku\"")).toInt() == 0)
        BuildDemoBooks(dm, DemoOptions{}, progress);
    return folder;
}

} // namespace kumiai::demo
