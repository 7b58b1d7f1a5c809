#include "app/Tmain.h"
#include "data/KumiaiError.h"
#include "data/Sql.h"
#include "data/TDM.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QMessageBox>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kumiai"));

    QCommandLineParser parser;
    parser.addHelpOption();
    const QCommandLineOption homeOption(QStringLiteral("home"), QStringLiteral("home folder"), QStringLiteral("DIR"));
    parser.addOption(homeOption);
    parser.addPositionalArgument(QStringLiteral("DATADIR"), QStringLiteral("data folder to open"));
    parser.process(app);

    kumiai::TDM dm(parser.isSet(homeOption) ? parser.value(homeOption) : kumiai::TDM::defaultHomeDir());
    try {
        dm.OpenHome();
        QString dataPath = parser.positionalArguments().value(0);
        if (dataPath.isEmpty())
            dataPath = kumiai::sql::scalar(dm.home(), QStringLiteral("SELECT \"PathName1\" FROM \"HeadM\" LIMIT 1")).toString();
        if (!dataPath.isEmpty()) {
            dm.state().DataPath = QDir(dataPath).absolutePath();
            dm.Init();
        }
    } catch (const kumiai::KumiaiError& e) {
        QMessageBox::critical(nullptr, QStringLiteral("kumiai"), e.message());
        return 1;
    }

    kumiai::Tmain window(dm);
    window.Init();
    window.show();
    return app.exec();
}
