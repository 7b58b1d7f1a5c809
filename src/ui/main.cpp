/*
 * Starts the program. It sets the application names, version and Japanese Qt texts, reads the
 * --home and --sample-books options, and claims a single instance for the home folder. It then
 * builds the data module and the main window, and runs the startup step once the event loop is
 * running.
 */
#include "core/data/TDM.h"

#include "ui/app/SingleInstance.h"
#include "ui/app/Startup.h"
#include "ui/app/Tmain.h"
#include "ui/common/JapaneseQtTexts.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kumiai"));
    QApplication::setApplicationDisplayName(QStringLiteral("労働組合会計 kumiai"));
    QApplication::setApplicationVersion(QStringLiteral(KUMIAI_VERSION));
    kumiai::ui::installJapaneseQtTexts(app);

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption homeOption(QStringLiteral("home"), QStringLiteral("home folder (settings, work tables)"), QStringLiteral("DIR"));
    parser.addOption(homeOption);
    const QCommandLineOption sampleOption(QStringLiteral("sample-books"),
                                          QStringLiteral("open sample books while no data folder has been chosen"));
    parser.addOption(sampleOption);
    parser.process(app);
    // Without --home, the data module's default home folder is used.
    const QString home = parser.isSet(homeOption) ? parser.value(homeOption) : kumiai::TDM::defaultHomeDir();

    kumiai::SingleInstance instance(home);
    // When the claim fails, the process ends at once with status 0.
    if (!instance.claim())
        return 0;

    kumiai::TDM dm(home);
    kumiai::Tmain window(dm);
    instance.setWindow(&window);
    window.show();
    // The zero-delay timer runs FormActivate only after the event loop has started and the window
    // is shown; if it returns false, the program exits with status 1.
    QTimer::singleShot(0, &window, [&] {
        if (!kumiai::FormActivate(dm, window, parser.isSet(sampleOption)))
            app.exit(1);
    });
    return app.exec();
}
