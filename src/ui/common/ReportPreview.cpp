#include "ui/common/ReportPreview.h"

#include "render/ReportFiles.h"
#include "render/ReportPainter.h"

#include "ui/common/Guarded.h"
#include "ui/common/Messages.h"
#include "ui/common/ScreenFit.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QToolBar>

namespace kumiai::render {

namespace {

// A title as a file name: no folder separators.
QString fileNameOf(QString title)
{
    return title.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_')) + QStringLiteral(".pdf");
}

} // namespace

void previewReport(const report::Model& model, QWidget* parent)
{
    QPrinter printer(QPrinter::HighResolution);
    const ReportPainter painter(model);
    printer.setPageLayout(painter.pageLayout());
    printer.setDocName(model.heading.title);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(model.heading.title);
    ui::resizeWithinScreen(&dialog, QSize(1000, 760));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [&](QPrinter* target) { painter.paint(*target); });
    // The same pages as a PDF file, beside printing them.
    if (auto* toolBar = dialog.findChild<QToolBar*>()) {
        QAction* savePdf = toolBar->addAction(QStringLiteral("PDF保存"));
        savePdf->setObjectName(QStringLiteral("savePdf"));
        QObject::connect(savePdf, &QAction::triggered, &dialog, [&] {
            const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
            const QString folder = documents.isEmpty() ? QDir::homePath() : documents;
            const QString file = QFileDialog::getSaveFileName(&dialog, QStringLiteral("PDF保存"), QDir(folder).filePath(fileNameOf(model.heading.title)),
                                                              QStringLiteral("PDF (*.pdf)"), nullptr, QFileDialog::DontConfirmOverwrite);
            if (!file.isEmpty())
                ui::guarded(&dialog, QStringLiteral("PDF保存"), [&] {
                    if (mayWriteFile(file, ui::overwriteQuestion(&dialog)))
                        writePdf(model, file);
                });
        });
    }
    dialog.exec();
}

} // namespace kumiai::render
