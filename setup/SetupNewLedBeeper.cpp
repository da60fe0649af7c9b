// The LED and beeper signals of the setup dialog: the alarm cycle and the
// on-time on "Grenzwerte", the cycle and the free pattern rows on
// "Blink&&Beep", kept in step with each other. Nothing here writes the
// image; ControlsToSettings takes what the controls show.
#include "setup/SetupNew.h"

#include "setup/SetupTexts.h"

#include "platform/Format.h"
#include "platform/gui/MessageBox.h"

#include <algorithm>
#include <cmath>

namespace setup {

using C = SetupControl;

// One signal's controls on both tabs and its copies on "Papierkorb".
struct SetupNew::SignalControls {
    SetupControl alarmCycleEdit, alarmCycle;       // "Grenzwerte": cycle in seconds
    SetupControl onTimeEdit, onTime;               // on-time; the up-down counts tenths
    SetupControl patternCycleEdit, patternCycle;   // "Blink&&Beep": the same cycle
    SetupControl row0Edit, row0Copy;               // slots 0 to 31
    SetupControl row1Label, row1Edit, row1Copy;    // slots 32 to 63
    bool onTimeAtMostTenSeconds;
};

namespace {
const SetupNew::SignalControls kLed = {
    C::EditBlinkRedOnAlarm, C::UpDownBlinkRedOnAlarm, C::EditBlinkRedOnAlarmPeriod, C::UpDownBlinkRedOnAlarmPeriod,
    C::EditLedRdCycle, C::UpDownLedRdCycle, C::EditBlinkLedRdPatt_0, C::StaticTextLedRdPatt_0,
    C::LabelLedRdPatt_1, C::EditBlinkLedRdPatt_1, C::StaticTextLedRdPatt_1, false,
};
const SetupNew::SignalControls kBeeper = {
    C::EditBeepOnErr, C::UpDownBeepOnErr, C::EditBeepOnErrPeriod, C::UpDownBeepOnErrPeriod,
    C::EditBeepCycle, C::UpDownBeepCycle, C::EditBeepPatt_0, C::StaticTextBeepPatt_0,
    C::LabelBeepPatt_1, C::EditBeepPatt_1, C::StaticTextBeepPatt_1, true,
};

constexpr int kTenthsPerHalfSecond = 5;
constexpr int kLongestOnTimeTenths = 100;     // 10 s
constexpr int kSlotsPerRow = 32;              // half seconds: 16 s a row
constexpr int kLongestPatternCycle = 32;      // seconds: both rows
constexpr int kShortestTypedCycle = 1;        // what a typed cycle that is no integer or negative becomes

QString secondsText(long double seconds)
{
    return platform::FormatFloat(QStringLiteral("#0.0"), seconds);
}
} // namespace

// --- The alarm cycle on "Grenzwerte" ---

void SetupNew::alarmCycleChanged(const SignalControls &s)
{
    m_view.SetPosition(s.patternCycle, m_view.Position(s.alarmCycle));
    int cycle = 0;
    if (platform::TryStrToInt(m_view.Text(s.alarmCycleEdit), cycle)) {
        if (cycle > 10) {
            m_view.SetMaxPosition(s.onTime, kLongestOnTimeTenths);
        } else {
            // The signal goes off at least half a second before the cycle ends.
            m_view.SetMaxPosition(s.onTime, cycle >= 1 ? cycle * 10 - kTenthsPerHalfSecond : 0);
            m_view.SetText(s.onTimeEdit, secondsText(m_view.Position(s.onTime) * 0.1L));
        }
    }
    UpdateAlarmReport();
}

void SetupNew::EditBlinkRedOnAlarmChange()
{
    alarmCycleChanged(kLed);
}

void SetupNew::EditBeepOnErrChange()
{
    alarmCycleChanged(kBeeper);
}

// --- The on-time ---

void SetupNew::UpDownBlinkRedOnAlarmPeriodClick()
{
    m_view.SetText(kLed.onTimeEdit, secondsText(m_view.Position(kLed.onTime) * 0.1L));
}

void SetupNew::UpDownBeepOnErrPeriodClick()
{
    m_view.SetText(kBeeper.onTimeEdit, secondsText(m_view.Position(kBeeper.onTime) * 0.1L));
}

// A typed on-time comes to whole half seconds; the beeper's to at most 10 s.
// A text that is no number stays as it is.
void SetupNew::onTimeChanged(const SignalControls &s)
{
    long double seconds = 0;
    // Beyond any cycle; keeps the rounding below in range.
    constexpr long double kBeyondAnyCycle = 1.0e9L;
    if (!platform::TryStrToFloat(m_view.Text(s.onTimeEdit), seconds) || !std::isfinite(seconds)
        || std::fabs(seconds) > kBeyondAnyCycle)
        return;
    if (std::llround(seconds * 10.0L) % kTenthsPerHalfSecond != 0) {
        seconds = std::round(seconds * 2.0L) * 0.5L;
        m_view.SetText(s.onTimeEdit, secondsText(seconds));
    }
    if (s.onTimeAtMostTenSeconds && seconds > kLongestOnTimeTenths / 10)
        m_view.SetText(s.onTimeEdit, secondsText(kLongestOnTimeTenths / 10));
}

void SetupNew::EditBlinkRedOnAlarmPeriodChange()
{
    onTimeChanged(kLed);
}

void SetupNew::EditBeepOnErrPeriodChange()
{
    onTimeChanged(kBeeper);
}

// --- The cycle on "Blink&&Beep" ---

// The rows show exactly the slots of one cycle: two half seconds a second,
// 32 slots a row, the second row only for a cycle above 16 s.
void SetupNew::patternCycleChanged(const SignalControls &s)
{
    int cycle = 0;
    if (!platform::TryStrToInt(m_view.Text(s.patternCycleEdit), cycle))
        return;
    m_view.SetPosition(s.alarmCycle, cycle);
    const int halfSeconds = 2 * std::clamp(cycle, 0, kLongestPatternCycle);
    const bool twoRows = halfSeconds > kSlotsPerRow;
    for (SetupControl row : {s.row0Edit, s.row0Copy})
        m_view.SetWidthInCharacters(row, std::min(halfSeconds, kSlotsPerRow));
    for (SetupControl row : {s.row1Label, s.row1Edit, s.row1Copy})
        m_view.SetVisible(row, twoRows);
    if (twoRows)
        for (SetupControl row : {s.row1Edit, s.row1Copy})
            m_view.SetWidthInCharacters(row, halfSeconds - kSlotsPerRow);
}

void SetupNew::EditLedRdCycleChange()
{
    patternCycleChanged(kLed);
}

void SetupNew::EditBeepCycleChange()
{
    patternCycleChanged(kBeeper);
}

// A typed cycle that the pattern rows cannot show is replaced, with a message
// that says by what.
void SetupNew::patternCycleLeft(const SignalControls &s)
{
    int cycle = 0;
    int replacement = 0;
    if (!platform::TryStrToInt(m_view.Text(s.patternCycleEdit), cycle) || cycle < 0)
        replacement = kShortestTypedCycle;
    else if (cycle > kLongestPatternCycle)
        replacement = kLongestPatternCycle;
    else
        return;
    platform::gui::ShowMessage(platform::FormatNumbers(msgWrongCycleEntry, {replacement}));
    m_view.SetText(s.patternCycleEdit, platform::IntToStr(replacement));
}

void SetupNew::EditLedRdCycleExit()
{
    patternCycleLeft(kLed);
}

void SetupNew::EditBeepCycleExit()
{
    patternCycleLeft(kBeeper);
}

} // namespace setup
