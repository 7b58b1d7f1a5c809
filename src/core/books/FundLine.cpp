/*
 * Implements the fund-line rules that compare a line's code with the fixed balance-line codes, or
 * that move flags.
 */
#include "core/books/FundLine.h"

namespace kumiai::books {

bool FundLine::isFixedLine(int side, const char* fixedCode) const
{
    // The code is compared untrimmed here, unlike in isPickable.
    return flags.side() == side && code == QLatin1String(fixedCode);
}

bool FundLine::isPickable() const
{
    const QString trimmed = code.trimmed();
    return flags.isPosting() && trimmed != QLatin1String(ClosingFundsCode) && trimmed != QLatin1String(OpeningFundsCode);
}

void FundLine::moveSystemCodeToFlgG()
{
    // Whatever FlgG held before is overwritten, and FlgH is left empty.
    flags[ChartFlags::G] = flags[ChartFlags::H];
    flags[ChartFlags::H].reset();
}

bool FundLine::carriesNoAmounts() const
{
    // The difference line keeps its amounts even when its level is empty.
    return flags.isLevel(Level::Heading) || (flags.levelIsEmpty() && !isFundDifference());
}

} // namespace kumiai::books
