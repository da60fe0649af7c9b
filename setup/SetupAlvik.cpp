// The small-logger setup dialog: its two mappings between the controls and
// EditImage, its language loader, the start and stop modes, the interval's
// limits, the limits and the names tab.
#include "setup/SetupAlvik.h"

#include "setup/NameSlots.h"
#include "setup/SetupTexts.h"

#include "link/FormUlvra.h"
#include "link/QZLogCalls.h"
#include "link/QZLogDecode.h"
#include "platform/AppContext.h"
#include "platform/Format.h"
#include "platform/LanguageText.h"
#include "platform/gui/GuardedApplication.h"
#include "platform/gui/MessageBox.h"

#include <cmath>

using namespace qzlink;

namespace setup {

using C = SetupControl;

namespace {
const char *const kSection = "UnitFormSetupNew";
constexpr int32_t kLongestInterval = 86400;
// The small loggers count their limits in hundredths.
constexpr int kLimitScale = 100;
// An internal limit in this range switches its alarm on; only a limit in it
// is written. In Fahrenheit the whole degrees inside it: -120 °C is
// -184 °F, 253 °C is 487,4 °F.
struct TemperatureRange {
    int low, high;
};
constexpr TemperatureRange kCelsiusRange = {-120, 253};
constexpr TemperatureRange kFahrenheitRange = {-184, 487};

TemperatureRange temperatureRange(bool fahrenheit)
{
    return fahrenheit ? kFahrenheitRange : kCelsiusRange;
}

bool inRange(long double shown, TemperatureRange range)
{
    return shown >= range.low && shown <= range.high;
}
// The stop digit written when neither stop button is ticked ('0' + 47 = '_').
constexpr int32_t kNoStopMode = 47;

// The captions the loader gives, key = name + "Caption".
constexpr SetupControl kCaptions[] = {
    C::ButtonExecuteTransmission, C::ButtonClose, C::GroupBoxStoppSettings, C::RadioButtonIsRing,
    C::RadioButtonStoppIfFull, C::LabelStartSettings, C::RadioButtonStartImmediate, C::RadioButtonStartLater,
    C::CheckBoxOnlyOnce, C::LabelOneDay, C::LabelIntervalTitle, C::GroupBoxAlarmSettings, C::GroupBoxTemperatures,
    C::Label10, C::CheckBoxAlarmTintLo, C::CheckBoxAlarmTintHi, C::LabelAlarmHumidityLo, C::LabelAlarmHumidityHi,
    C::CheckBoxAlarmHumidityLo, C::CheckBoxAlarmHumidityHi, C::LabelAlarmDelay, C::LabelAlarmDelaySec,
    C::LabelAlarmMessageReset, C::CheckBoxUseAlarmDelay, C::CheckBoxCumulateAlarms, C::CheckBoxAlarmResetOnDrop,
    C::TabSheetSettings, C::GroupBox3, C::RadioButtonIsCelsius, C::RadioButtonIsFahrenheit, C::GroupBox4, C::LabelSec,
    C::LabelNach, C::CheckBoxRtcLcdOn, C::CheckBoxLowPower, C::LabelSetRtc, C::LabelLoggerRtc, C::ButtonStopLogger,
    C::TabSheetMessages, C::GroupBox6, C::LabelCompany, C::LabelHistory0, C::LabelHistory1, C::GroupBox2, C::LabelName,
    C::ButtonLoadSettings, C::ButtonSaveSettings, C::LabelSetupHeadline, C::Label8,
    C::mnuNextFullHour, C::mnuSetToLogDateTime, C::mnuCancel, C::MenuItem1, C::MenuItem2, C::MenuItem4,
};
constexpr SetupControl kHints[] = {
    C::GroupBoxStartSettings, C::RadioButtonStartLater, C::GroupBoxInterval, C::GroupBoxLoggerRtc, C::BitBtnSetRtc,
};

QString nameOf(SetupControl c)
{
    return QString::fromLatin1(SetupControlName(c));
}
} // namespace

SetupAlvik::SetupAlvik(SetupNewView &view) : SetupDialog(view) {}

bool SetupAlvik::bervik() const
{
    return LoggerModelCode == TLoggerModel::Bervik;
}

void SetupAlvik::LoadLanguageTexts()
{
    platform::LanguageScope scope;
    auto read = [](const QString &key) { return platform::ReadLanguageText(QString::fromLatin1(kSection), key); };
    m_view.SetCaption(read(QStringLiteral("FormSetupNewCaption")));
    for (SetupControl c : kCaptions)
        m_view.SetText(c, read(nameOf(c) + QStringLiteral("Caption")));
    m_view.SetText(C::GroupBoxHumidity, read(QStringLiteral("LabelUseHumidityCaption")));
    loadHintsAndSharedTexts(kHints);
}

// --- From the image into the controls ---

void SetupAlvik::SettingsToControls()
{
    const LoggerEditImage &edit = Image().EditImage;

    fillIntervalUnitAndDelay();
    m_view.SetChecked(C::CheckBoxOnlyOnce, GetFlag(edit, "ONLYONCE"));

    AnyAlarmEnabled = 0;
    showLimitOf("ALARMLOW_TINT", "ALARMTINTLO", C::EditAlarmTintLo, C::CheckBoxAlarmTintLo);
    showLimitOf("ALARMHIGH_TINT", "ALARMTINTHI", C::EditAlarmTintHi, C::CheckBoxAlarmTintHi);
    // The humidity group belongs to the kind, whatever HASDS(R) says.
    EnableHumidityLimits(GetFlag(edit, "HASDS"));
    if (bervik()) {
        m_view.SetVisible(C::GroupBoxHumidity, true);
        EnableHumidityLimits(true);
        showLimitOf("ALARMLOW_HUM", "ALARMHUMIDITYLO", C::EditAlarmHumidityLo, C::CheckBoxAlarmHumidityLo);
        showLimitOf("ALARMHIGH_HUM", "ALARMHUMIDITYHI", C::EditAlarmHumidityHi, C::CheckBoxAlarmHumidityHi);
    } else {
        m_view.SetVisible(C::GroupBoxHumidity, false);
        EnableHumidityLimits(false);
    }
    EnableAlarmEvaluation(AnyAlarmEnabled);
    UpdateAlarmReport();
    m_view.SetChecked(C::CheckBoxAlarmResetOnDrop, GetFlag(edit, "RESETALARMONDROP"));

    fillModes();
    fillDisplaySleep();

    const bool recording = GetFlag(Image().ReadImage, "ISLOG");
    m_view.SetCaption(recording ? msgLogIsRecording : msgLogIsProgReady);
    m_view.SetVisible(C::ButtonStopLogger, recording);
    EnableStartSettings(!recording);
    m_view.SetChecked(C::CheckBoxLowPower, GetFlag(edit, "LOWPOWER"));
}

// The start and stop digits of slot 7. A digit no button stands for leaves
// the buttons (and with them the modes) as they are.
void SetupAlvik::fillModes()
{
    const LoggerEditImage &edit = Image().EditImage;
    const auto slot = StringSlot(std::span<const uint8_t, kStringSSize>(edit.StringS), kModeSlot);
    const uint8_t start = slot[0];
    if (start == '0') {
        m_view.SetChecked(C::RadioButtonStartLater, true);
    } else if (start == '1') {
        m_view.SetChecked(C::RadioButtonStartImmediate, true);
    } else if (start < '2' || start > '9') {
        m_view.SetChecked(C::RadioButtonStartLater, true);
        StartMode = 0;
    }

    const uint8_t stop = slot[1];
    if (stop == '0') {
        m_view.SetChecked(C::RadioButtonIsRing, true);
    } else if (stop == '1') {
        m_view.SetChecked(C::RadioButtonStoppIfFull, true);
    } else if (stop < '2' || stop > '9') {
        // Written by no setup dialog of ours: the mode follows the flags.
        if (GetFlag(edit, "ISRING")) {
            m_view.SetChecked(C::RadioButtonIsRing, true);
            StopMode = 0;
        } else {
            StopMode = GetElement(edit, "MEMORY") < LoggerMemorySize ? 4 : 3;
        }
    }
}

// --- From the controls into the image ---

void SetupAlvik::ControlsToSettings()
{
    LoggerEditImage &edit = Image().EditImage;
    writeIntervalAndDelay();

    writeOnlyOnce();
    writeModeDigits();

    writeAlarmDelay();
    SetFlag(edit, "ALARMDELAYRESET", !checked(C::CheckBoxCumulateAlarms));
    SetFlag(edit, "RESETALARMONDROP", checked(C::CheckBoxAlarmResetOnDrop));

    // The red LED and the beeper, their devices and the recording flag;
    // their cycles and patterns stay as they are.
    const uint8_t signalFlags = GetFlag(edit, "ISLOG") ? 2 : 0;
    SetElement(edit, "BlinkLedRdS.DEV", 2);
    SetElement(edit, "BlinkLedRdS.FLAGS", signalFlags);
    SetElement(edit, "BeepS.DEV", 3);
    SetElement(edit, "BeepS.FLAGS", signalFlags);

    SetFlag(edit, "ISFAHR", checked(C::RadioButtonIsFahrenheit));
    writeLimits();

    SetElement(edit, "RTCLCDON", displaySleepSeconds());
    SetFlag(edit, "LOWPOWER", checked(C::CheckBoxRtcLcdOn) && checked(C::CheckBoxLowPower));

    if (NamesLoaded)
        writeNameSlots({{kCompanySlot, C::EditCompany}, {kNameSlot, C::EditName}, {kHistory0Slot, C::EditHistory0},
                        {kHistory1Slot, C::EditHistory1}});

    SetFlag(edit, "ISRING", checked(C::RadioButtonIsRing));
    takeModes();
    writeModeDigits();

    // The alarm enables (the external ones always off, the two flags above
    // them kept), the delay and the display sleep once more.
    SetFlag(edit, "ALARMTINTLO", checked(C::CheckBoxAlarmTintLo));
    SetFlag(edit, "ALARMTEXTLO", false);
    SetFlag(edit, "ALARMHUMIDITYLO", checked(C::CheckBoxAlarmHumidityLo));
    SetFlag(edit, "ALARMTINTHI", checked(C::CheckBoxAlarmTintHi));
    SetFlag(edit, "ALARMTEXTHI", false);
    SetFlag(edit, "ALARMHUMIDITYHI", checked(C::CheckBoxAlarmHumidityHi));
    if (!checked(C::CheckBoxUseAlarmDelay))
        SetElement(edit, "ALARMDELAY", 0);
    SetElement(edit, "RTCLCDON", displaySleepSeconds());

    // The small loggers start by hand or at the transfer and stop by ring
    // or a full memory: no start or stop time, the whole memory.
    SetElement(edit, "STARTTIME", 0);
    if (checked(C::RadioButtonIsRing) || checked(C::RadioButtonStoppIfFull)) {
        SetElement(edit, "STOPTIME", 0);
        SetElement(edit, "MEMORY", kFixedMemory);
    }
}

void SetupAlvik::takeModes()
{
    if (checked(C::RadioButtonStartLater))
        StartMode = 0;
    else if (checked(C::RadioButtonStartImmediate))
        StartMode = 1;
    StopMode = checked(C::RadioButtonIsRing) ? 0 : checked(C::RadioButtonStoppIfFull) ? 1 : kNoStopMode;
}

// A limit edit whose number the user changed becomes its limit in
// hundredths, rounded to the nearest hundredth (a typed 20,3 is 2030); an
// edit without a number, or one that still shows its stored limit, leaves
// that limit as it is. A temperature outside the range its check accepts, or
// a humidity the word cannot hold, is refused with the range message (in the
// unit shown) and ends the writing.
void SetupAlvik::writeLimits()
{
    struct Limit {
        const char *element;
        SetupControl edit;
        bool temperature;
    };
    const bool humidity = bervik();
    const Limit limits[] = {
        {"ALARMLOW_TINT", C::EditAlarmTintLo, true},
        {"ALARMLOW_HUM", C::EditAlarmHumidityLo, false},
        {"ALARMHIGH_TINT", C::EditAlarmTintHi, true},
        {"ALARMHIGH_HUM", C::EditAlarmHumidityHi, false},
    };
    const bool fahrenheit = checked(C::RadioButtonIsFahrenheit);
    for (const Limit &limit : limits) {
        if (!limit.temperature && !humidity)
            continue;
        long double value = 0;
        if (!changedLimit(limit.edit, limit.element, fahrenheit, value))
            continue;
        const TemperatureRange range = temperatureRange(fahrenheit);
        const bool refused = limit.temperature && !inRange(value, range);
        if (limit.temperature && fahrenheit)
            value = FahrenheitToCelsius(value);
        int16_t word = 0;
        if (refused || !limitWord(value, kLimitScale, word)) {
            platform::gui::ShowMessage(limit.temperature
                                           ? platform::FormatNumbers(msgOnlyValidNumbersRange, {range.low, range.high})
                                           : platform::FormatNumbers(msgOnlyValidNumbersRange, {0, 100}));
            throw platform::gui::EAbort();
        }
        SetElement(Image().EditImage, limit.element, word);
    }
}

// --- Start settings and interval ---

void SetupAlvik::EnableStartSettings(bool enabled)
{
    // While the logger records the hints say why the settings are locked.
    m_view.SetHintShown(C::GroupBoxInterval, !enabled);
    m_view.SetHintShown(C::GroupBoxStartSettings, !enabled);
    setEnabled({C::LabelStartSettings, C::RadioButtonStartLater, C::RadioButtonStartImmediate, C::LabelIntervalTitle,
                C::LabelOneDay, C::MaskEditInterval, C::UpDownInterval, C::Labelhhmmss},
               enabled);
    UpdateAlarmEnables();
    const SetupCursor cursor = enabled ? SetupCursor::Default : SetupCursor::NoEntry;
    m_view.SetCursor(C::GroupBoxInterval, cursor);
    m_view.SetCursor(C::GroupBoxStartSettings, cursor);
    if (enabled)
        setEnabled({C::RadioButtonIsRing, C::RadioButtonStoppIfFull}, true);
    else if (checked(C::RadioButtonIsRing))
        m_view.SetEnabled(C::RadioButtonStoppIfFull, false);
    else
        m_view.SetEnabled(C::RadioButtonIsRing, false);
}

void SetupAlvik::SetIntervalParts(int hours, int minutes, int seconds)
{
    int32_t t = hours * 3600 + minutes * 60 + seconds;
    if (t > kLongestInterval)
        t = kLongestInterval;
    // The warning shows while the one-second option is ticked.
    if (m_view.IsVisible(C::Label30secWarning)) {
        if (t <= 0)
            t = 1;
    } else if (t < kShortestUsualInterval) {
        t = kShortestUsualInterval;
    }
    splitSeconds(t, IntervalParts);
}

// Typed, an interval below 30 s is accepted in expert mode.
int32_t SetupAlvik::LimitTypedInterval(int32_t seconds) const
{
    if (seconds > kLongestInterval)
        return kLongestInterval;
    if (!platform::App().ExpertMode)
        return seconds < kShortestUsualInterval ? kShortestUsualInterval : seconds;
    return seconds <= 0 ? 1 : seconds;
}

// --- Limits ---

long double SetupAlvik::TemperatureLimitToDisplay(bool fahrenheit, int16_t raw) const
{
    const long double celsius = raw * 0.01L;
    return fahrenheit ? CelsiusToFahrenheit(celsius) : celsius;
}

long double SetupAlvik::HumidityLimitToDisplay(int16_t raw) const
{
    return raw * 0.01L;
}

void SetupAlvik::SetLimitUnitLabels(bool fahrenheit)
{
    const QString unit = fahrenheit ? TextFahrenheit : TextCelsius;
    m_view.SetText(C::LabelAlarmTintLoUnit, unit);
    m_view.SetText(C::LabelAlarmTintHiUnit, unit);
}

void SetupAlvik::LimitsToEdits(bool fahrenheit)
{
    const LoggerEditImage &edit = Image().EditImage;
    m_view.SetText(C::EditAlarmTintLo,
                   limitText(TemperatureLimitToDisplay(fahrenheit, int16_t(GetElement(edit, "ALARMLOW_TINT")))));
    m_view.SetText(C::EditAlarmTintHi,
                   limitText(TemperatureLimitToDisplay(fahrenheit, int16_t(GetElement(edit, "ALARMHIGH_TINT")))));
}

void SetupAlvik::ReformatLimitEdits()
{
    std::initializer_list<SetupControl> internal = {C::EditAlarmTintLo, C::EditAlarmTintHi};
    std::initializer_list<SetupControl> withHumidity = {C::EditAlarmTintLo, C::EditAlarmTintHi,
                                                        C::EditAlarmHumidityLo, C::EditAlarmHumidityHi};
    for (SetupControl edit : bervik() ? withHumidity : internal) {
        long double value = 0;
        if (platform::TryStrToFloat(m_view.Text(edit), value))
            m_view.SetText(edit, limitText(value));
    }
}

void SetupAlvik::EnableHumidityLimits(bool enabled)
{
    m_view.SetVisible(C::GroupBoxHumidity, enabled);
    setEnabled({C::GroupBoxHumidity, C::CheckBoxAlarmHumidityLo, C::CheckBoxAlarmHumidityHi, C::EditAlarmHumidityLo,
                C::EditAlarmHumidityHi, C::LabelAlarmHumidityLo, C::LabelAlarmHumidityHi},
               enabled);
}

void SetupAlvik::EnableAlarmReport(bool enabled)
{
    setEnabled({C::LabelAlarmMessageReset, C::CheckBoxAlarmResetOnDrop}, enabled);
}

void SetupAlvik::UpdateAlarmEnables()
{
    AnyAlarmEnabled = checked(C::CheckBoxAlarmTintLo) || checked(C::CheckBoxAlarmTintHi)
        || (bervik() && (checked(C::CheckBoxAlarmHumidityLo) || checked(C::CheckBoxAlarmHumidityHi)));
    ReformatLimitEdits();
    EnableAlarmEvaluation(AnyAlarmEnabled);
    EnableAlarmReport(AnyAlarmEnabled);
}

// The unit buttons show the limits of EditImage in the new unit; the unit
// reaches the image only with the other settings.
void SetupAlvik::RadioButtonIsCelsiusClick()
{
    ShowFahrenheit = 0;
    LimitsToEdits(false);
    SetLimitUnitLabels(false);
    ReformatLimitEdits();
}

void SetupAlvik::RadioButtonIsFahrenheitClick()
{
    ShowFahrenheit = 1;
    LimitsToEdits(true);
    SetLimitUnitLabels(true);
    ReformatLimitEdits();
}

// A number in the range of the unit shown switches the alarm on; anything
// else switches it off without a message.
void SetupAlvik::checkTemperatureLimit(SetupControl edit, SetupControl box)
{
    long double value = 0;
    const bool number = platform::TryStrToFloat(m_view.Text(edit), value) && std::isfinite(value);
    m_view.SetChecked(box, number && inRange(value, temperatureRange(ShowFahrenheit)));
    UpdateAlarmEnables();
}

void SetupAlvik::EditAlarmTintLoExit()
{
    checkTemperatureLimit(C::EditAlarmTintLo, C::CheckBoxAlarmTintLo);
}

void SetupAlvik::EditAlarmTintHiExit()
{
    checkTemperatureLimit(C::EditAlarmTintHi, C::CheckBoxAlarmTintHi);
}

void SetupAlvik::CheckBoxRtcLcdOnClick()
{
    setEnabled({C::EditRtcLcdOn, C::UpDownRtcLcdOn, C::LabelNach, C::LabelSec, C::CheckBoxLowPower},
               checked(C::CheckBoxRtcLcdOn));
}

// --- Names ---

void SetupAlvik::TabSheetMessagesShow()
{
    if (NamesLoaded)
        return;
    // A failed read is tried again at the next showing of the tab.
    ReadNamesArea();
    m_view.SetText(C::EditCompany, slotText(kCompanySlot));
    m_view.SetText(C::EditName, slotText(kNameSlot));
    m_view.SetText(C::EditHistory0, slotText(kHistory0Slot));
    m_view.SetText(C::EditHistory1, slotText(kHistory1Slot));
}

} // namespace setup
