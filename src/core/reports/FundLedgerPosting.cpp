#include "core/reports/FundLedgerPosting.h"

namespace kumiai::report {

using books::AccountLine;
using books::ChartFlags;
using books::FundLine;

FundLedgerPosting::Sides FundLedgerPosting::sidesOf(const QString& debitCode, const QString& creditCode, bool compound) const
{
    const AccountLine* debitAccount = chart_.find(debitCode);
    const AccountLine* creditAccount = chart_.find(creditCode);
    // A missing account reads as flags of 0.
    const ChartFlags debitFlags = debitAccount ? debitAccount->flags : ChartFlags();
    const ChartFlags creditFlags = creditAccount ? creditAccount->flags : ChartFlags();
    const bool debitIsFunds = debitAccount && debitAccount->isFundAccount();
    const bool creditIsFunds = creditAccount && creditAccount->isFundAccount();
    const FundLine* debitLine = debitCode.isEmpty() ? nullptr : funds_.findPreferring(FundLine::PaymentSide, debitCode);
    const FundLine* creditLine = creditCode.isEmpty() ? nullptr : funds_.findPreferring(FundLine::ReceiptSide, creditCode);

    Sides sides;
    if ((debitFlags.inIncomeAndExpenditure() || creditFlags.inIncomeAndExpenditure()) && debitLine && creditLine) {
        // Direct rule: an expense settled by a balance-sheet account is no
        // movement of funds unless funds or a compound line say it is.
        if (!debitIsFunds && !creditIsFunds && !compound && debitFlags.inIncomeAndExpenditure() && creditFlags.onBalanceSheet())
            return sides;
        sides.debit = debitSide(debitLine, debitAccount, creditIsFunds);
        sides.credit = creditSide(creditLine, creditAccount);
        for (Side* side : {&sides.debit, &sides.credit}) {
            side->due = true;
            side->summariesApart = side->side == FundLine::ReceiptSide;
        }
        return sides;
    }
    // Fund rule: a side posts when funds (or the clearing account of a
    // compound line) stand on the other side.
    if (!debitCode.isEmpty() && (creditIsFunds || compound)) {
        sides.debit = debitSide(debitLine, debitAccount, creditIsFunds);
        sides.debit.due = !debitIsFunds;
    }
    if (!creditCode.isEmpty() && (debitIsFunds || compound)) {
        if (creditAccount && creditAccount->creditLinksByNumber())
            sides.credit = {funds_.firstLinkedBy(creditAccount->linkNumber()), FundLine::ReceiptSide};
        else
            sides.credit = creditSide(creditLine, creditAccount);
        sides.credit.due = !creditIsFunds;
    }
    return sides;
}

FundLedgerPosting::Side FundLedgerPosting::debitSide(const FundLine* line, const AccountLine* account, bool creditIsFunds) const
{
    if (!line || line->flags.side() == FundLine::PaymentSide)
        return {line, FundLine::PaymentSide};
    const QString fixed = account ? account->ledgerReceiptLineCode(creditIsFunds) : QString();
    const FundLine* redirected = fixed.isEmpty() ? nullptr : funds_.find(FundLine::ReceiptSide, fixed);
    return {redirected ? redirected : line, FundLine::ReceiptSide};
}

FundLedgerPosting::Side FundLedgerPosting::creditSide(const FundLine* line, const AccountLine* account) const
{
    if (!line || line->flags.side() == FundLine::ReceiptSide)
        return {line, FundLine::ReceiptSide};
    const QString fixed = account ? account->ledgerPaymentLineCode() : QString();
    const FundLine* redirected = fixed.isEmpty() ? nullptr : funds_.find(FundLine::PaymentSide, fixed);
    return {redirected ? redirected : line, FundLine::PaymentSide};
}

} // namespace kumiai::report
