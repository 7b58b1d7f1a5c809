#include "core/totals/FundPosting.h"

namespace kumiai::totals {

using namespace books;

FundPosting::FundPosting(const AccountChart& chart, FundChart& funds) : chart_(chart), funds_(funds) {}

FundPosting::Sides FundPosting::sidesOf(const JournalSummary& journal, const JournalSummary::Group& group) const
{
    const QString& debitCode = journal.codes.at(group.debitCode);
    const QString& creditCode = journal.codes.at(group.creditCode);
    const AccountLine* debitAccount = chart_.find(debitCode);
    const AccountLine* creditAccount = chart_.find(creditCode);
    // A missing account reads as flags of 0.
    const ChartFlags debitFlags = debitAccount ? debitAccount->flags : ChartFlags();
    const ChartFlags creditFlags = creditAccount ? creditAccount->flags : ChartFlags();
    const bool debitIsFunds = debitAccount && debitAccount->isFundAccount();
    const bool creditIsFunds = creditAccount && creditAccount->isFundAccount();

    FundLine* debitLine = debitCode.isEmpty() ? nullptr : funds_.findPreferring(FundLine::PaymentSide, debitCode);
    FundLine* creditLine = creditCode.isEmpty() ? nullptr : funds_.findPreferring(FundLine::ReceiptSide, creditCode);

    bool postDebit = false;
    bool postCredit = false;
    if ((debitFlags.inIncomeAndExpenditure() || creditFlags.inIncomeAndExpenditure()) && debitLine && creditLine) {
        postDebit = postCredit = !(debitFlags.inIncomeAndExpenditure() && creditFlags.onBalanceSheet());
    } else {
        postDebit = creditIsFunds || group.compound;
        postCredit = debitIsFunds || group.compound;
        if (creditAccount && creditAccount->creditLinksByNumber())
            creditLine = funds_.firstLinkedBy(creditAccount->linkNumber());
    }
    return {postDebit ? debitLine : nullptr, postCredit ? creditLine : nullptr};
}

} // namespace kumiai::totals
