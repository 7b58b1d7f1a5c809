/*
 * Implements the AccountLine predicates from the chart flags (FlgG directly, FlgH through
 * linkNumber) and the percentage columns, reading nothing but the line itself. flagGroupOf turns a
 * run of consecutive FlgG values into a group index that starts at 0.
 */
#include "core/books/AccountLine.h"

#include "core/data/TextUtils.h"

#include <algorithm>

namespace kumiai::books {

namespace {

std::optional<int> flagGroupOf(int FlgG, int first, int count)
{
    // For example, with first 12 and count 3, FlgG 13 gives group 1 and FlgG 15 gives none.
    return FlgG >= first && FlgG < first + count ? std::optional<int>(FlgG - first) : std::nullopt;
}

} // namespace

QString AccountLine::shownName() const { return StripSpaces(name); }

bool AccountLine::isPostable() const { return flags.isPosting() && !fedByFundLinkNumber(); }

bool AccountLine::fedByFundLinkNumber() const
{
    return flags.inIncomeAndExpenditure() && linkNumber() > 20 && linkNumber() < 50;
}

bool AccountLine::splitsCommonLines() const
{
    // A00 at index 0 is skipped: it is the common-voucher column, not the percentage of an
    // accounting.
    return flags.inIncomeAndExpenditure()
           && std::any_of(percent.begin() + 1, percent.end(), [](const std::optional<int>& p) { return p.value_or(0) != 0; });
}

std::optional<int> AccountLine::mirrorMemberGroup() const { return flagGroupOf(flags.valueOr0(ChartFlags::G), 2, 3); }

std::optional<int> AccountLine::mirrorLineGroup() const { return flagGroupOf(flags.valueOr0(ChartFlags::G), 12, 3); }

std::optional<int> AccountLine::ledgerMemberFlgG() const
{
    const std::optional<int> group = flagGroupOf(flags.valueOr0(ChartFlags::G), 12, 2);
    return group ? std::optional<int>(*group + 2) : std::nullopt;
}

bool AccountLine::isPickable() const
{
    const int g = flags.valueOr0(ChartFlags::G);
    if (!flags.isPosting())
        return false;
    if (g == 110 || g == 112 || g == 119 || g == 120)
        return false;
    if (linkNumber() == 130)
        return false;
    // FlgG 901 … 919 excludes a line only when it is on the balance sheet.
    return !(flags.onBalanceSheet() && g >= 901 && g <= 919);
}

bool AccountLine::mayBeOfferedIn(int n) const
{
    // For n above 0 every posting line qualifies; column 0 also needs a nonzero A00 or a fund
    // account.
    return flags.isPosting() && (n != 0 || percent[0].value_or(0) != 0 || isFundAccount());
}

bool AccountLine::isCarriedLedgerLine() const
{
    const int g = flags.valueOr0(ChartFlags::G);
    return g >= 118 && g <= 120;
}

bool AccountLine::ledgerNeverPrinted() const
{
    const int g = flags.valueOr0(ChartFlags::G);
    return g == 110 || (flags.onBalanceSheet() && g > 900 && g < 920);
}

bool AccountLine::namesFundLine(int side) const
{
    return side == 0 ? linkNumber() != 13 : linkNumber() != 11;
}

QString AccountLine::ledgerReceiptLineCode(bool otherSideIsFunds) const
{
    if (linkNumber() == 11)
        return QStringLiteral("-1011");
    if (linkNumber() == 14 && !otherSideIsFunds)
        return QStringLiteral("-1020");
    return {};
}

QString AccountLine::ledgerPaymentLineCode() const
{
    switch (linkNumber()) {
    case 13:
        return QStringLiteral("-0011");
    case 18:
        return QStringLiteral("-0012");
    case 12:
        return QStringLiteral("-0020");
    default:
        return {};
    }
}

} // namespace kumiai::books
