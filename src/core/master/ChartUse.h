#pragma once

#include <QSqlDatabase>
#include <QStringList>

namespace kumiai::master {

// What still refers to a chart line or sub-account: voucher lines, and
// per-accounting rows that hold amounts (budgets, opening balances, results).
// Each use is a phrase such as "伝票（3行）" or "会計「一般会計」の金額";
// the list is empty when nothing uses it. Per-accounting rows without amounts
// do not count: they follow the chart when editing ends.
QStringList accountUses(const QSqlDatabase& db, const QString& code);
QStringList subAccountUses(const QSqlDatabase& db, const QString& accountCode, const QString& subCode);
QStringList fundLineUses(const QSqlDatabase& db, int sNo);

// Throws "<what>は<uses>で使われているため、<action>できません。" when
// `uses` is not empty; `action` is e.g. "削除".
void requireUnused(const QStringList& uses, const QString& what, const QString& action);

} // namespace kumiai::master
