/*
 * Converts date-times between day numbers, calendar parts, Qt's date-times and text in the
 * system's formats. A value counts days from 1899-12-30 and carries the time of day as its
 * fraction. Encoding goes through daysFromCivil and decoding through civilFromDays. Formatting
 * decodes the value first and then walks the pattern; parsing walks the pattern and encodes what
 * it has read at the end. The current time comes from Now, so an override set with
 * SetClockOverride also moves Date and the window for two-digit years.
 */
#include "platform/DateTime.h"

#include "platform/Format.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr long long kMsecsPerDay = 86400000;
constexpr long long kUnixEpochDay = 25569;   // 1970-01-01 as a day number

// A local static is built on first use, so the override can be set or read even while other static
// objects are still being initialised.
std::function<TDateTime()> &clockOverride()
{
    static std::function<TDateTime()> clock;
    return clock;
}

// Days since 1970-01-01 of a proleptic Gregorian date.
long long daysFromCivil(long long y, unsigned m, unsigned d)
{
    // The year is counted from March, so January and February belong to the year before and the
    // leap day falls at its end, where it shifts no other month.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The day within the year that starts on 1 March: 1 March gives 0, and 29 February gives (153
    // * 11 + 2) / 5 + 28 = 365.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the number of days in 400 years; 719468 is the distance from 0000-03-01 to
    // 1970-01-01.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// The inverse of daysFromCivil, with the same year from March. For z = 0 the era is 4, doe 135080,
// yoe 369 and doy 306; mp is then 10, which gives 1 January, and the year goes from 1969 to 1970.
void civilFromDays(long long z, int &year, int &month, int &day)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // The leap days passed so far are taken out before the division by 365; without that the last
    // days of a long run of years would count into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

QString pad(int value, int width)
{
    return QString::number(value).rightJustified(width, '0');
}

bool startsWithNoCase(const QString &text, int at, const char *what)
{
    return QStringView(text).mid(at).startsWith(QLatin1String(what), Qt::CaseInsensitive);
}

// Whether an am/pm marker follows in the rest of the pattern (the hours are then
// counted from 1 to 12).
bool twelveHourAhead(const QString &pattern, int from)
{
    // Quoted text is skipped, so an a/p inside quotes does not switch the hours to twelve.
    QChar quote;
    for (int i = from; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == 'a' || c == 'A') {
            if (startsWithNoCase(pattern, i, "am/pm") || startsWithNoCase(pattern, i, "a/p")
                || startsWithNoCase(pattern, i, "ampm"))
                return true;
        }
    }
    return false;
}

// Walks the pattern, taking a run of the same letter in either case as one token. The tokens c, t
// and ddddd insert another format by calling this again, and depth limits that: at depth 2 they
// add nothing, so a short date format that itself contains c cannot recurse without end.
void appendFormatted(QString &out, const QString &pattern, const DateTimeParts &p, int depth)
{
    const FormatSettings &fs = CurrentFormatSettings();
    const QLocale locale(fs.LocaleName);
    QChar lastToken;
    const int n = int(pattern.size());
    int i = 0;
    while (i < n) {
        const QChar c = pattern[i];
        if (c == '"' || c == '\'') {
            // A quote that is never closed takes the rest of the pattern as literal text.
            int close = int(pattern.indexOf(c, i + 1));
            if (close < 0)
                close = n;
            out += pattern.mid(i + 1, close - i - 1);
            i = close + 1;
            continue;
        }
        if (c == '/') {
            out += fs.DateSeparator;
            ++i;
            continue;
        }
        if (c == ':') {
            out += fs.TimeSeparator;
            ++i;
            continue;
        }
        if (!c.isLetter() || c.unicode() > 127) {
            out += c;
            ++i;
            continue;
        }
        QChar token = c.toUpper();
        int count = 1;
        while (i + count < n && pattern[i + count].toUpper() == token)
            ++count;
        // An m whose last token before it was an hour means minutes. Separators leave lastToken
        // alone, so hh:mm gives minutes, while the m in mm:ss gives the month.
        if (token == 'M' && lastToken == 'H')
            token = 'N';
        lastToken = token;

        const bool twelve = token == 'H' && twelveHourAhead(pattern, i + count);
        switch (token.unicode()) {
        case 'Y':
            out += count <= 2 ? pad(p.year % 100, 2) : pad(p.year, 4);
            break;
        case 'M':
            if (count <= 2)
                out += pad(p.month, count);
            else
                out += locale.monthName(p.month, count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            break;
        case 'D':
            if (count <= 2)
                out += pad(p.day, count);
            else if (count <= 4)
                // the class library counts from Sunday, Qt from Monday
                out += locale.dayName(p.dayOfWeek == 1 ? 7 : p.dayOfWeek - 1,
                                      count == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
            else if (depth < 2)
                appendFormatted(out, fs.ShortDateFormat, p, depth + 1);
            break;
        case 'H': {
            int h = p.hour;
            // On the twelve-hour clock both 0 and 12 show as 12, and 13 shows as 1.
            if (twelve) {
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            out += pad(h, count >= 2 ? 2 : 1);
            break;
        }
        case 'N':
            out += pad(p.minute, count >= 2 ? 2 : 1);
            break;
        case 'S':
            out += pad(p.second, count >= 2 ? 2 : 1);
            break;
        case 'Z':
            out += pad(p.msec, count >= 3 ? 3 : 1);
            break;
        case 'T':
            if (depth < 2)
                appendFormatted(out, count == 1 ? QStringLiteral("hh:nn") : fs.LongTimeFormat, p, depth + 1);
            break;
        case 'C':
            if (depth < 2) {
                appendFormatted(out, fs.ShortDateFormat, p, depth + 1);
                // At exactly midnight the date stands alone; TryStrToDateTime has a form without a
                // time for such a text.
                if (p.hour || p.minute || p.second || p.msec) {
                    out += ' ';
                    appendFormatted(out, fs.LongTimeFormat, p, depth + 1);
                }
            }
            break;
        case 'A':
            // The marker is copied from the pattern and keeps its letter case. These branches
            // advance i themselves, because count covers just the run of a and the rest of the
            // marker would otherwise be printed as well.
            if (startsWithNoCase(pattern, i, "am/pm")) {
                const QString marker = pattern.mid(i, 5);
                out += p.hour < 12 ? marker.left(2) : marker.mid(3, 2);
                i += 5;
                continue;
            }
            if (startsWithNoCase(pattern, i, "a/p")) {
                out += p.hour < 12 ? pattern[i] : pattern[i + 2];
                i += 3;
                continue;
            }
            if (startsWithNoCase(pattern, i, "ampm")) {
                out += p.hour < 12 ? locale.amText() : locale.pmText();
                i += 4;
                continue;
            }
            out += pattern.mid(i, count);
            break;
        default:
            out += pattern.mid(i, count);
            break;
        }
        i += count;
    }
}

int currentYear()
{
    return DecodeDateTime(Now()).year;
}

// Two-digit years fall in the 50 years either side of now.
int widenYear(int twoDigit)
{
    // With 2024 as the current year base is 1974: 74 stays 1974, while 73 first gives 1973, lies
    // below base and becomes 2073.
    const int base = currentYear() - 50;
    int y = twoDigit + base / 100 * 100;
    if (y < base)
        y += 100;
    return y;
}

} // namespace

bool IsLeapYear(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month)
{
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month outside 1 to 12 has 0 days, which also keeps the table index in range.
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Refuses a part outside its range instead of carrying it over, and leaves out untouched when it
// does.
bool TryEncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec, TDateTime &out)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0 || msec > 999)
        return false;
    const double date = static_cast<double>(daysFromCivil(year, unsigned(month), unsigned(day)) + kUnixEpochDay);
    const double time = static_cast<double>(hour * 3600000LL + minute * 60000LL + second * 1000LL + msec)
                        / static_cast<double>(kMsecsPerDay);
    // Before day 0 the time is subtracted, since the fraction's size is the time of day whatever
    // the sign: 1899-12-29 06:00 is -1.25, not -0.75.
    out = date >= 0 ? date + time : date - time;
    return true;
}

// Invalid parts give 0.0, which is also the value of 1899-12-30 00:00. A caller that must tell the
// two apart needs TryEncodeDateTime.
TDateTime EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int msec)
{
    TDateTime v = 0;
    return TryEncodeDateTime(year, month, day, hour, minute, second, msec, v) ? v : 0.0;
}

TDateTime EncodeDate(int year, int month, int day)
{
    return EncodeDateTime(year, month, day);
}

// Encoded on day 0, so that the result is the bare fraction: 06:00 gives 0.25.
TDateTime EncodeTime(int hour, int minute, int second, int msec)
{
    TDateTime v = 0;
    return TryEncodeDateTime(1899, 12, 30, hour, minute, second, msec, v) ? v : 0.0;
}

bool TryDecodeDateTime(TDateTime value, DateTimeParts &out)
{
    out = DateTimeParts();
    // A negative day has its time of day below the whole number, so a day of room is left here;
    // the check on the whole day further down decides.
    if (!std::isfinite(value) || value < kMinDateTime - 1 || value >= kMaxDateTime)
        return false;
    // Rounded to whole milliseconds before the split, so that a fraction slightly too small does
    // not turn 00:01:00 into 00:00:59.999. Rounding can carry a positive value into the next day,
    // which is why the range is checked again afterwards.
    const long long ms = std::llrint(static_cast<long double>(value) * kMsecsPerDay);
    const long long date = ms / kMsecsPerDay;   // toward zero: the fraction is the time of day
    long long time = ms % kMsecsPerDay;
    if (time < 0)
        time = -time;
    if (date < static_cast<long long>(kMinDateTime) || date >= static_cast<long long>(kMaxDateTime))
        return false;
    civilFromDays(date - kUnixEpochDay, out.year, out.month, out.day);
    out.hour = static_cast<int>(time / 3600000);
    out.minute = static_cast<int>(time / 60000 % 60);
    out.second = static_cast<int>(time / 1000 % 60);
    out.msec = static_cast<int>(time % 1000);
    // Adding 7 keeps days before day 0 in range: day -1 gives 6, a Friday, and day 1 gives 1, a
    // Sunday.
    const long long r = ((date % 7) + 7) % 7;   // day 0 was a Saturday
    out.dayOfWeek = r == 0 ? 7 : static_cast<int>(r);
    return true;
}

DateTimeParts DecodeDateTime(TDateTime value)
{
    DateTimeParts p;
    if (!TryDecodeDateTime(value, p))
        p = DateTimeParts();
    return p;
}

// Times in another zone are converted to local time first, as a day number carries no zone. An
// invalid date gives 0.0.
TDateTime FromQDateTime(const QDateTime &dtIn)
{
    const QDateTime dt = dtIn.timeSpec() == Qt::LocalTime ? dtIn : dtIn.toLocalTime();
    const QDate d = dt.date();
    const QTime t = dt.time();
    if (!d.isValid())
        return 0.0;
    return EncodeDateTime(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second(), t.msec());
}

QDateTime ToQDateTime(TDateTime value)
{
    const DateTimeParts p = DecodeDateTime(value);
    return QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second, p.msec), Qt::LocalTime);
}

TDateTime Now()
{
    if (clockOverride())
        return clockOverride()();
    return FromQDateTime(QDateTime::currentDateTime());
}

TDateTime Date()
{
    return std::trunc(Now());
}

// An empty function brings the system clock back.
void SetClockOverride(std::function<TDateTime()> clock)
{
    clockOverride() = std::move(clock);
}

// A value outside the range that can be decoded gives an empty text.
QString FormatDateTime(const QString &pattern, TDateTime value)
{
    DateTimeParts p;
    if (!TryDecodeDateTime(value, p))
        return QString();
    QString out;
    appendFormatted(out, pattern, p, 0);
    return out;
}

QString DateToStr(TDateTime value)
{
    return FormatDateTime(CurrentFormatSettings().ShortDateFormat, value);
}

QString TimeToStr(TDateTime value)
{
    return FormatDateTime(CurrentFormatSettings().LongTimeFormat, value);
}

QString DateTimeToStr(TDateTime value)
{
    return FormatDateTime(QStringLiteral("c"), value);
}

// Succeeds only when the whole text fits the pattern and the parts make a valid date-time;
// otherwise out keeps its value. A pattern without date tokens gives a time on day 0.
bool TryParseDateTime(const QString &pattern, const QString &textIn, TDateTime &out, bool yearInFull)
{
    const FormatSettings &fs = CurrentFormatSettings();
    const QString text = textIn.trimmed();
    int year = -1, month = -1, day = -1, hour = 0, minute = 0, second = 0, msec = 0;
    bool anyDate = false;
    QChar lastToken;
    int ti = 0;
    const int tn = int(text.size());
    auto skipBlanks = [&] {
        while (ti < tn && text[ti].isSpace())
            ++ti;
    };
    auto readNumber = [&](int maxDigits, int &value, int &digits) {
        value = 0;
        digits = 0;
        while (ti < tn && digits < maxDigits && text[ti].unicode() >= '0' && text[ti].unicode() <= '9') {
            value = value * 10 + (text[ti].unicode() - '0');
            ++ti;
            ++digits;
        }
        return digits > 0;
    };
    auto matchChar = [&](QChar expected) {
        if (ti < tn && text[ti].toCaseFolded() == expected.toCaseFolded()) {
            ++ti;
            return true;
        }
        return false;
    };

    const int n = int(pattern.size());
    int i = 0;
    while (i < n) {
        const QChar c = pattern[i];
        if (c == '"' || c == '\'') {
            int close = int(pattern.indexOf(c, i + 1));
            if (close < 0)
                close = n;
            for (int k = i + 1; k < close; ++k)
                if (!matchChar(pattern[k]))
                    return false;
            i = close + 1;
            continue;
        }
        // A blank in the pattern accepts a run of blanks of whatever length in the text, even
        // none.
        if (c.isSpace()) {
            skipBlanks();
            ++i;
            continue;
        }
        if (c == '/' || c == ':') {
            if (!matchChar(c == '/' ? fs.DateSeparator : fs.TimeSeparator))
                return false;
            ++i;
            continue;
        }
        QChar token = c.toUpper();
        if (!c.isLetter() || c.unicode() > 127 || !QStringLiteral("DMYHNSZ").contains(token)) {
            if (!matchChar(c))
                return false;
            ++i;
            continue;
        }
        int count = 1;
        while (i + count < n && pattern[i + count].toUpper() == token)
            ++count;
        if (token == 'M' && lastToken == 'H')
            token = 'N';
        lastToken = token;
        int value = 0, digits = 0;
        // The limit depends on the token and not on its length in the pattern, so a single d also
        // reads 31. It also splits digits without separators: 01022008 against ddmmyyyy gives 1, 2
        // and 2008. Milliseconds are a plain count, so 5 means 5 ms, not half a second.
        const int maxDigits = token == 'Y' ? 4 : token == 'Z' ? 3 : 2;
        if (!readNumber(maxDigits, value, digits))
            return false;
        // With yearInFull a yyyy needs four digits, so 08 is refused instead of being widened to a
        // century; a yy is still content with two.
        if (yearInFull && token == 'Y' && digits < std::min(count, maxDigits))
            return false;
        switch (token.unicode()) {
        case 'D': day = value; anyDate = true; break;
        case 'M': month = value; anyDate = true; break;
        // The number of digits decides, not the value: 08 is widened, 0008 is the year 8.
        case 'Y': year = digits <= 2 ? widenYear(value) : value; anyDate = true; break;
        case 'H': hour = value; break;
        case 'N': minute = value; break;
        case 'S': second = value; break;
        case 'Z': msec = value; break;
        default: break;
        }
        i += count;
    }
    if (ti != tn)
        return false;
    if (!anyDate)
        return TryEncodeDateTime(1899, 12, 30, hour, minute, second, msec, out);
    // A pattern without a year means the current year; a date without a day or month is refused.
    if (year < 0)
        year = currentYear();
    if (day < 0 || month < 0)
        return false;
    return TryEncodeDateTime(year, month, day, hour, minute, second, msec, out);
}

bool TryStrToDateTime(const QString &text, TDateTime &out)
{
    const FormatSettings &fs = CurrentFormatSettings();
    // Each form has to fit the whole text. With hh:nn:ss as the long time format, a date with
    // hours and minutes fails the first form at the missing seconds and is taken by the second.
    const QString forms[] = {
        fs.ShortDateFormat + ' ' + fs.LongTimeFormat,
        fs.ShortDateFormat + QStringLiteral(" hh:nn"),
        fs.ShortDateFormat,
        fs.LongTimeFormat,
        QStringLiteral("hh:nn"),
    };
    for (const QString &form : forms)
        if (TryParseDateTime(form, text, out))
            return true;
    return false;
}

} // namespace platform
