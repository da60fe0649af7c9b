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

QString limitText(long double value)
{
    return platform::FormatFloat(QStringLiteral("#0.0"), value);
}

// The ten name edits in slot order.
constexpr SetupControl kNameEdits[kStringSlotCount] = {
    C::EditName, C::EditCompany, C::EditLocation, C::EditOperator, C::EditHistory0,
    C::EditHistory1, C::EditHistory2, C::EditHistory3, C::EditManufacturer, C::EditDeviceName,
};
constexpr int kNameSlot = 0;
constexpr int kModeSlot = 7;
const char *const kNameSlotElement = "NAME";
const char *const kModeSlotElement = "HISTORY 3";

QString slotText(const LoggerEditImage &edit, int slot)
{
    return QZLogDecode.StringFieldText(StringSlot(std::span<const uint8_t, kStringSSize>(edit.StringS), slot));
}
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

// The raw word of a typed limit (Celsius or per cent) in the logger's
// scale, rounded to the nearest step; false when it does not fit the word.
bool SetupNew::limitWord(long double value, int16_t &word) const
{
    const long double scaled = std::round(value * limitScale());
    if (!std::isfinite(scaled) || scaled < std::numeric_limits<int16_t>::min()
        || scaled > std::numeric_limits<int16_t>::max())
        return false;
    word = static_cast<int16_t>(scaled);
    return true;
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
    if (number && !limitWord(celsius, word)) {
        platform::gui::ShowMessage(rangeMessage(edit));
        const long double bound = celsius < range.low ? range.low : range.high;
        m_view.SetText(edit, limitText(ShowFahrenheit ? CelsiusToFahrenheit(bound) : bound));
    }
    UpdateAlarmEnables();
}

// A humidity limit outside 0 to 100 is refused with the range message and
// corrected to the nearer bound; an edit without a number gets the bound
// that keeps its alarm from firing (0 for the low limit, 100 for the high).
void SetupNew::checkHumidityLimit(SetupControl edit, bool high)
{
    const LimitField &field = fieldOf(edit);
    const Range range = acceptedRange(field.kind);
    long double value = 0;
    const bool number = platform::TryStrToFloat(m_view.Text(edit), value) && std::isfinite(value);
    if (number && value >= range.low && value <= range.high) {
        m_view.SetChecked(field.box, true);
    } else {
        platform::gui::ShowMessage(rangeMessage(edit));
        long double corrected = high ? range.high : range.low;
        if (number)
            corrected = value < range.low ? range.low : range.high;
        m_view.SetText(edit, limitText(corrected));
        m_view.SetChecked(field.box, false);
    }
    UpdateAlarmEnables();
}

void SetupNew::EditAlarmTintLoExit() { checkTemperatureLimit(C::EditAlarmTintLo); }
void SetupNew::EditAlarmTintHiExit() { checkTemperatureLimit(C::EditAlarmTintHi); }
void SetupNew::EditAlarmTextLoExit() { checkTemperatureLimit(C::EditAlarmTextLo); }
void SetupNew::EditAlarmTextHiExit() { checkTemperatureLimit(C::EditAlarmTextHi); }
void SetupNew::EditAlarmHumidityLoExit() { checkHumidityLimit(C::EditAlarmHumidityLo, false); }
void SetupNew::EditAlarmHumidityHiExit() { checkHumidityLimit(C::EditAlarmHumidityHi, true); }

// A limit edit holding a number becomes its limit in the logger's scale,
// rounded to the nearest step of that scale (a typed 20,3 is 2030, not the
// 2029 that truncating its binary value gives). An edit without a number
// leaves its limit as it is; a number that the word cannot hold is refused
// with the range message and ends the writing.
void SetupNew::writeLimits()
{
    LoggerEditImage &edit = Image().EditImage;
    const bool fahrenheit = checked(C::RadioButtonIsFahrenheit);
    for (const LimitField &field : kLimitFields) {
        long double value = 0;
        if (!platform::TryStrToFloat(m_view.Text(field.edit), value) || !std::isfinite(value))
            continue;
        if (field.kind != LimitField::Humidity && fahrenheit)
            value = FahrenheitToCelsius(value);
        int16_t word = 0;
        if (!limitWord(value, word)) {
            platform::gui::ShowMessage(rangeMessage(field.edit));
            throw platform::gui::EAbort();
        }
        SetElement(edit, field.element, word);
    }
}

// Cycles of the interval as the delay word's seconds; a delay the signed
// 16-bit word cannot hold is refused with a message and ends the writing.
int32_t SetupNew::alarmDelaySeconds(int cycles) const
{
    const long long seconds = static_cast<long long>(cycles) * Interval;
    if (seconds < std::numeric_limits<int16_t>::min() || seconds > std::numeric_limits<int16_t>::max()) {
        const long long longest = Interval > 0 ? std::numeric_limits<int16_t>::max() / Interval : 0;
        platform::gui::ShowMessage(platform::FormatNumbers(msgAlarmDelayTooLong, {longest}));
        throw platform::gui::EAbort();
    }
    return static_cast<int32_t>(seconds);
}

// --- The enabling chain of the alarm controls ---

void SetupNew::CheckBoxAlarmTintLoClick()
{
    UpdateAlarmEnables();
}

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

void SetupNew::EnableAlarmEvaluation(bool enabled)
{
    setEnabled({C::CheckBoxUseAlarmDelay, C::LabelAlarmDelay, C::LabelAlarmMessageReset, C::CheckBoxAlarmResetOnDrop},
               enabled);
    EnableAlarmDelay();
}

void SetupNew::EnableAlarmDelay()
{
    const bool delay = checked(C::CheckBoxUseAlarmDelay) && m_view.IsEnabled(C::LabelAlarmDelay);
    setEnabled({C::EditAlarmDelaySec, C::LabelAlarmDelaySec, C::CheckBoxCumulateAlarms}, delay);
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

void SetupNew::CheckBoxUseAlarmDelayClick()
{
    EnableAlarmDelay();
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
    const LoggerEditImage &edit = Image().EditImage;
    for (int slot = 0; slot < kStringSlotCount; ++slot)
        m_view.SetText(kNameEdits[slot], slotText(edit, slot));
    // Read or not, the names are shown once per showing and written back.
    NamesLoaded = 1;
}

void SetupNew::ReadNamesArea()
{
    if (NamesLoaded)
        return;
    LoggerEditImage &edit = Image().EditImage;
    // The name and the mode notes as this dialog holds them win over the logger's.
    const QString name = slotText(edit, kNameSlot);
    const QString modes = slotText(edit, kModeSlot);
    if (MainWindowForSetup.ShowBusy)
        MainWindowForSetup.ShowBusy(SetupHost::kReadingDescriptions);
    platform::ProcessMessages();
    const bool read = Link().ReadStringS();
    if (MainWindowForSetup.CloseBusy)
        MainWindowForSetup.CloseBusy();
    if (!read) {
        platform::gui::ShowMessage(msgErrorOnReadingBlocStringS);
        return;
    }
    CopyArea(Image().ReadImage, edit, ImageArea::StringS);
    SetElementText(edit, kNameSlotElement, name);
    SetElementText(edit, kModeSlotElement, modes);
    NamesLoaded = 1;
}

} // namespace setup
