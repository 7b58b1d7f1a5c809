/*
 * Keeps the consumption-tax rates and picks one for a date. The fractions of each rate come from
 * the syohizei rows, and the dates come from LawRates, matched by tax-inclusive percentage. A rate
 * found in the table but not in LawRates therefore gets an invalid start date.
 */
#include "core/tax/TaxRates.h"

#include "core/data/KumiaiError.h"
#include "core/data/Sql.h"

#include <cmath>

namespace kumiai::tax {

namespace {

// The rates of the syohizei groups, by their tax-inclusive percentage, with
// the dates the law put them in force, oldest first.
struct LawRate {
    int factorPercent;
    QDate from;
};
// The first entry has no date, so it covers every date before the next entry starts.
const LawRate LawRates[] = {{105, {}}, {108, QDate(2014, 4, 1)}, {110, QDate(2019, 10, 1)}};

// A percentage not listed gives an invalid date.
QDate inForceFrom(int factorPercent)
{
    for (const LawRate& r : LawRates)
        if (r.factorPercent == factorPercent)
            return r.from;
    return {};
}

constexpr int TaxableClass = 1; // kubun of the 課税科目 row of a group

} // namespace

qint64 TaxRate::includedTax(qint64 amount) const
{
    // For example, 1,080 at factor 108 gives 1080 × 8 ÷ 108 = 80.
    return truncate(fraction(Wide(amount) * ratePercent(), factorPercent));
}

TaxRateSchedule TaxRateSchedule::read(const QSqlDatabase& ledger)
{
    QSqlQuery q = sql::exec(ledger,
                            QStringLiteral("SELECT \"P1\", \"P2\", \"P3\", \"P4\" FROM \"syohizei\" WHERE \"kubun\" = ? ORDER BY \"P1\""),
                            {TaxableClass});
    QList<TaxRate> rates;
    while (q.next()) {
        // Each value is read as a double and rounded. P2 is scaled by ten into per mille.
        const int factor = static_cast<int>(std::lround(q.value(0).toDouble()));
        rates << TaxRate{inForceFrom(factor), factor, static_cast<int>(std::lround(q.value(1).toDouble() * 10)),
                         static_cast<int>(std::lround(q.value(2).toDouble())), static_cast<int>(std::lround(q.value(3).toDouble()))};
    }
    return TaxRateSchedule(rates);
}

int TaxRateSchedule::indexOn(const QDate& date) const
{
    // LawRates is oldest first, so the last entry already in force wins: any date in 2019 before
    // October gives 108.
    int factor = LawRates[0].factorPercent;
    for (const LawRate& r : LawRates)
        if (!r.from.isValid() || date >= r.from)
            factor = r.factorPercent;
    // The first table rate with that percentage is used.
    for (int i = 0; i < rates_.size(); ++i)
        if (rates_[i].factorPercent == factor)
            return i;
    throw KumiaiError(QStringLiteral("消費税の区分表（syohizei）に %1 の税率 %2% がありません。")
                          .arg(date.toString(QStringLiteral("yyyy/MM/dd")))
                          .arg(factor - 100));
}

const TaxRate& TaxRateSchedule::on(const QDate& date) const { return rates_[indexOn(date)]; }

const TaxRate& TaxRateSchedule::before(const QDate& date) const
{
    const TaxRate& current = on(date);
    // The day before the current rate's start falls under the previous law rate, so a date at 110
    // gives 108. The oldest rate has no start and returns itself.
    return current.from.isValid() ? on(current.from.addDays(-1)) : current;
}

QDate TaxRateSchedule::changeWithin(const QDate& from, const QDate& to) const
{
    // Only the earliest change in (from, to] is reported, even when the period spans two.
    for (const LawRate& r : LawRates)
        if (r.from.isValid() && from < r.from && r.from <= to)
            return r.from;
    return {};
}

} // namespace kumiai::tax
