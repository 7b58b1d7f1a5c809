#pragma once

#include "core/books/AccountChart.h"
#include "core/books/SubAccounts.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace kumiai::entry {

// The chart of accounts as voucher entry of one accounting sees it: the
// shared chart with its percentages, and the sub-accounts with the
// accounting's own names where it has them (else the common ones).
class EntryChart {
public:
    static EntryChart load(const QSqlDatabase& ledger, int accounting);

    const books::AccountLine* find(const QString& code) const& { return accounts_.find(code); }
    // A line found in a chart about to go would dangle.
    const books::AccountLine* find(const QString& code) const&& = delete;
    // The account a code field accepts: known and postable, else nullptr
    // (the field is then cleared without a message).
    const books::AccountLine* postable(const QString& code) const;
    // The tax class a side of a line takes by default: the account's FlgF
    // (none for an unknown account or one outside consumption tax).
    std::optional<int> taxDefault(const QString& code) const;
    // Whether the chart lists sub-accounts for the account, and this one.
    bool listsSubAccountsOf(const QString& code) const;
    bool knowsSubAccount(const QString& code, const QString& subCode) const { return subAccounts_.find(code, subCode); }
    // Name of a sub-account without spaces; empty when there is none.
    QString subAccountName(const QString& code, const QString& subCode) const;

private:
    books::AccountChart accounts_;
    books::SubAccountIndex subAccounts_;
};

// The accounting's share of a common line, split as the totals split it:
// both amounts become the share (a missing amount stays missing). False
// when the share is nothing.
bool takeCommonLineShare(const EntryChart& chart, int accounting, const QString& debitCode, const QString& creditCode,
                         std::optional<qint64>& debit, std::optional<qint64>& credit);

} // namespace kumiai::entry
