/*
 * Shows a report in Qt's print preview, painted by ReportPainter with the report's own page
 * layout. A "PDF保存" action is added to the preview's tool bar. It asks for a file, writes the same
 * model as PDF under guarded and remembers the folder only after a successful write.
 */
#include "ui/common/ReportPreview.h"

#include "render/ReportFiles.h"
#include "render/ReportPainter.h"

#include "ui/common/Guarded.h"
#include "ui/common/SaveFileDialog.h"
#include "ui/common/ScreenFit.h"

#include <QAction>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolBar>

namespace kumiai::render {

void previewReport(const report::Model& model, const QSqlDatabase& home, QWidget* parent)
{
    // High resolution gives the painter the printer's full device resolution.
    QPrinter printer(QPrinter::HighResolution);
    const ReportPainter painter(model);
    printer.setPageLayout(painter.pageLayout());
    printer.setDocName(model.heading.title);
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(model.heading.title);
    ui::resizeWithinScreen(&dialog, QSize(1000, 760));
    // paintRequested is emitted both for the preview pages and for actual printing, so both come
    // from the same painter.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, [&](QPrinter* target) { painter.paint(*target); });
    // The same pages as a PDF file, beside printing them.
    if (auto* toolBar = dialog.findChild<QToolBar*>()) {
        QAction* savePdf = toolBar->addAction(QStringLiteral("PDF保存"));
        savePdf->setObjectName(QStringLiteral("savePdf"));
        QObject::connect(savePdf, &QAction::triggered, &dialog, [&] {
            const ui::SaveFileRequest request{QStringLiteral("PDF保存"), savefolder::Kind::Pdf, model.heading.title, QStringLiteral("PDF (*.pdf)"),
                                              QStringLiteral("pdf")};
            const QString file = ui::askSaveFile(&dialog, home, request);
            // The folder is remembered only when a file was chosen and writing it raised no error.
            if (!file.isEmpty() && ui::guarded(&dialog, request.operation, [&] { writePdf(model, file); }))
                ui::rememberSaveFolder(&dialog, home, request, file);
        });
    }
    // exec() blocks until the preview closes, which keeps the locals captured by reference valid
    // for every slot.
    dialog.exec();
}

} // namespace kumiai::render
