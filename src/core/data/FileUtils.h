#pragma once

#include "core/data/Progress.h"

#include <QString>

namespace kumiai {

// Folder and file copies for the backup and the new fiscal year, and folder
// creation for the work folder and new data folders. Paths are made absolute
// and clean first, so a relative path means one below the current folder.
// Every failure throws KumiaiError naming the folder or file; no function
// returns normally after a partial copy.

// Creates every missing folder along path. True when any folder was created,
// false when the folder existed already.
bool ForceFolders(const QString& path);

// Copies the folder source, with everything below it, into destination (as
// destination/<name of source>), creating destination and its missing
// parents; files already there are replaced. Returns the folder of the copy.
// Reports one step per file. When a copy into a new folder fails, the
// partial copy is removed again.
QString CopyFolder(const QString& source, const QString& destination,
                   Progress& progress = Progress::none());

// Copies sourceFolder/fileName to destinationFolder/fileName, creating the
// destination folders and replacing an existing file.
void CopyDataFile(const QString& sourceFolder, const QString& destinationFolder,
                  const QString& fileName);

// A file or folder the program must not write: not writable for this
// process, or without its owner's write permission (root could write past
// it, but the owner marked it read-only).
bool isReadOnlyPath(const QString& path);

// The ledger database or its folder is read-only.
bool isReadOnlyLedger(const QString& ledgerFile);

} // namespace kumiai
