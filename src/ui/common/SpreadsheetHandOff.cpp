/*
 * Exports a report as an xlsx workbook and opens it with the desktop's spreadsheet application.
 * The save dialog picks the file, writeXlsx writes it and the folder is remembered. Then xdg-mime
 * is consulted before opening. When opening is impossible, the saved path is shown instead.
 */
#include "ui/common/SpreadsheetHandOff.h"

#include "render/ReportFiles.h"

#include "ui/common/Guarded.h"
#include "ui/common/SaveFileDialog.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace kumiai::ui {

namespace {

const QString Operation = QStringLiteral("エクセル出力");
// The MIME type of xlsx workbooks, used to ask which application opens them.
const QString XlsxType = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");

// xdg-open hands a file on even when no application is set for its type and
// fails out of sight; where xdg-mime can tell, it is asked first.
bool openWithDesktop(const QString& file)
{
    // Without xdg-mime the check is skipped and opening is tried directly.
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (!xdgMime.isEmpty()) {
        QProcess query;
        query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), XlsxType});
        // No answer within five seconds, or an empty default, counts as no spreadsheet
        // application.
        if (!query.waitForFinished(5000) || QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed().isEmpty())
            return false;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

} // namespace

bool handToSpreadsheet(QWidget* parent, const QSqlDatabase& home, const report::Model& model)
{
    const SaveFileRequest request{Operation, savefolder::Kind::Spreadsheet, model.heading.title, QStringLiteral("Excel ブック (*.xlsx)"),
                                  QStringLiteral("xlsx")};
    const QString file = askSaveFile(parent, home, request);
    if (file.isEmpty())
        return false;
    try {
        render::writeXlsx(model, file);
    } catch (const KumiaiError& e) {
        // The Excel-specific prefix is added to the message while the technical detail is kept for
        // the details area.
        showFailure(parent, KumiaiError(QStringLiteral("Ｅｘｃｅｌ出力中にエラーが発生しました。\n") + e.message(), e.detail()), Operation);
        return false;
    }
    // Reached only after a successful write, so a failed export never moves the next starting
    // folder.
    rememberSaveFolder(parent, home, request, file);
    // Not being able to open the file is still a success: the file exists, and the user is told
    // where it is.
    if (!openWithDesktop(file))
        showInformation(parent, QStringLiteral("「%1」に保存しました。\n表計算ソフトで開いてください。").arg(QDir::toNativeSeparators(file)));
    return true;
}

} // namespace kumiai::ui
