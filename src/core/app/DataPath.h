#pragma once

#include <QDate>
#include <QString>

#include <functional>

namespace kumiai {

class TDM;

// Choosing the data folder. A path is stored (PathName1 of HeadM) and
// becomes the run's DataPath only after the folder was checked: it must be
// a folder of our books (ledger with a header whose marker is "zkbook7"; an
// empty marker is filled in) or a new folder the user agreed to create.
// Relative paths are relative to the home folder, so a home folder moved
// with its data keeps working.
namespace datapath {

// The proposal for a first data folder: the current fiscal year, "2026".
QString proposedPath(const QDate& today);

// Absolute, clean form of a typed or stored path.
QString resolve(const QString& programDir, const QString& typed);

// The stored form: relative when the folder lies inside the home folder.
QString storedForm(const QString& programDir, const QString& absolutePath);

// Asked before a missing folder is created; true = create it.
using ConfirmCreate = std::function<bool(const QString& question)>;

// OK of the data path dialog. Returns false (and changes nothing) when the
// text is empty or the user declined to create the folder; throws with the
// message to show when the folder is refused.
bool choose(TDM& dm, const QString& typed, const ConfirmCreate& confirmCreate);

// "選　　択" of the path records: the recorded folder must exist already.
void selectRecorded(TDM& dm, const QString& recordedPath);

// The stored data path resolved against the home folder; empty when none.
QString storedDataPath(const TDM& dm);

} // namespace datapath
} // namespace kumiai
