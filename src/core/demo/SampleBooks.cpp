/*
 * Opens a sample-books folder under the program directory while no data path is stored, builds the
 * demo books there only while its chart is empty, and tells whether the open folder is that one.
 */
#include "core/demo/SampleBooks.h"

#include "core/app/DataPath.h"
#include "core/books/AccountChart.h"
#include "core/data/KumiaiError.h"
#include "core/data/TDM.h"
#include "core/demo/DemoBooks.h"

#include <QDir>

namespace kumiai::demo {

namespace {

QString sampleBooksFolder(const TDM& dm)
{
    return QDir(dm.state().ProgramDir).filePath(QStringLiteral("sample-books"));
}

} // namespace

QString prepareSampleBooks(TDM& dm, Progress& progress)
{
    if (!datapath::storedDataPath(dm).isEmpty())
        return {};
    const QString folder = sampleBooksFolder(dm);
    if (!QDir().mkpath(folder))
        throw KumiaiError(QStringLiteral("サンプルデータのフォルダ「%1」を作成できません。").arg(folder));
    dm.state().DataPath = folder;
    // Init opens the folder set just above; a chart already filled skips building, so the books
    // are reused.
    dm.Init();
    if (books::accountChartIsEmpty(dm.ledger()))
        BuildDemoBooks(dm, DemoOptions{}, progress);
    return folder;
}

bool isSampleBooks(const TDM& dm)
{
    const QString open = dm.state().DataPath;
    // Comparing canonical paths lets different spellings of the same folder match.
    return !open.isEmpty() && QDir(open).canonicalPath() == QDir(sampleBooksFolder(dm)).canonicalPath();
}

} // namespace kumiai::demo
