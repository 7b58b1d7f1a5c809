/*
 * Checks the date text used on reports. japaneseEra maps a date to an era name and year, and
 * formatDate prints a date by a pattern of letters and quoted text. FormatReportDate prints a
 * plain date, a period start or a period end by kind and calendar. headDateFormats builds the
 * three heading patterns of HeadDateFormats for a period. The data rows work as a table of the
 * pattern letters: yyyy, mm or m and dd or d for western year, month and day, gg for the era name,
 * ee or e for the era year, and text inside single or double quotes.
 */
#include "core/data/JapaneseEra.h"
#include "core/data/ReportDate.h"

#include <QtTest>

using namespace kumiai;
using namespace Qt::StringLiterals;

class TestReportDate : public QObject {
    Q_OBJECT

private slots:
    void eraChangesOnItsFirstDay_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("era");
        QTest::addColumn<int>("year");
        QTest::addColumn<QString>("ggee");
        // A date before the first era known has no era name, and its year comes out as the western
        // year.
        QTest::newRow("before Meiji") << QDate(1868, 10, 22) << QString() << 1868 << u"1868"_s;
        // Each era begins on its first day, so the day before still belongs to the previous era,
        // in its last year.
        QTest::newRow("Meiji 1") << QDate(1868, 10, 23) << u"明治"_s << 1 << u"明治01"_s;
        QTest::newRow("Meiji 45") << QDate(1912, 7, 29) << u"明治"_s << 45 << u"明治45"_s;
        QTest::newRow("Taisho 1") << QDate(1912, 7, 30) << u"大正"_s << 1 << u"大正01"_s;
        QTest::newRow("Taisho 15") << QDate(1926, 12, 24) << u"大正"_s << 15 << u"大正15"_s;
        QTest::newRow("Showa 1") << QDate(1926, 12, 25) << u"昭和"_s << 1 << u"昭和01"_s;
        QTest::newRow("Showa 64") << QDate(1989, 1, 7) << u"昭和"_s << 64 << u"昭和64"_s;
        QTest::newRow("Heisei 1") << QDate(1989, 1, 8) << u"平成"_s << 1 << u"平成01"_s;
        QTest::newRow("Heisei 31") << QDate(2019, 4, 30) << u"平成"_s << 31 << u"平成31"_s;
        QTest::newRow("Reiwa 1") << QDate(2019, 5, 1) << u"令和"_s << 1 << u"令和01"_s;
        // ee pads the era year to two digits, giving 令和08.
        QTest::newRow("Reiwa 8") << QDate(2026, 6, 1) << u"令和"_s << 8 << u"令和08"_s;
    }

    void eraChangesOnItsFirstDay()
    {
        QFETCH(QDate, date);
        QFETCH(QString, era);
        QFETCH(int, year);
        QFETCH(QString, ggee);
        const EraYear eraYear = japaneseEra(date);
        QCOMPARE(eraYear.name, era);
        QCOMPARE(eraYear.year, year);
        QCOMPARE(formatDate(u"ggee"_s, date), ggee);
    }

    void formatDateFollowsThePattern_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("expected");
        const QDate april1(2015, 4, 1);
        QTest::newRow("padded numbers") << u"yyyy/mm/dd"_s << april1 << u"2015/04/01"_s;
        QTest::newRow("unpadded numbers") << u"yyyy.m.d"_s << april1 << u"2015.4.1"_s;
        QTest::newRow("two-digit numbers") << u"m/d"_s << QDate(2015, 12, 25) << u"12/25"_s;
        // A single e leaves the era year unpadded.
        QTest::newRow("era year without zero") << u"gge'年'"_s << QDate(2019, 5, 1) << u"令和1年"_s;
        QTest::newRow("double-quoted text") << u"ggee\"年\"m\"月\""_s << april1 << u"平成27年4月"_s;
        // Two single quotes in a row print nothing.
        QTest::newRow("empty quotes") << u"gg''ee"_s << april1 << u"平成27"_s;
        QTest::newRow("quoted letters are text") << u"'yyyy mm' yyyy"_s << april1 << u"yyyy mm 2015"_s;
        // Inside single quotes a double quote is plain text, so only the kind of quote that opened
        // the text can close it.
        QTest::newRow("other quote inside") << u"'a\"b'"_s << april1 << u"a\"b"_s;
        // A quote that is never closed turns the rest of the pattern into literal text.
        QTest::newRow("unclosed quote runs to the end") << u"yyyy' 年度"_s << april1 << u"2015 年度"_s;
        // An invalid date prints an empty string whatever the pattern.
        QTest::newRow("invalid date") << u"yyyy"_s << QDate() << QString();
        // The initial heading patterns print era dates with padded months and days and end with a
        // space.
        QTest::newRow("initial fiscal start") << HeadDateFormats::initial().fiscalStart << april1
                                              << u"平成 27 年度 "_s;
        QTest::newRow("initial period from") << HeadDateFormats::initial().periodFrom << april1
                                             << u"平成27年04月01日から "_s;
        QTest::newRow("initial period to") << HeadDateFormats::initial().periodTo << QDate(2016, 3, 31)
                                           << u"平成28年03月31日まで "_s;
    }

    void formatDateFollowsThePattern()
    {
        QFETCH(QString, pattern);
        QFETCH(QDate, date);
        QFETCH(QString, expected);
        QCOMPARE(formatDate(pattern, date), expected);
    }

    void formatReportDateByKindAndCalendar_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("westernYear");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("expected");
        const QDate april1(2015, 4, 1);
        const QDate christmas(2015, 12, 25);
        // Kind 0 is a plain unpadded date. Kinds 1 and 2 are a period start and end, with month
        // and day padded by a space to two places and a suffix added.
        QTest::newRow("era date") << 0 << 0 << april1 << u"平成27年4月1日"_s;
        QTest::newRow("era from") << 1 << 0 << april1 << u"平成27年 4月 1日から"_s;
        QTest::newRow("era to") << 2 << 0 << april1 << u"平成27年 4月 1日まで"_s;
        QTest::newRow("western date") << 0 << 1 << april1 << u"2015年4月1日"_s;
        QTest::newRow("western from") << 1 << 1 << april1 << u"2015年 4月 1日から"_s;
        QTest::newRow("western to") << 2 << 1 << april1 << u"2015年 4月 1日まで"_s;
        QTest::newRow("era from, two digits") << 1 << 0 << christmas << u"平成27年12月25日から"_s;
        QTest::newRow("western to, two digits") << 2 << 1 << christmas << u"2015年12月25日まで"_s;
        // For period dates the era year is padded with a zero, giving 令和01, while month and day
        // are padded with spaces.
        QTest::newRow("era from, first day of Reiwa") << 1 << 0 << QDate(2019, 5, 1) << u"令和01年 5月 1日から"_s;
        // westernYear 2, kind 3 and an invalid date each give an empty string.
        QTest::newRow("unknown calendar") << 1 << 2 << april1 << QString();
        QTest::newRow("unknown kind") << 3 << 1 << april1 << QString();
        QTest::newRow("invalid date") << 1 << 1 << QDate() << QString();
    }

    void formatReportDateByKindAndCalendar()
    {
        QFETCH(int, kind);
        QFETCH(int, westernYear);
        QFETCH(QDate, date);
        QFETCH(QString, expected);
        QCOMPARE(FormatReportDate(kind, date, westernYear), expected);
    }

    // The patterns are checked by what they print for the header's dates:
    // fiscal start 2015-04-01 and the period's two ends.
    void headDateFormatsAlignThePeriod_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("westernYear");
        QTest::addColumn<QDate>("from");
        QTest::addColumn<QDate>("to");
        QTest::addColumn<QString>("fiscalStart");
        QTest::addColumn<QString>("periodFrom");
        QTest::addColumn<QString>("periodTo");
        const QDate april1(2015, 4, 1);
        const QDate march31(2016, 3, 31);
        const QDate march5(2016, 3, 5);
        const QDate october10(2015, 10, 10);
        const QDate december31(2015, 12, 31);
        // Mode 0 prints the period end with its まで suffix; mode 1, in the last two rows, prints it
        // as a plain date.
        QTest::newRow("western, one digit") << 0 << 1 << april1 << march5 << u"2015 年度"_s
                                            << u"2015年 4月 1日から"_s << u"2016年 3月 5日まで"_s;
        QTest::newRow("western, mixed") << 0 << 1 << april1 << march31 << u"2015 年度"_s
                                        << u"2015年 4月 1日から"_s << u"2016年 3月31日まで"_s;
        QTest::newRow("western, two digits") << 0 << 1 << october10 << december31 << u"2015 年度"_s
                                             << u"2015年10月10日から"_s << u"2015年12月31日まで"_s;
        QTest::newRow("era, one digit") << 0 << 0 << april1 << march5 << u"平成27 年度"_s
                                        << u"平成27年 4月 1日から"_s << u"平成28年 3月 5日まで"_s;
        QTest::newRow("era, two digits") << 0 << 0 << october10 << december31 << u"平成27 年度"_s
                                         << u"平成27年10月10日から"_s << u"平成27年12月31日まで"_s;
        QTest::newRow("western, end as a plain date") << 1 << 1 << april1 << march5 << u"2015 年度"_s
                                                      << u"2015年 4月 1日から"_s << u"2016年3月5日"_s;
        QTest::newRow("era, end as a plain date") << 1 << 0 << april1 << march5 << u"平成27 年度"_s
                                                  << u"平成27年 4月 1日から"_s << u"平成28年3月5日"_s;
    }

    void headDateFormatsAlignThePeriod()
    {
        QFETCH(int, mode);
        QFETCH(int, westernYear);
        QFETCH(QDate, from);
        QFETCH(QDate, to);
        QFETCH(QString, fiscalStart);
        QFETCH(QString, periodFrom);
        QFETCH(QString, periodTo);
        const auto formats = headDateFormats(mode, westernYear, from, to);
        QVERIFY(formats);
        // The fiscal start pattern is always tried on 2015-04-01, whatever the period.
        QCOMPARE(formatDate(formats->fiscalStart, QDate(2015, 4, 1)), fiscalStart);
        QCOMPARE(formatDate(formats->periodFrom, from), periodFrom);
        QCOMPARE(formatDate(formats->periodTo, to), periodTo);
        // Headings and FormatReportDate print a period's start alike.
        QCOMPARE(formatDate(formats->periodFrom, from), FormatReportDate(1, from, westernYear));
    }

    void headDateFormatsKeepThePatternsForAnUnknownCalendar()
    {
        // For an unknown calendar headDateFormats returns an empty result instead of new patterns.
        QVERIFY(!headDateFormats(0, 2, QDate(2015, 4, 1), QDate(2016, 3, 31)));
    }
};

QTEST_GUILESS_MAIN(TestReportDate)
#include "TestReportDate.moc"
