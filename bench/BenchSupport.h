#pragma once

// What every benchmark sets up: a scratch home and data folder, the line
// count from the command line, and timings in seconds.
#include "core/data/TDM.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <functional>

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

// The processor time the process has used so far, in seconds: on a shared
// machine it tells a slow step from a starved one.
inline double cpuSeconds()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}

// The fastest of three runs of a step, in seconds: the machine is shared.
inline double fastestOfThree(const std::function<void()>& step)
{
    double fastest = 0;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer timer;
        timer.start();
        step();
        const double elapsed = seconds(timer);
        fastest = run == 0 ? elapsed : std::min(fastest, elapsed);
    }
    return fastest;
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

// Median, 90th percentile and maximum of timed runs, in milliseconds, and
// the median of the process's CPU time of each run (unset when not
// measured): on a shared machine the wall time also counts the waiting.
struct Figures {
    double median, p90, max;
    double cpuMedian = -1;
};

inline Figures figures(QList<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms[ms.size() * 9 / 10], ms.last()};
}

// Times `action(k)` for k = 0 … times - 1.
template <typename Action>
Figures timeEach(int times, Action action)
{
    QList<double> ms, cpu;
    QElapsedTimer timer;
    for (int k = 0; k < times; ++k) {
        const std::clock_t cpuStart = std::clock();
        timer.start();
        action(k);
        ms << timer.nsecsElapsed() / 1e6;
        cpu << double(std::clock() - cpuStart) * 1000.0 / CLOCKS_PER_SEC;
    }
    Figures f = figures(ms);
    f.cpuMedian = figures(cpu).median;
    return f;
}

inline void report(QTextStream& out, const char* what, const Figures& f)
{
    out << what << ": median " << QString::number(f.median, 'f', 2) << " ms, p90 " << QString::number(f.p90, 'f', 2) << " ms, max "
        << QString::number(f.max, 'f', 2) << " ms";
    if (f.cpuMedian >= 0)
        out << ", CPU median " << QString::number(f.cpuMedian, 'f', 2) << " ms";
    out << "\n";
}

} // namespace kumiai::bench
