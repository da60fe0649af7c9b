#pragma once
// The class library's date-time type: days since 1899-12-30, local time, the
// time of day as the fraction. Splitting into parts rounds to the millisecond first.
#include <QDateTime>
#include <QString>
#include <functional>

namespace platform {

using TDateTime = double;

struct DateTimeParts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, msec = 0;
};

TDateTime EncodeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int msec = 0);
bool TryEncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec, TDateTime &out);
DateTimeParts DecodeDateTime(TDateTime value);
TDateTime Now();        // local time
TDateTime Date();       // today, 00:00
TDateTime FromQDateTime(const QDateTime &dt);  // taken as local time
QDateTime ToQDateTime(TDateTime value);

// Patterns of the class library: d dd m mm yy yyyy h hh n nn s ss z zzz,
// text in double or single quotes copied; "mm" after "h"/"hh" means minutes.
QString FormatDateTime(const QString &pattern, TDateTime value);
// Parses "dd.mm.yyyy" and "hh:mm:ss" style texts of the given pattern; false on no match.
bool TryParseDateTime(const QString &pattern, const QString &text, TDateTime &out);

// For tests: a clock that Now() reads instead of the system clock while set.
void SetClockOverride(std::function<TDateTime()> clock);

} // namespace platform
