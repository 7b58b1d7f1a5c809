/*
 * Picks, for one summarized journal group, the fund line each side posts to, or null for a side
 * that does not post. sidesOf reads the group's codes from the journal's code table, classifies
 * the two accounts in the account chart and looks up candidate lines in the fund chart. Both
 * charts are held by reference and must outlive the object.
 */
#include "core/totals/FundPosting.h"

#include "core/books/FundLinks.h"

namespace kumiai::totals {

using namespace books;

FundPosting::FundPosting(const AccountChart& chart, FundChart& funds) : chart_(chart), funds_(funds) {}

FundPosting::Sides FundPosting::sidesOf(const JournalSummary& journal, const JournalSummary::Group& group) const
{
    const QString& debitCode = journal.codes.at(group.debitCode);
    const QString& creditCode = journal.codes.at(group.creditCode);
    const VoucherLineAccounts accounts = VoucherLineAccounts::of(chart_, debitCode, creditCode);
    FundLine* debitLine = debitCode.isEmpty() ? nullptr : funds_.findPreferring(FundLine::PaymentSide, debitCode);
    FundLine* creditLine = creditCode.isEmpty() ? nullptr : funds_.findPreferring(FundLine::ReceiptSide, creditCode);

    bool postDebit = false;
    bool postCredit = false;
    // takesDirectRule is told whether both sides found a fund line; an empty code finds none.
    if (accounts.takesDirectRule(debitLine && creditLine)) {
        postDebit = postCredit = !accounts.expenseAgainstBalanceSheet();
    } else {
        postDebit = accounts.creditIsFunds || group.compound;
        postCredit = accounts.debitIsFunds || group.compound;
        if (accounts.credit && accounts.credit->creditLinksByNumber())
            creditLine = funds_.firstLinkedBy(accounts.credit->linkNumber());
    }
    // A side that is not posted returns null even when a line was found for it.
    return {postDebit ? debitLine : nullptr, postCredit ? creditLine : nullptr};
}

} // namespace kumiai::totals
