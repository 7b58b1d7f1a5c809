#pragma once

#include "core/reports/ReportModel.h"

#include <QColor>
#include <QPageLayout>

class QPagedPaintDevice;
class QPainter;

namespace kumiai::render {

// Lays a report out on A4 pages and paints them: the title band (title,
// period lines, seal boxes at the left, organisation and accounting at the
// right) and the column header on every page, the rows in a ruled table,
// and the page number at the foot. A report of several documents (groups)
// carries each group's title and caption on its pages and starts each group
// where the options say. The same painter serves preview, printing and PDF,
// so they always agree.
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
    // The rows one page shows and the group it is headed by (-1: none); a
    // blank page keeps the next group on an odd page.
    struct Page {
        qsizetype first = 0;
        qsizetype last = 0;
        int group = -1;
        bool blank = false;
    };
    Metrics metrics() const;
    int rowsPerPage(const Metrics& m) const;
    QList<Page> pages(const Metrics& m) const;
    void paintPage(QPainter& painter, const Metrics& m, const Page& shown, int page, int pageTotal) const;
    double headingHeightMm() const;
    // Columns the title of a column covers, and whether a column lies under
    // the title of one before it.
    int spanOf(int column) const;
    bool spannedByTitle(int column) const;

    const report::Model& model_;
};

// The Japanese font every report prints with (embedded in PDFs).
QString reportFontFamily();

// The colour of a tint behind cells, on screen and in print.
QColor tintColour(report::Tint tint);

} // namespace kumiai::render
