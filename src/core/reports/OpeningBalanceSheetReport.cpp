/*
 * Builds the opening balance sheet print for one accounting. The stored carry-forward figures are
 * loaded and computed, then lines are filtered by the print options. Debit lines fill the left
 * column pair and credit lines the right pair independently, so each row pairs the nth printed
 * line of each side. The grand totals are picked up in the same pass and printed on a closing
 * total row.
 */
#include "core/reports/OpeningBalanceSheetReport.h"

#include "core/books/AccountingSelection.h"
#include "core/data/TDM.h"
#include "core/reports/TypedNumber.h"
#include "core/totals/CarryForward.h"

namespace kumiai::report {

using namespace books;

namespace {

bool printed(const AccountLine& line, const OpeningBalancePrintOptions& options)
{
    // Lines of GrandTotal level and above are left out of the body, except typed lines.
    if (line.flags.isAtLeast(Level::GrandTotal) && !line.flags.isLevel(Level::TypedLine))
        return false;
    if (!options.printZeroRows && line.figures.yenOf(CarriedIn) == 0)
        return false;
    // Without small items, both the small items and the lines that leave with them are dropped.
    return options.printSmallItems || (!line.flags.isSmallItem() && !line.flags.leftOutWithSmallItems());
}

void setSide(Row& row, int side, const AccountLine* line)
{
    // Side 0 writes cells 0 and 1, side 1 writes cells 2 and 3; a null line blanks its pair.
    row.cells[side * 2] = line ? line->name : QString();
    row.cells[side * 2 + 1] = line ? amountCell(line->figures[CarriedIn]) : QVariant();
}

} // namespace

Model openingBalanceSheetReport(const TDM& dm, int accounting, const OpeningBalancePrintOptions& options)
{
    totals::CarryForward books = totals::carryForward(dm.ledger(), accounting);
    totals::computeCarryForward(books);
    Model model;
    model.heading.title = QStringLiteral("開始貸借対照表");
    model.heading.organisation = dm.state().OrganisationName;
    model.heading.facility = selection::accountingNames(dm).value(accounting);
    model.columns = {{QStringLiteral("借　方　科　目"), CellKind::Text, 2.2},
                     {QStringLiteral("金　　　額"), CellKind::Amount, 1.2},
                     {QStringLiteral("貸　方　科　目"), CellKind::Text, 2.2},
                     {QStringLiteral("金　　　額"), CellKind::Amount, 1.2}};
    model.options.leftMarginMm = typedNumber(options.leftMargin, 20);
    model.options.rowHeightMm = typedNumber(options.rowSpacing, 5);
    model.options.fontSize = typedNumber(options.fontSize, 9);
    model.options.pageNumbers = PageNumbers::OfTotal;

    // filled counts the rows each side has used, and a row is appended only when a side runs past
    // the existing rows. For example, 3 debit lines and 5 credit lines give 5 rows, the last two
    // with a blank left pair.
    std::array<qsizetype, 2> filled{};
    std::array<const AccountLine*, 2> grandTotal{};
    for (const AccountLine& line : books.lines) {
        const int side = line.flags.creditSide() ? 1 : 0;
        // The grand total is taken before the print filter, which drops GrandTotal lines, so it
        // still reaches the closing row.
        if (line.flags.isLevel(Level::GrandTotal))
            grandTotal[size_t(side)] = &line;
        if (!printed(line, options))
            continue;
        if (filled[size_t(side)] == model.rows.size())
            model.rows << Row{QVariantList(4), RowStyle::Detail};
        setSide(model.rows[filled[size_t(side)]++], side, &line);
    }
    // A rule under the last detail row separates it from the totals row.
    if (!model.rows.isEmpty())
        model.rows.last().ruleAfter = true;
    Row closing{QVariantList(4), RowStyle::Total, true};
    // A side with no grand total line gets blank cells.
    for (int side = 0; side < 2; ++side)
        setSide(closing, side, grandTotal[size_t(side)]);
    model.rows << closing;
    return model;
}

} // namespace kumiai::report
