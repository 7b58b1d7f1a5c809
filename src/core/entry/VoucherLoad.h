#pragma once

#include <QDate>
#include <QString>

namespace kumiai {
class TDM;
}

namespace kumiai::entry {

// Loads the vouchers dated from … to of another data folder of the same
// organisation (one that went to an accounting office and came back, say)
// as new vouchers of the open books: each keeps its date, accounting and
// lines, is checked as voucher entry checks it and takes a number from the
// allocator. Refused when the folder is no data folder, is the open one or
// belongs to another organisation, and when any of its vouchers of the
// period is already in the books (loaded before). One transaction; returns
// the number of journal lines loaded.
int loadVouchersFromFolder(TDM& dm, const QString& sourceFolder, const QDate& from, const QDate& to);

} // namespace kumiai::entry
