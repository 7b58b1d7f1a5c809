/*
 * Picks the folder a save dialog opens in and remembers the folder that was used, separately for
 * each Kind, through homesettings in the home database. It also turns a title into a file name.
 */
#include "core/app/SaveFolder.h"

#include "core/app/HomeSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace kumiai::savefolder {

namespace {

QString keyOf(Kind kind)
{
    return kind == Kind::Pdf ? QStringLiteral("PdfFolder") : QStringLiteral("SpreadsheetFolder");
}

} // namespace

QString startFolder(const QSqlDatabase& home, Kind kind)
{
    // A remembered folder that no longer exists is passed over but stays stored.
    const QString remembered = homesettings::value(home, keyOf(kind)).value_or(QString());
    if (!remembered.isEmpty() && QFileInfo(remembered).isDir())
        return remembered;
    // Without a documents folder the dialog would open wherever the program
    // was started from: the home folder is the next best.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void rememberFolder(const QSqlDatabase& home, Kind kind, const QString& folder)
{
    // The folder is stored as a cleaned absolute path, so "a/../b" is kept as the absolute path of
    // "b".
    homesettings::setValue(home, keyOf(kind), QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
}

QString suggestedFileName(const QString& title, const QString& suffix)
{
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    QString name = QString(title).replace(unsafe, QStringLiteral("_")).trimmed();
    return (name.isEmpty() ? QStringLiteral("kumiai") : name) + QLatin1Char('.') + suffix;
}

} // namespace kumiai::savefolder
