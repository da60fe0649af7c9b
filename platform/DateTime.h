#pragma once
// The class library's date-time type: days since 1899-12-30, local time, the
// time of day as the fraction. Splitting into parts rounds to the millisecond first.
// Before 1899-12-30 the whole part counts the days back and the fraction is still
// the time of day (-1.25 is 1899-12-29 06:00).
#include <QDateTime>
#include <QString>
#include <functional>

namespace platform {

using TDateTime = double;

struct DateTimeParts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, msec = 0;
    int dayOfWeek = 7;   // 1 Sunday .. 7 Saturday, as the class library counts
};

// The span the type covers: 0001-01-01 to 9999-12-31.
constexpr double kMinDateTime = -693593.0;
constexpr double kMaxDateTime = 2958466.0;   // exclusive

// Invalid parts give 0 (1899-12-30 00:00); TryEncodeDateTime says whether they are valid.
TDateTime EncodeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int msec = 0);
bool TryEncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec, TDateTime &out);
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec);
// A value outside the span (or NaN) decodes as 1899-12-30 00:00; TryDecodeDateTime says so.
DateTimeParts DecodeDateTime(TDateTime value);
bool TryDecodeDateTime(TDateTime value, DateTimeParts &out);
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
TDateTime Now();        // local time
TDateTime Date();       // today, 00:00
TDateTime FromQDateTime(const QDateTime &dt);  // taken as local time
QDateTime ToQDateTime(TDateTime value);

// Patterns of the class library: d dd m mm yy yyyy h hh n nn s ss z zzz,
// ddd dddd mmm mmmm (names of the format locale), c (date and time), ddddd (short
// date), t tt (time), am/pm a/p ampm; "/" and ":" are the locale's date and time
// separators; text in double or single quotes copied; "m"/"mm" right after
// "h"/"hh" means minutes. A value outside the span formats as an empty text.
QString FormatDateTime(const QString &pattern, TDateTime value);
// The system's texts: ShortDateFormat, LongTimeFormat, and both with a blank
// between (the time left out at midnight, as the class library does).
QString DateToStr(TDateTime value);
QString TimeToStr(TDateTime value);
QString DateTimeToStr(TDateTime value);

// Parses texts of the given pattern ("dd.mm.yyyy", "hh:mm:ss", "dd/mm/yyyy hh:nn:ss"):
// numeric fields of one or more digits (two-digit years in a 50-year window around
// now), "/" and ":" the locale's separators, other characters literal, blanks
// around the text allowed; false on no match or an invalid date or time.
// yearInFull: the year must have as many digits as the pattern gives it
// ("yyyy": four), so that a year still being typed is no date yet.
bool TryParseDateTime(const QString &pattern, const QString &text, TDateTime &out, bool yearInFull = false);
// The system's date, optionally followed by a time (h:n or h:n:s), or a time alone.
bool TryStrToDateTime(const QString &text, TDateTime &out);

// For tests: a clock that Now() reads instead of the system clock while set.
void SetClockOverride(std::function<TDateTime()> clock);

} // namespace platform
