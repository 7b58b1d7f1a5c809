/*
 * Builds the printable models of the budget statement (this or next year, form A or B) and of the
 * supplementary budget statement for revisions 1–4. Both take the chart's budget lines, sort them
 * by side and chart number, and filter them by the print options. addRows then turns each kept
 * line into a row, ruling where the side changes and, if asked, starting a page group per side.
 * Columns come from a list of titles with value functions evaluated per line, so titles and cells
 * stay aligned.
 */
#include "core/reports/BudgetStatementReport.h"

#include "core/books/HeadDates.h"
#include "core/data/KumiaiError.h"
#include "core/data/Money.h"
#include "core/data/ReportDate.h"
#include "core/data/TDM.h"
#include "core/reports/StatementRules.h"
#include "core/reports/TrialBalanceReport.h"
#include "core/totals/BudgetChart.h"

#include <algorithm>

namespace kumiai::report {

using books::FundLine;
using books::Level;

namespace {

// A printed column: its title and what it shows of a budget row.
struct BudgetField {
    // The title is UTF-8 text, converted when the column is made.
    const char* title;
    std::function<QVariant(const FundLine&)> value;
};

// A missing amount gives an empty cell, not a zero.
QVariant budgetAmount(const books::Amount& value) { return value ? QVariant(*value) : QVariant(); }
// Captures the column so each field reads its own figure from whichever line it is given.
auto figure(books::AmountColumn column)
{
    return [column](const FundLine& line) { return budgetAmount(line.figures[column]); };
}
QVariant lineName(const FundLine& line) { return rules::withoutPadding(line.name); }

// Form B shows the initial budget, the four revisions and the resulting budget. Form A compares
// two budgets: for this year, budget against previous budget; for next year, the next budget
// against this year's budget. The note column reads note for this year and note2 for next year.
QList<BudgetField> budgetFields(BudgetYear year, BudgetForm form, bool notes)
{
    using namespace books;
    if (form == BudgetForm::B)
        return {{"勘　定　科　目", lineName},        {"当初予算", figure(InitialBudget)}, {"補正額１", figure(Revision1)},
                {"補正額２", figure(Revision2)}, {"補正額３", figure(Revision3)},     {"補正額４", figure(Revision4)},
                {"予算額", figure(Budget)}};
    QList<BudgetField> fields;
    if (year == BudgetYear::ThisYear)
        fields = {{"科　　　　　目", lineName},
                  {"本年度予算額", figure(Budget)},
                  {"前年度予算額", figure(PreviousBudget)},
                  {"増  減", figure(BudgetChange)}};
    else
        fields = {{"科　　　　　目", lineName},
                  {"本年度予算額", [](const FundLine& l) { return budgetAmount(l.figures.nextBudget); }},
                  {"前年度予算額", figure(Budget)},
                  {"増   減", [](const FundLine& l) { return budgetAmount(l.figures.nextBudgetChange); }}};
    if (notes)
        fields << BudgetField{"備　　　考", [year](const FundLine& l) {
                                  return (year == BudgetYear::ThisYear ? l.figures.note : l.figures.note2).toString().trimmed();
                              }};
    return fields;
}

// Receipts before payments, then chart order.
QList<FundLine> statementOrder(QList<FundLine> lines)
{
    // The side is negated so the higher side value sorts first, and lines without sNo count as 0.
    // The stable sort keeps the chart's own order for equal keys.
    std::stable_sort(lines.begin(), lines.end(), [](const FundLine& a, const FundLine& b) {
        return std::tuple(-a.flags.side(), a.sNo.value_or(0)) < std::tuple(-b.flags.side(), b.sNo.value_or(0));
    });
    return lines;
}

// A line prints when zero rows are wanted, when either compared amount is non-zero, or when it is
// a total high enough: major totals and up with printZeroMajor, block totals and up otherwise. It
// must also pass the small-item range.
bool budgetStatementPrints(const FundLine& line, BudgetYear year, const BudgetPrintOptions& options)
{
    const books::ChartFigures& f = line.figures;
    // The figure compared with the budget depends on the year: the previous budget for this year,
    // the next budget for next year.
    const qint64 compared = year == BudgetYear::ThisYear ? f.yenOf(books::PreviousBudget) : books::yen(f.nextBudget);
    const bool kept = options.printZeroRows || f.yenOf(books::Budget) != 0 || compared != 0
                      || (options.printZeroMajor ? line.flags.isAtLeast(Level::MajorTotal) : line.flags.isAtLeast(Level::BlockTotal));
    return kept && keptByRange(options.range, line.flags);
}

// The heading of both statements: the title with no voucher filter, the
// period, the organisation and facility.
Heading budgetHeading(TDM& dm, const books::ReportQuery& query, const QString& title, const QDate& start, const QDate& end)
{
    // The heading is built from a fresh fiscal-year query over start–end. Seals are cleared, and
    // amounts are labelled in yen.
    const books::ReportQuery period = books::ReportQuery::fiscalYear(start, query.accounting).withPeriod(start, end, 0, 0);
    Heading heading = statementHeading(dm, period, title);
    heading.seals = {};
    heading.unit = QStringLiteral("（単位　円）");
    return heading;
}

// Whenever the side changes, the last row gets a rule. With pageBreak, a new group also opens at
// the current row count, for example at index 12 when receipts filled rows 0–11. Skipped lines
// never start groups. The final row is always ruled.
void addRows(Model& model, const QList<FundLine>& lines, const std::function<bool(const FundLine&)>& prints,
             const std::function<Row(const FundLine&)>& rowOf, bool pageBreak)
{
    std::optional<int> side;
    for (const FundLine& line : lines) {
        if (!prints(line))
            continue;
        if (side && *side != line.flags.side()) {
            model.rows.last().ruleAfter = true;
            if (pageBreak)
                model.groups << Group{model.rows.size(), model.heading.title, {}};
        }
        // With pageBreak, the first printed line opens the first group at row 0, so each side sits
        // in a group of its own.
        if (!side && pageBreak)
            model.groups << Group{0, model.heading.title, {}};
        side = line.flags.side();
        model.rows << rowOf(line);
    }
    if (!model.rows.isEmpty())
        model.rows.last().ruleAfter = true;
    model.options.groupStart = GroupStart::NewPage;
}

} // namespace

Model budgetStatementReport(TDM& dm, const books::ReportQuery& query, BudgetYear year, BudgetForm form, const BudgetPrintOptions& options)
{
    // Next year's statement exists only in form A, because form B's revision columns describe this
    // year.
    if (year == BudgetYear::NextYear && form == BudgetForm::B)
        throw KumiaiError(QStringLiteral("次年度予算書は印刷Ａだけで印刷できます。"));
    // Next year starts one year after the fiscal start. Without a chosen end, the period ends the
    // day before the start's anniversary.
    const QDate start = year == BudgetYear::ThisYear ? query.fiscalStart : query.fiscalStart.addYears(1);
    const QDate end = options.periodEnd.value_or(start.addYears(1).addDays(-1));

    Model model;
    model.heading = budgetHeading(dm, query, QStringLiteral("収 支 予 算 書"), start, end);
    if (!options.showFacility) {
        model.heading.organisation.clear();
        model.heading.facility.clear();
    }
    model.options.leftMarginMm = options.leftMarginMm();
    model.options.rowHeightMm = options.rowSpacingMm();
    model.options.fontSize = options.fontSizePoints();
    model.options.detailFontFamily = options.fontFamily;
    model.options.zeroAsBlank = options.zeroAsBlank;
    model.options.shadeMajorTotals = options.shadeMajor;
    model.options.majorTotalShade = Shade::LightGrey;
    model.options.pageNumbers = options.pageNumbers ? PageNumbers::Dashed : PageNumbers::None;
    model.options.firstPageNumber = options.firstPageNumber();

    const QList<BudgetField> fields = budgetFields(year, form, options.notes);
    for (const BudgetField& f : fields) {
        // The first column and the 備考 column hold text; the rest hold amounts. The first column is
        // 2.6 wide, notes 2.0 and amounts 1.0.
        const bool text = model.columns.isEmpty() || QString::fromUtf8(f.title).startsWith(QStringLiteral("備"));
        model.columns << Column{QString::fromUtf8(f.title), text ? CellKind::Text : CellKind::Amount, model.columns.isEmpty() ? 2.6 : text ? 2.0 : 1.0};
    }
    addRows(
        model, statementOrder(totals::budgetLines(dm.ledger(), query.accounting)),
        [&](const FundLine& line) { return budgetStatementPrints(line, year, options); },
        [&](const FundLine& line) {
            Row row;
            row.style = rules::rowStyle(line.flags);
            for (const BudgetField& f : fields)
                row.cells << f.value(line);
            return row;
        },
        options.pageBreak);
    return model;
}

Model supplementaryBudgetReport(TDM& dm, const books::ReportQuery& query, int revision, const QDate& printDate,
                                const SupplementaryPrintOptions& options)
{
    // The four revision figures are the only ones the chart holds, so revisions outside 1–4 are
    // refused.
    if (revision < 1 || revision > 4)
        throw KumiaiError(QStringLiteral("補正予算書は１次から４次までです。"));
    const QDate start = query.fiscalStart;
    const QDate end = start.addYears(1).addDays(-1);
    const int western = dm.state().WesternYear;
    const std::optional<HeadDateFormats> formats = headDateFormats(0, western, start, end);
    // If no head date formats are returned, the title starts without a fiscal year text.
    const QString fiscalYear = formats ? formatDate(formats->fiscalStart, start).trimmed() : QString();
    static const QStringList ordinals{"１", "２", "３", "４"};

    Model model;
    model.heading = budgetHeading(dm, query, fiscalYear + QStringLiteral(" %1次補正予算書").arg(ordinals[revision - 1]), start, end);
    // WesternYear 1 prints the date in western years; any other value uses the era pattern.
    // Organisation and facility move into the left lines and are cleared from the centre.
    model.heading.leftLines = {formatDate(western == 1 ? QStringLiteral("yyyy'年'mm'月'dd'日'") : QStringLiteral("ggee'年'mm'月'dd'日'"), printDate),
                               QStringLiteral("法人名　") + model.heading.organisation, QStringLiteral("部門名　") + model.heading.facility};
    model.heading.organisation.clear();
    model.heading.facility.clear();
    model.options.rowHeightMm = options.lineHeightMm();
    model.options.fontSize = options.amountFontPoints();
    model.options.detailFontFamily = options.fontFamily;
    model.options.majorTotalShade = Shade::LightGrey;
    model.options.shadeMajorTotals = options.shade != SupplementaryShade::None;
    model.options.pageNumbers = options.pageNumbers ? PageNumbers::Dashed : PageNumbers::None;
    model.options.firstPageNumber = options.firstPageNumber();
    model.columns = {Column{QStringLiteral("科                     目"), CellKind::Text, 2.6},
                     Column{QStringLiteral("補正前予算"), CellKind::Amount}, Column{QStringLiteral("今次補正額"), CellKind::Amount},
                     Column{QStringLiteral("補正後予算"), CellKind::Amount}};
    if (options.notes)
        model.columns << Column{QStringLiteral("備　　　　　考"), CellKind::Text, 2.0};

    // Index 0 is the initial budget and indexes 1–4 are the revisions, so revision n reads
    // parts[n] as its change.
    const std::array<books::AmountColumn, 5> parts{books::InitialBudget, books::Revision1, books::Revision2, books::Revision3,
                                                   books::Revision4};
    // For revision 2: before = initial + revision 1, change = revision 2, and after = before +
    // change.
    const auto amounts = [&](const FundLine& line) {
        qint64 before = 0;
        for (int i = 0; i < revision; ++i)
            money::add(before, line.figures.yenOf(parts[size_t(i)]));
        const qint64 change = line.figures.yenOf(parts[size_t(revision)]);
        return std::array<qint64, 3>{before, change, before + change};
    };
    const auto shaded = [&](const FundLine& line) {
        switch (options.shade) {
        case SupplementaryShade::None:
            return false;
        case SupplementaryShade::Major:
            return line.flags.isLevel(Level::MajorTotal);
        case SupplementaryShade::SemiMajorAndUp:
            return line.flags.isLevel(Level::MajorTotal) || line.flags.isLevel(Level::AccountTotal);
        case SupplementaryShade::MiddleAndUp:
            // This case shades the middle totals and those above them, up to but not including
            // block totals.
            return line.flags.isAtLeast(Level::MiddleTotal) && !line.flags.isAtLeast(Level::BlockTotal);
        }
        return false;
    };
    addRows(
        model, statementOrder(totals::budgetLines(dm.ledger(), query.accounting)),
        [&](const FundLine& line) {
            // Small items and the lines tied to them print only when asked. Lines kept only in
            // every-range printing and the grand total are never printed here.
            if (!options.smallItems && (line.flags.isSmallItem() || line.flags.leftOutWithSmallItems()))
                return false;
            if (line.flags.keptInEveryRangeOnly() || line.flags.isLevel(Level::GrandTotal))
                return false;
            const std::array<qint64, 3> a = amounts(line);
            // A non-empty note keeps an otherwise all-zero line.
            return options.printZeroRows || a[0] != 0 || a[1] != 0 || a[2] != 0 || !line.figures.note.toString().trimmed().isEmpty()
                   || (options.printZeroMajor ? line.flags.isAtLeast(Level::MajorTotal) : line.flags.isAtLeast(Level::BlockTotal));
        },
        [&](const FundLine& line) {
            Row row;
            const RowStyle plain = rules::rowStyle(line.flags);
            // Only shaded lines look like major totals; an unshaded major total prints as an
            // ordinary total.
            row.style = shaded(line) ? RowStyle::MajorTotal : plain == RowStyle::MajorTotal ? RowStyle::Total : plain;
            row.cells << lineName(line);
            const std::array<qint64, 3> a = amounts(line);
            for (qint64 v : a)
                row.cells << (line.carriesNoAmounts() ? QVariant() : QVariant(v));
            if (options.notes)
                row.cells << line.figures.note.toString().trimmed();
            return row;
        },
        false);
    return model;
}

} // namespace kumiai::report
