/*
 * Wraps Qt's save dialog for every saved file kind. It first computes the starting path from the
 * remembered folder and the title, then runs the dialog and checks overwriting itself.
 * rememberSaveFolder records the folder once the caller has written the file. Core errors are
 * shown through guarded and turn into "no file".
 */
#include "ui/common/SaveFileDialog.h"

#include "core/data/OutputFile.h"

#include "ui/common/Guarded.h"
#include "ui/common/Messages.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace kumiai::ui {

QString askSaveFile(QWidget* parent, const QSqlDatabase& home, const SaveFileRequest& request)
{
    QString start;
    // If the remembered folder cannot be read, the error is shown and start stays empty, so the
    // dialog still opens at Qt's default place.
    guarded(parent, request.operation, [&] {
        start = QDir(savefolder::startFolder(home, request.kind)).filePath(savefolder::suggestedFileName(request.title, request.suffix));
    });
    QFileDialog dialog(parent, request.operation, start, request.filter);
    dialog.setObjectName(QStringLiteral("saveFile"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(request.suffix);
    // Qt's own overwrite prompt is off because mayWriteFile asks the program's Yes/No/Cancel
    // question instead.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString file = dialog.selectedFiles().constFirst();
    bool mayWrite = false;
    // A failure or a refused overwrite leaves mayWrite false, and the caller gets an empty name
    // just as after cancelling.
    guarded(parent, request.operation, [&] { mayWrite = mayWriteFile(file, overwriteQuestion(parent)); });
    return mayWrite ? file : QString();
}

void rememberSaveFolder(QWidget* parent, const QSqlDatabase& home, const SaveFileRequest& request, const QString& file)
{
    // Only the folder is stored, taken as an absolute path from the written file's name.
    guarded(parent, request.operation, [&] { savefolder::rememberFolder(home, request.kind, QFileInfo(file).absolutePath()); });
}

} // namespace kumiai::ui
