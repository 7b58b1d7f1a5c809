/*
 * Lays a report model out on paged devices such as the PDF writer. metrics turns the paper,
 * margins, heading size and column weights into a geometry in millimetres. pages cuts the rows
 * into Page ranges by rows per page, forced breaks and groups. paint walks those pages, works out
 * which pages are numbered together, and calls paintPage to draw each page's heading, seal boxes,
 * names, column header, rows, frame and page number, converting millimetres by the unit it sets.
 * The gothic and serif families are each registered once, from font data with the shared radicals
 * removed.
 */
#include "render/ReportPainter.h"

#include "render/RadicalAliases.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

namespace kumiai::render {

namespace {

// The table starts TopMarginMm plus the heading height down the page and ends FooterMm above the
// bottom margin; each seal box is SealWidthMm wide, with a caption strip SealCaptionMm tall over
// SealBoxMm of space.
constexpr double TopMarginMm = 12;
constexpr double BottomMarginMm = 14;
constexpr double RightMarginMm = 12;
constexpr double FooterMm = 8;
constexpr double SealWidthMm = 13;
constexpr double SealCaptionMm = 5;
constexpr double SealBoxMm = 13;
constexpr double CellPaddingMm = 1.2;
// Fills for major total rows, chosen by the options; LightGrey also fills every subtotal row.
const QColor LightGreen(0xF5, 0xFF, 0xF0);
const QColor LightGrey(0xE0, 0xE0, 0xE0);
constexpr double NameLineMm = 4.5;

QFont reportFont(double pointSize, bool bold = false)
{
    QFont font(reportFontFamily());
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

// The font of the table's titles and rows: the report font unless the
// options name another family.
QFont detailFont(const report::Options& options, bool bold = false)
{
    QFont font = reportFont(options.fontSize, bold);
    if (!options.detailFontFamily.isEmpty())
        font.setFamily(options.detailFontFamily);
    return font;
}

// The lines at the right above the table: organisation and facility, and
// the unit under them when there is one (then without the empty ones).
QStringList rightLines(const report::Heading& heading)
{
    // Without a unit both lines are returned even when empty, so organisation and facility keep
    // their rows; with a unit the empty ones are dropped.
    if (heading.unit.isEmpty())
        return {heading.organisation, heading.facility};
    QStringList lines;
    for (const QString& line : {heading.organisation, heading.facility, heading.unit})
        if (!line.isEmpty())
            lines << line;
    return lines;
}

// Lines of names above the table: the right ones and the heading's left
// lines, both ending on the line above the table.
int nameLines(const report::Heading& heading)
{
    // At least two lines are reserved, so the heading does not get shorter for a heading with
    // fewer names.
    return std::max({2, int(heading.leftLines.size()), int(rightLines(heading).size())});
}

bool hasSeals(const report::Heading& heading)
{
    // Diagonals alone count as seals, even when every caption is empty.
    if (heading.sealDiagonals)
        return true;
    for (int i = 0; i < heading.sealBoxes; ++i)
        if (!heading.seals[size_t(i)].isEmpty())
            return true;
    return false;
}

// Draws text within a cell: shrunk to fit its width (down to 60 % of the
// size), elided only beyond that, so a long name never runs into the next
// column.
void drawFitted(QPainter& painter, const QRectF& rect, const QString& text, Qt::Alignment alignment, QFont font)
{
    const double original = font.pointSizeF();
    // Measured on the painter's device, so the widths are in the same pixels as rect.
    QFontMetricsF metrics(font, painter.device());
    // Each step shrinks the size by 8 %. From 10 pt the sizes run 9.2, 8.46 … 6.06 and then 5.58,
    // because the loop stops only at or below 6, so the floor can be passed by one step.
    while (metrics.horizontalAdvance(text) > rect.width() && font.pointSizeF() > original * 0.6) {
        font.setPointSizeF(font.pointSizeF() * 0.92);
        metrics = QFontMetricsF(font, painter.device());
    }
    painter.setFont(font);
    // Text still too wide after shrinking is cut with an ellipsis at the right.
    painter.drawText(rect, alignment | Qt::AlignVCenter, metrics.elidedText(text, Qt::ElideRight, rect.width()));
}

} // namespace

namespace {

// A font file registered again without the radicals that share a kanji's
// glyph, so that PDF text extracts as the kanji drawn; it takes the place of
// the system's copy of the same family.
QString registeredFamily(std::initializer_list<const char*> paths, const QString& fallback)
{
    // The first path that opens and registers wins; a file that cannot be read or registered
    // passes the turn to the next path.
    for (const char* path : paths) {
        QFile file(QString::fromLatin1(path));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray font = file.readAll();
        // Data that is not a TrueType font with a Unicode map is registered unchanged.
        const int id = QFontDatabase::addApplicationFontFromData(withoutRadicalAliases(font).value_or(font));
        if (id >= 0)
            return QFontDatabase::applicationFontFamilies(id).value(0, fallback);
    }
    return fallback;
}

// The serif face; the report font where it is not installed.
QString minchoFontFamily()
{
    // The static local registers the font only on first use.
    static const QString family = [] {
        const QString found = registeredFamily({"/usr/share/fonts/opentype/ipaexfont-mincho/ipaexm.ttf",
                                                "/usr/share/fonts/truetype/fonts-japanese-mincho.ttf"},
                                               QString());
        // An empty result means neither file was registered, so the gothic family stands in.
        return found.isEmpty() ? reportFontFamily() : found;
    }();
    return family;
}

// The font of a column's heading and cells.
QFont columnFont(const report::Options& options, const report::ColumnLook& look, bool bold)
{
    QFont font = detailFont(options, bold);
    // A Gothic or Mincho face replaces the detail family; any other face keeps it, and a font size
    // of zero or less keeps the options' size.
    if (look.face == report::Face::Gothic)
        font.setFamily(reportFontFamily());
    else if (look.face == report::Face::Mincho)
        font.setFamily(minchoFontFamily());
    if (look.fontSize > 0)
        font.setPointSizeF(look.fontSize);
    return font;
}

} // namespace

QColor tintColour(report::Tint tint)
{
    switch (tint) {
    case report::Tint::Grey:
        return QColor(217, 217, 217);
    case report::Tint::PaleGreen:
        return QColor(223, 254, 218);
    case report::Tint::PaleYellow:
        return QColor(250, 252, 169);
    case report::Tint::None:
        break;
    }
    // None gives an invalid colour; the painting code fills only when the tint is not None.
    return {};
}

QString reportFontFamily()
{
    // IPAexGothic is requested by name when neither file could be registered.
    static const QString family = registeredFamily(
        {"/usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf", "/usr/share/fonts/truetype/fonts-japanese-gothic.ttf"},
        QStringLiteral("IPAexGothic"));
    return family;
}

struct ReportPainter::Metrics {
    // Set only by paint; pages and pageCount work in millimetres alone.
    double unit = 1;  // device pixels per millimetre
    QSizeF pageMm;    // page size
    double tableLeftMm = 0;
    double tableWidthMm = 0;
    double tableTopMm = 0;   // below the heading and column header
    double headerTopMm = 0;  // the column header
    double rowMm = 5;
    double lineMm = 5; // one text line of a row
    // Top of the bottom margin; the page number sits in the FooterMm above it.
    double footerTopMm = 0;
    // One entry per model column, in millimetres from the page's left edge.
    QList<double> columnLeftMm;
    QList<double> columnWidthMm;
};

ReportPainter::ReportPainter(const report::Model& model) : model_(model) {}

int ReportPainter::spanOf(int column) const
{
    // Keeps a title from spanning past the last column: with 5 columns, column 3 asking for 4 gets
    // 2. column must be a valid index, or the upper bound drops below the lower one.
    return std::clamp(model_.columns[column].titleSpan, 1, int(model_.columns.size()) - column);
}

bool ReportPainter::spannedByTitle(int column) const
{
    // Walks the title starts from column 0, each start jumping by its span; a start whose span
    // reaches beyond column covers it. With column 0 spanning 3, columns 1 and 2 are spanned and
    // column 3 is not.
    for (int c = 0; c < column; c += spanOf(c))
        if (c + spanOf(c) > column)
            return true;
    return false;
}

QPageLayout ReportPainter::pageLayout() const
{
    const QPageSize::PageSizeId paper = model_.options.paper == report::Paper::A5   ? QPageSize::A5
                                        : model_.options.paper == report::Paper::B5 ? QPageSize::JisB5
                                        : model_.options.paper == report::Paper::A3 ? QPageSize::A3
                                                                                    : QPageSize::A4;
    // Zero margins: metrics places everything in full-page millimetres with its own margins.
    return QPageLayout(QPageSize(paper),
                       model_.options.orientation == report::Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

double ReportPainter::headingHeightMm() const
{
    // With one subtitle and two name lines this is 9 + 5.5 + 9 − 3 = 20.5 mm. Seals need 5 + 13 +
    // 2 = 20 mm, so the heading is 20.5 + 3 = 23.5 mm and the column header starts at 35.5 mm.
    const double titleMm = 9 + 5.5 * model_.heading.subtitles.size() + NameLineMm * nameLines(model_.heading) - 3; // title, period, names
    const double sealsMm = hasSeals(model_.heading) ? SealCaptionMm + SealBoxMm + 2 : 0;
    return std::max(titleMm, sealsMm) + 3;
}

ReportPainter::Metrics ReportPainter::metrics() const
{
    Metrics m;
    const QSizeF page = pageLayout().fullRectPoints().size();
    // Points to millimetres: A4 portrait, 595.3 × 841.9 pt, gives 210 × 297 mm.
    m.pageMm = QSizeF(page.width() * 25.4 / 72, page.height() * 25.4 / 72);
    m.rowMm = model_.options.rowHeightMm > 0 ? model_.options.rowHeightMm : 5;
    m.tableLeftMm = model_.options.leftMarginMm;
    m.tableWidthMm = m.pageMm.width() - m.tableLeftMm - RightMarginMm;
    m.headerTopMm = TopMarginMm + headingHeightMm();
    // Each line of a row gets an equal share of its height; linesPerRow below 1 counts as 1.
    m.lineMm = m.rowMm / std::max(1, model_.options.linesPerRow);
    // A diagonal heading holds its two captions on two lines.
    const bool diagonal = std::any_of(model_.columns.begin(), model_.columns.end(), [](const report::Column& c) { return !c.diagonal.isEmpty(); });
    // Every column shares one header height: 1.4 lines, or 2.4 when any column has a diagonal
    // heading.
    m.tableTopMm = m.headerTopMm + m.lineMm * (diagonal ? 2.4 : 1.4);
    m.footerTopMm = m.pageMm.height() - BottomMarginMm;
    double totalWeight = 0;
    for (const report::Column& c : model_.columns)
        totalWeight += c.width;
    double left = m.tableLeftMm;
    for (const report::Column& c : model_.columns) {
        // Widths are each column's share of the weights: weights 2 and 1 on 180 mm give 120 and 60
        // mm. A weight total of zero divides by 1 instead of 0.
        const double width = m.tableWidthMm * c.width / (totalWeight > 0 ? totalWeight : 1);
        m.columnLeftMm << left;
        m.columnWidthMm << width;
        left += width;
    }
    return m;
}

int ReportPainter::rowsPerPage(const Metrics& m) const
{
    // On A4 with the heading above and 5 mm rows, (283 − 8 − 42.5) / 5 = 46.5, so 46 rows; at
    // least one row even when the space is too small.
    return std::max(1, int((m.footerTopMm - FooterMm - m.tableTopMm) / m.rowMm));
}

QList<ReportPainter::Page> ReportPainter::pages(const Metrics& m) const
{
    const qsizetype perPage = rowsPerPage(m);
    const qsizetype rowCount = model_.rows.size();
    const QList<report::Group>& groups = model_.groups;
    // The group a row belongs to: the last one starting at or before it.
    const auto groupOf = [&groups](qsizetype row) {
        int found = -1;
        for (int g = 0; g < groups.size() && groups[g].firstRow <= row; ++g)
            found = g;
        return found;
    };
    QList<Page> out;
    const auto fill = [&](qsizetype first, qsizetype end) {
        // A do-while, so an empty range (first equal to end) still yields one page with no rows,
        // as for a report without rows.
        do {
            qsizetype last = std::min(end, first + perPage);
            // Starting at first + 1 ignores a startsPage flag on the page's own first row; the
            // first flagged row after it ends the page early, because lowering last also ends the
            // loop.
            for (qsizetype r = first + 1; r < last; ++r)
                if (model_.rows[r].startsPage)
                    last = r;
            out << Page{first, last, groupOf(first)};
            first = last;
        } while (first < end);
    };
    // Without groups, or with groups running on, pages break only by row count and forced breaks.
    if (groups.isEmpty() || model_.options.groupStart == report::GroupStart::RunOn) {
        fill(0, rowCount);
        return out;
    }
    // Rows before the first group get pages of their own.
    if (groups.first().firstRow > 0)
        fill(0, groups.first().firstRow);
    const int together = std::max(1, model_.options.groupsPerPage);
    // Each run of groupsPerPage groups starts a new page; with 2, groups 0 and 1 share pages, then
    // 2 and 3.
    for (int g = 0; g < groups.size(); g += together) {
        // An odd number of pages so far would start the run on an even-numbered page, so a blank
        // page without rows or group comes first.
        if (model_.options.groupStart == report::GroupStart::OddPage && out.size() % 2 == 1)
            out << Page{groups[g].firstRow, groups[g].firstRow, -1, true};
        fill(groups[g].firstRow, g + together < groups.size() ? groups[g + together].firstRow : rowCount);
    }
    return out;
}

int ReportPainter::pageCount() const
{
    return int(pages(metrics()).size());
}

void ReportPainter::paint(QPagedPaintDevice& device) const
{
    device.setPageLayout(pageLayout());
    Metrics m = metrics();
    // Device pixels per millimetre; 600 dpi gives about 23.6.
    m.unit = device.logicalDpiX() / 25.4;
    const QList<Page> all = pages(m);
    // Pages count through the report, or through each group on its own.
    const auto startsCount = [&](int page) {
        // With numbering per group, a non-blank page starts a new count when its group differs
        // from the previous page's; a blank page continues the count before it.
        return page == 0 || (model_.options.numberPagesPerGroup && !all[page].blank && all[page].group != all[page - 1].group);
    };
    QPainter painter(&device);
    int first = 0;
    int count = 0;
    for (int page = 0; page < all.size(); ++page) {
        if (startsCount(page)) {
            first = page;
            // Counts the pages up to the next start, blank ones included; this is the total shown
            // in the n / total form.
            for (count = 1; first + count < all.size() && !startsCount(first + count);)
                ++count;
        }
        // Every page after the first needs newPage; blank pages are emitted but left empty.
        if (page > 0)
            device.newPage();
        if (!all[page].blank)
            paintPage(painter, m, all[page], page - first, count);
    }
}

void ReportPainter::paintPage(QPainter& painter, const Metrics& m, const Page& shown, int page, int pageTotal) const
{
    const double u = m.unit;
    // Converts millimetres to device pixels; all geometry below is in millimetres.
    auto rect = [u](double x, double y, double w, double h) { return QRectF(x * u, y * u, w * u, h * u); };
    const report::Heading& heading = model_.heading;
    const report::Group* group = shown.group >= 0 ? &model_.groups[shown.group] : nullptr;
    // A group's own title replaces the report title on that group's pages.
    const QString title = group && !group->title.isEmpty() ? group->title : heading.title;
    const double contentLeft = m.tableLeftMm;
    const double contentWidth = m.tableWidthMm;
    QPen thin(Qt::black, 0.15 * u);
    QPen medium(Qt::black, 0.3 * u);

    // Title band: the title and period lines stay centred on the table and
    // clear of the seal boxes at the left.
    const double sealsMm = hasSeals(heading) ? heading.sealBoxes * SealWidthMm + 3 : 0;
    const double titleLeft = contentLeft + sealsMm;
    // Many boxes leave no room for a centred title: it takes the rest.
    const double titleWidth = contentWidth - (heading.sealBoxes > 5 ? 1 : 2) * sealsMm;
    double y = TopMarginMm;
    painter.setPen(Qt::black);
    drawFitted(painter, rect(titleLeft, y, titleWidth, 9), title, Qt::AlignHCenter, reportFont(15, true));
    y += 9;
    for (const QString& line : heading.subtitles) {
        drawFitted(painter, rect(titleLeft, y, titleWidth, 5.5), line, Qt::AlignHCenter, reportFont(10));
        y += 5.5;
    }
    if (hasSeals(heading)) {
        painter.setPen(thin);
        for (int i = 0; i < heading.sealBoxes; ++i) {
            const double x = contentLeft + i * SealWidthMm;
            // Each box is 18 mm tall: a 5 mm caption strip, closed off by the line drawn below,
            // over 13 mm of space.
            painter.drawRect(rect(x, TopMarginMm, SealWidthMm, SealCaptionMm + SealBoxMm));
            // The diagonal crosses out only the boxes without a caption.
            if (heading.sealDiagonals && heading.seals[size_t(i)].isEmpty())
                painter.drawLine(QPointF(x * u, (TopMarginMm + SealCaptionMm) * u),
                                 QPointF((x + SealWidthMm) * u, (TopMarginMm + SealCaptionMm + SealBoxMm) * u));
            painter.drawLine(QPointF(x * u, (TopMarginMm + SealCaptionMm) * u),
                             QPointF((x + SealWidthMm) * u, (TopMarginMm + SealCaptionMm) * u));
            drawFitted(painter, rect(x + 0.5, TopMarginMm, SealWidthMm - 1, SealCaptionMm), heading.seals[size_t(i)],
                       Qt::AlignHCenter, reportFont(7.5));
        }
    }
    // Name lines are bottom-aligned: of n lines, line i sits n − 1 − i lines above the last, which
    // ends where the column header starts.
    const double lastNameTop = m.headerTopMm - NameLineMm;
    const double namesWidth = contentWidth * 0.45;
    const double namesRight = contentLeft + contentWidth - namesWidth;
    const auto drawLines = [&](const QStringList& lines, double left, Qt::Alignment alignment) {
        for (qsizetype i = 0; i < lines.size(); ++i)
            drawFitted(painter, rect(left, lastNameTop - NameLineMm * double(lines.size() - 1 - i), namesWidth, NameLineMm), lines[i],
                       alignment, reportFont(9.5));
    };
    // Right and left blocks each take 45 % of the table width.
    drawLines(rightLines(heading), namesRight, Qt::AlignRight);
    drawLines(heading.leftLines, contentLeft, Qt::AlignLeft);
    if (group)
        drawFitted(painter, rect(contentLeft, lastNameTop, namesWidth, NameLineMm), group->caption, Qt::AlignLeft, reportFont(9.5));

    // Column header, unless the page holds only the notes after the table.
    const qsizetype first = shown.first;
    const qsizetype last = shown.last;
    // A page without rows still gets the header; a page whose first row is a note is drawn without
    // header or frame.
    const bool hasTable = first == last || model_.rows[first].style != report::RowStyle::Note;
    const double headerMm = m.tableTopMm - m.headerTopMm;
    if (hasTable) {
        painter.fillRect(rect(contentLeft, m.headerTopMm, contentWidth, headerMm), QColor(0xEE, 0xEE, 0xEE));
        painter.setPen(Qt::black);
        // One heading per title start, across the combined width of the columns it spans.
        for (int c = 0; c < model_.columns.size(); c += spanOf(c)) {
            double width = 0;
            for (int spanned = c; spanned < c + spanOf(c); ++spanned)
                width += m.columnWidthMm[spanned];
            const report::ColumnLook look = report::columnLook(model_, shown.group, c);
            if (look.headingTint != report::Tint::None)
                painter.fillRect(rect(m.columnLeftMm[c], m.headerTopMm, width, headerMm), tintColour(look.headingTint));
            const QFont font = columnFont(model_.options, look, true);
            const report::DiagonalHeading& diagonal = model_.columns[c].diagonal;
            if (diagonal.isEmpty()) {
                drawFitted(painter, rect(m.columnLeftMm[c] + CellPaddingMm, m.headerTopMm, width - 2 * CellPaddingMm, headerMm),
                           report::columnTitle(model_, shown.group, c), Qt::AlignHCenter, font);
                continue;
            }
            painter.setPen(thin);
            // The diagonal runs from the top-left to the bottom-right corner of the heading, with
            // the upper-right caption in the top half and the lower-left caption in the bottom
            // half.
            painter.drawLine(QPointF(m.columnLeftMm[c] * u, m.headerTopMm * u), QPointF((m.columnLeftMm[c] + width) * u, m.tableTopMm * u));
            painter.setPen(Qt::black);
            const double half = headerMm / 2;
            drawFitted(painter, rect(m.columnLeftMm[c] + CellPaddingMm, m.headerTopMm, width - 2 * CellPaddingMm, half), diagonal.upperRight,
                       Qt::AlignRight, font);
            drawFitted(painter, rect(m.columnLeftMm[c] + CellPaddingMm, m.headerTopMm + half, width - 2 * CellPaddingMm, half),
                       diagonal.lowerLeft, Qt::AlignLeft, font);
        }
    }

    // Rows.
    double rowTop = m.tableTopMm;
    double tableBottom = rowTop;
    for (qsizetype r = first; r < last; ++r) {
        const report::Row& row = model_.rows[r];
        // Notes take cell 0 across the whole table width and leave tableBottom as it was, so the
        // frame ends above them and they get no rule.
        if (row.style == report::RowStyle::Note) {
            painter.setPen(Qt::black);
            drawFitted(painter, rect(contentLeft + CellPaddingMm, rowTop, contentWidth - 2 * CellPaddingMm, m.rowMm),
                       row.cells.value(0).toString(), Qt::AlignLeft, detailFont(model_.options));
            rowTop += m.rowMm;
            continue;
        }
        const bool bold = row.style == report::RowStyle::Total || row.style == report::RowStyle::MajorTotal;
        // Major totals are shaded only when the option asks for it; subtotals are always light
        // grey.
        if (row.style == report::RowStyle::MajorTotal && model_.options.shadeMajorTotals)
            painter.fillRect(rect(contentLeft, rowTop, contentWidth, m.rowMm),
                             model_.options.majorTotalShade == report::Shade::LightGrey ? LightGrey : LightGreen);
        else if (row.style == report::RowStyle::Subtotal)
            painter.fillRect(rect(contentLeft, rowTop, contentWidth, m.rowMm), LightGrey);
        painter.setPen(Qt::black);
        for (int c = 0; c < model_.columns.size(); ++c) {
            const report::Column& column = model_.columns[c];
            const report::ColumnLook look = report::columnLook(model_, shown.group, c);
            if (look.tint != report::Tint::None)
                painter.fillRect(rect(m.columnLeftMm[c], rowTop, m.columnWidthMm[c], m.rowMm), tintColour(look.tint));
            const QVariant value = row.cells.value(c);
            // A string list puts one entry on each line of the row; any other value is one text on
            // the column's own line.
            const bool stacked = value.typeId() == QMetaType::QStringList;
            const QStringList texts = stacked ? value.toStringList() : QStringList{report::cellText(model_, c, value)};
            const Qt::Alignment alignment = column.kind == report::CellKind::Text ? Qt::AlignLeft : Qt::AlignRight;
            // The column's line is clamped to the row's lines: with linesPerRow 2, a line of 5
            // becomes 1.
            const int singleLine = std::clamp(column.line, 0, std::max(1, model_.options.linesPerRow) - 1);
            // A single value in a row of one line takes the whole row.
            const double lineMm = stacked || model_.options.linesPerRow > 1 ? m.lineMm : m.rowMm;
            for (qsizetype i = 0; i < texts.size(); ++i)
                if (!texts[i].isEmpty())
                    drawFitted(painter,
                               rect(m.columnLeftMm[c] + CellPaddingMm, rowTop + lineMm * double(stacked ? i : singleLine),
                                    m.columnWidthMm[c] - 2 * CellPaddingMm, lineMm),
                               texts[i], alignment, columnFont(model_.options, look, bold));
        }
        rowTop += m.rowMm;
        tableBottom = rowTop;
        painter.setPen(row.ruleAfter ? medium : thin);
        // Rows of several lines are ruled one by one, so their lines are read together.
        if (row.ruleAfter || r + 1 == last || model_.options.linesPerRow > 1)
            painter.drawLine(QPointF(contentLeft * u, rowTop * u), QPointF((contentLeft + contentWidth) * u, rowTop * u));
    }

    // Table frame and column rules, over the header and the rows.
    if (hasTable) {
        painter.setPen(medium);
        painter.setBrush(Qt::NoBrush);
        // The frame encloses the header and the table rows; the next line separates the two.
        painter.drawRect(rect(contentLeft, m.headerTopMm, contentWidth, tableBottom - m.headerTopMm));
        painter.drawLine(QPointF(contentLeft * u, m.tableTopMm * u), QPointF((contentLeft + contentWidth) * u, m.tableTopMm * u));
        painter.setPen(thin);
        // Column rules appear only with the columnRules option, and none is drawn to the left of a
        // column that joins the previous one.
        for (int c = 1; c < model_.columns.size() && model_.options.columnRules; ++c) {
            if (model_.columns[c].joinsPrevious)
                continue;
            // Under a title that spans several columns the rules start below it.
            const double top = spannedByTitle(c) ? m.tableTopMm : m.headerTopMm;
            painter.drawLine(QPointF(m.columnLeftMm[c] * u, top * u), QPointF(m.columnLeftMm[c] * u, tableBottom * u));
        }
    }

    // Page number.
    if (model_.options.pageNumbers == report::PageNumbers::None)
        return;
    const int shownNumber = page + model_.options.firstPageNumber;
    // Dashed numbers add firstPageNumber to the page's position in its count, so page 0 with 3
    // shows - 3 -; the n / total form ignores firstPageNumber.
    const QString number = model_.options.pageNumbers == report::PageNumbers::Dashed
                               ? QStringLiteral("- %1 -").arg(shownNumber)
                               : QStringLiteral("%1 / %2").arg(page + 1).arg(pageTotal);
    painter.setPen(Qt::black);
    // The number sits in the 6 mm just above the bottom margin, from 277 to 283 mm on A4.
    drawFitted(painter, rect(contentLeft, m.footerTopMm - FooterMm + 2, contentWidth, FooterMm - 2), number, Qt::AlignHCenter, reportFont(9));
}

} // namespace kumiai::render
