#pragma once

#include "core/app/SaveFolder.h"

#include <QSqlDatabase>
#include <QString>

class QWidget;

namespace kumiai::ui {

// One kind of file a window saves: the operation names the dialog and its
// errors, the title becomes the proposed file name.
struct SaveFileRequest {
    QString operation;
    savefolder::Kind kind;
    QString title;
    QString filter; // e.g. "PDF (*.pdf)"
    QString suffix; // without the dot
};

// Asks where to save, starting in the folder this kind was saved to last
// (else the documents folder) with the title as the file name; an existing
// file is replaced only after "同名のファイルがあります。…". Empty when the
// user cancelled.
QString askSaveFile(QWidget* parent, const QSqlDatabase& home, const SaveFileRequest& request);
// After the file was written: its folder is where the next dialog starts.
void rememberSaveFolder(QWidget* parent, const QSqlDatabase& home, const SaveFileRequest& request, const QString& file);

} // namespace kumiai::ui
