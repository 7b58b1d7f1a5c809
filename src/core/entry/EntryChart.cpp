/*
 * Loads, for voucher entry of one accounting, the chart of accounts with its percentage columns
 * and the sub-accounts under that accounting's names, and answers the lookups entry makes on them.
 * A line found here points into the chart, so it lives only as long as the EntryChart.
 * takeCommonLineShare uses the percentages of the two accounts of a line to replace its amounts by
 * one accounting's share.
 */
#include "core/entry/EntryChart.h"

#include "core/books/Apportion.h"
#include "core/data/TextUtils.h"

#include <algorithm>

namespace kumiai::entry {

EntryChart EntryChart::load(const QSqlDatabase& ledger, int accounting)
{
    EntryChart chart;
    // Read with the percentage columns, which takeCommonLineShare needs.
    chart.accounts_ = books::AccountChart::read(ledger, books::ChartColumns::withPercentages());
    chart.subAccounts_ = books::SubAccountIndex(books::subAccountsNamedFor(ledger, accounting));
    return chart;
}

// nullptr both for an unknown code and for an account that cannot be posted to, so callers cannot
// tell the two apart.
const books::AccountLine* EntryChart::postable(const QString& code) const
{
    const books::AccountLine* account = find(code);
    return account && account->isPostable() ? account : nullptr;
}

std::optional<int> EntryChart::taxDefault(const QString& code) const
{
    const books::AccountLine* account = find(code);
    return account ? account->taxDefault() : std::nullopt;
}

// A linear scan over every sub-account row.
bool EntryChart::listsSubAccountsOf(const QString& code) const
{
    return std::any_of(subAccounts_.rows.begin(), subAccounts_.rows.end(), [&code](const books::SubAccount& sub) { return sub.accountCode == code; });
}

QString EntryChart::subAccountName(const QString& code, const QString& subCode) const
{
    const books::SubAccount* sub = subAccounts_.find(code, subCode);
    return sub ? StripSpaces(sub->name) : QString();
}

// A missing amount is passed to apportionLine as 0, and an account without common-line percentages
// as a null pointer. When no split comes back, the amounts are left as they were.
bool takeCommonLineShare(const EntryChart& chart, int accounting, const QString& debitCode, const QString& creditCode,
                         std::optional<qint64>& debit, std::optional<qint64>& credit)
{
    const auto percentagesOf = [&chart](const QString& code) {
        const books::AccountLine* account = chart.find(code);
        return account ? commonLinePercentages(*account) : std::nullopt;
    };
    const std::optional<Percentages> debitShares = percentagesOf(debitCode), creditShares = percentagesOf(creditCode);
    const std::optional<Shares> shares = apportionLine(debit.value_or(0), credit.value_or(0), debitShares ? &*debitShares : nullptr,
                                                       creditShares ? &*creditShares : nullptr);
    if (shares) {
        // Accountings are numbered from 1: accounting 1 takes element 0 of the shares.
        const qint64 share = (*shares)[static_cast<size_t>(accounting - 1)];
        // Example: debit 1000 and no credit, with a share of 300 for this accounting: debit
        // becomes 300, credit stays missing, and the result is true.
        debit = debit ? std::optional(share) : std::nullopt;
        credit = credit ? std::optional(share) : std::nullopt;
    }
    return debit.value_or(0) != 0 || credit.value_or(0) != 0;
}

} // namespace kumiai::entry
