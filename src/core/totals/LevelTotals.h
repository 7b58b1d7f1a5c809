#pragma once

#include "core/totals/ChartLines.h"

#include <span>
#include <vector>

namespace kumiai::totals {

// What the level totals need of a line: its level (FlgA), the flags that
// steer the sums and the amounts they fill. The income-and-expenditure
// chart, the fund chart and the later monthly, budget and carry-forward
// tables all present their lines this way, each with its own columns.
struct LevelRow {
    Flag level; // FlgA
    Flag FlgC;
    Flag FlgE;
    Flag FlgG;
    std::span<Amount> amounts;
};

// The rules that differ between the charts.
struct LevelPolicy {
    // The carried-in surplus line (FlgG 119) counts negatively in totals.
    bool carriedInSurplusNegative = false;
    // Level-10 lines count in the difference lines (fund chart), and level 8
    // shows the running difference like level 7.
    bool fundDifferences = false;
    // Columns that enter the difference lines without the side's sign
    // (the movements 借方 and 貸方).
    std::vector<int> unsignedDifferenceColumns;
};

LevelRow levelRow(ChartLine& line);
std::vector<LevelRow> levelRows(const std::vector<ChartLine*>& lines);

// Levels 1 to 3, walking the lines (in FlgC, FlgB, key order) from the last
// to the first: a total line shows the posting lines after it up to the next
// total of its own or a higher level; level 1 sums only the lines with
// FlgE 1. A line above level 3 (4 to 8 as text, so not 10) closes all three.
void sumLeadingTotals(std::span<LevelRow> rows, const LevelPolicy& policy);

// Levels 4 and 5, walking the same order forward: a block total (4) shows
// the posting lines since the previous block or grand total, a grand total
// (5) those since the previous grand total.
void sumTrailingTotals(std::span<LevelRow> rows, const LevelPolicy& policy);

// Difference lines, walking the given lines in order: level 6 shows credit
// side minus debit side since the previous level-6 line, level 7 (and 8 for
// the fund chart) since the first line.
void sumDifferenceLines(std::span<LevelRow> rows, const LevelPolicy& policy);

} // namespace kumiai::totals
