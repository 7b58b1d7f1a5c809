#pragma once

#include "core/master/ChartDatabase.h"
#include "core/master/SubAccounts.h"

namespace kumiai::master {

// Each accounting's own names of the sub-accounts (Mhojokamoku). Only the
// names change here; rows come from the chart.

// Before the names are edited: every named accounting gets a row for every
// sub-account, and rows with an empty name take the common name; names of
// their own stay. One transaction.
void PrepareAccountingSubAccountNames(const ChartDatabase& chart);

// Accounting n's names of the account's sub-accounts, in code order.
QList<SubAccount> accountingSubAccountNames(const QSqlDatabase& db, int accounting, const QString& accountCode);

// Gives accounting n its own name for a sub-account. An empty name is
// replaced by the common name when the charts are next synchronised; a
// single blank shows nothing. Refused for codes 900 and above, which are
// common to all accountings, for a name longer than 20 bytes and for a row
// that does not exist (rows are not added here).
void setAccountingSubAccountName(const ChartDatabase& chart, int accounting, const QString& accountCode, const QString& code,
                                 const QString& name);

} // namespace kumiai::master
