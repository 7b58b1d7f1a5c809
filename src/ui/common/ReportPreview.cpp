#include "ui/common/ReportPreview.h"

#include "render/ReportPainter.h"

#include "ui/common/ScreenFit.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace kumiai::render {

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
    dialog.exec();
}

} // namespace kumiai::render
