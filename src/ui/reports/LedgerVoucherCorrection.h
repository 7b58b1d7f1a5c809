#pragma once

#include <QString>

class QWidget;

namespace kumiai {

class TDM;

// Opens a voucher of a ledger in the voucher window for correction, over
// the ledger, on the ledger's accounting (one chosen in the voucher window
// is the voucher's own). Afterwards the work copy of the journal is built
// again (the totals stay as computed until the period is run again).
// False when that failed (the error was shown under `caption`).
bool correctLedgerVoucher(TDM& dm, int accounting, int voucher, const QString& caption, QWidget* parent);

} // namespace kumiai
