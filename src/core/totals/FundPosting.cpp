#include "core/totals/FundPosting.h"

namespace kumiai::totals {

using namespace books;

FundPosting::FundPosting(const AccountChart& chart, FundChart& funds) : chart_(chart), funds_(funds)
{
    for (auto line = funds.lines.rbegin(); line != funds.lines.rend(); ++line)
        firstOfLink_.insert(line->linkNumber(), &*line);
}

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

    const auto lineOf = [this](const QString& code, int first, int second) -> FundLine* {
        if (code.isEmpty())
            return nullptr;
        FundLine* line = funds_.find(first, code);
        return line ? line : funds_.find(second, code);
    };
    FundLine* debitLine = lineOf(debitCode, FundLine::PaymentSide, FundLine::ReceiptSide);
    FundLine* creditLine = lineOf(creditCode, FundLine::ReceiptSide, FundLine::PaymentSide);

    bool postDebit = false;
    bool postCredit = false;
    if ((debitFlags.inIncomeAndExpenditure() || creditFlags.inIncomeAndExpenditure()) && debitLine && creditLine) {
        postDebit = postCredit = !(debitFlags.inIncomeAndExpenditure() && creditFlags.onBalanceSheet());
    } else {
        postDebit = creditIsFunds || group.compound;
        postCredit = debitIsFunds || group.compound;
        if (creditAccount && creditAccount->creditLinksByNumber())
            creditLine = firstOfLink_.value(creditAccount->linkNumber());
    }
    return {postDebit ? debitLine : nullptr, postCredit ? creditLine : nullptr};
}

} // namespace kumiai::totals
