#pragma once

namespace kumiai {
class TDM;
}

namespace kumiai::entry {

struct RenumberResult {
    int vouchers = 0;
    // Lines of no accounting 0 … 20, which have no block: numbered 1, 2, …
    // below every block, so they are kept and can be found.
    int linesOutsideAccountings = 0;
};

// Chooses the numbering (head.PM1: 0 one running number, 1 a block per
// accounting) and numbers every voucher again in date order: a voucher
// starts where the number or the date changes from the line before (lines
// in date, number, line order), so a voucher whose lines carry different
// dates becomes one voucher per date; its lines are numbered 1, 2, 3 …
// without gaps. The journal's lines are changed in place, with the choice
// of numbering, in one transaction. Refused in a view-only session, under
// the per-accounting permission mode (it renumbers every accounting) and
// when an accounting would have more than 9999 vouchers in its block.
RenumberResult renumberVouchers(TDM& dm, int voucherNoMode);

} // namespace kumiai::entry
