#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>

namespace kumiai::report {

// A report as data: what a statement, ledger or list shows, computed by the
// core and drawn by the one renderer (preview, print, PDF, xlsx) or written
// as CSV. No report draws its own pages.

enum class CellKind {
    Text,   // left-aligned text
    Amount, // whole yen, thousands separators; null = empty; a text as it is
    Ratio,  // a percentage with `decimals` places; null = empty
    Number, // a count or code, right-aligned, no separators
};

// A colour behind cells: the breakdowns' subtotal columns on screen
// (pale green, pale yellow) and their headings in print (grey).
enum class Tint { None, Grey, PaleGreen, PaleYellow };

// The typeface of a column's heading and cells: the table's (the options'
// detail font), or one of the two Japanese faces by name.
enum class Face { Table, Gothic, Mincho };

// How a column stands out from the others.
struct ColumnLook {
    Tint tint = Tint::None;        // behind its cells
    Tint headingTint = Tint::None; // behind its heading in print
    Face face = Face::Table;
    double fontSize = 0; // points; 0 = the table's

    bool operator==(const ColumnLook&) const = default;
};

// A heading cell crossed by a diagonal from its top-left to its
// bottom-right corner, one caption under it and one over it (科目 ＼ 部門).
// Only the print draws it; CSV and xlsx keep the column's title.
struct DiagonalHeading {
    QString lowerLeft;
    QString upperRight;

    bool isEmpty() const { return lowerLeft.isEmpty() && upperRight.isEmpty(); }
};

struct Column {
    QString title;
    CellKind kind = CellKind::Text;
    double width = 1.0; // relative to the other columns
    int decimals = 1;   // Ratio only
    bool zeroBlank = false; // zero shown as an empty cell in this column (as Options::zeroAsBlank does for all)
    int titleSpan = 1;  // columns the title is centred over; the next ones show none
    QString csvTitle = {}; // the CSV's heading where it names the column otherwise; empty = title
    // In rows of several text lines (Options::linesPerRow): the line a
    // single value prints on, 0 the first.
    int line = 0;
    // No rule between this column and the one before: the two read as one
    // cell (a receipt at its left, a payment at its right).
    bool joinsPrevious = false;
    ColumnLook look = {};
    DiagonalHeading diagonal = {};
};

enum class RowStyle {
    Detail,     // an ordinary line
    Total,      // a total line, printed bold
    MajorTotal, // a major total, bold and shaded when the options say so
    Sub,        // a breakdown line under a detail line ("* " name)
    Subtotal,   // a running subtotal (a month's total), shaded light grey
    Note,       // free text after the table (a footnote), its first cell across the page
};

struct Row {
    // One per column: QString, qint64 or double; null = empty. A
    // QStringList in a text column stacks its texts, one per line of a row
    // of several lines (joined by a full-width space in CSV and xlsx).
    QVariantList cells;
    RowStyle style = RowStyle::Detail;
    bool ruleAfter = false; // a horizontal rule under the row (end of a group)
    bool highlight = false; // drawn in red on screen (accounts with sub-accounts)
    bool startsPage = false; // printed at the top of a new page (a new side of a statement)
};

enum class Orientation { Portrait, Landscape };
enum class Paper { A4, A5, B5, A3 };
enum class PageNumbers { OfTotal, Dashed, None }; // "3 / 12", "- 3 -" or no number

// The shade behind MajorTotal rows.
enum class Shade { LightGreen, LightGrey };

// Where each group of a report made of several documents begins: on a new
// page, on the next odd page (two-sided print: every document starts on a
// front side), or right after the previous one.
enum class GroupStart { NewPage, OddPage, RunOn };

struct Options {
    Orientation orientation = Orientation::Portrait;
    double leftMarginMm = 20;
    double rowHeightMm = 5;
    int linesPerRow = 1; // text lines in each row, rowHeightMm holding them all; such rows are ruled one by one
    double fontSize = 9;
    QString detailFontFamily; // the table's font; empty = the report font
    bool zeroAsBlank = false;     // print 0 as an empty cell
    bool shadeMajorTotals = true; // shade behind MajorTotal rows
    Shade majorTotalShade = Shade::LightGreen;
    bool columnRules = true; // vertical rules between the columns
    PageNumbers pageNumbers = PageNumbers::OfTotal;
    int firstPageNumber = 1; // the number the first page carries
    bool numberPagesPerGroup = false; // every group's pages count again from firstPageNumber
    GroupStart groupStart = GroupStart::NewPage;
    int groupsPerPage = 1; // groups starting on a new page: this many share one
    Paper paper = Paper::A4;
};

struct Heading {
    QString title;
    QStringList subtitles;        // e.g. the period "2026年 4月 1日から" … "まで"
    QString organisation;         // 法人名, printed at the right
    QString facility;             // 施設名 (the accounting)
    std::array<QString, 8> seals; // 職印１…５ (or up to eight titles); no boxes when all are empty
    int sealBoxes = 5;            // boxes drawn, from the first title on
    bool sealDiagonals = false;   // boxes shown even untitled, a diagonal through each untitled one
    QStringList leftLines;        // at the left above the table, e.g. 施設名
    QString unit;                 // at the right just above the table, e.g. "（単位　　円）"
};

// One document of a report that prints several (the ledger of one account
// among all of them): from its first row on, pages carry its own title and
// its caption at the left of the heading.
struct Group {
    qsizetype firstRow = 0;
    QString title;
    QString caption; // e.g. "科目コード10100"
};

struct Model {
    Heading heading;
    QList<Column> columns;
    QList<Row> rows;
    Options options;
    QList<Group> groups; // none: a single document under the heading's title
    // Per group, its own column titles when not empty (a report printed a
    // few columns at a time).
    QList<QStringList> groupColumnTitles;
    // Per group, the looks of its columns when not empty (a column standing
    // out moves between slots from one group to the next).
    QList<QList<ColumnLook>> groupColumnLooks;
};

// The text of a cell as printed: amounts with thousands separators
// ("-1,234"), zero as empty when the options say so, ratios with their
// decimals.
QString cellText(const Model& model, int column, const QVariant& value);
// The cell of an amount that may be absent: empty when it is.
QVariant amountCell(const std::optional<qint64>& yen);
// Whether a zero in the column is printed as an empty cell.
bool zeroShownBlank(const Model& model, int column);

// The column titles the rows of `group` (-1: none) are printed under.
QString columnTitle(const Model& model, int group, int column);
// The look of a column in the rows of `group` (-1: none).
ColumnLook columnLook(const Model& model, int group, int column);

} // namespace kumiai::report
