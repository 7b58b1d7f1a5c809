#pragma once

#include "core/books/ChartFigures.h"
#include "core/books/ChartFlags.h"

#include <QString>

#include <optional>

namespace kumiai::books {

// A line of the fund chart kamoku2 (資金収支), shared or the selected
// accounting's work copy. Its side (FlgC) is 0 for payments, 1 for
// receipts; its code names the account line it collects.
struct FundLine {
    std::optional<int> sNo; // 連番, the statement order; a line without it cannot be stored
    QString code;
    QString name;
    ChartFlags flags;
    ChartFigures figures{}; // the work copy's (or an accounting's) amounts

    static constexpr int PaymentSide = 0;
    static constexpr int ReceiptSide = 1;
    // The fixed lines the fund totals fill from the fund accounts: the
    // closing fund balance on the payment side and the opening balance
    // (at the fiscal start) on the receipt side.
    static constexpr const char* ClosingFundsCode = "#0020";
    static constexpr const char* OpeningFundsCode = "#1020";

    // A line that names an account line: its code is neither empty nor the
    // total lines' "*****".
    bool namesAccount() const { return !code.trimmed().isEmpty() && code != QLatin1String("*****"); }

    bool isClosingFunds() const { return isFixedLine(PaymentSide, ClosingFundsCode); }
    bool isOpeningFunds() const { return isFixedLine(ReceiptSide, OpeningFundsCode); }
    // The fund picker lets the user choose posting lines other than the two
    // fixed balance lines.
    bool isPickable() const;
    // FlgH: the link number that accounts with the same number reach.
    int linkNumber() const { return flags.valueOr0(ChartFlags::H); }
    // A number above 200 in FlgH is a system line code that older charts
    // kept there; the fund totals move it into FlgG for good.
    bool keepsSystemCodeInLinkNumber() const { return linkNumber() > 200; }
    void moveSystemCodeToFlgG();
    // FlgG 215: the difference line, the 216 lines less the 213 lines.
    bool isFundDifference() const { return flags.valueOr0(ChartFlags::G) == 215; }
    bool addsToFundDifference() const { return flags.valueOr0(ChartFlags::G) == 216; }
    bool subtractsFromFundDifference() const { return flags.valueOr0(ChartFlags::G) == 213; }
    // After a run, headings keep no amounts, nor do lines without a level
    // unless they are the difference line.
    bool carriesNoAmounts() const;
    // Budget rows: the account rows take typed amounts, level-10 lines
    // only next year's budget; headings without a level keep no budget
    // unless they carry a system code in FlgG.
    bool takesTypedBudget(bool nextYear) const
    {
        return isBudgetAccount() || (nextYear && flags.isLevel(Level::TypedLine));
    }
    // A budget account row has the level 0 itself, not an empty one.
    bool isBudgetAccount() const { return flags.isPosting() && !flags.levelIsEmpty(); }
    bool carriesNoBudget() const
    {
        return (flags.isLevel(Level::Heading) || flags.levelIsEmpty()) && flags.valueOr0(ChartFlags::G) == 0;
    }
    // The lines whose budgets make the debit and credit budget totals.
    bool countsInBudgetTotals() const
    {
        return isBudgetAccount() || flags.isLevel(Level::TypedLine) || flags.isLevel(Level::RunningFundDifference);
    }
    // Level-10 lines count in the fund chart's difference lines, though in
    // no other total.
    bool countsInDifferences() const { return flags.isPosting() || flags.isLevel(Level::TypedLine); }

private:
    bool isFixedLine(int side, const char* fixedCode) const;
};

} // namespace kumiai::books
