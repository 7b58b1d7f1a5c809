#pragma once

#include "core/entry/Voucher.h"

namespace kumiai::entry {

// A voucher line written as one text (command line):
//   Lcode[/LHcode],Rcode[/RHcode],amount[,tekiyou1[,tekiyou2]]
// Either code may be empty on a compound line. The amount is one number for
// each side that has a code, or "Lamount:Ramount" with either part empty
// for a side without amount. A malformed text is refused naming it.
VoucherLine parseVoucherLine(const QString& text);

} // namespace kumiai::entry
