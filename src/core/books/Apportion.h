#pragma once

#include "core/data/RunState.h"

#include <QByteArrayView>
#include <QHash>
#include <QSqlDatabase>
#include <QtGlobal>

#include <array>
#include <optional>

namespace kumiai {

namespace books {
struct AccountLine;
}

// Percentages of accountings 1..20 (index k - 1 holds accounting k), as the
// chart keeps them in A01..A20.
using Percentages = std::array<int, RunState::MaxAccountingNo>;
// Yen amounts of accountings 1..20, indexed like Percentages.
using Shares = std::array<qint64, RunState::MaxAccountingNo>;

// Splits an amount over accountings 1..20. Each share is
// percentage × amount / 100 truncated toward zero (negative amounts alike);
// what truncation leaves over goes to the first accounting with the largest
// percentage, so the shares add up to the amount. When every percentage is
// 0 nobody takes it.
Shares apportion(qint64 amount, const Percentages& percentages);

// The split of one common voucher line. A line is split once: by the debit
// account's percentages when that account is apportioned, else by the credit
// account's; each accounting's share then stands for both amounts of the
// line. Splitting again by the other account would lose yen and count the
// line twice in the consolidated total. nullopt when neither account is
// apportioned: every accounting sees the line at its full amounts.
std::optional<Shares> apportionLine(qint64 debitAmount, qint64 creditAmount, const Percentages* debitPercentages,
                                    const Percentages* creditPercentages);

// The percentages A01..A20 by which an account splits the common lines it
// is on (AccountLine::splitsCommonLines); none when it does not split them.
std::optional<Percentages> commonLinePercentages(const books::AccountLine& account);

// The split of common lines by the chart of the books: apportionLine with
// the percentages of the line's accounts, looked up by their codes as
// SQLite hands them out, without a copy.
class CommonLineSplit {
public:
    explicit CommonLineSplit(const QSqlDatabase& ledger);
    std::optional<Shares> operator()(qint64 debitAmount, qint64 creditAmount, QByteArrayView debitCode, QByteArrayView creditCode) const;

private:
    QHash<QByteArray, Percentages> accounts_;

    const Percentages* find(QByteArrayView code) const;
};

} // namespace kumiai
