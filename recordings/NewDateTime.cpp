/*
 * Checks the date and time typed into six text fields and turns them into one date-time value. The
 * static checks and the day rules keep no state and can be used while the fields are stepped;
 * Accept runs the same checks on OK and sets Result and Accepted only when date and time both
 * pass.
 */
#include "recordings/NewDateTime.h"

namespace recordings {

namespace UnitFormNewDateTime {
QString msgWrongDate = QStringLiteral("unzulässiges Datum");
QString msgWrongTime = QStringLiteral("unzulässige Uhrzeit");
QString msgWrongData = QStringLiteral("unzulässige Daten");
} // namespace UnitFormNewDateTime

namespace {
bool ToNumber(const QString &text, int &value)
{
    bool ok = false;
    value = text.trimmed().toInt(&ok);
    return ok;
}
} // namespace

bool NewDateTime::CheckDate(int year, int month, int day)
{
    // Year 0 and month or day 0 have no date of the type.
    const bool yearOk = (year >= 1 && year <= 99) || (year >= 1000 && year <= 9999);
    // The month is tested before DaysInMonth is asked, so that call only gets months 1 to 12.
    if (!yearOk || month < 1 || month > 12 || day < 1)
        return false;
    return day <= platform::DaysInMonth(year, month);
}

bool NewDateTime::CheckTime(int hours, int minutes, int seconds)
{
    return hours >= 0 && hours <= 23 && minutes >= 0 && minutes <= 59 && seconds >= 0 && seconds <= 59;
}

int NewDateTime::AdjustDay(int year, int month, int day)
{
    // 31 January stepped to February 2023 becomes 28, and 29 February 2024 stepped to 2023 becomes
    // 28 as well; in 2024 a 29 stays.
    if (month == 2 && day > 28)
        return platform::DaysInMonth(year, 2);
    if (day == 31 && month >= 1 && month <= 12 && platform::DaysInMonth(year, month) == 30)
        return 30;
    return day;
}

bool NewDateTime::DayStepUpRefused(int year, int month, int day)
{
    // On 28 February the step is refused in 2023 but allowed in 2024, where it is refused on the
    // 29th.
    if (month == 2)
        return day >= platform::DaysInMonth(year, 2);
    return day == 30 && month >= 1 && month <= 12 && platform::DaysInMonth(year, month) == 30;
}

NewDateTime::Outcome NewDateTime::Accept(const Entered &entered, QString &dateText, QString &timeText)
{
    int year = 0, month = 0, day = 0, hours = 0, minutes = 0, seconds = 0;
    // The chain stops at the first field that is no whole number, so CheckDate sees converted
    // values only.
    const bool dateValid = ToNumber(entered.Year, year) && ToNumber(entered.Month, month) &&
                           ToNumber(entered.Day, day) && CheckDate(year, month, day);
    if (dateValid)
        dateText = QString::asprintf("%02d.%02d.%02d", day, month, year >= 100 ? year - 2000 : year);
    const bool timeValid = ToNumber(entered.Hours, hours) && ToNumber(entered.Minutes, minutes) &&
                           ToNumber(entered.Seconds, seconds) && CheckTime(hours, minutes, seconds);
    if (timeValid)
        timeText = QString::asprintf("%02d:%02d:%02d", hours, minutes, seconds);
    // With both parts wrong the time is reported first. A valid date has by then already been
    // written to dateText, and Result and Accepted are unchanged.
    if (!timeValid)
        return Outcome::WrongTime;
    if (!dateValid)
        return Outcome::WrongDate;
    // The date with its time of day (before 1899-12-30 the day number is
    // negative and the time still counts forward within the day).
    Result = platform::EncodeDateTime(year, month, day, hours, minutes, seconds);
    Accepted = 1;
    return Outcome::Accepted;
}

} // namespace recordings
