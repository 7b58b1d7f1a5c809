#pragma once

#include "core/master/ChartDatabase.h"

#include <QList>
#include <QString>

namespace kumiai::master {

// "科目ｺｰﾄﾞﾘﾅﾝﾊﾞﾘﾝｸﾞ": the accounts whose codes lie from `start` to `end`
// (read as numbers) get new codes `newStart`, +10, +20 … in their old order.

struct CodeChange {
    QString from;
    QString to;
};

// The changes renumbering would make, in code order. Refused, before
// anything changes: a range or new start that is not a 5-digit code, an
// empty range, a new code above 99999, and a new code that an account
// outside the range already has.
QList<CodeChange> plannedCodeChanges(const QSqlDatabase& db, int start, int end, int newStart);

// Renumbers in one transaction. Everything that names an account follows
// it: the fund lines of its code, its sub-accounts, every accounting's rows
// (amounts and budgets stay with their account), borrowings details and the
// voucher lines. Returns the number of accounts renumbered.
int RenumberAccountCodes(const ChartDatabase& chart, int start, int end, int newStart);

} // namespace kumiai::master
