#pragma once
// The date-time dialog without its widgets: the checks of a date and a time
// typed or stepped into its six fields, the day kept within its month while
// the date is stepped, and the outcome of OK.
#include "platform/DateTime.h"

#include <QString>
#include <cstdint>

namespace recordings {

// Texts of section "UnitFormNewDateTime" (German until the dialog loads them).
namespace UnitFormNewDateTime {
extern QString msgWrongDate;
extern QString msgWrongTime;
extern QString msgWrongData;
} // namespace UnitFormNewDateTime

class NewDateTime {
public:
    // Set by the caller: the previous value (and the start value), and 0.
    platform::TDateTime InitialDateTime = 0;
    uint8_t Accepted = 0;
    // Set by OK: the entered date plus the entered time.
    platform::TDateTime Result = 0;

    // Years the date type holds that the dialog takes (1 to 99 as they
    // stand, 1000 to 9999), months 1 to 12, days within the month.
    static bool CheckDate(int year, int month, int day);
    static bool CheckTime(int hours, int minutes, int seconds);
    // The day after the year, month or day was stepped: the last day of
    // February for a day above 28, 30 for a 31 in a 30-day month.
    static int AdjustDay(int year, int month, int day);
    // A step of the day upward is refused on the last day of February and on
    // the 30th of a 30-day month.
    static bool DayStepUpRefused(int year, int month, int day);

    // OK with the six fields as typed. The texts to show for the date and
    // the time are set when they are valid; the outcome names the message.
    enum class Outcome { Accepted, WrongDate, WrongTime };
    struct Entered {
        QString Year, Month, Day, Hours, Minutes, Seconds;
    };
    Outcome Accept(const Entered &entered, QString &dateText, QString &timeText);
};

} // namespace recordings
