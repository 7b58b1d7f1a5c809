/*
 * Builds the printable property inventory from rows that are already refreshed and from the print
 * options the user typed. The heading starts from the statement heading and is rearranged. The
 * options' texts become millimetres and a page number. Each row passes printsInventoryRow before
 * it becomes two or three cells.
 */
#include "core/reports/PropertyInventoryReport.h"

#include "core/books/HeadDates.h"
#include "core/data/ReportDate.h"
#include "core/data/TDM.h"
#include "core/reports/StatementRules.h"
#include "core/reports/TrialBalanceReport.h"
#include "core/reports/TypedNumber.h"

namespace kumiai::report {

namespace {

// Default-constructed options supply the fallbacks when a typed row height or start page is not a
// whole number.
const InventoryPrintOptions InventoryDefaults;
// The list's row heights are screen pixels: 96 to the inch.
constexpr double PixelsPerMm = 96 / 25.4;

Heading inventoryHeading(TDM& dm, const books::ReportQuery& query)
{
    // The inventory is not filtered by voucher kind: its title has no suffix.
    Heading heading = statementHeading(dm, query, {});
    books::SetHeadDateFormats(dm, query, 1);
    const HeadDateFormats& formats = dm.state().HeadDates;
    heading.title = QStringLiteral("財　　産　　目　　録");
    heading.subtitles = {formatDate(formats.periodTo, query.periodEnd)};
    // The facility moves from its usual place to the second left line, so it is copied before
    // being cleared. The organisation and the seal titles are dropped.
    heading.leftLines = {formatDate(formats.fiscalStart, query.fiscalStart), heading.facility};
    heading.facility.clear();
    heading.organisation.clear();
    heading.seals = {};
    heading.unit = QStringLiteral("（単位　円）");
    return heading;
}

} // namespace

double InventoryPrintOptions::rowHeightMm() const
{
    // Example: the default "16" pixels gives 16 × 25.4 / 96 ≈ 4.23 mm per row.
    return typedWholeNumber(rowHeight, InventoryDefaults.rowHeight.toInt()) / PixelsPerMm;
}

int InventoryPrintOptions::firstPageNumber() const { return typedWholeNumber(startPage, InventoryDefaults.startPage.toInt()); }

bool printsInventoryRow(const InventoryRow& row, const InventoryPrintOptions& options)
{
    // A non-zero balance always prints. A zero one needs zeroWithNote together with either a
    // heading level or a note, so a zero row with neither never prints.
    if (row.balance != 0)
        return true;
    return options.zeroWithNote && (row.isHeading() || row.hasNote());
}

Model inventoryReport(TDM& dm, const books::ReportQuery& query, const QList<InventoryRow>& rows, const InventoryPrintOptions& options)
{
    Model model;
    model.heading = inventoryHeading(dm, query);
    // "#,#": a zero balance prints as nothing.
    model.options.zeroAsBlank = true;
    model.options.rowHeightMm = options.rowHeightMm();
    model.options.pageNumbers = options.pageNumbers ? PageNumbers::Dashed : PageNumbers::None;
    model.options.firstPageNumber = options.firstPageNumber();
    model.options.shadeMajorTotals = false;
    if (options.notes) {
        model.columns = {Column{QStringLiteral("資産・負債の内訳"), CellKind::Text, 1.6, 1, false, 2}, Column{QString(), CellKind::Text, 2.0},
                         Column{QStringLiteral("金　　額"), CellKind::Amount, 1.0}};
    } else {
        // The balance moves into the note's place, with no rule before it.
        model.columns = {Column{QStringLiteral("資産・負債の内訳"), CellKind::Text, 1.6, 1, false, 2}, Column{QString(), CellKind::Amount, 1.0}};
        model.options.columnRules = false;
    }
    for (const InventoryRow& row : rows) {
        if (!printsInventoryRow(row, options))
            continue;
        // The rule goes under the printed row before 差引純資産, which is found by its trimmed name.
        // When that row is the first printed, there is nothing to rule.
        if (row.name.trimmed() == QStringLiteral("差引純資産") && !model.rows.isEmpty())
            model.rows.last().ruleAfter = true;
        Row printed;
        printed.cells << rules::withoutPadding(row.name);
        if (options.notes)
            printed.cells << row.note.trimmed();
        printed.cells << row.balance;
        model.rows << printed;
    }
    // Closes the table with a rule under the last printed row. An inventory with no printed rows
    // keeps only its heading.
    if (!model.rows.isEmpty())
        model.rows.last().ruleAfter = true;
    return model;
}

} // namespace kumiai::report
