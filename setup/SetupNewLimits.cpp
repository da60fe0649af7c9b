// The limits, display and names tabs of the display-logger setup dialog:
// the checks of the limit edits and the writing of the limits, the alarm
// delay, the enabling chain of the alarm controls, the display and LED
// switches, and the names read once per showing.
#include "setup/SetupNew.h"

#include "setup/SetupHost.h"
#include "setup/SetupTexts.h"

#include "link/FormUlvra.h"
#include "link/QZLogCalls.h"
#include "link/QZLogDecode.h"
#include "platform/Events.h"
#include "platform/Format.h"
#include "platform/gui/GuardedApplication.h"
#include "platform/gui/MessageBox.h"

#include <cmath>
#include <limits>

using namespace qzlink;

namespace setup {

using C = SetupControl;

namespace {
// A limit edit: its element, its alarm box, and the range a typed value
// must lie in to switch its alarm on (degrees Celsius or per cent).
struct LimitField {
    const char *element;
    SetupControl edit;
    SetupControl box;
    enum Kind { Internal, External, Humidity } kind;
};
constexpr LimitField kLimitFields[] = {
    {"ALARMLOW_TINT", C::EditAlarmTintLo, C::CheckBoxAlarmTintLo, LimitField::Internal},
    {"ALARMHIGH_TINT", C::EditAlarmTintHi, C::CheckBoxAlarmTintHi, LimitField::Internal},
    {"ALARMLOW_TEXT", C::EditAlarmTextLo, C::CheckBoxAlarmTextLo, LimitField::External},
    {"ALARMHIGH_TEXT", C::EditAlarmTextHi, C::CheckBoxAlarmTextHi, LimitField::External},
    {"ALARMLOW_HUM", C::EditAlarmHumidityLo, C::CheckBoxAlarmHumidityLo, LimitField::Humidity},
    {"ALARMHIGH_HUM", C::EditAlarmHumidityHi, C::CheckBoxAlarmHumidityHi, LimitField::Humidity},
};

const LimitField &fieldOf(SetupControl edit)
{
    for (const LimitField &f : kLimitFields)
        if (f.edit == edit)
            return f;
    return kLimitFields[0];
}

struct Range {
    long double low, high;
};

Range acceptedRange(LimitField::Kind kind)
{
    switch (kind) {
    case LimitField::Internal: return {-30, 70};
    case LimitField::External:
        return LoggerModelCode == TLoggerModel::Elvik ? Range{-220, 350} : Range{-120, 253};
    case LimitField::Humidity: break;
    }
    return {0, 100};
}

// The ten name edits in slot order.
constexpr SetupControl kNameEdits[kStringSlotCount] = {
    C::EditName, C::EditCompany, C::EditLocation, C::EditOperator, C::EditHistory0,
    C::EditHistory1, C::EditHistory2, C::EditHistory3, C::EditManufacturer, C::EditDeviceName,
};
} // namespace

// --- The limit edits ---

// A temperature typed in the unit shown, in degrees Celsius.
long double SetupNew::typedCelsius(long double shown) const
{
    return ShowFahrenheit ? FahrenheitToCelsius(shown) : shown;
}

QString SetupNew::rangeMessage(SetupControl edit) const
{
    const LimitField &field = fieldOf(edit);
    Range range = acceptedRange(field.kind);
    if (field.kind != LimitField::Humidity && ShowFahrenheit)
        range = {CelsiusToFahrenheit(range.low), CelsiusToFahrenheit(range.high)};
    return platform::FormatNumbers(msgOnlyValidNumbersRange,
                                   {std::llround(range.low), std::llround(range.high)});
}

// A temperature limit: a number in its range (compared in degrees Celsius,
// whatever unit is shown) switches its alarm on, anything else off. A number
// that no limit word can hold is refused with the range message and the
// edit gets the bound nearest to it.
void SetupNew::checkTemperatureLimit(SetupControl edit)
{
    const LimitField &field = fieldOf(edit);
    const Range range = acceptedRange(field.kind);
    long double shown = 0;
    const bool number = platform::TryStrToFloat(m_view.Text(edit), shown) && std::isfinite(shown);
    const long double celsius = typedCelsius(shown);
    m_view.SetChecked(field.box, number && celsius >= range.low && celsius <= range.high);
    int16_t word = 0;
    if (number && !limitWord(celsius, limitScale(), word)) {
        platform::gui::ShowMessage(rangeMessage(edit));
        const long double bound = celsius < range.low ? range.low : range.high;
        m_view.SetText(edit, limitText(ShowFahrenheit ? CelsiusToFahrenheit(bound) : bound));
    }
    UpdateAlarmEnables();
}

void SetupNew::EditAlarmTintLoExit() { checkTemperatureLimit(C::EditAlarmTintLo); }
void SetupNew::EditAlarmTintHiExit() { checkTemperatureLimit(C::EditAlarmTintHi); }
void SetupNew::EditAlarmTextLoExit() { checkTemperatureLimit(C::EditAlarmTextLo); }
void SetupNew::EditAlarmTextHiExit() { checkTemperatureLimit(C::EditAlarmTextHi); }

// A limit edit whose number the user changed becomes its limit in the
// logger's scale, rounded to the nearest step of that scale (a typed 20,3 is
// 2030, not the 2029 that truncating its binary value gives). An edit without
// a number, or one that still shows its stored limit, leaves that limit as it
// is; a number that the word cannot hold is refused with the range message
// and ends the writing.
void SetupNew::writeLimits()
{
    LoggerEditImage &edit = Image().EditImage;
    const bool fahrenheit = checked(C::RadioButtonIsFahrenheit);
    for (const LimitField &field : kLimitFields) {
        long double value = 0;
        if (!changedLimit(field.edit, field.element, fahrenheit, value))
            continue;
        if (field.kind != LimitField::Humidity && fahrenheit)
            value = FahrenheitToCelsius(value);
        int16_t word = 0;
        if (!limitWord(value, limitScale(), word)) {
            platform::gui::ShowMessage(rangeMessage(field.edit));
            throw platform::gui::EAbort();
        }
        SetElement(edit, field.element, word);
    }
}

// --- The enabling chain of the alarm controls ---

void SetupNew::UpdateAlarmEnables()
{
    // The external limits count only while the image says the sensor is used.
    const bool external = GetFlag(Image().EditImage, "USETE");
    AnyAlarmEnabled = checked(C::CheckBoxAlarmTintLo) || checked(C::CheckBoxAlarmTintHi)
        || checked(C::CheckBoxAlarmHumidityLo) || checked(C::CheckBoxAlarmHumidityHi)
        || (external && (checked(C::CheckBoxAlarmTextLo) || checked(C::CheckBoxAlarmTextHi)));
    ReformatLimitEdits();
    EnableAlarmEvaluation(AnyAlarmEnabled);
    EnableAlarmReport(AnyAlarmEnabled);
}

void SetupNew::EnableExternalLimits(bool enabled)
{
    setEnabled({C::CheckBoxAlarmTextLo, C::CheckBoxAlarmTextHi, C::EditAlarmTextLo, C::EditAlarmTextHi,
                C::LabelAlarmTextLoUnit, C::LabelAlarmTextHiUnit},
               enabled);
    UpdateAlarmEnables();
}

void SetupNew::EnableAlarmReport(bool enabled)
{
    setEnabled({C::LabelAlarmReport, C::LabelBlinkRedOnAlarm, C::EditBlinkRedOnAlarm, C::UpDownBlinkRedOnAlarm,
                C::LabelBlinkRedOnAlarmSec, C::LabelBlinkRedOnAlarmPeriod, C::EditBlinkRedOnAlarmPeriod,
                C::UpDownBlinkRedOnAlarmPeriod, C::LabelBlinkRedOnAlarmPeriodSec, C::LabelBeepOnErr, C::EditBeepOnErr,
                C::UpDownBeepOnErr, C::LabelBeepOnErrSec, C::LabelBeepOnErrPeriod, C::EditBeepOnErrPeriod,
                C::UpDownBeepOnErrPeriod, C::LabelBeepOnErrPeriodSec},
               AnyAlarmEnabled);
    setEnabled({C::LabelAlarmMessageReset, C::CheckBoxAlarmResetOnDrop, C::CheckBoxUsePattern}, enabled);
}

void SetupNew::UpdateAlarmReport()
{
    EnableAlarmReport(AnyAlarmEnabled);
}

void SetupNew::CheckBoxUseTeClick()
{
    EnableExternalLimits(checked(C::CheckBoxUseTe));
    UpdateAlarmEnables();
}

// --- Display and LEDs ---

void SetupNew::CheckBoxRtcLcdOnClick()
{
    setEnabled({C::EditRtcLcdOn, C::UpDownRtcLcdOn, C::LabelNach, C::LabelSec, C::CheckBoxLowPower},
               checked(C::CheckBoxRtcLcdOn));
}

void SetupNew::CheckBoxNoDarkClick()
{
    setEnabled({C::GroupBoxLEDBlink, C::LabelLEDBlink, C::CheckBoxBlinkGnOnMeasClk, C::LabelBlinkRedOnErr,
                C::EditBlinkRedOnErr, C::UpDownBlinkRedOnErr, C::LabelBlinkRedOnErrSec, C::LabelBlinkRedOnAlarm,
                C::EditBlinkRedOnAlarm, C::UpDownBlinkRedOnAlarm, C::LabelBlinkRedOnAlarmSec, C::LabelBlinkOnArmed,
                C::EditBlinkOnArmed, C::UpDownBlinkOnArmed, C::LabelBlinkOnArmedSec},
               checked(C::CheckBoxNoDark));
}

// --- Names ---

void SetupNew::TabSheetMessagesShow()
{
    if (NamesLoaded)
        return;
    ReadNamesArea();
    for (int slot = 0; slot < kStringSlotCount; ++slot)
        m_view.SetText(kNameEdits[slot], slotText(slot));
    // Read or not, the names are shown once per showing and written back.
    NamesLoaded = 1;
}

} // namespace setup
