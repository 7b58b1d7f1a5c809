/*
 * Builds the three lists of the general method in one pass over the period's voucher lines. Each
 * line's debit and then its credit side goes to three builders in turn: one sums signed amounts
 * per account and tax class in a map keyed by code, one appends every classified side, and one
 * appends each taxable side with the tax it includes. Row numbers in the two side lists follow
 * this call order, so the lines' read order fixes them. After the pass, the map's rows are copied
 * out in code order.
 */
#include "core/tax/GeneralTaxTables.h"

#include "core/books/AccountChart.h"
#include "core/data/Money.h"
#include "core/tax/TaxRates.h"

#include <map>

namespace kumiai::tax {

// A nature that is neither debit nor credit gives false for both tests.
bool AccountClassSums::isIncome() const { return nature == books::ChartFlags::CreditSide; }
bool AccountClassSums::isExpense() const { return nature == books::ChartFlags::DebitSide; }

namespace {

// kin<class>: 0 … 9 their own column, 11 and 12 theirs; others none.
qint64* classColumn(std::array<qint64, TaxClass::Count>& byClass, int taxClass)
{
    // Classes 0 to 9 use their own slot, and 11 and 12 use slots 11 and 12. Any other class gets
    // no column, so its side counts only in the total.
    if ((taxClass >= 0 && taxClass < 10) || taxClass == TaxClass::OldTaxable || taxClass == TaxClass::OldSpecificTaxable)
        return &byClass[static_cast<size_t>(taxClass)];
    return nullptr;
}

// Borrows the chart and schedule for one build. The std::map keeps the account rows in code order.
struct Builder {
    const books::AccountChart& chart;
    const TaxRateSchedule& rates;
    std::map<QString, AccountClassSums> accounts;
    GeneralTaxTables tables;

    void addToAccount(const TaxSide& side, bool debit)
    {
        // A side whose code is not in the chart is left out of every account row.
        const books::AccountLine* account = chart.find(side.code);
        if (!account)
            return;
        // A side without a class is summed as Untaxed, so it lands in column 6.
        const int taxClass = side.taxClass.value_or(TaxClass::Untaxed);
        AccountClassSums& sums = accounts[side.code];
        sums.code = side.code;
        sums.name = account->shownName();
        sums.nature = account->flags.side();
        sums.taxDefault = account->taxDefault();
        // Each side rewrites these fields, so lastClass ends as the class of the account's last
        // side in read order.
        sums.lastClass = taxClass;
        // For example, a debit-natured account credited 1,000 adds −1,000.
        const qint64 amount = signedAmount(account, debit, side.amount);
        money::add(sums.total, amount);
        if (qint64* column = classColumn(sums.byClass, taxClass))
            money::add(*column, amount);
    }

    void addClassified(const TaxLine& line, const TaxSide& side, bool debit)
    {
        // Unclassified sides are not listed.
        if (!side.taxClass)
            return;
        // A code missing from the chart still gets a row, with an empty name, nature 0 and amount
        // 0, because signedAmount gives 0 without an account.
        const books::AccountLine* account = chart.find(side.code);
        tables.sides << ClassifiedSide{static_cast<int>(tables.sides.size()) + 1,
                                       line.voucherLine(),
                                       line.date,
                                       side.code,
                                       account ? account->shownName() : QString(),
                                       account ? account->flags.side() : 0,
                                       line.summary(),
                                       signedAmount(account, debit, side.amount),
                                       *side.taxClass};
    }

    void addTaxable(const TaxLine& line, const TaxSide& side, bool debit)
    {
        const int taxClass = side.taxClass.value_or(TaxClass::Untaxed);
        const bool oldRate = taxClass == TaxClass::OldTaxable;
        // Only classes 1, 2 and 11 carry tax in this list; class 12 does not.
        if (taxClass != TaxClass::Taxable && taxClass != TaxClass::SpecificTaxable && !oldRate)
            return;
        const books::AccountLine* account = chart.find(side.code);
        if (!account)
            return;
        // Class 11 takes the rate before the one in force on the line's date. Both lookups throw
        // KumiaiError when the schedule lacks the rate.
        const TaxRate& rate = oldRate ? rates.before(line.date) : rates.on(line.date);
        // The tax is taken from the unsigned amount: 1,080 at factor 108 gives 80.
        const qint64 tax = rate.includedTax(side.amount);
        // Sales tax sits on the credit-natured accounts, purchase tax on the
        // others; a side against the account's nature takes it back.
        const qint64 sign = signedAmount(account, debit, 1);
        if (sign == 0)
            return;
        TaxableSide row{static_cast<int>(tables.taxable.size()) + 1, line.date, line.voucherLine(), side.code,
                        account->shownName(), line.summary()};
        (oldRate ? row.oldRateTaxable : row.taxable) = sign * side.amount;
        (account->flags.creditSide() ? row.salesTax : row.purchaseTax) = sign * tax;
        tables.taxable << row;
    }
};

} // namespace

GeneralTaxTables buildGeneralTaxTables(const QList<TaxLine>& lines, const books::AccountChart& chart, const TaxRateSchedule& rates)
{
    Builder b{chart, rates, {}, {}};
    for (const TaxLine& line : lines) {
        // Debit comes before credit in every builder, so a line's debit row precedes its credit
        // row.
        b.addToAccount(line.debit, true);
        b.addToAccount(line.credit, false);
        b.addClassified(line, line.debit, true);
        b.addClassified(line, line.credit, false);
        b.addTaxable(line, line.debit, true);
        b.addTaxable(line, line.credit, false);
    }
    for (auto& [code, sums] : b.accounts)
        b.tables.accounts << sums;
    return b.tables;
}

} // namespace kumiai::tax
