// The one walker of chart totals. A total whose sum is 0 is stored empty; the
// closing step of a run turns empty amounts into 0 where a line carries them.
#include "core/data/Money.h"
#include "core/totals/LevelTotals.h"

#include <algorithm>

namespace kumiai::totals {

using books::Level;

namespace {

// Every total and difference line goes through this, so a total whose posting lines cancel out
// (say +500 and -500) ends empty, not 0.
Amount emptyWhenZero(qint64 sum) { return sum == 0 ? Amount() : Amount(sum); }

// The carried-in surplus line enters every running sum with its sign turned: a shown 300 adds
// -300.
qint64 counted(const LevelRow& row, const Amount& amount)
{
    const qint64 value = books::yen(amount);
    return row.countsNegatively ? -value : value;
}

} // namespace

LevelRow levelRow(books::AccountLine& line)
{
    return {&line.flags, line.isCarriedInSurplus(), line.flags.isPosting(), std::span<Amount>(line.figures.amounts)};
}

LevelRow levelRow(books::FundLine& line)
{
    return {&line.flags, false, line.countsInDifferences(), std::span<Amount>(line.figures.amounts)};
}

books::ChartFlags withEmptyLevelAsCaption(books::ChartFlags flags)
{
    if (flags.levelIsEmpty())
        flags[books::ChartFlags::A] = int(Level::Heading);
    return flags;
}

// Totals at levels 1 to 3 stand above the lines they sum, so the walk runs from the last line
// back. Each posting line is added to s3 and s2, and to s1 when it is a small item. A total line
// takes its own sum and clears it and the sums below it. Backward over [major total, account
// total, posting 100, posting 50], the account total gets 150, then the major total gets 150.
void sumLeadingTotals(std::span<LevelRow> rows)
{
    if (rows.empty())
        return;
    const size_t width = rows.front().amounts.size();
    std::vector<qint64> s1(width), s2(width), s3(width);
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        const books::ChartFlags& flags = *row->flags;
        const bool closes = flags.closesLeadingTotals();
        for (size_t c = 0; c < width; ++c) {
            Amount& amount = row->amounts[c];
            // The reset comes before the level checks, so a total on the closing line itself shows
            // empty, and no total above it sees the lines after it.
            if (closes)
                s3[c] = s2[c] = s1[c] = 0;
            if (flags.isLevel(Level::MajorTotal)) {
                amount = emptyWhenZero(s3[c]);
                // Clearing the lower sums too keeps an account or middle total above this line
                // from reaching past the major total.
                s3[c] = s2[c] = s1[c] = 0;
            } else if (flags.isLevel(Level::AccountTotal)) {
                amount = emptyWhenZero(s2[c]);
                s2[c] = s1[c] = 0;
            } else if (flags.isLevel(Level::MiddleTotal)) {
                amount = emptyWhenZero(s1[c]);
                s1[c] = 0;
            } else if (flags.isPosting()) {
                const qint64 v = counted(*row, amount);
                money::add(s3[c], v);
                money::add(s2[c], v);
                if (flags.isSmallItem())
                    money::add(s1[c], v);
            }
        }
    }
}

// Levels 4 and 5 follow the lines they sum, so this walk runs forward. A grand total also clears
// t4, so the next block starts afresh.
void sumTrailingTotals(std::span<LevelRow> rows)
{
    if (rows.empty())
        return;
    const size_t width = rows.front().amounts.size();
    std::vector<qint64> t4(width), t5(width);
    for (LevelRow& row : rows) {
        const books::ChartFlags& flags = *row.flags;
        for (size_t c = 0; c < width; ++c) {
            Amount& amount = row.amounts[c];
            if (flags.isLevel(Level::GrandTotal)) {
                amount = emptyWhenZero(t5[c]);
                t5[c] = t4[c] = 0;
            } else if (flags.isLevel(Level::BlockTotal)) {
                amount = emptyWhenZero(t4[c]);
                t4[c] = 0;
            } else if (flags.isPosting()) {
                const qint64 v = counted(row, amount);
                money::add(t4[c], v);
                money::add(t5[c], v);
            }
        }
    }
}

// sinceTop is never cleared, so level 7 (and level 8 under runningFundDifference) runs from the
// first line, while level 6 takes sinceLast and clears it. Without the policy a level-8 line falls
// through to the later branches.
void sumDifferenceLines(std::span<LevelRow> rows, const LevelPolicy& policy)
{
    if (rows.empty())
        return;
    const size_t width = rows.front().amounts.size();
    std::vector<qint64> sinceLast(width), sinceTop(width);
    for (LevelRow& row : rows) {
        const books::ChartFlags& flags = *row.flags;
        const bool showsSinceTop =
            flags.isLevel(Level::DifferenceSinceTop) || (policy.runningFundDifference && flags.isLevel(Level::RunningFundDifference));
        for (size_t c = 0; c < width; ++c) {
            Amount& amount = row.amounts[c];
            if (showsSinceTop) {
                amount = emptyWhenZero(sinceTop[c]);
            } else if (flags.isLevel(Level::DifferenceSinceLast)) {
                amount = emptyWhenZero(sinceLast[c]);
                sinceLast[c] = 0;
            } else if (row.countsInDifferences) {
                const bool keepsSign = std::ranges::find(policy.unsignedDifferenceColumns, int(c)) !=
                                       policy.unsignedDifferenceColumns.end();
                // Debit-side lines enter negated, which makes the result credit less debit. A
                // column listed in unsignedDifferenceColumns enters as shown, whatever the side.
                const qint64 v = flags.creditSide() || keepsSign ? books::yen(amount) : -books::yen(amount);
                money::add(sinceLast[c], v);
                money::add(sinceTop[c], v);
            }
        }
    }
}

} // namespace kumiai::totals
