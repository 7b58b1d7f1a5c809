#pragma once

#include "core/books/AccountChart.h"
#include "core/books/FundChart.h"
#include "core/totals/JournalSummary.h"

namespace kumiai::totals {

// Which fund lines a group of journal lines shows on: the debit side on the
// payment line of its account (else the receipt line), the credit side on
// the receipt line (else the payment line). Income against expenditure
// shows on both sides, an expense settled by a balance-sheet account on
// neither; otherwise a side shows when funds (or the clearing account of a
// compound entry) stand on the other side, and an account that links by
// number sends its credit side to the first fund line with that number.
class FundPosting {
public:
    FundPosting(const books::AccountChart& chart, books::FundChart& funds);

    struct Sides {
        books::FundLine* debit = nullptr;
        books::FundLine* credit = nullptr;
    };
    Sides sidesOf(const JournalSummary& journal, const JournalSummary::Group& group) const;

private:
    const books::AccountChart& chart_;
    books::FundChart& funds_;
};

} // namespace kumiai::totals
