#pragma once

#include <QList>
#include <QSqlDatabase>

namespace kumiai::entry {

// Voucher numbers follow the header's numbering (VoucherNoMode, head.PM1):
// 0 = one running number over all accountings; 1 = a block per accounting,
// n × 10000 + 1, n × 10000 + 2, … for accounting n and 990001, … for common
// vouchers (accounting 0).
constexpr int CommonVoucherBlock = 990000;
constexpr int VoucherBlockSize = 10000;
// The number before the first of the accounting's block (30000 for 3).
int voucherBlockStart(int accounting);

// The vouchers the entry window moves through, in number order: all of them
// with one running number, the accounting's own with blocks.
QList<int> voucherNumbers(const QSqlDatabase& ledger, int voucherNoMode, int accounting);

// The one allocator of new voucher numbers, for every caller. The number is
// the last of voucherNumbers + 1; with blocks a number below 10000 is moved
// into the accounting's block (so accounting 3 starts at 30001). A number
// some other voucher already has is never reused: the next free one is
// taken. Run it inside the transaction that inserts the voucher, so no one
// else can take the number in between.
int nextVoucherNumber(const QSqlDatabase& ledger, int voucherNoMode, int accounting);

} // namespace kumiai::entry
