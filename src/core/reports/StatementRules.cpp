/*
 * Maps a chart line's level flags to a print style and trims the names the statements print. The
 * credit-side grand total gets a fixed label in place of its stored name.
 */
#include "core/reports/StatementRules.h"

namespace kumiai::report::rules {

RowStyle rowStyle(const books::ChartFlags& flags)
{
    if (flags.isLevel(books::Level::MajorTotal))
        return RowStyle::MajorTotal;
    const bool totalOrDifference = flags.isAtLeast(books::Level::MiddleTotal) && !flags.isAtLeast(books::Level::Heading);
    return totalOrDifference ? RowStyle::Total : RowStyle::Detail;
}

QString withoutPadding(QString name)
{
    // Only trailing whitespace is chopped, full-width spaces included, so the leading indent
    // survives.
    while (!name.isEmpty() && name.back().isSpace())
        name.chop(1);
    return name;
}

QString printedName(const StatementLine& line)
{
    const bool creditGrandTotal = line.flags.isLevel(books::Level::GrandTotal) && line.flags.creditSide();
    return creditGrandTotal ? QStringLiteral("負債及び正味財産合計") : withoutPadding(line.name);
}

} // namespace kumiai::report::rules
