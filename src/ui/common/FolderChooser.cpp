/*
 * Opens a folder browser at the folder the user has typed, then turns the choice back into the
 * stored form: relative where that applies, with a trailing slash.
 */
#include "ui/common/FolderChooser.h"

#include "core/app/DataPath.h"

#include <QFileDialog>
#include <QFileInfo>

namespace kumiai::ui {

QString chooseFolder(QWidget* parent, const QString& programDir, const QString& typed)
{
    const QString current = datapath::resolve(programDir, typed);
    // A typed path that does not resolve to an existing folder opens the browser at the program
    // folder instead.
    const QString start = QFileInfo(current).isDir() ? current : programDir;
    const QString chosen = QFileDialog::getExistingDirectory(parent, QStringLiteral("フォルダ参照"), start);
    if (chosen.isEmpty())
        return {};
    QString shown = datapath::storedForm(programDir, chosen);
    // The trailing "/" is added only when the stored form lacks one.
    if (!shown.endsWith(QLatin1Char('/')))
        shown += QLatin1Char('/');
    return shown;
}

} // namespace kumiai::ui
