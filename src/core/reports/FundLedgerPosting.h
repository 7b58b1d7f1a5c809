#pragma once

#include "core/books/AccountChart.h"
#include "core/books/FundChart.h"

namespace kumiai::report {

// Which fund lines the two sides of a voucher line reach in the fund
// ledger. The sides find their lines as the fund totals do (the debit side
// the payment line of its account, else the receipt line; the credit side
// the receipt line, else the payment line) and post by the same two rules,
// with three differences: income or expenditure against the balance sheet
// still posts when funds stand on either side or the line is compound; a
// debit side on a receipt line and a credit side on a payment line go to
// the fixed lines their account's link number names (when the chart has
// them); receipts keep their two summaries apart under the direct rule.
class FundLedgerPosting {
public:
    FundLedgerPosting(const books::AccountChart& chart, const books::FundChart& funds) : chart_(chart), funds_(funds) {}

    struct Side {
        const books::FundLine* line = nullptr;
        int side = books::FundLine::PaymentSide; // how the posting counts: 0 payment, 1 receipt
        bool summariesApart = false;
        // The rule sends the side to the fund chart: a side of an account
        // that is not itself a fund account, whose other side is funds or
        // that belongs to a compound line, or any side under the direct
        // rule. Such a side without a line is left out of every fund ledger.
        bool due = false;

        bool unlinked() const { return due && !line; }
    };
    struct Sides {
        Side debit;
        Side credit;
    };
    Sides sidesOf(const QString& debitCode, const QString& creditCode, bool compound) const;

private:
    Side debitSide(const books::FundLine* line, const books::AccountLine* account, bool creditIsFunds) const;
    Side creditSide(const books::FundLine* line, const books::AccountLine* account) const;

    const books::AccountChart& chart_;
    const books::FundChart& funds_;
};

} // namespace kumiai::report
