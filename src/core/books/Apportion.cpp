/*
 * Splits yen amounts over accountings 1..20 by percentages and picks which account's percentages
 * split a common voucher line. CommonLineSplit reads the account chart once at construction and
 * keeps the percentages of each account that splits common lines, keyed by its code as UTF-8
 * bytes. Each call looks up both codes of a line and passes them to apportionLine, which takes the
 * debit account's percentages before the credit account's. apportion truncates each share and
 * gives the remainder to the first accounting with the largest percentage.
 */
#include "core/books/Apportion.h"

#include "core/books/AccountChart.h"
#include "core/books/AccountLine.h"

namespace kumiai {

Shares apportion(qint64 amount, const Percentages& percentages)
{
    Shares shares{};
    qint64 total = 0;
    int largest = -1;
    int largestPercentage = 0;
    for (size_t k = 0; k < percentages.size(); ++k) {
        // Example: amount 10 with 33, 33, 34 gives 3, 3, 3 (total 9); amount -10 gives -3, -3, -3
        // (total -9).
        shares[k] = percentages[k] * amount / 100; // integer division truncates toward zero
        total += shares[k];
        // The strict comparison keeps the first of equal largest percentages, and a percentage of
        // 0 or less never becomes the largest.
        if (percentages[k] > largestPercentage) {
            largestPercentage = percentages[k];
            largest = static_cast<int>(k);
        }
    }
    // Continuing the example, the third accounting (34) takes the remaining 1 (or -1), giving 4
    // (or -4). largest stays -1 unless some percentage is above 0.
    if (largest >= 0)
        shares[static_cast<size_t>(largest)] += amount - total;
    return shares;
}

std::optional<Shares> apportionLine(qint64 debitAmount, qint64 creditAmount, const Percentages* debitPercentages,
                                    const Percentages* creditPercentages)
{
    // The debit account wins whenever it is apportioned, whatever the credit account holds.
    if (debitPercentages)
        return apportion(debitAmount, *debitPercentages);
    if (creditPercentages)
        return apportion(creditAmount, *creditPercentages);
    return std::nullopt;
}

std::optional<Percentages> commonLinePercentages(const books::AccountLine& account)
{
    if (!account.splitsCommonLines())
        return std::nullopt;
    Percentages percentages{};
    for (size_t k = 0; k < percentages.size(); ++k)
        percentages[k] = account.percent[k + 1].value_or(0);
    return percentages;
}

// An account without percentages would give every accounting a share of 0
// and lose the line, so it is not in the list and the other account splits
// the line instead.
CommonLineSplit::CommonLineSplit(const QSqlDatabase& ledger)
{
    // Only the percentage columns are read; accounts for which commonLinePercentages gives none
    // are not stored.
    for (const books::AccountLine& line : books::accountLines(ledger, books::ChartColumns::withPercentages()))
        if (const std::optional<Percentages> percentages = commonLinePercentages(line))
            accounts_.insert(line.code.toUtf8(), *percentages);
}

std::optional<Shares> CommonLineSplit::operator()(qint64 debitAmount, qint64 creditAmount, QByteArrayView debitCode,
                                                  QByteArrayView creditCode) const
{
    return apportionLine(debitAmount, creditAmount, find(debitCode), find(creditCode));
}

const Percentages* CommonLineSplit::find(QByteArrayView code) const
{
    // fromRawData wraps the view's bytes without copying them; the temporary key lives only for
    // this lookup.
    const auto it = accounts_.constFind(QByteArray::fromRawData(code.data(), code.size()));
    // The pointer refers into accounts_, which is filled only by the constructor, so it stays
    // valid as long as this object does.
    return it == accounts_.constEnd() ? nullptr : &it.value();
}

} // namespace kumiai
