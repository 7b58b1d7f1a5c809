#pragma once

namespace kumiai {
class TDM;
}

namespace kumiai::entry {

// Deletes every line of the vouchers numbered from … to, whatever their
// accounting, in one transaction; under the per-accounting permission mode
// only the vouchers of the user's own accounting. Returns the number of
// lines deleted.
int deleteVoucherRange(TDM& dm, int fromNumber, int toNumber);

} // namespace kumiai::entry
