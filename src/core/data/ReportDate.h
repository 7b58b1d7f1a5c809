#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace kumiai {

// Report headings print dates in the Western calendar (WesternYear = 1) or
// in the Japanese era (WesternYear = 0), through display patterns:
//   yyyy  Western year, four digits
//   gg    era name (平成); empty before the first era
//   ee    era year, two digits (平成01); e without the leading zero
//   mm dd month and day, two digits; m d without the leading zero
//   'x' "x"  literal text; every other character stands for itself
// Before the first era, ee and e give the Western year.
QString formatDate(const QString& pattern, const QDate& date);

// The date as report headings print it: kind 0 the date itself
// ("平成27年4月1日"), kind 1 the start of a period ("平成27年 4月 1日から"),
// kind 2 its end ("…日まで"); months and days of periods are padded with a
// space to two places. Empty for an invalid date and for a kind or
// WesternYear value other than those.
QString FormatReportDate(int kind, const QDate& date, int westernYear);

// Display patterns of the report header's dates.
struct HeadDateFormats {
    QString fiscalStart; // 会計期首
    QString periodFrom;  // 自期日
    QString periodTo;    // 至期日

    // The patterns a header has before its first period is set.
    static HeadDateFormats initial();
};

// The patterns for the period periodFrom..periodTo. A single-digit month or
// day of either end gets a leading space so that the headings line up.
// Mode 1 shows the period's end as a plain date. Nothing for a WesternYear
// other than 0 and 1: the header keeps the patterns it has.
std::optional<HeadDateFormats> headDateFormats(int mode, int westernYear, const QDate& periodFrom,
                                               const QDate& periodTo);

} // namespace kumiai
