#pragma once

#include "core/books/ChartFigures.h"
#include "core/books/ChartFlags.h"

#include <QString>

#include <array>
#include <optional>

namespace kumiai::books {

// Per-accounting columns of a chart line: 0 (the sum, or common vouchers)
// and accountings 1 … 20.
constexpr int AccountingColumnCount = 21;

// A line of the account chart kamoku: the shared chart of the data folder
// or of a model chart, or the selected accounting's work copy of it. The
// columns beyond the line and its flags are read only when the reader is
// asked for them (ChartColumns).
struct AccountLine {
    QString code;
    QString name; // 科目名 as stored; leading full-width spaces indent it on statements
    ChartFlags flags;
    std::optional<int> FlgJ{}; // work copy: the selected accounting's display flag
    ChartFigures figures{};  // the work copy's (or an accounting's) amounts
    std::array<std::optional<int>, AccountingColumnCount> percent{}; // A00 … A20
    std::array<std::optional<int>, AccountingColumnCount> displayFlags{}; // B00 … B20

    // The name as entry screens and lists show it: without any spaces.
    QString shownName() const;

    // Vouchers post only to posting lines, and not to an income or
    // expenditure account that a fund line feeds (see fedByFundLinkNumber).
    bool isPostable() const;
    // An income or expenditure account whose link number lies strictly
    // between 20 and 50 (21 … 49) is filled by the totals from its fund
    // line, never posted to.
    bool fedByFundLinkNumber() const;
    // The default tax class of a voucher side (FlgF); empty = outside
    // consumption tax.
    std::optional<int> taxDefault() const { return flags[ChartFlags::F]; }
    // A00 = 100: common vouchers are split by the account's percentages.
    bool isApportioned() const { return percent[0].value_or(0) == 100; }
    // An income or expenditure account with any percentage (A01 … A20)
    // splits the common voucher lines it is on.
    bool splitsCommonLines() const;
    // Only income and expenditure posting lines are apportioned, so only
    // their percentages must add up.
    bool takesRatios() const { return flags.isPosting() && flags.inIncomeAndExpenditure(); }
    // Lines whose figures are typed like an account's: posting lines and
    // the typed lines of level 10; total lines take no input.
    bool takesTypedFigures() const { return flags.isPosting() || flags.isLevel(Level::TypedLine); }

    // FlgG 1: a fund account (資金科目: cash, deposits …), whose movements
    // make the fund statement.
    bool isFundAccount() const { return flags.valueOr0(ChartFlags::G) == 1; }
    // FlgH: the link number to the fund chart.
    int linkNumber() const { return flags.valueOr0(ChartFlags::H); }
    // The fund totals send the credit side of an account whose link number
    // lies between 21 and 50, both included, to the first fund line with
    // the same number, whatever its own code.
    bool creditLinksByNumber() const { return linkNumber() >= 21 && linkNumber() <= 50; }
    // The link check list shows, for any link number above 20, the last
    // fund line carrying it as the receipt line.
    bool listsLinkByNumber() const { return linkNumber() > 20; }

    // The fund ledger sends the receipt side of some accounts to a fixed
    // receipt line instead of their own, when the chart has it: link number
    // 11 to "-1011", 14 to "-1020" unless funds stand on the other side.
    // Empty: no such line for the account.
    QString ledgerReceiptLineCode(bool otherSideIsFunds) const;
    // … and the payment side of link numbers 13, 18 and 12 to "-0011",
    // "-0012" and "-0020".
    QString ledgerPaymentLineCode() const;

    // FlgH 210 and 220: borrowings, whose sub-accounts number the lenders
    // by kind (101 … public, 201 … private, 301 … others).
    bool isBorrowings() const { return linkNumber() == 210 || linkNumber() == 220; }

    // The mirror groups of the totals: members carry FlgG 2, 3 or 4, and
    // the mirror lines 12, 13 and 14 receive their movements with debit and
    // credit exchanged. Group 0, 1 or 2; none for other lines.
    std::optional<int> mirrorMemberGroup() const;
    std::optional<int> mirrorLineGroup() const;
    // A ledger of the mirror line 12 or 13 lists the lines of its members
    // (FlgG 2 or 3): their FlgG. None for other lines, 14 included.
    std::optional<int> ledgerMemberFlgG() const;
    // A member of the ledger's mirror group `memberFlgG`.
    bool isLedgerMember(int memberFlgG) const { return flags.valueOr0(ChartFlags::G) == memberFlgG; }

    // The surplus lines (FlgG) the totals fill.
    // 6: net assets on the balance sheet (正味財産), carrying the net assets
    // brought in from the previous year.
    bool isNetAssetsLine() const { return flags.valueOr0(ChartFlags::G) == 6; }
    // 110: the balance sheet's current surplus, the net movement of every
    // other balance-sheet account.
    bool isCurrentSurplusAccount() const { return flags.valueOr0(ChartFlags::G) == 110; }
    // 119: the surplus carried in, counted negatively in every total.
    bool isCarriedInSurplus() const { return flags.valueOr0(ChartFlags::G) == 119; }
    // 112 and 119: the lines whose column of an accounting in the
    // department tables shows the surplus it carried in on the balance
    // sheet (its 110 line).
    bool showsSurplusCarriedIn() const
    {
        const int g = flags.valueOr0(ChartFlags::G);
        return g == 112 || g == 119;
    }
    // 120: the surplus carried forward, income minus expenditure with the
    // carried-in surplus.
    bool isCarryForwardSurplus() const { return flags.valueOr0(ChartFlags::G) == 120; }
    // 121: the current surplus, the carry-forward line less the carried-in.
    bool isCurrentSurplus() const { return flags.valueOr0(ChartFlags::G) == 121; }
    // After a run, headings and lines without a level keep no amounts.
    bool carriesNoAmounts() const { return flags.levelIsEmpty() || flags.isLevel(Level::Heading); }

    // The account picker lets the user choose posting lines other than the
    // totals' own lines (FlgG 110, 112, 119, 120), FlgH 130 and the
    // balance-sheet lines with FlgG 901 … 919.
    bool isPickable() const;
    // The work copy's display flag: the selected accounting offers it.
    bool isOfferedToAccounting() const { return FlgJ.value_or(0) == 1; }
    // Display flag n of the shared chart: accounting n (0 = common
    // vouchers) offers the account when the pickers are restricted.
    bool isOfferedIn(int n) const { return displayFlags[size_t(n)].value_or(0) == 1; }
    // Display flag n (0 = common vouchers, n = accounting n) may be set on
    // posting lines only, and flag 0 only on lines with percentages (A00
    // not 0) and fund accounts; "set all" gives it to exactly those.
    bool mayBeOfferedIn(int n) const;

    // The general ledger: the carried-in and carried-forward lines (FlgG
    // 118 … 120) are left out of a print of every ledger that includes the
    // ones without transactions.
    bool isCarriedLedgerLine() const;
    // … and the balance sheet's surplus account (FlgG 110) and the
    // balance-sheet lines with FlgG 901 … 919 are never printed.
    bool ledgerNeverPrinted() const;
    // Copying the income and expenditure names into the fund chart skips
    // the payment line of an account with FlgH 13 and the receipt line of
    // one with FlgH 11.
    bool namesFundLine(int side) const;
};

} // namespace kumiai::books
