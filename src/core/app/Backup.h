#pragma once

#include "core/data/Progress.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

namespace kumiai {

class TDM;

namespace backup {

// 時系列保存 makes a new dated folder for every backup; 上書保存 replaces the
// previous copy.
enum class Method { TimeSeries = 0, Overwrite = 1 };

struct Settings {
    QString destination; // base folder, as typed (relative to the home folder)
    Method method = Method::TimeSeries;

    static Settings load(const TDM& dm);
    void store(const TDM& dm) const;
};

// The folder the copy goes into: the destination, plus a folder named by the
// date and time down to the second for time-series backups (so two backups
// never share a folder). Empty destination means the default backup folder.
QString targetFolder(const TDM& dm, const Settings& settings, const QDateTime& now);

// Copies the data folder into the target folder and verifies the copy.
// The ledger database is copied through SQLite (a consistent snapshot even
// while others write) and the copy must pass an integrity check before this
// returns; a copy that fails is removed. Returns the folder of the copy.
QString run(TDM& dm, const Settings& settings, const QDateTime& now, Progress& progress = Progress::none());

} // namespace backup
} // namespace kumiai
