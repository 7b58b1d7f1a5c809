#pragma once

#include <QSqlDatabase>
#include <QString>

namespace kumiai::spreadsheet {

// Where the save dialog of "エクセル出力" starts: the folder saved to last,
// while it still exists, else the user's documents folder (the home folder
// where there is none).
QString startFolder(const QSqlDatabase& home);
void rememberFolder(const QSqlDatabase& home, const QString& folder);

// The file name offered for a sheet: its title without the characters a file
// name cannot hold, with ".xlsx".
QString suggestedFileName(const QString& title);

} // namespace kumiai::spreadsheet
