// Program start to the main window on a data folder, for timing the whole
// process from outside (bench/run.sh runs it under hyperfine):
//   bench_startup HOME DATADIR
// It starts as kumiai does after the login dialog, which needs a person:
// home tables, the session of the factory-default password, the main window
// shown and opened on the data folder, drawn once; then it quits.
#include "core/app/Login.h"
#include "core/app/Session.h"
#include "core/data/KumiaiError.h"
#include "core/data/TDM.h"

#include "ui/app/Tmain.h"

#include <QApplication>
#include <QTextStream>

using namespace kumiai;

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 3) {
        QTextStream(stderr) << "usage: bench_startup HOME DATADIR\n";
        return 2;
    }
    TDM dm(QString::fromLocal8Bit(argv[1]));
    Tmain window(dm);
    window.show();
    try {
        dm.OpenHome();
        const QString password = login::factoryDefaultPassword(dm.home());
        session::begin(dm, login::check(dm.home(), password), password);
    } catch (const KumiaiError& e) {
        QTextStream(stderr) << e.message() << '\n';
        return 1;
    }
    dm.state().DataPath = QString::fromLocal8Bit(argv[2]);
    if (!window.openDataFolder())
        return 1;
    QApplication::processEvents();
    return 0;
}
