#pragma once

#include <QString>

#include <optional>

namespace kumiai {
class TDM;
}

namespace kumiai::entry {

// What the move refuses when an item is missing.
QString incompleteMoveMessage();

// Moves the vouchers numbered from … to into the accounting `toAccounting`.
// With one running number (VoucherNoMode 0) only the vouchers of
// `fromAccounting` in the range move, and it must be given. Each moved
// voucher is checked as voucher entry checks it in its new accounting (a
// common voucher must be one the apportionment can split). One transaction;
// the numbers stay until the vouchers are renumbered. Returns the number of
// vouchers moved.
int moveVouchers(TDM& dm, std::optional<int> fromNumber, std::optional<int> toNumber, std::optional<int> fromAccounting,
                 std::optional<int> toAccounting);

} // namespace kumiai::entry
