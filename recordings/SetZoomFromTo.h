#pragma once
// The zoom-range dialog without its widgets: a time range chosen by calendar
// day (from the file's day list) and time of day, with the check that each
// time lies within its day's recorded times. The fields below the dialog's
// members are the state of the dialog's controls, which the form shows.
#include "platform/DateTime.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace recordings {

// Texts of section "UnitFormZoomFromTo" (German until the dialog loads them).
namespace UnitFormZoomFromTo {
extern QString msgGroupBoxFromTo;
extern QString msgStartInvalid;
extern QString msgStoppInvalid;
} // namespace UnitFormZoomFromTo

// One calendar day of a measurement file.
struct DatesStruct {
    int32_t DayNumber = 0;  // the whole part of the date-time values of that day
    int32_t FirstRow = 0;   // not filled
    int32_t LastRow = 0;    // not filled
    QString DateText;       // short date format
    QString FirstTimeText;  // long time format
    QString LastTimeText;
};

class SetZoomFromTo {
public:
    std::vector<DatesStruct> Days;
    // In: the marked range (or the whole table); out: the chosen range.
    platform::TDateTime FromTime = 0;
    platform::TDateTime ToTime = 0;
    int32_t HasSelection = 0;  // rows are marked
    uint8_t Accepted = 0;
    uint8_t StartInvalid = 0;
    uint8_t StopInvalid = 0;

    // The controls.
    QString GroupCaption;         // GroupBoxFromTo
    QStringList DayItems;         // both lists
    int FromIndex = -1;           // ComboBoxDateFrom (-1: none)
    int ToIndex = -1;             // ComboBoxDateTo
    platform::TDateTime FromClock = 0;  // DateTimePickerTimeFrom, a time of day
    platform::TDateTime ToClock = 0;    // DateTimePickerTimeTo
    QString StatusText;           // LabelStatus
    bool StatusWarns = false;     // on yellow, else on the button face
    bool AcceptEnabled = true;    // ButtonAccept

    // Activation: caption, lists, the days and times to start from.
    void FormActivate();
    // The user chose a day in a list, or changed a time.
    void ComboBoxDateFromChange(int index);
    void ComboBoxDateToChange(int index);
    void DateTimePickerTimeFromChange(platform::TDateTime clock);
    void DateTimePickerTimeToChange(platform::TDateTime clock);
    // The status line and the OK button from StartInvalid and StopInvalid;
    // true when it warns (the caller sounds the warning).
    bool ShowTimeStatus();
    void ButtonAcceptClick();
    void ButtonCancelClick() { Accepted = 0; }

private:
    // The time as text lies outside the day's first and last time texts (the
    // long time format has two-digit hours, so texts order as times do); no
    // day chosen counts as outside.
    bool outsideDay(int index, platform::TDateTime clock) const;
    platform::TDateTime dayTime(const QString &text) const;
    int firstDayFrom(platform::TDateTime time) const;
};

} // namespace recordings
