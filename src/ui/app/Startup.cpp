#include "Startup.h"

#include "TDataPath.h"
#include "TPW.h"
#include "TSetUphoujinmei.h"
#include "Tmain.h"
#include "app/DataPath.h"
#include "app/Login.h"
#include "app/Session.h"
#include "common/Guarded.h"
#include "common/ProgressDialog.h"
#include "demo/SampleBooks.h"
#include "data/KumiaiError.h"
#include "data/TDM.h"

#include <QFileInfo>

namespace kumiai {

bool FormActivate(TDM& dm, Tmain& window, bool offerSampleBooks)
{
    try {
        dm.OpenHome();
        TPW login(login::factoryDefaultPassword(dm.home()), &window);
        const QString typed = login.exec() == QDialog::Accepted ? login.password() : QString();
        session::begin(dm, login::check(dm.home(), typed), typed);
    } catch (const KumiaiError& e) {
        ui::showError(&window, e.message());
        return false;
    }

    if (dm.state().OrganisationName.isEmpty()) {
        TSetUphoujinmei name(dm, &window);
        name.exec();
    }

    QString dataPath;
    ui::guarded(&window, QStringLiteral("データパス名"), [&] { dataPath = datapath::storedDataPath(dm); });
    if (dataPath.isEmpty() && offerSampleBooks) {
        ui::ProgressDialog progress(&window, QStringLiteral("サンプルデータを準備しています。"));
        ui::guarded(&window, QStringLiteral("サンプルデータ"), [&] { dataPath = demo::prepareSampleBooks(dm, progress); });
        if (!dataPath.isEmpty())
            window.markSampleBooks();
    }
    if (dataPath.isEmpty() || !QFileInfo(dataPath).isDir()) {
        TDataPath choose(dm, TDataPath::Mode::StartUp, &window);
        choose.exec();
        window.showSetupMenu();
    } else {
        dm.state().DataPath = dataPath;
    }
    window.Init();
    if (dm.state().ViewOnly)
        window.applyViewOnly();
    return true;
}

} // namespace kumiai
