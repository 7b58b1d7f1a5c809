#pragma once

#include <QSqlDatabase>
#include <QString>

namespace kumiai::savefolder {

// What the user saves through a save dialog; each kind remembers its own
// folder.
enum class Kind { Spreadsheet, Pdf };

// Where the save dialog starts: the folder saved to last, while it still
// exists, else the user's documents folder (the home folder where there is
// none).
QString startFolder(const QSqlDatabase& home, Kind kind);
void rememberFolder(const QSqlDatabase& home, Kind kind, const QString& folder);

// The file name offered for a title: the title without the characters a
// file name cannot hold (folder separators among them), with "." + suffix.
QString suggestedFileName(const QString& title, const QString& suffix);

} // namespace kumiai::savefolder
