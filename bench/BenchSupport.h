#pragma once

// What every benchmark sets up: a scratch home and data folder, the line
// count from the command line, and timings in seconds.
#include "core/data/TDM.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

namespace kumiai::bench {

// The journal size of the run: the first argument, 1,000,000 by default.
inline int lineCount(int argc, char** argv)
{
    return argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1'000'000;
}

inline double seconds(const QElapsedTimer& timer)
{
    return timer.nsecsElapsed() / 1e9;
}

// A new data folder opened on a scratch home, as the program opens one.
struct ScratchBooks {
    QTemporaryDir root;
    TDM dm{root.filePath(QStringLiteral("home"))};

    explicit ScratchBooks(const QDate& today = QDate::currentDate())
    {
        QDir(root.path()).mkpath(QStringLiteral("data"));
        dm.OpenHome();
        dm.state().DataPath = root.filePath(QStringLiteral("data"));
        dm.Init(today);
    }
};

} // namespace kumiai::bench
