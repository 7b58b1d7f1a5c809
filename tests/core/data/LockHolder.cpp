// A second process for the locking tests. It opens a data folder, takes the
// header ("header") or a write transaction ("write"), prints "ready" and
// holds it until its standard input closes or gives a line.
#include "core/data/Sql.h"
#include "core/data/TDM.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4)
        return 2;
    kumiai::TDM dm(args[2]);
    dm.OpenHome();
    dm.state().DataPath = args[3];
    dm.Init();

    std::unique_ptr<kumiai::HeaderEditLock> header;
    std::unique_ptr<kumiai::sql::Transaction> write;
    if (args[1] == QLatin1String("header")) {
        header = dm.chkhead();
    } else {
        write = std::make_unique<kumiai::sql::Transaction>(dm.ledger());
        kumiai::sql::exec(dm.ledger(), QStringLiteral("UPDATE head SET 代表者 = '書記長'"));
    }
    std::printf("ready\n");
    std::fflush(stdout);
    std::string line;
    std::getline(std::cin, line);
    return 0;
}
