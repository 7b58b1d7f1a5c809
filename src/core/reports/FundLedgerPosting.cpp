/*
 * Chooses, for one voucher line, the fund line each side posts to and whether that side counts as
 * a payment or a receipt. sidesOf classifies both accounts through VoucherLineAccounts and looks
 * up the candidate lines, then applies the direct rule or the fund rule. debitSide and creditSide
 * move a side that lands on a line of the opposite side to the fixed line its account names. The
 * object keeps references to the chart and the fund chart, so both must outlive it.
 */
#include "core/reports/FundLedgerPosting.h"

#include "core/books/FundLinks.h"

namespace kumiai::report {

using books::AccountLine;
using books::FundLine;

FundLedgerPosting::Sides FundLedgerPosting::sidesOf(const QString& debitCode, const QString& creditCode, bool compound) const
{
    const books::VoucherLineAccounts accounts = books::VoucherLineAccounts::of(chart_, debitCode, creditCode);
    // An empty code has no line. The debit side prefers a payment line and the credit side prefers
    // a receipt line.
    const FundLine* debitLine = debitCode.isEmpty() ? nullptr : funds_.findPreferring(FundLine::PaymentSide, debitCode);
    const FundLine* creditLine = creditCode.isEmpty() ? nullptr : funds_.findPreferring(FundLine::ReceiptSide, creditCode);

    Sides sides;
    if (accounts.takesDirectRule(debitLine && creditLine)) {
        // An expense settled by a balance-sheet account is no movement of
        // funds unless funds or a compound line say it is.
        if (!accounts.debitIsFunds && !accounts.creditIsFunds && !compound && accounts.expenseAgainstBalanceSheet())
            return sides;
        sides.debit = debitSide(debitLine, accounts.debit, accounts.creditIsFunds);
        sides.credit = creditSide(creditLine, accounts.credit);
        // Under the direct rule both sides are due, so a side without a line is reported as
        // unlinked. Only receipt sides keep their two summaries apart.
        for (Side* side : {&sides.debit, &sides.credit}) {
            side->due = true;
            side->summariesApart = side->side == FundLine::ReceiptSide;
        }
        return sides;
    }
    // Fund rule: a side posts when funds (or the clearing account of a
    // compound line) stand on the other side.
    if (!debitCode.isEmpty() && (accounts.creditIsFunds || compound)) {
        sides.debit = debitSide(debitLine, accounts.debit, accounts.creditIsFunds);
        // A side that is itself a funds account is never due, so a missing line there is not
        // reported.
        sides.debit.due = !accounts.debitIsFunds;
    }
    if (!creditCode.isEmpty() && (accounts.debitIsFunds || compound)) {
        // An account that links by number goes to the first fund line carrying that link number,
        // as a receipt. If none does, the line is null and the side becomes unlinked.
        if (accounts.credit && accounts.credit->creditLinksByNumber())
            sides.credit = {funds_.firstLinkedBy(accounts.credit->linkNumber()), FundLine::ReceiptSide};
        else
            sides.credit = creditSide(creditLine, accounts.credit);
        sides.credit.due = !accounts.creditIsFunds;
    }
    return sides;
}

// A missing line or a payment line is returned as a payment. A receipt line counts as a receipt
// and moves to the account's fixed receipt line when that code is found, otherwise it stays.
FundLedgerPosting::Side FundLedgerPosting::debitSide(const FundLine* line, const AccountLine* account, bool creditIsFunds) const
{
    if (!line || line->flags.side() == FundLine::PaymentSide)
        return {line, FundLine::PaymentSide};
    const QString fixed = account ? account->ledgerReceiptLineCode(creditIsFunds) : QString();
    const FundLine* redirected = fixed.isEmpty() ? nullptr : funds_.find(FundLine::ReceiptSide, fixed);
    return {redirected ? redirected : line, FundLine::ReceiptSide};
}

// Mirror of debitSide: a missing line or a receipt line stays a receipt, and a payment line goes
// to the account's fixed payment line when one is found.
FundLedgerPosting::Side FundLedgerPosting::creditSide(const FundLine* line, const AccountLine* account) const
{
    if (!line || line->flags.side() == FundLine::ReceiptSide)
        return {line, FundLine::ReceiptSide};
    const QString fixed = account ? account->ledgerPaymentLineCode() : QString();
    const FundLine* redirected = fixed.isEmpty() ? nullptr : funds_.find(FundLine::PaymentSide, fixed);
    return {redirected ? redirected : line, FundLine::PaymentSide};
}

} // namespace kumiai::report
