#pragma once

#include "core/entry/JournalRow.h"
#include "core/entry/Voucher.h"

#include <QVariantList>

#include <functional>

namespace kumiai {
class TDM;
struct RunState;
}

namespace kumiai::entry {

// Reading and writing whole vouchers of the journal (denpyou1). Every change
// needs the right to change the books; under the per-accounting permission
// mode only vouchers of the accounting the user may select can be read,
// saved or deleted. Each change runs in one transaction: the journal holds
// either the complete old voucher or the complete new one.

// The voucher with this number; its lines fill positions 1, 2, … in Sub_No
// order (stored gaps close up), with the account names and the sub-account
// names the voucher's accounting uses.
Voucher loadVoucher(const TDM& dm, int number);
// The same, each line at the position its Sub_No names, so a caller that
// edits single lines by (SNo, Sub_No) finds them where they are stored.
// Refused when a stored Sub_No lies outside 1 … 20.
Voucher loadVoucherAsStored(const TDM& dm, int number);

// Under the per-accounting permission mode only the accounting the user may
// select can be read or changed: refused with the selection's message.
void requireAccountingAccess(const RunState& state, int accounting);
// The same for a bulk operation on the journal: under the permission mode
// it touches only the lines of the user's accounting: the two values to
// bind for the predicate (? = 0 OR "FlgT" = ?).
QVariantList ownAccountingFilter(const RunState& state);

struct SaveResult {
    int number = 0;
    // The number shown before saving was taken meanwhile by another
    // voucher, so the voucher got `number` instead.
    bool numberTaken = false;
};
// What the entry shows when the number it showed was taken.
QString numberTakenMessage(int shown, int saved);

// Saves a new voucher (voucher.SNo is the number shown, 0 when none was).
// The checks of checkedForSaving come first; the number is allocated inside
// the saving transaction and the lines are inserted: no other voucher's
// lines are touched.
SaveResult saveNewVoucher(TDM& dm, const Voucher& voucher);

// Saves many new vouchers in one transaction, as saveNewVoucher saves each:
// the same checks and the same number allocator, the chart of each
// accounting read once. `next` fills in the next voucher and returns false
// when there is none left; one refused voucher leaves the journal as it
// was; its refusal names the voucher by date and summary. Returns the
// number of vouchers saved.
int saveNewVouchers(TDM& dm, const std::function<bool(Voucher&)>& next);

// Saves a correction of the stored voucher voucher.SNo: its lines, and only
// its lines, are replaced. Refused when the voucher is no longer there
// (deleted by another user meanwhile), so a correction never lands on a
// number that someone else may have taken since.
void saveCorrectedVoucher(TDM& dm, const Voucher& voucher);

// Saves vouchers under the numbers they carry (imports that keep their
// numbers) in one transaction, each checked as saving checks it: a stored
// voucher of that number is replaced, else the voucher is inserted under
// it. With numbers in blocks a number that another accounting's voucher
// holds is refused. `next` runs inside the transaction, so it may read the
// stored voucher it completes. Returns the number of vouchers saved.
int saveNumberedVouchers(TDM& dm, const std::function<bool(Voucher&)>& next);

// Saves corrections of stored vouchers and new vouchers together in one
// transaction, each checked and stored as saveCorrectedVoucher and
// saveNewVoucher would: one refused voucher leaves the journal as it was.
// Returns what each new voucher got, in the order given.
QList<SaveResult> saveVouchers(TDM& dm, const QList<Voucher>& corrected, const QList<Voucher>& created);

// Corrections of single lines of one voucher, as typed into the journal
// search grid: each replaces the stored line with the same number and line
// number, and the voucher flags (整理, 未決済) of the last one become the
// whole voucher's. The voucher is checked as a whole by the checks of
// saving, with the edits in place, and written in one transaction; a
// refusal names the voucher and writes nothing.
void saveCorrectedLines(TDM& dm, const QList<JournalRow>& edits);

// 伝票複写: the voucher becomes a new one, numbered as the next voucher of
// its accounting; saveNewVoucher stores it.
Voucher copyVoucher(const TDM& dm, Voucher voucher);

// Deletes every line of the voucher.
void deleteVoucher(TDM& dm, int number);

} // namespace kumiai::entry
