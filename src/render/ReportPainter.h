#pragma once

#include "reports/ReportModel.h"

#include <QPageLayout>

class QPagedPaintDevice;
class QPainter;

namespace kumiai::render {

// Lays a report out on A4 pages and paints them: the title band (title,
// period lines, seal boxes at the left, organisation and accounting at the
// right) and the column header on every page, the rows in a ruled table,
// and the page number at the foot. The same painter serves preview,
// printing and PDF, so they always agree.
class ReportPainter {
public:
    explicit ReportPainter(const report::Model& model);

    // The page setup the model asks for (A4, its orientation, no printer
    // margins: the painter keeps its own).
    QPageLayout pageLayout() const;
    // Pages the report needs on a device of this resolution.
    int pageCount() const;
    // Paints every page on the device, calling newPage() between pages.
    void paint(QPagedPaintDevice& device) const;

private:
    struct Metrics;
    Metrics metrics() const;
    int rowsPerPage(const Metrics& m) const;
    void paintPage(QPainter& painter, const Metrics& m, int page, int pages) const;
    double headingHeightMm() const;

    const report::Model& model_;
};

// The Japanese font every report prints with (embedded in PDFs).
QString reportFontFamily();

} // namespace kumiai::render
