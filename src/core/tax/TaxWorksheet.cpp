/*
 * Computes the general method's consumption tax worksheet from per-account class sums. Income
 * classes fill S0 to S4, and taxable and specific purchases fill B5 and B6. From these come the
 * ratios X, Y and Z in ten-thousandths, the taxable standard TB, and the chain ① to ⑧, where each
 * figure depends on earlier ones. The apportionment method decides whether purchases and specific
 * income are shared by x as a whole or split into a shared part and a whole part.
 */
#include "core/tax/TaxWorksheet.h"

#include "core/data/Money.h"

namespace kumiai::tax {

namespace {

// Used in place of X when the sales ratio counts as 1, so the shares below take the full tax.
constexpr qint64 Whole = 10000; // a ratio of 1 in ten-thousandths

// The national tax a tax-inclusive amount carries, cut.
qint64 nationalTax(const TaxRate& rate, qint64 amount) { return cut(rate.nationalTaxIn(amount)); }

// … and the share of it the ratio allows.
qint64 nationalTaxShare(const TaxRate& rate, qint64 amount, qint64 ratio) { return cutTimesRatio(nationalTax(rate, amount), ratio); }

// Truncation toward zero to a multiple of `unit`.
qint64 truncateTo(const Fraction& x, qint64 unit) { return truncate(fraction(x.num, x.den * unit)) * unit; }

} // namespace

TaxWorksheet computeWorksheet(const QList<AccountClassSums>& accounts, const TaxRate& rate, Apportionment method)
{
    TaxWorksheet w;
    w.method = method;
    w.rate = rate;
    // Accounts that are neither income nor expense add nothing, and expense classes other than
    // Taxable and SpecificTaxable are ignored.
    for (const AccountClassSums& a : accounts) {
        if (a.isIncome()) {
            money::add(w.S0, a.byClass[TaxClass::NonTaxable]);
            money::add(w.S1, a.byClass[TaxClass::Taxable]);
            money::add(w.S2, a.byClass[TaxClass::SpecificTaxable]);
            money::add(w.S3, a.byClass[TaxClass::SpecifiedUse]);
            money::add(w.S4, a.byClass[TaxClass::UnspecifiedUse]);
        } else if (a.isExpense()) {
            money::add(w.B5, a.byClass[TaxClass::Taxable]);
            money::add(w.B6, a.byClass[TaxClass::SpecificTaxable]);
        }
    }
    // S1 is tax-inclusive. S1b, its amount net of tax truncated, is the only form of S1 that
    // enters the ratios.
    w.S1b = truncate(rate.withoutTax(w.S1));

    w.X = ratio4(w.S1b, w.S0 + w.S1b);
    w.Y = ratio4(w.S2 + w.S3 + w.S4, w.S0 + w.S1b + w.S2 + w.S3 + w.S4);
    w.Z = ratio4(w.S4, w.S0 + w.S1b + w.S4);
    // For example, X of 9600 makes x 10000, while X of 9400 stays 9400.
    const qint64 x = w.salesRatioCountsWhole() ? Whole : w.X;
    // With Y at 500 or less the adjustment ④ is computed with a ratio of 0.
    const qint64 z = w.specificIncomeNegligible() ? 0 : w.Z;

    // round4's figure is divided by Whole and then truncated to whole thousands. For example, a
    // net amount of 1,234,567.89 gives TB 1,234,000.
    w.TB = truncateTo(fraction(round4(rate.withoutTax(w.S1)), Whole), 1000);
    // The product is widened before the multiplication so it cannot overflow. With a permille p,
    // TB 1,234,000 gives 1,234·p.
    w.tax1 = truncate(fraction(Wide(w.TB) * rate.nationalPermille, 1000));

    // Proportional shares all purchases and S2 plus S3 by x. Itemised shares only B5 and S3 by x
    // and takes B6 and S2 whole.
    if (method == Apportionment::Proportional) {
        w.tax2 = nationalTaxShare(rate, w.B5 + w.B6, x);
        w.tax3 = nationalTaxShare(rate, w.S2 + w.S3, x);
    } else {
        w.tax2a = nationalTaxShare(rate, w.B5, x);
        w.tax2b = nationalTax(rate, w.B6);
        w.tax2 = w.tax2a + w.tax2b;
        w.tax3a = nationalTaxShare(rate, w.S3, x);
        w.tax3b = nationalTax(rate, w.S2);
        w.tax3 = w.tax3a + w.tax3b;
    }
    // ④ is the z share of the tax that ③ leaves of ②.
    w.tax4 = cutTimesRatio(w.tax2 - w.tax3, z);
    w.tax5 = w.tax2 - w.tax3 - w.tax4;

    // The truncation is toward zero, so a negative difference of −12,345 becomes −12,300.
    w.tax6 = truncateTo(fraction(w.tax1 - w.tax5, 1), 100);
    // Local tax is taken from the already truncated ⑥ and is itself truncated to hundreds.
    w.tax7 = truncateTo(fraction(Wide(w.tax6) * rate.localNumerator, rate.localDenominator), 100);
    w.tax8 = w.tax6 + w.tax7;
    return w;
}

} // namespace kumiai::tax
