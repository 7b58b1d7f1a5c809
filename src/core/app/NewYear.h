#pragma once

#include "core/data/Progress.h"

#include <QDate>
#include <QString>

#include <functional>

namespace kumiai {

class TDM;

// The new fiscal year: the data folder copied to a new folder, every
// accounting rolled over there (closing balances carried in, results and
// next year's budgets moved on), the closed year's vouchers deleted and the
// rest renumbered, the fiscal start advanced by a year; then the program
// switched to the new folder and the folder recorded. The old folder is
// never written.
namespace newyear {

// The closing date the dialog proposes: the day before the next fiscal start.
QDate proposedClosingDate(const QDate& fiscalStart);

// The new folder as it will be used: absolute and clean. Refused (with the
// message to show) when it is empty, relative, holds "..", a forbidden
// character ("*", ";", "<", ">", "?"), already exists, lies inside the
// current folder, its parent is missing or not writable, or its path does
// not fit the path records.
QString checkTarget(const TDM& dm, const QString& typed);

// Refused unless the closing date lies in the fiscal year that starts at
// `fiscalStart`, and no voucher is dated after it and before the next
// fiscal start (it would stay in the new year before its start).
void checkClosingDate(const TDM& dm, const QDate& fiscalStart, const QDate& closingDate);

// The steps of the update, as the failure tests name them.
enum class Step { Copy, IntegrityCheck, RollOver, Renumber, Switch };
// Called before each step (RollOver once per accounting, with its number;
// -1 for the others). Tests throw from it to see that a failure at that
// step leaves everything as it was.
using BeforeStep = std::function<void(Step step, int accounting)>;

struct Result {
    QString folder;        // the new data folder
    QDate fiscalStart;     // its fiscal start
    int accountings = 0;   // accountings rolled over
    qint64 vouchersRemoved = 0; // journal lines on or before the closing date
    qint64 vouchersKept = 0;    // journal lines after it, renumbered
};

// The whole update under exclusive use of the current folder (chkhead).
// Everything happens in a temporary folder beside the target: the ledger
// copied through SQLite's backup and its copy checked, the other files
// copied and compared, the roll-over and renumbering done there; only then
// is it renamed into place and the data path, PathName1 and the path
// records switched, the home changes in one transaction. On any failure
// the temporary folder is removed, the current folder, data path and path
// records stay as they were, and the error names the step that failed.
Result run(TDM& dm, const QString& typedTarget, const QDate& closingDate, Progress& progress = Progress::none(),
           const BeforeStep& beforeStep = {});

} // namespace newyear
} // namespace kumiai
