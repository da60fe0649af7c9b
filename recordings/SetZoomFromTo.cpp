/*
 * Keeps the state of a dialog that picks a time range by day and time of day. FormActivate fills
 * the lists and starting values from Days, using the marked range if there is one. Each later
 * change goes through a handler that checks the clock against its day and refreshes the status
 * line and the OK button. ButtonAcceptClick joins day and clock into the result. Days must be in
 * ascending order.
 */
#include "recordings/SetZoomFromTo.h"
#include "platform/Format.h"

#include <cmath>

namespace recordings {

namespace UnitFormZoomFromTo {
QString msgGroupBoxFromTo = QStringLiteral(" Auswahl im Zeitraum vom %s bis %s ");
QString msgStartInvalid = QStringLiteral("Die Start-Uhrzeit ist für dieses Datum ungültig!");
QString msgStoppInvalid = QStringLiteral("Die Stopp-Uhrzeit ist für dieses Datum ungültig!");
} // namespace UnitFormZoomFromTo

namespace {
platform::TDateTime fraction(platform::TDateTime t) { return t - std::floor(t); }
} // namespace

platform::TDateTime SetZoomFromTo::dayTime(const QString &text) const
{
    platform::TDateTime t = 0;
    platform::TryParseDateTime(platform::CurrentFormatSettings().LongTimeFormat, text, t);
    return fraction(t);
}

int SetZoomFromTo::firstDayFrom(platform::TDateTime time) const
{
    // Takes the first listed day not before the time's own day. With days 100 and 103, 101.5 gives
    // index 1, and 104.2 gives -1.
    const double day = std::floor(time);
    for (size_t i = 0; i < Days.size(); ++i)
        if (Days[i].DayNumber >= day)
            return int(i);
    return -1;
}

bool SetZoomFromTo::outsideDay(int index, platform::TDateTime clock) const
{
    if (index < 0 || index >= int(Days.size()))
        return true;
    const QString text = platform::TimeToStr(clock);
    // Both bounds count as inside, so a clock equal to the day's first or last time is accepted.
    return text > Days[size_t(index)].LastTimeText || text < Days[size_t(index)].FirstTimeText;
}

void SetZoomFromTo::FormActivate()
{
    using namespace UnitFormZoomFromTo;
    DayItems.clear();
    // Without days the caption keeps its former text.
    if (!Days.empty())
        GroupCaption = platform::FormatText(platform::FormatText(msgGroupBoxFromTo, Days.front().DateText),
                                           Days.back().DateText);
    for (const DatesStruct &d : Days)
        DayItems << d.DateText + QStringLiteral(" (") + d.FirstTimeText + QStringLiteral(" ... ") + d.LastTimeText +
                        QLatin1Char(')');
    StatusText.clear();
    if (HasSelection) {
        FromIndex = firstDayFrom(FromTime);
        FromClock = fraction(FromTime);
        ToIndex = firstDayFrom(ToTime);
        ToClock = fraction(ToTime);
    } else {
        FromIndex = Days.empty() ? -1 : 0;
        // An empty day list gives -1 here too, the value for no day.
        ToIndex = int(Days.size()) - 1;
        FromClock = Days.empty() ? 0 : dayTime(Days.front().FirstTimeText);
        ToClock = Days.empty() ? 0 : dayTime(Days.back().LastTimeText);
    }
    // The pickers' values set above run their change handlers.
    StartInvalid = outsideDay(FromIndex, FromClock);
    StopInvalid = outsideDay(ToIndex, ToClock);
    ShowTimeStatus();
    Accepted = 0;
}

void SetZoomFromTo::ComboBoxDateFromChange(int index)
{
    FromIndex = index;
    // The start day can't pass the stop day: with ToIndex 2, choosing 4 falls back to 2.
    if (ToIndex < FromIndex)
        FromIndex = ToIndex;
    // A clock that fits the new day is kept; otherwise the day's first recorded time replaces it.
    if (FromIndex >= 0 && outsideDay(FromIndex, FromClock))
        FromClock = dayTime(Days[size_t(FromIndex)].FirstTimeText);
    // Called even when the clock is unchanged, because the new day alone can change StartInvalid
    // and the status.
    DateTimePickerTimeFromChange(FromClock);
}

void SetZoomFromTo::ComboBoxDateToChange(int index)
{
    ToIndex = index;
    if (ToIndex < FromIndex)
        ToIndex = FromIndex;
    // Mirrors the start side, but falls back to the day's last recorded time.
    if (ToIndex >= 0 && outsideDay(ToIndex, ToClock))
        ToClock = dayTime(Days[size_t(ToIndex)].LastTimeText);
    DateTimePickerTimeToChange(ToClock);
}

void SetZoomFromTo::DateTimePickerTimeFromChange(platform::TDateTime clock)
{
    FromClock = fraction(clock);
    StartInvalid = outsideDay(FromIndex, FromClock);
    ShowTimeStatus();
}

void SetZoomFromTo::DateTimePickerTimeToChange(platform::TDateTime clock)
{
    ToClock = fraction(clock);
    StopInvalid = outsideDay(ToIndex, ToClock);
    ShowTimeStatus();
}

bool SetZoomFromTo::ShowTimeStatus()
{
    using namespace UnitFormZoomFromTo;
    if (StartInvalid || StopInvalid) {
        // When both times are invalid, only the start message shows.
        StatusText = StartInvalid ? msgStartInvalid : msgStoppInvalid;
        StatusWarns = true;
        AcceptEnabled = false;
        return true;
    }
    StatusText.clear();
    StatusWarns = false;
    AcceptEnabled = true;
    return false;
}

void SetZoomFromTo::ButtonAcceptClick()
{
    if (FromIndex < 0 || ToIndex < 0)
        return;  // OK stays disabled while a list has no day
    Accepted = 1;
    // Day 45000 with clock 0.75 gives 45000.75, which is 18:00 on that day.
    FromTime = Days[size_t(FromIndex)].DayNumber + fraction(FromClock);
    ToTime = Days[size_t(ToIndex)].DayNumber + fraction(ToClock);
}

} // namespace recordings
