/*
 * Turns dates into the text of report headings. formatDate walks a display pattern, copying quoted
 * text and replacing tokens with the year, era, month and day. FormatReportDate and
 * headDateFormats build such patterns for the Western or era calendar, and headDateFormats pads
 * single-digit months and days with a space so that headings line up.
 */
#include "core/data/ReportDate.h"

#include "core/data/JapaneseEra.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kumiai {

namespace {

QString zeroPadded(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

QString spacePadded(int value, int width)
{
    return QStringLiteral("%1").arg(value, width);
}

// A period's end in its heading pattern: the month and day of the date, each
// with a leading space when it has one digit.
QString monthDayPattern(const QDate& date, const QString& suffix)
{
    const QString month = date.month() >= 10 ? QStringLiteral("m") : QStringLiteral(" m");
    const QString day = date.day() >= 10 ? QStringLiteral("d") : QStringLiteral(" d");
    // For 2015-04-01 with suffix から the result is ` m"月" d"日から"`, which formatDate prints as " 4月
    // 1日から".
    return month + QStringLiteral("\"月\"") + day + QStringLiteral("\"日") + suffix + u'"';
}

} // namespace

QString formatDate(const QString& pattern, const QDate& date)
{
    if (!date.isValid())
        return {};
    const EraYear era = japaneseEra(date);
    // Each longer token sits before its one-letter form (ee before e, mm before m, dd before d)
    // because find_if takes the first match; with e first, "ee" would print the number twice.
    const std::array<std::pair<QStringView, QString>, 8> tokens{{
        {u"yyyy", zeroPadded(date.year(), 4)},
        {u"gg", era.name},
        {u"ee", zeroPadded(era.year, 2)},
        {u"e", QString::number(era.year)},
        {u"mm", zeroPadded(date.month(), 2)},
        {u"m", QString::number(date.month())},
        {u"dd", zeroPadded(date.day(), 2)},
        {u"d", QString::number(date.day())},
    }};

    QString text;
    const QStringView rest(pattern);
    qsizetype i = 0;
    while (i < rest.size()) {
        const QChar c = rest[i];
        // An empty pair such as '' adds nothing, so "gg''ee" prints the same as "ggee".
        if (c == u'\'' || c == u'"') {
            // An unclosed quote runs to the end of the pattern.
            qsizetype close = rest.indexOf(c, i + 1);
            if (close < 0)
                close = rest.size();
            text += rest.mid(i + 1, close - i - 1);
            i = close + 1;
            continue;
        }
        const auto token = std::find_if(tokens.begin(), tokens.end(),
                                        [&](const auto& t) { return rest.mid(i).startsWith(t.first); });
        if (token != tokens.end()) {
            text += token->second;
            i += token->first.size();
        } else {
            text += c;
            ++i;
        }
    }
    return text;
}

QString FormatReportDate(int kind, const QDate& date, int westernYear)
{
    if (!date.isValid() || (westernYear != 0 && westernYear != 1))
        return {};
    if (kind == 0)
        return formatDate(westernYear == 1 ? QStringLiteral("yyyy\"年\"m\"月\"d\"日\"")
                                           : QStringLiteral("ggee\"年\"m\"月\"d\"日\""),
                          date);
    if (kind != 1 && kind != 2)
        return {};
    // The era year comes from formatDate with "ggee", so it keeps its two-digit zero padding,
    // while a Western year is space-padded to four places.
    const QString year = westernYear == 1 ? spacePadded(date.year(), 4) : formatDate(QStringLiteral("ggee"), date);
    // For kind 1, 2015-04-01 and WesternYear 1, the parts are "2015", " 4" and " 1", which gives
    // "2015年 4月 1日から".
    return QStringLiteral("%1年%2月%3日%4")
        .arg(year, spacePadded(date.month(), 2), spacePadded(date.day(), 2),
             kind == 1 ? QStringLiteral("から") : QStringLiteral("まで"));
}

HeadDateFormats HeadDateFormats::initial()
{
    return {QStringLiteral("gg' 'ee' 年度 '"), QStringLiteral("ggee'年'mm'月'dd'日から '"),
            QStringLiteral("ggee'年'mm'月'dd'日まで '")};
}

std::optional<HeadDateFormats> headDateFormats(int mode, int westernYear, const QDate& periodFrom,
                                               const QDate& periodTo)
{
    if (westernYear != 0 && westernYear != 1)
        return std::nullopt;
    const bool western = westernYear == 1;
    const QString year = western ? QStringLiteral("yyyy\"年\"") : QStringLiteral("ggee\"年\"");
    HeadDateFormats formats;
    formats.fiscalStart = western ? QStringLiteral("yyyy' 年度'") : QStringLiteral("gg''ee' 年度'");
    formats.periodFrom = year + monthDayPattern(periodFrom, QStringLiteral("から"));
    // The mode 1 pattern takes nothing from periodTo, and the end prints with an unpadded month
    // and day.
    if (mode == 1)
        formats.periodTo = western ? QStringLiteral("yyyy'年'm'月'd'日'") : QStringLiteral("gg''ee'年'm'月'd'日'");
    else
        formats.periodTo = year + monthDayPattern(periodTo, QStringLiteral("まで"));
    return formats;
}

} // namespace kumiai
