#pragma once

#include "core/books/AccountLine.h"
#include "core/books/FundLine.h"

#include <QList>
#include <QSqlDatabase>

#include <optional>

namespace kumiai::books {

// The fund lines an account line is linked to, as the link check list and
// its table WTBL show them.
struct AccountFundLinks {
    AccountLine account;
    std::optional<FundLine> debit;  // the payment line (side 0) of the account's code
    std::optional<FundLine> credit; // the receipt line (side 1) of its code, or the line of its link number
};

class AccountChart;

// The two accounts of a voucher line as the fund rules read them: a
// missing account reads as flags of 0 and no fund account.
struct VoucherLineAccounts {
    const AccountLine* debit = nullptr;
    const AccountLine* credit = nullptr;
    ChartFlags debitFlags;
    ChartFlags creditFlags;
    bool debitIsFunds = false;
    bool creditIsFunds = false;

    static VoucherLineAccounts of(const AccountChart& chart, const QString& debitCode, const QString& creditCode);
    // Income or expenditure on either side, both sides with a fund line:
    // the direct rule posts the line (or, for an expense settled by the
    // balance sheet, leaves it out), not the rule of funds on the other
    // side.
    bool takesDirectRule(bool bothSidesHaveFundLines) const
    {
        return (debitFlags.inIncomeAndExpenditure() || creditFlags.inIncomeAndExpenditure()) && bothSidesHaveFundLines;
    }
    // An expense (or income) against the balance sheet.
    bool expenseAgainstBalanceSheet() const { return debitFlags.inIncomeAndExpenditure() && creditFlags.onBalanceSheet(); }
};

// The links of every line of a chart (the data folder's or a model
// chart's), in code order. Only posting lines are linked: the debit side to
// the first payment line of the account's code, the credit side to the
// first receipt line of its code; an account that lists a link number (see
// AccountLine::listsLinkByNumber) takes for its credit side the last fund
// line with that number instead. Fund lines are taken in the order side,
// code, SNo.
QList<AccountFundLinks> fundLinks(const QSqlDatabase& charts);

} // namespace kumiai::books
