#include "core/entry/EntryChart.h"

#include "core/data/TextUtils.h"

#include <algorithm>

namespace kumiai::entry {

EntryChart EntryChart::load(const QSqlDatabase& ledger, int accounting)
{
    EntryChart chart;
    chart.accounts_ = books::AccountChart::read(ledger, books::ChartColumns::withPercentages());
    chart.subAccounts_ = books::SubAccountIndex(books::subAccountsNamedFor(ledger, accounting));
    return chart;
}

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

bool EntryChart::listsSubAccountsOf(const QString& code) const
{
    return std::any_of(subAccounts_.rows.begin(), subAccounts_.rows.end(), [&code](const books::SubAccount& sub) { return sub.accountCode == code; });
}

QString EntryChart::subAccountName(const QString& code, const QString& subCode) const
{
    const books::SubAccount* sub = subAccounts_.find(code, subCode);
    return sub ? StripSpaces(sub->name) : QString();
}

} // namespace kumiai::entry
