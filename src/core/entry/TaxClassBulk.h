#pragma once

#include <QDate>

namespace kumiai {
class TDM;
}

namespace kumiai::entry {

enum class TaxClassAction {
    Set,      // 設定: each side takes its account's class when it lies in the range
    Clear,    // 解除: such a side loses its class
    ClearAll, // すべて解除: every side of the period loses its class
};

// Sets or clears the tax classes of the journal lines dated from … to, in
// one transaction. A line whose two amounts are equal is a simple transfer:
// a side keeps a class only opposite a cash or deposit account (else it is
// cleared); a line of unequal amounts (one side of a compound voucher)
// takes the classes of its accounts on both sides. Under the per-accounting
// permission mode only the lines of the user's accounting change. Returns
// the number of lines changed.
int setTaxClasses(TDM& dm, const QDate& from, const QDate& to, TaxClassAction action, int classFrom, int classTo);

// Every debit and every credit class `oldClass` becomes `newClass`, in one
// transaction. Returns the number of lines changed.
int changeTaxClass(TDM& dm, int oldClass, int newClass);

} // namespace kumiai::entry
