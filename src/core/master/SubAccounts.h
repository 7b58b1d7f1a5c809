#pragma once

#include "core/books/SubAccounts.h"
#include "core/master/ChartDatabase.h"

namespace kumiai::master {

// The sub-account dialog's changes to the sub-accounts (補助科目) of one
// account, shared by all accountings; it reads them through
// books::subAccounts.
using books::SubAccount;

// A typed sub-account code as the code column keeps it: exactly 3
// characters from "001" to "999" (compared as text), otherwise cleared.
QString normalisedSubAccountCode(const QString& typed);

// Whether the account carries sub-accounts (FlgD = 1); false for an
// unknown account.
bool hasSubAccounts(const QSqlDatabase& db, const QString& accountCode);
// Sub-accounts can be set only on posting accounts: throws
// "ここは入力科目ではありませんので、補助科目の設定は出来ません。" otherwise.
void requirePostingAccount(const QSqlDatabase& db, const QString& accountCode);

// Stores a sub-account (a new one when originalCode is empty). Refused: an
// account without FlgD = 1, a code outside "001" … "999", a code the account
// already has, a name longer than 20 bytes, and a new code for a
// sub-account that vouchers or amounts use. Per-accounting rows follow when
// the chart editor closes.
void saveSubAccount(const ChartDatabase& chart, const QString& accountCode, const QString& originalCode, const SubAccount& sub);

// Deletes at once; refused while vouchers or amounts use the sub-account.
void deleteSubAccount(const ChartDatabase& chart, const QString& accountCode, const QString& code);

} // namespace kumiai::master
