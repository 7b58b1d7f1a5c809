#include "ui/common/SpreadsheetHandOff.h"

#include "core/app/SpreadsheetFolder.h"

#include "render/ReportFiles.h"

#include "ui/common/Guarded.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace kumiai::ui {

namespace {

const QString Operation = QStringLiteral("エクセル出力");
const QString XlsxType = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");

QString askFile(QWidget* parent, const QSqlDatabase& home, const QString& title)
{
    QString start;
    guarded(parent, Operation, [&] { start = QDir(spreadsheet::startFolder(home)).filePath(spreadsheet::suggestedFileName(title)); });
    QFileDialog dialog(parent, Operation, start, QStringLiteral("Excel ブック (*.xlsx)"));
    dialog.setObjectName(QStringLiteral("spreadsheetFile"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("xlsx"));
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString file = dialog.selectedFiles().constFirst();
    bool mayWrite = false;
    guarded(parent, Operation, [&] { mayWrite = mayWriteFile(file, overwriteQuestion(parent)); });
    return mayWrite ? file : QString();
}

// xdg-open hands a file on even when no application is set for its type and
// fails out of sight; where xdg-mime can tell, it is asked first.
bool openWithDesktop(const QString& file)
{
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (!xdgMime.isEmpty()) {
        QProcess query;
        query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), XlsxType});
        if (!query.waitForFinished(5000) || QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed().isEmpty())
            return false;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file));
}

} // namespace

bool handToSpreadsheet(QWidget* parent, const QSqlDatabase& home, const report::Model& model)
{
    const QString file = askFile(parent, home, model.heading.title);
    if (file.isEmpty())
        return false;
    try {
        render::writeXlsx(model, file);
    } catch (const KumiaiError& e) {
        showFailure(parent, KumiaiError(QStringLiteral("Ｅｘｃｅｌ出力中にエラーが発生しました。\n") + e.message(), e.detail()), Operation);
        return false;
    }
    guarded(parent, Operation, [&] { spreadsheet::rememberFolder(home, QFileInfo(file).absolutePath()); });
    if (!openWithDesktop(file))
        showInformation(parent, QStringLiteral("「%1」に保存しました。\n表計算ソフトで開いてください。").arg(QDir::toNativeSeparators(file)));
    return true;
}

} // namespace kumiai::ui
