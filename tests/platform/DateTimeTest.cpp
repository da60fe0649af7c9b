/*
 * Checks date values kept as a double, with whole days counted from 30 December 1899 and the time
 * as a fraction of a day. The tests go from encoding and decoding through formatting and parsing
 * to the Qt conversions and the replaceable clock. Formatting and parsing depend on the current
 * locale, so those tests set one through a LocaleScope before they call anything. The clock
 * override is shared state too and is taken away again at the end of its test.
 */
#include "PlatformTestSupport.h"
#include "platform/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace platform;
using platform_test::LocaleScope;

namespace {
// One millisecond as a fraction of a day, which has 86,400,000 of them.
constexpr double kMs = 1.0 / 86400000.0;
}

TEST(DateTime, EncodesDaysSince1899_12_30)
{
    struct Case {
        int y, mo, d, h, mi, s, ms;
        double expected;
    };
    // Below zero the whole part counts days back while the fraction is still the time since
    // midnight: 29 December 06:00 is day -1 with a quarter day, written -1.25 and not -0.75.
    const Case cases[] = {
        {1899, 12, 30, 0, 0, 0, 0, 0.0},
        {1899, 12, 31, 0, 0, 0, 0, 1.0},
        {1900, 1, 1, 0, 0, 0, 0, 2.0},
        {1900, 3, 1, 0, 0, 0, 0, 61.0},          // 1900 had no 29 February
        {2008, 1, 1, 0, 0, 0, 0, 39448.0},       // the loggers' epoch
        {2000, 2, 29, 12, 0, 0, 0, 36585.5},
        {2024, 7, 15, 6, 0, 0, 0, 45488.25},
        {1899, 12, 29, 6, 0, 0, 0, -1.25},       // before the epoch the time still counts forward
        {1, 1, 1, 0, 0, 0, 0, -693593.0},
        {9999, 12, 31, 0, 0, 0, 0, 2958465.0},
    };
    for (const Case &c : cases) {
        // Starts at a value that no case expects, so a call that reports success without writing
        // the result shows up, even for the case that expects 0.0.
        TDateTime v = -1;
        ASSERT_TRUE(TryEncodeDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms, v)) << c.y << "-" << c.mo << "-" << c.d;
        EXPECT_DOUBLE_EQ(v, c.expected) << c.y << "-" << c.mo << "-" << c.d;
        // The way back is compared only down to the hour, as the cases all lie on full hours.
        const DateTimeParts p = DecodeDateTime(v);
        EXPECT_EQ(p.year, c.y);
        EXPECT_EQ(p.month, c.mo);
        EXPECT_EQ(p.day, c.d);
        EXPECT_EQ(p.hour, c.h);
    }
    EXPECT_DOUBLE_EQ(EncodeTime(18, 0, 0, 0), 0.75);
    EXPECT_DOUBLE_EQ(EncodeDate(2008, 1, 1), 39448.0);
}

TEST(DateTime, RefusesInvalidParts)
{
    struct Case {
        int y, mo, d, h, mi, s, ms;
    };
    // Each row breaks one limit. 1900 is no leap year because it divides by 100 but not by 400;
    // years run from 1 to 9999, and hour 24 and second 60 are refused.
    const Case cases[] = {
        {1900, 2, 29, 0, 0, 0, 0}, {2023, 2, 29, 0, 0, 0, 0}, {2024, 13, 1, 0, 0, 0, 0}, {2024, 0, 1, 0, 0, 0, 0},
        {2024, 4, 31, 0, 0, 0, 0}, {2024, 1, 0, 0, 0, 0, 0},  {0, 1, 1, 0, 0, 0, 0},     {10000, 1, 1, 0, 0, 0, 0},
        {2024, 1, 1, 24, 0, 0, 0}, {2024, 1, 1, 0, 60, 0, 0}, {2024, 1, 1, 0, 0, 60, 0}, {2024, 1, 1, 0, 0, 0, 1000},
        {2024, 1, 1, -1, 0, 0, 0},
    };
    for (const Case &c : cases) {
        TDateTime v = 123;
        EXPECT_FALSE(TryEncodeDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms, v))
            << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":" << c.mi << ":" << c.s << "." << c.ms;
        // The plain form answers refused parts with 0.0, which is also the valid date 30 December
        // 1899; only the Try form tells the two apart.
        EXPECT_EQ(EncodeDateTime(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms), 0.0);
    }
    // 2000 divides by 400 and so has a 29 February; the time is the last millisecond the day can
    // hold.
    TDateTime leapDay = 0;
    EXPECT_TRUE(TryEncodeDateTime(2000, 2, 29, 23, 59, 59, 999, leapDay));
}

// The value is rounded to whole milliseconds before it is split, so a carry can run through
// seconds, minutes and hours into the date.
TEST(DateTime, SplitsAfterRoundingToTheMillisecond)
{
    struct Case {
        double value;
        int y, mo, d, h, mi, s, ms, dow;
    };
    const double noon = EncodeDateTime(2008, 1, 1, 12);
    const double endOfDay = EncodeDateTime(2008, 1, 1, 23, 59, 59, 999);
    // The last column counts weekdays from Sunday as 1, so Tuesday, 1 January 2008, is 3. A third
    // of a day is 8 hours, and 100 seconds read as 00:01:40. -0.25 has day 0 and a quarter day, so
    // it reads as 06:00 on 30 December, the same as +0.25 would.
    const Case cases[] = {
        {noon + 0.4 * kMs, 2008, 1, 1, 12, 0, 0, 0, 3},
        {noon - 0.4 * kMs, 2008, 1, 1, 12, 0, 0, 0, 3},        // 11:59:59.9996 reads as 12:00
        {noon + 0.6 * kMs, 2008, 1, 1, 12, 0, 0, 1, 3},
        {endOfDay + 0.7 * kMs, 2008, 1, 2, 0, 0, 0, 0, 4},      // the carry reaches the date
        {39448.0 + 1.0 / 3.0, 2008, 1, 1, 8, 0, 0, 0, 3},
        {39448.0 + 100.0 / 86400.0, 2008, 1, 1, 0, 1, 40, 0, 3},
        {-1.25, 1899, 12, 29, 6, 0, 0, 0, 6},
        {-0.25, 1899, 12, 30, 6, 0, 0, 0, 7},
        {0.0, 1899, 12, 30, 0, 0, 0, 0, 7},
    };
    for (const Case &c : cases) {
        DateTimeParts p;
        ASSERT_TRUE(TryDecodeDateTime(c.value, p)) << c.value;
        EXPECT_EQ(p.year, c.y) << c.value;
        EXPECT_EQ(p.month, c.mo) << c.value;
        EXPECT_EQ(p.day, c.d) << c.value;
        EXPECT_EQ(p.hour, c.h) << c.value;
        EXPECT_EQ(p.minute, c.mi) << c.value;
        EXPECT_EQ(p.second, c.s) << c.value;
        EXPECT_EQ(p.msec, c.ms) << c.value;
        EXPECT_EQ(p.dayOfWeek, c.dow) << c.value;
    }
}

TEST(DateTime, ValuesOutsideTheSpanDecodeSafely)
{
    // kMaxDateTime is itself refused, so the upper bound is exclusive. -700000 lies before 1
    // January of year 1, which is -693593.
    const double bad[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(), 1e300, -1e300, kMaxDateTime, -700000.0};
    for (const double v : bad) {
        DateTimeParts p;
        EXPECT_FALSE(TryDecodeDateTime(v, p)) << v;
        // Without a result to report failure, the plain decoder falls back to a date in 1899 and
        // the formatter to an empty text.
        EXPECT_EQ(DecodeDateTime(v).year, 1899) << v;
        EXPECT_EQ(FormatDateTime("dd.mm.yyyy", v), "") << v;
    }
}

TEST(FormatDateTime, PatternsOfTheClassLibrary)
{
    // Day, month, hour, minute and second have one digit each, so padded and unpadded patterns
    // give different texts; the afternoon value below serves the 12-hour patterns.
    const TDateTime t = EncodeDateTime(2008, 3, 7, 9, 5, 4, 30);
    const TDateTime pm = EncodeDateTime(2010, 12, 24, 18, 30, 0, 0);
    struct Case {
        const char *pattern;
        TDateTime value;
        const char *german;
        const char *english;
    };
    // A '/' follows the locale while a '.' or '-' stays as written. Quoted text is copied without
    // being read as a pattern, and an am/pm or a/p mark turns hh into a 12-hour value, 18 becoming
    // 06. The English "c" format keeps the 24-hour time.
    const Case cases[] = {
        {"dd.mm.yyyy hh:nn:ss", t, "07.03.2008 09:05:04", "07.03.2008 09:05:04"},
        {"dd/mm/yyyy hh:nn:ss", t, "07.03.2008 09:05:04", "07/03/2008 09:05:04"},   // '/' is the date separator
        {"hh:mm:ss", t, "09:05:04", "09:05:04"},                                    // mm after hh: minutes
        {"hh:mm:ss\rdd.mm.yy", t, "09:05:04\r07.03.08", "09:05:04\r07.03.08"},
        {"mm hh", t, "03 09", "03 09"},                                             // before hh: the month
        {"d.m.yy h:n:s", t, "7.3.08 9:5:4", "7.3.08 9:5:4"},
        {"hh:nn:ss.zzz", t, "09:05:04.030", "09:05:04.030"},
        {"s.z", t, "4.30", "4.30"},
        {"yyyy-mm-dd", t, "2008-03-07", "2008-03-07"},
        {"'Tag' dd \"um\" hh", t, "Tag 07 um 09", "Tag 07 um 09"},
        {"h:nn am/pm", pm, "6:30 pm", "6:30 pm"},
        {"h:nn AM/PM", t, "9:05 AM", "9:05 AM"},
        {"hh a/p", pm, "06 p", "06 p"},
        {"mmmm", t, "März", "March"},
        {"dddd", t, "Freitag", "Friday"},
        {"c", pm, "24.12.2010 18:30:00", "12/24/2010 18:30:00"},
        {"c", EncodeDate(2010, 12, 24), "24.12.2010", "12/24/2010"},                // no time at midnight
        {"ddddd", pm, "24.12.2010", "12/24/2010"},
        {"tt", pm, "18:30:00", "18:30:00"},
    };
    for (const Case &c : cases) {
        {
            // The inner block ends the German scope before the English one begins.
            LocaleScope german(QStringLiteral("de_DE"));
            EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.german)) << c.pattern;
        }
        LocaleScope english(QStringLiteral("en_US"));
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.pattern), c.value), QString::fromUtf8(c.english)) << c.pattern;
    }
    LocaleScope german(QStringLiteral("de_DE"));
    EXPECT_EQ(DateTimeToStr(pm), "24.12.2010 18:30:00");
    EXPECT_EQ(DateToStr(pm), "24.12.2010");
    EXPECT_EQ(TimeToStr(pm), "18:30:00");
}

TEST(ParseDateTime, ReadsTextsOfAPattern)
{
    struct Case {
        const char *pattern;
        const char *text;
        bool ok;
        TDateTime expected;
    };
    LocaleScope german(QStringLiteral("de_DE"));
    // The whole text has to match, so the trailing x fails, but extra blanks and missing leading
    // zeros are accepted. The day must exist in its month, and the two-digit year 08 means 2008.
    // As in formatting, mm after hh means minutes.
    const Case cases[] = {
        {"dd.mm.yyyy hh:nn:ss", "01.02.2008 13:14:15", true, EncodeDateTime(2008, 2, 1, 13, 14, 15)},
        {"dd.mm.yyyy hh:nn:ss", " 1.2.2008  3:04:05 ", true, EncodeDateTime(2008, 2, 1, 3, 4, 5)},
        {"dd/mm/yyyy", "24.12.2010", true, EncodeDate(2010, 12, 24)},   // '/' is the German '.'
        {"dd/mm/yyyy", "24/12/2010", false, 0},
        {"dd.mm.yyyy", "31.02.2008", false, 0},
        {"dd.mm.yyyy", "01.02.2008x", false, 0},
        {"dd.mm.yyyy", "", false, 0},
        {"dd.mm.yyyy", "aa.bb.cccc", false, 0},
        {"hh:mm:ss", "00:00:01", true, EncodeTime(0, 0, 1, 0)},
        {"hh:mm:ss", "25:00:00", false, 0},
        {"dd.mm.yy", "05.06.08", true, EncodeDate(2008, 6, 5)},
    };
    for (const Case &c : cases) {
        TDateTime v = -1;
        EXPECT_EQ(TryParseDateTime(c.pattern, c.text, v), c.ok) << c.pattern << " / " << c.text;
        // After a refusal the content of v is left open, so it is compared only on success.
        if (c.ok) {
            EXPECT_DOUBLE_EQ(v, c.expected) << c.pattern << " / " << c.text;
        }
    }
    TDateTime v = 0;
    // Without a pattern the text may be a date, a time or both, and the seconds may be missing. A
    // time alone gives just the fraction of a day.
    EXPECT_TRUE(TryStrToDateTime("24.12.2010 18:30", v));
    EXPECT_DOUBLE_EQ(v, EncodeDateTime(2010, 12, 24, 18, 30));
    EXPECT_TRUE(TryStrToDateTime("24.12.2010", v));
    EXPECT_DOUBLE_EQ(v, EncodeDate(2010, 12, 24));
    EXPECT_TRUE(TryStrToDateTime("18:30:05", v));
    EXPECT_DOUBLE_EQ(v, EncodeTime(18, 30, 5, 0));
    EXPECT_FALSE(TryStrToDateTime("12/24/2010", v));
    // Laid over the German scope, which is still alive; C++ destroys the two in reverse order. The
    // slashed date refused just above is now read as month, day, year.
    LocaleScope us(QStringLiteral("en_US"));
    EXPECT_TRUE(TryStrToDateTime("12/24/2010 18:30:00", v));
    EXPECT_DOUBLE_EQ(v, EncodeDateTime(2010, 12, 24, 18, 30));
}

TEST(DateTime, QtConversionsAndTheClockOverride)
{
    // The quarter second checks that milliseconds survive in both directions.
    const QDateTime q(QDate(2008, 1, 1), QTime(12, 30, 15, 250), Qt::LocalTime);
    EXPECT_DOUBLE_EQ(FromQDateTime(q), EncodeDateTime(2008, 1, 1, 12, 30, 15, 250));
    EXPECT_EQ(ToQDateTime(EncodeDateTime(2008, 1, 1, 12, 30, 15, 250)), q);

    SetClockOverride([] { return EncodeDateTime(2011, 5, 6, 7, 8, 9); });
    EXPECT_DOUBLE_EQ(Now(), EncodeDateTime(2011, 5, 6, 7, 8, 9));
    // Date follows the same override as Now and drops the time of day.
    EXPECT_DOUBLE_EQ(Date(), EncodeDate(2011, 5, 6));
    // An empty function removes the override, so Now reads the running clock again and can no
    // longer give the fixed moment.
    SetClockOverride({});
    EXPECT_NE(Now(), EncodeDateTime(2011, 5, 6, 7, 8, 9));
}
