#pragma once

#include "core/books/AccountLine.h"
#include "core/books/ChartColumns.h"
#include "core/books/FundLine.h"

#include <span>
#include <vector>

namespace kumiai::totals {

using books::Amount;

// What the level totals need of a line: its flags, whether it is the
// carried-in surplus line that counts negatively, whether it counts in the
// difference lines, and the amounts they fill. The account chart, the fund
// chart and the later monthly, budget and carry-forward tables all present
// their lines this way, each with its own columns.
struct LevelRow {
    const books::ChartFlags* flags;
    bool countsNegatively = false;
    bool countsInDifferences = false;
    std::span<Amount> amounts;
};

LevelRow levelRow(books::AccountLine& line);
LevelRow levelRow(books::FundLine& line);

template <class Line>
std::vector<LevelRow> levelRows(const std::vector<Line*>& lines)
{
    std::vector<LevelRow> rows;
    rows.reserve(lines.size());
    for (Line* line : lines)
        rows.push_back(levelRow(*line));
    return rows;
}

// The rules that differ between the charts.
struct LevelPolicy {
    // Level 8 shows the running difference like level 7 (fund chart).
    bool runningFundDifference = false;
    // Columns that enter the difference lines without the side's sign
    // (the movements 借方 and 貸方).
    std::vector<int> unsignedDifferenceColumns;
};

// For the typed budgets and results: a line without a level is walked as a
// caption, so only lines of level 0 are accounts.
books::ChartFlags withEmptyLevelAsCaption(books::ChartFlags flags);

// Levels 1 to 3, walking the lines (in FlgC, FlgB, key order) from the last
// to the first: a total line shows the posting lines after it up to the next
// total of its own or a higher level; level 1 sums only the small items.
// A line that closes the leading totals (ChartFlags::closesLeadingTotals)
// closes all three.
void sumLeadingTotals(std::span<LevelRow> rows);

// Levels 4 and 5, walking the same order forward: a block total (4) shows
// the posting lines since the previous block or grand total, a grand total
// (5) those since the previous grand total.
void sumTrailingTotals(std::span<LevelRow> rows);

// Difference lines, walking the given lines in order: level 6 shows credit
// side minus debit side since the previous level-6 line, level 7 (and 8 for
// the fund chart) since the first line.
void sumDifferenceLines(std::span<LevelRow> rows, const LevelPolicy& policy);

// A chart's totals: the leading and trailing totals over all its lines in
// side order, then the difference lines over `differenceLines`.
template <class Lines, class Line>
void sumChartTotals(Lines& lines, const std::vector<Line*>& differenceLines, const LevelPolicy& policy)
{
    std::vector<LevelRow> rows = levelRows(books::inSideOrder(lines));
    sumLeadingTotals(rows);
    sumTrailingTotals(rows);
    std::vector<LevelRow> differences = levelRows(differenceLines);
    sumDifferenceLines(differences, policy);
}

} // namespace kumiai::totals
