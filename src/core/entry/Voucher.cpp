/*
 * Implements the totals and line operations of Voucher over its fixed array of twenty lines, with
 * 1-based positions.
 */
#include "core/entry/Voucher.h"

#include "core/data/KumiaiError.h"
#include "core/data/Money.h"

#include <algorithm>

namespace kumiai::entry {

qint64 Voucher::debitTotal() const
{
    qint64 total = 0;
    for (const VoucherLine& l : lines)
        money::add(total, l.Lkingaku.value_or(0));
    return total;
}

qint64 Voucher::creditTotal() const
{
    qint64 total = 0;
    for (const VoucherLine& l : lines)
        money::add(total, l.Rkingaku.value_or(0));
    return total;
}

void Voucher::insertLine(int position)
{
    if (position < 1 || position >= MaxLines || lines.back().hasCode())
        throw KumiaiError(QStringLiteral("これ以上の挿入は出来ません。"));
    const auto at = lines.begin() + (position - 1);
    std::move_backward(at, lines.end() - 1, lines.end());
    *at = VoucherLine();
}

void Voucher::deleteLine(int position)
{
    if (position < 1 || position > MaxLines)
        return;
    // For position 20 nothing moves; the line is only emptied below.
    std::move(lines.begin() + position, lines.end(), lines.begin() + (position - 1));
    lines.back() = VoucherLine();
}

bool Voucher::copyLineAbove(int position)
{
    if (position < 2 || position > MaxLines)
        return false;
    VoucherLine& target = line(position);
    // FlgW stays with the position, so it is kept across the copy.
    const std::optional<int> carried = target.FlgW;
    target = line(position - 1);
    target.FlgW = carried;
    return true;
}

} // namespace kumiai::entry
