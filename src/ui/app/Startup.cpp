/*
 * Runs the start-up sequence of the main window in order. The steps are: open the home tables,
 * install the model charts, ask for the password and begin the session, ask for the organisation
 * name if none is set, find a data folder, then open the books. Only a KumiaiError raised in the
 * first steps ends start-up.
 */
#include "ui/app/Startup.h"

#include "core/app/DataPath.h"
#include "core/app/Login.h"
#include "core/app/Session.h"
#include "core/data/KumiaiError.h"
#include "core/data/TDM.h"
#include "core/demo/SampleBooks.h"
#include "core/master/ModelChart.h"

#include "ui/app/TDataPath.h"
#include "ui/app/TPW.h"
#include "ui/app/TSetUphoujinmei.h"
#include "ui/app/Tmain.h"
#include "ui/common/Guarded.h"
#include "ui/common/ProgressDialog.h"

#include <QFileInfo>

namespace kumiai {

bool FormActivate(TDM& dm, Tmain& window, bool offerSampleBooks)
{
    try {
        dm.OpenHome();
        master::InstallModelCharts(dm.state().ProgramDir);
        TPW login(login::factoryDefaultPassword(dm.home()), &window);
        // A cancelled login sends an empty password to login::check.
        const QString typed = login.exec() == QDialog::Accepted ? login.password() : QString();
        session::begin(dm, login::check(dm.home(), typed), typed);
    } catch (const KumiaiError& e) {
        ui::showFailure(&window, e);
        return false;
    }

    // The name dialog runs only when no organisation name is stored; its outcome is not checked.
    if (dm.state().OrganisationName.isEmpty()) {
        TSetUphoujinmei name(dm, &window);
        name.exec();
    }

    QString dataPath;
    // A failed read is reported and leaves the path empty, so start-up falls through to asking for
    // a folder.
    ui::guarded(&window, QStringLiteral("データパス名"), [&] { dataPath = datapath::storedDataPath(dm); });
    // Sample books are prepared only on request and only when no path is stored.
    if (dataPath.isEmpty() && offerSampleBooks) {
        ui::ProgressDialog progress(&window, QStringLiteral("サンプルデータを準備しています。"));
        ui::guarded(&window, QStringLiteral("サンプルデータ"), [&] { dataPath = demo::prepareSampleBooks(dm, progress); });
    }
    // A stored path that is no longer a folder is treated like a missing one. In StartUp mode the
    // dialog can be left only by choosing a folder.
    if (dataPath.isEmpty() || !QFileInfo(dataPath).isDir()) {
        TDataPath choose(dm, TDataPath::Mode::StartUp, &window);
        choose.exec();
        window.showSetupMenu();
    } else {
        dm.state().DataPath = dataPath;
    }
    // Both branches open the data folder; view-only mode is applied after that.
    window.openDataFolder();
    if (dm.state().ViewOnly)
        window.applyViewOnly();
    return true;
}

} // namespace kumiai
