#pragma once

#include "core/entry/Voucher.h"

#include <QDate>

namespace kumiai::entry {

// One stored journal line (a denpyou1 row) as the journal list, search and
// check show it: where it sits (voucher, line number, date, accounting,
// voucher flags) and its two sides with their names.
struct JournalRow {
    int SNo = 0;
    int Sub_No = 0;
    QDate hizuke;
    int FlgT = 0;
    bool FlgU = false;
    bool FlgV = false;
    VoucherLine line;

    // A side missing or sides of different amounts: the line is part of a
    // compound entry, whose balance only the whole voucher keeps, so it is
    // corrected in the entry tab, not on its own.
    bool isCompound() const { return !line.Lkingaku || !line.Rkingaku || *line.Lkingaku != *line.Rkingaku; }
    bool operator==(const JournalRow&) const = default;
};

} // namespace kumiai::entry
