/*
 * For every account line of a chart database, finds the fund lines it is linked to, and reads a
 * voucher line's two accounts together with their flags for the fund rules. fundLinks reads all
 * fund lines once and stable-sorts them by side, then code. For each posting account it then picks
 * the first payment line and the first receipt line of its code. VoucherLineAccounts::of looks
 * both codes up in an AccountChart and copies their flags only when an account is found.
 */
#include "core/books/FundLinks.h"

#include "core/books/AccountChart.h"
#include "core/books/FundChart.h"

#include <algorithm>
#include <tuple>

namespace kumiai::books {

namespace {

// Returns the first match in the list's current order, so after fundLinks' stable sort this is the
// earliest-stored line of that side and code; the pointer is valid only while `funds` is
// unchanged.
const FundLine* firstFundLine(const QList<FundLine>& funds, int side, const QString& code)
{
    const auto it = std::find_if(funds.cbegin(), funds.cend(),
                                 [&](const FundLine& line) { return line.flags.side() == side && line.code == code; });
    return it == funds.cend() ? nullptr : &*it;
}

// Copies the line out so the link outlives the sorted list; a null pointer gives an empty
// optional.
std::optional<FundLine> copyOfLine(const FundLine* line) { return line ? std::optional<FundLine>(*line) : std::nullopt; }

} // namespace

VoucherLineAccounts VoucherLineAccounts::of(const AccountChart& chart, const QString& debitCode, const QString& creditCode)
{
    VoucherLineAccounts accounts;
    accounts.debit = chart.find(debitCode);
    accounts.credit = chart.find(creditCode);
    // A code not in the chart leaves default flags and false for the fund test, so the rules read
    // it as no account.
    if (accounts.debit) {
        accounts.debitFlags = accounts.debit->flags;
        accounts.debitIsFunds = accounts.debit->isFundAccount();
    }
    if (accounts.credit) {
        accounts.creditFlags = accounts.credit->flags;
        accounts.creditIsFunds = accounts.credit->isFundAccount();
    }
    return accounts;
}

QList<AccountFundLinks> fundLinks(const QSqlDatabase& charts)
{
    QList<FundLine> funds = fundLines(charts);
    // SNo order within a code stays: the sort is stable.
    std::stable_sort(funds.begin(), funds.end(), [](const FundLine& a, const FundLine& b) {
        // Ordering by the pair puts every payment line of a code together, and every receipt line
        // of it, so firstFundLine's first match is well defined.
        return std::tuple(a.flags.side(), a.code) < std::tuple(b.flags.side(), b.code);
    });
    QList<AccountFundLinks> links;
    for (const AccountLine& account : accountLines(charts)) {
        AccountFundLinks link{account, std::nullopt, std::nullopt};
        if (account.flags.isPosting()) {
            link.debit = copyOfLine(firstFundLine(funds, FundLine::PaymentSide, account.code));
            link.credit = copyOfLine(firstFundLine(funds, FundLine::ReceiptSide, account.code));
            // This pass looks at every fund line, whatever its side, and each match overwrites
            // `credit`, so the last line in sorted order with the number wins.
            if (account.listsLinkByNumber())
                for (const FundLine& line : funds)
                    if (line.linkNumber() == account.linkNumber())
                        link.credit = line;
        }
        links << link;
    }
    return links;
}

} // namespace kumiai::books
