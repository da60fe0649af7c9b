// The operations of the setup dialog's tabs that its two mappings run: the
// interval, the start and stop modes with their pickers, the temperature
// unit and the limits, the humidity controls, and the LED and beeper
// patterns.
#include "setup/SetupNew.h"

#include "setup/SetupTexts.h"

#include "link/FormUlvra.h"
#include "link/QZLogCalls.h"
#include "link/QZLogDecode.h"
#include "platform/Format.h"

#include <cmath>

using namespace qzlink;

namespace setup {

using C = SetupControl;

namespace {
// The date part and the time of day of a date-time (before 1899-12-30 the
// whole part counts back and the fraction is still the time of day).
double wholeDays(platform::TDateTime value)
{
    return std::trunc(value);
}
double timeOfDay(platform::TDateTime value)
{
    // The fraction of a negative date-time is negative too, so its sign is dropped: -1.25 leaves
    // -0.25 after the truncation, and the time of day is 0.25, which is 06:00.
    return std::fabs(value - std::trunc(value));
}

// One alarm limit: the name of its element in the edit image, the edit that shows it, and whether
// its value follows the temperature unit. LimitsToEdits and ReformatLimitEdits both walk the table
// below, so a row added there is shown and reformatted without a change to either.
struct LimitField {
    const char *element;
    SetupControl edit;
    bool temperature;
};
constexpr LimitField kLimits[] = {
    {"ALARMLOW_TINT", C::EditAlarmTintLo, true},   {"ALARMHIGH_TINT", C::EditAlarmTintHi, true},
    {"ALARMLOW_TEXT", C::EditAlarmTextLo, true},   {"ALARMHIGH_TEXT", C::EditAlarmTextHi, true},
    {"ALARMLOW_HUM", C::EditAlarmHumidityLo, false}, {"ALARMHIGH_HUM", C::EditAlarmHumidityHi, false},
};
} // namespace

// --- Interval, start and stop ---

platform::TDateTime SetupNew::NextFullHour(platform::TDateTime loggerTime, int hoursAhead)
{
    // In hours this is loggerTime + hoursAhead + 1 h + 2 min before the truncation, 1/720 of a day
    // being two minutes, so the result lies more than two minutes ahead of the logger. With
    // hoursAhead 0, 10:30 makes 11:32 and gives 11:00; 10:59 makes 12:01 and gives 12:00, as 11:00
    // would be too close.
    const long double u = static_cast<long double>(loggerTime) + (hoursAhead + 0.5L) / 24.0L + 1.0L / 720.0L;
    return static_cast<platform::TDateTime>(std::trunc(u * 24.0L + 0.5L) / 24.0L);
}

platform::TDateTime SetupNew::StartDateTime() const
{
    // Each picker holds a whole date-time, so the day comes from the one and the time from the
    // other; the date picker's time and the time picker's day have no effect.
    return wholeDays(m_view.DateTime(C::DateTimePickerStartDate)) + timeOfDay(m_view.DateTime(C::DateTimePickerStartTime));
}

platform::TDateTime SetupNew::StopDateTime() const
{
    return wholeDays(m_view.DateTime(C::DateTimePickerStoppDate)) + timeOfDay(m_view.DateTime(C::DateTimePickerStoppTime));
}

void SetupNew::setStartPickers(platform::TDateTime value)
{
    m_view.SetDateTime(C::DateTimePickerStartDate, value);
    m_view.SetDateTime(C::DateTimePickerStartTime, value);
}

void SetupNew::setStopPickers(platform::TDateTime value)
{
    m_view.SetDateTime(C::DateTimePickerStoppDate, value);
    m_view.SetDateTime(C::DateTimePickerStoppTime, value);
}

void SetupNew::EnableStartSettings(bool enabled)
{
    // While the logger records the hints say why the settings are locked.
    m_view.SetHintShown(C::GroupBoxInterval, !enabled);
    m_view.SetHintShown(C::GroupBoxStartSettings, !enabled);
    // The use of the external sensor is a start setting too.
    setEnabled({C::LabelStartSettings, C::CheckBoxCanStartBtn, C::RadioButtonStartLater, C::RadioButtonStartImmediate,
                C::RadioButtonCanStartTime, C::LabelIntervalTitle, C::LabelOneDay, C::MaskEditInterval,
                C::UpDownInterval, C::CheckBoxUseTe},
               enabled);
    // The start pickers serve the start at a fixed time only.
    const bool pickers = enabled && checked(C::RadioButtonCanStartTime);
    setEnabled({C::DateTimePickerStartDate, C::DateTimePickerStartTime}, pickers);
    EnableExternalLimits(enabled);
    const SetupCursor cursor = enabled ? SetupCursor::Default : SetupCursor::NoEntry;
    for (SetupControl c : {C::GroupBoxInterval, C::GroupBoxStartSettings, C::CheckBoxUseTe})
        m_view.SetCursor(c, cursor);
    const std::initializer_list<SetupControl> otherStops = {C::RadioButtonStoppIfFull, C::RadioButtonCanStoppTime,
                                                            C::RadioButtonStoppPeriod, C::RadioButtonStoppCount};
    // With the settings locked, the choice between the ring and the other stops is locked too: a
    // ticked ring greys the four others, else the ring alone is greyed and the four keep their
    // state, so a change among them stays possible.
    if (enabled) {
        setEnabled(otherStops, true);
        m_view.SetEnabled(C::RadioButtonIsRing, true);
    } else if (checked(C::RadioButtonIsRing)) {
        setEnabled(otherStops, false);
    } else {
        m_view.SetEnabled(C::RadioButtonIsRing, false);
    }
}

void SetupNew::RadioButtonStartLaterClick()
{
    // The mode numbers are those SummaryInput lists for startMode. The view runs this handler also
    // when the logic ticks the button, so StartMode follows a tick set by code as well. It is set
    // before the updates so that they find the new mode.
    StartMode = 0;
    setEnabled({C::DateTimePickerStartDate, C::DateTimePickerStartTime}, false);
    UpdateStartSummary();
    UpdateSummary();
}

void SetupNew::RadioButtonStartImmediateClick()
{
    StartMode = 1;
    setEnabled({C::DateTimePickerStartDate, C::DateTimePickerStartTime}, false);
    setEnabled({C::RadioButtonCanStoppTime, C::RadioButtonStoppPeriod, C::RadioButtonStoppCount}, true);
    UpdateStartSummary();
    UpdateSummary();
}

void SetupNew::RadioButtonCanStartTimeClick()
{
    StartMode = 2;
    setEnabled({C::DateTimePickerStartDate, C::DateTimePickerStartTime}, true);
    UpdateStartSummary();
    UpdateSummary();
}

namespace {
constexpr std::initializer_list<SetupControl> kStopPickers = {C::DateTimePickerStoppDate, C::DateTimePickerStoppTime};
constexpr std::initializer_list<SetupControl> kPeriodControls = {C::LabelPeriodDaysCount, C::EditPeriodDaysCount,
                                                                 C::UpDownPeriodDaysCount, C::MaskEditPeriod,
                                                                 C::UpDownPeriod};
constexpr std::initializer_list<SetupControl> kCountControls = {C::LabelRecordsCount, C::EditRecordsCount,
                                                                C::UpDownRecordsCount};
constexpr std::initializer_list<SetupControl> kTimedStops = {C::RadioButtonCanStoppTime, C::RadioButtonStoppPeriod,
                                                             C::RadioButtonStoppCount};
} // namespace

void SetupNew::RadioButtonIsRingClick()
{
    // The ring needs no stop time, period or count, so all three groups of inputs are greyed.
    StopMode = 0;
    setEnabled(kStopPickers, false);
    setEnabled(kPeriodControls, false);
    setEnabled(kCountControls, false);
    UpdateStartSummary();
    UpdateSummary();
}

void SetupNew::RadioButtonStoppIfFullClick()
{
    StopMode = 1;
    setEnabled(kTimedStops, true);
    setEnabled(kStopPickers, false);
    setEnabled(kPeriodControls, false);
    setEnabled(kCountControls, false);
    UpdateStartSummary();
    UpdateSummary();
}

void SetupNew::RadioButtonCanStoppTimeClick()
{
    StopMode = 2;
    setEnabled(kTimedStops, true);
    setEnabled(kStopPickers, true);
    UpdateStartSummary();
    UpdateSummary();
}

void SetupNew::RadioButtonStoppPeriodClick()
{
    StopMode = 3;
    setEnabled(kStopPickers, false);
    // Period and count exclude each other: each of the two handlers enables its own inputs and
    // greys the other's together with the stop pickers.
    setEnabled(kPeriodControls, true);
    setEnabled(kCountControls, false);
    UpdateStartSummary();
    UpdateSummary();
}

void SetupNew::RadioButtonStoppCountClick()
{
    StopMode = 4;
    setEnabled(kStopPickers, false);
    setEnabled(kPeriodControls, false);
    setEnabled(kCountControls, true);
    UpdateStartSummary();
    UpdateSummary();
}

void SetupNew::DateTimePickerStartDateChange()
{
    UpdateStartSummary();
    UpdateSummary();
}

void SetupNew::DateTimePickerStoppDateChange()
{
    UpdateSummary();
}

void SetupNew::mnuNextFullHourClick()
{
    setStartPickers(NextFullHour(Link().LoggerNow(), 0));
    UpdateStartSummary();
}

void SetupNew::mnuSetToLogDateTimeClick()
{
    setStartPickers(Link().LoggerNow());
    UpdateStartSummary();
}

void SetupNew::MenuItem1Click()
{
    // One hour further than the start preset: with the logger at 10:30 the start menu gives 11:00
    // and this one 12:00, so presets taken at the same logger time leave an hour to record.
    setStopPickers(NextFullHour(Link().LoggerNow(), 1));
    UpdateSummary();
}

void SetupNew::MenuItem2Click()
{
    setStopPickers(Link().LoggerNow());
    UpdateSummary();
}

// --- Limits, display and operation ---

int SetupNew::limitScale() const
{
    // Hundredths; the Elvik kind counts tenths.
    return LoggerModelCode == TLoggerModel::Elvik ? 10 : 100;
}

long double SetupNew::TemperatureLimitToDisplay(bool fahrenheit, int16_t raw) const
{
    // The cast comes before the division to keep the decimals. The raw value is Celsius whatever
    // unit is shown: 2550 at a scale of 100 is 25.5, or 77.9 in Fahrenheit; the Elvik kind holds
    // the same temperature as 255.
    const long double celsius = static_cast<long double>(raw) / limitScale();
    return fahrenheit ? CelsiusToFahrenheit(celsius) : celsius;
}

long double SetupNew::HumidityLimitToDisplay(int16_t raw) const
{
    return static_cast<long double>(raw) / limitScale();
}

void SetupNew::SetLimitUnitLabels(bool fahrenheit)
{
    const QString unit = fahrenheit ? TextFahrenheit : TextCelsius;
    for (SetupControl c : {C::LabelAlarmTintLoUnit, C::LabelAlarmTintHiUnit, C::LabelAlarmTextLoUnit, C::LabelAlarmTextHiUnit})
        m_view.SetText(c, unit);
}

void SetupNew::LimitsToEdits(bool fahrenheit)
{
    const LoggerEditImage &edit = Image().EditImage;
    for (const LimitField &limit : kLimits) {
        // The cast brings back the sign of a 16-bit limit: 0xFC18, when read as 64536, becomes
        // -1000, which is -10 °C at a scale of 100.
        const auto raw = static_cast<int16_t>(GetElement(edit, limit.element));
        m_view.SetText(limit.edit, limitText(limit.temperature ? TemperatureLimitToDisplay(fahrenheit, raw)
                                                               : HumidityLimitToDisplay(raw)));
    }
}

void SetupNew::ReformatLimitEdits()
{
    for (const LimitField &limit : kLimits) {
        long double value = 0;
        // An edit whose text is no number keeps it as typed instead of being overwritten with 0.
        if (platform::TryStrToFloat(m_view.Text(limit.edit), value))
            m_view.SetText(limit.edit, limitText(value));
    }
}

void SetupNew::EnableHumidityLimits(bool enabled)
{
    setEnabled({C::LabelUseHumidity, C::CheckBoxAlarmHumidityLo, C::CheckBoxAlarmHumidityHi, C::EditAlarmHumidityLo,
                C::EditAlarmHumidityHi, C::LabelAlarmHumidityLo, C::LabelAlarmHumidityHi},
               enabled);
}

// The unit buttons write ISFAHR at once and show the limits of EditImage in
// the new unit (limits typed but not yet written are replaced).
void SetupNew::RadioButtonIsCelsiusClick()
{
    ShowFahrenheit = 0;
    SetFlag(Image().EditImage, "ISFAHR", false);
    LimitsToEdits(false);
    SetLimitUnitLabels(false);
    ReformatLimitEdits();
}

void SetupNew::RadioButtonIsFahrenheitClick()
{
    ShowFahrenheit = 1;
    SetFlag(Image().EditImage, "ISFAHR", true);
    LimitsToEdits(true);
    SetLimitUnitLabels(true);
    ReformatLimitEdits();
}

// --- LED and beeper ---

bool SetupNew::ExaminePattern(uint32_t pattern0, uint32_t pattern1, int &onTenths)
{
    // Bit k is slot k: pattern0 holds slots 0 to 31, pattern1 slots 32 to 63. The widening must
    // come before the shift, since shifting a 32-bit value by 32 is undefined.
    const uint64_t halves = (uint64_t(pattern1) << 32) | pattern0;
    int last = 0;
    for (int k = 63; k >= 0; --k) {
        if (halves & (uint64_t(1) << k)) {
            last = k;
            break;
        }
    }
    // Slot 0 is never a gap; an empty first word is passed over as a whole.
    int gap = 0;
    for (int k = pattern0 == 0 ? 32 : 1; k < 64; ++k) {
        if (!(halves & (uint64_t(1) << k))) {
            gap = k;
            break;
        }
    }
    // Each slot counts five tenths, and the length runs from slot 0 through the last set slot,
    // gaps included: binary 1011 has last 3 and gives 20. A pattern with no bit set gives 5, the
    // same as slot 0 alone.
    onTenths = (last + 1) * 5;
    // True when a pause lies inside the pattern and not just behind it: binary 1011 has gap 2
    // before last 3, while 0111 has gap 3 after last 2 and is one unbroken stretch. With all 64
    // bits set gap stays 0, which stands for none.
    return gap != 0 && gap < last;
}

void SetupNew::CheckBoxUsePatternClick()
{
    const bool usePattern = checked(C::CheckBoxUsePattern);
    // Pattern and period are alternatives: ticking the box offers the pattern page and greys the
    // period inputs for LED and beeper, unticking it does the reverse.
    m_view.SetVisible(C::TabSheetBlinkAndBeep, usePattern);
    setEnabled({C::LabelBlinkRedOnAlarmPeriod, C::LabelBlinkRedOnAlarmPeriodSec, C::EditBlinkRedOnAlarmPeriod,
                C::UpDownBlinkRedOnAlarmPeriod, C::LabelBeepOnErrPeriod, C::LabelBeepOnErrPeriodSec,
                C::EditBeepOnErrPeriod, C::UpDownBeepOnErrPeriod},
               !usePattern);
}

} // namespace setup
