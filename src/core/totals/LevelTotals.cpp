// The one walker of chart totals. A total whose sum is 0 is stored empty; the
// closing step of a run turns empty amounts into 0 where a line carries them.
#include "core/totals/LevelTotals.h"

#include <algorithm>

namespace kumiai::totals {

namespace {

Amount emptyWhenZero(qint64 sum) { return sum == 0 ? Amount() : Amount(sum); }

// Levels are compared as their decimal text, so "10" sorts before "3" and an
// empty level before every other.
bool closesLeadingTotals(const Flag& level)
{
    if (!level)
        return false;
    const QString text = QString::number(*level);
    return text != QLatin1String("9") && text > QLatin1String("3");
}

qint64 counted(const LevelRow& row, const Amount& amount, const LevelPolicy& policy)
{
    const qint64 value = yen(amount);
    return policy.carriedInSurplusNegative && row.FlgG == link::CarriedInSurplus ? -value : value;
}

} // namespace

LevelRow levelRow(ChartLine& line)
{
    return {line.FlgA, line.FlgC, line.FlgE, line.FlgG, std::span<Amount>(line.amounts)};
}

std::vector<LevelRow> levelRows(const std::vector<ChartLine*>& lines)
{
    std::vector<LevelRow> rows;
    rows.reserve(lines.size());
    for (ChartLine* line : lines)
        rows.push_back(levelRow(*line));
    return rows;
}

void sumLeadingTotals(std::span<LevelRow> rows, const LevelPolicy& policy)
{
    if (rows.empty())
        return;
    const size_t width = rows.front().amounts.size();
    std::vector<qint64> s1(width), s2(width), s3(width);
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        const bool closes = closesLeadingTotals(row->level);
        for (size_t c = 0; c < width; ++c) {
            Amount& amount = row->amounts[c];
            if (closes)
                s3[c] = s2[c] = s1[c] = 0;
            if (row->level == 3) {
                amount = emptyWhenZero(s3[c]);
                s3[c] = s2[c] = s1[c] = 0;
            } else if (row->level == 2) {
                amount = emptyWhenZero(s2[c]);
                s2[c] = s1[c] = 0;
            } else if (row->level == 1) {
                amount = emptyWhenZero(s1[c]);
                s1[c] = 0;
            } else if (row->level == 0) {
                const qint64 v = counted(*row, amount, policy);
                s3[c] += v;
                s2[c] += v;
                if (row->FlgE == 1)
                    s1[c] += v;
            }
        }
    }
}

void sumTrailingTotals(std::span<LevelRow> rows, const LevelPolicy& policy)
{
    if (rows.empty())
        return;
    const size_t width = rows.front().amounts.size();
    std::vector<qint64> t4(width), t5(width);
    for (LevelRow& row : rows) {
        for (size_t c = 0; c < width; ++c) {
            Amount& amount = row.amounts[c];
            if (row.level == 5) {
                amount = emptyWhenZero(t5[c]);
                t5[c] = t4[c] = 0;
            } else if (row.level == 4) {
                amount = emptyWhenZero(t4[c]);
                t4[c] = 0;
            } else if (row.level == 0) {
                const qint64 v = counted(row, amount, policy);
                t4[c] += v;
                t5[c] += v;
            }
        }
    }
}

void sumDifferenceLines(std::span<LevelRow> rows, const LevelPolicy& policy)
{
    if (rows.empty())
        return;
    const size_t width = rows.front().amounts.size();
    std::vector<qint64> sinceLast(width), sinceTop(width);
    for (LevelRow& row : rows) {
        const bool counts = row.level == 0 || (policy.fundDifferences && row.level == 10);
        for (size_t c = 0; c < width; ++c) {
            Amount& amount = row.amounts[c];
            if (row.level == 7 || (policy.fundDifferences && row.level == 8)) {
                amount = emptyWhenZero(sinceTop[c]);
            } else if (row.level == 6) {
                amount = emptyWhenZero(sinceLast[c]);
                sinceLast[c] = 0;
            } else if (counts) {
                const bool keepsSign = std::ranges::find(policy.unsignedDifferenceColumns, int(c)) !=
                                       policy.unsignedDifferenceColumns.end();
                const qint64 v = row.FlgC == 1 || keepsSign ? yen(amount) : -yen(amount);
                sinceLast[c] += v;
                sinceTop[c] += v;
            }
        }
    }
}

} // namespace kumiai::totals
