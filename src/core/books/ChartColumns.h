#pragma once

#include <algorithm>
#include <tuple>
#include <vector>

namespace kumiai::books {

// The columns a chart reader fills beyond the line, its flags and key; the
// others stay empty. Each exists only in some of the tables a reader may
// be pointed at.
struct ChartColumns {
    bool figures = false;      // work copies: the amounts, 比 and year-end columns
    bool percentages = false;  // shared account chart: A00 … A20
    bool displayFlags = false; // shared account chart: B00 … B20

    static constexpr ChartColumns withFigures() { return {true, false, false}; }
    static constexpr ChartColumns withPercentages() { return {false, true, false}; }
    static constexpr ChartColumns withDisplayFlags() { return {false, false, true}; }
};

// The lines of a chart in the order the level totals walk them: by side
// (FlgC), statement (FlgB), then their stored order.
template <class Lines>
auto inSideOrder(Lines& lines)
{
    using Line = typename Lines::value_type;
    std::vector<Line*> order;
    order.reserve(lines.size());
    for (Line& line : lines)
        order.push_back(&line);
    std::stable_sort(order.begin(), order.end(), [](const Line* a, const Line* b) {
        return std::tuple(a->flags.side(), a->flags.statement()) < std::tuple(b->flags.side(), b->flags.statement());
    });
    return order;
}

} // namespace kumiai::books
