#pragma once

#include "core/tax/ExactYen.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>

namespace kumiai::tax {

// One consumption-tax rate with the date it came into force, as exact
// fractions: the tax-inclusive factor 108/100, the national part 63/1000
// and the local tax as a share of the national one, 17/63.
struct TaxRate {
    QDate from;          // invalid for the first rate: in force since ever
    int factorPercent;   // 105, 108, 110
    int nationalPermille; // 40, 63, 78
    int localNumerator;  // 25, 17, 22
    int localDenominator; // 100, 63, 78

    int ratePercent() const { return factorPercent - 100; }
    // The tax included in a tax-inclusive amount, truncated toward zero.
    qint64 includedTax(qint64 amount) const;
    // The amount without its tax: amount × 100 / factor.
    Fraction withoutTax(qint64 amount) const { return fraction(Wide(amount) * 100, factorPercent); }
    // amount × national rate ÷ factor: the national tax a tax-inclusive
    // amount carries.
    Fraction nationalTaxIn(qint64 amount) const
    {
        return fraction(Wide(amount) * nationalPermille * 100, Wide(1000) * factorPercent);
    }
    bool operator==(const TaxRate&) const = default;
};

// The rates the books know, oldest first: one per rate group of the
// syohizei table (its 課税科目 row), each in force from the date the law
// set for it.
class TaxRateSchedule {
public:
    static TaxRateSchedule read(const QSqlDatabase& ledger);
    explicit TaxRateSchedule(QList<TaxRate> rates) : rates_(std::move(rates)) {}

    // The rate in force on the date; a KumiaiError when the table lacks it.
    const TaxRate& on(const QDate& date) const;
    // The rate in force before the one of the date (the "old rate" of the
    // classes 11 and 12); the oldest rate is its own.
    const TaxRate& before(const QDate& date) const;
    // The first date after `from` up to `to` on which another rate comes
    // into force; invalid when one rate covers the period.
    QDate changeWithin(const QDate& from, const QDate& to) const;

private:
    int indexOn(const QDate& date) const;
    QList<TaxRate> rates_;
};

} // namespace kumiai::tax
