#pragma once

#include <QStringList>

namespace kumiai {
class TDM;
}

namespace kumiai::entry {

// The accounts entry proposes on an empty code field, most recently used
// first: the debit accounts (WKTBL0, at most 21) and, for each debit
// account, the credit accounts used with it (WKTBL1). They belong to the
// machine (work database), not to the books. Only codes of exactly five
// characters are learned, so a cancelled choice never is; a view-only
// session learns nothing.

constexpr int MaxLearnedDebitAccounts = 21;

// Whether a code is one the lists learn (five characters).
bool learnableCode(const QString& code);

QStringList learnedDebitAccounts(const TDM& dm);
QStringList learnedCreditAccounts(const TDM& dm, const QString& debitCode);

// Moves the debit account to the front; a new one pushes the least recently
// used out when the list is full.
void promoteDebitAccount(TDM& dm, const QString& debitCode);
// Moves the credit account to the front of the debit account's list.
void promoteAccountPair(TDM& dm, const QString& debitCode, const QString& creditCode);

// 不要科目の削除 in the learned-account boxes.
void forgetDebitAccount(TDM& dm, const QString& debitCode);
void forgetAccountPair(TDM& dm, const QString& debitCode, const QString& creditCode);

} // namespace kumiai::entry
