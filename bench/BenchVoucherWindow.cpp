// Times opening the voucher window (伝票入力) on a journal of N lines: the
// window lists the accounting's voucher numbers and shows an empty voucher.
#include "BenchSupport.h"
#include "VoucherJournal.h"

#include "core/books/AccountingSelection.h"

#include "ui/entry/TInput3.h"

#include <QApplication>
#include <QTextStream>

#include <algorithm>

using namespace kumiai;

int main(int argc, char** argv)
{
    // The offscreen platform is set only when the caller has not chosen one, so the window can be
    // shown with no display attached.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int lines = bench::lineCount(argc, argv);
    QTextStream out(stdout);

    bench::ScratchBooks books(QDate(2026, 6, 1));
    TDM& dm = books.dm;
    bench::buildChart(dm.ledger());
    bench::buildJournal(dm.ledger(), lines);
    dm.Init(QDate(2026, 6, 1));
    // Accounting 3 is selected before the timed runs, and each window is then opened for that same
    // accounting.
    selection::commitSelection(dm, 3, QStringLiteral("会計3"));

    QList<double> ms;
    // There are eleven runs, so after sorting ms[5] is the median and the last entry is the
    // slowest run.
    for (int run = 0; run < 11; ++run) {
        QElapsedTimer timer;
        timer.start();
        TInput3 window(dm, TInput3::Mode::NewEntry, 3);
        window.show();
        // The window is built, shown and its pending events handled before the timer is read, so
        // the first layout counts toward each run.
        QApplication::processEvents();
        ms << timer.nsecsElapsed() / 1e6;
    }
    std::sort(ms.begin(), ms.end());
    out << "open the voucher window on " << lines << " journal lines: median " << QString::number(ms[ms.size() / 2], 'f', 1)
        << " ms, max " << QString::number(ms.last(), 'f', 1) << " ms\n";
    return 0;
}
