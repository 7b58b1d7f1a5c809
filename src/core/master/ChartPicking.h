#pragma once

#include "core/books/AccountLine.h"
#include "core/books/SubAccount.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>

#include <optional>

namespace kumiai::master {

// What the account, fund line and sub-account pickers offer and which rows
// may be chosen. The pickers read the work copies of the charts (the
// selected accounting's view of them), the fund picker the ledger's fund
// chart.

// A sub-account with its account's name.
struct PickerSubAccount : books::SubAccount {
    QString accountName;
};

// The accounts in code order: all, or (restricted) the total lines and the
// accounts the selected accounting offers. Which of them may be chosen is
// books::AccountLine::isPickable, and of the fund lines
// books::FundLine::isPickable.
QList<books::AccountLine> pickerAccounts(const QSqlDatabase& work, bool restricted);
// The sub-accounts by account and code; of one account, or all when
// accountCode is empty.
QList<PickerSubAccount> pickerSubAccounts(const QSqlDatabase& work, const QString& accountCode = {});

// The row a typed jump lands on: the first key at or after `typed`, the
// last row when every key is before it; -1 for no rows. Codes compare as
// text ("4" lands on "41100"), sequence numbers as numbers.
enum class JumpOrder { Text, Numbers };
int jumpRow(const QStringList& keys, const QString& typed, JumpOrder order = JumpOrder::Text);

// "表示選択" of the account picker, kept in settings row 2 (P1 = 1:
// "選択した科目のみ"), which voucher entry also follows.
bool readPickerRestriction(const QSqlDatabase& home);
void storePickerRestriction(const QSqlDatabase& home, bool restricted);

} // namespace kumiai::master
