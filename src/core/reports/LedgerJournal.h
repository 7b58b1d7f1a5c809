#pragma once

#include <QString>

namespace kumiai {
class TDM;
}

namespace kumiai::reports {

// Writes one accounting's view of the journal, exactly the lines its totals
// use (common vouchers apportioned by the work copy), as a plain-text journal
// that `ledger` and similar tools read: one transaction per voucher dated by
// the voucher, its number as the code and its first summary as the payee;
// a posting per side of each line, named "code 科目名" with the sub-account
// after a colon, in whole yen ("JPY"); debits positive, credits negative.
// Unsettled vouchers are marked pending ("!"), adjusting ones tagged.
// Selects the accounting, as the totals do. Returns the number of vouchers
// written; a voucher whose sides differ is refused, since no tool accepts it.
int ExportLedgerJournal(TDM& dm, int accounting, const QString& fileName);

} // namespace kumiai::reports
