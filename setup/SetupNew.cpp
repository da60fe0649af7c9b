// The display-logger setup dialog as a whole: opening, activation, closing,
// the language loader, the start-up timer, the set-clock button, the control
// read, and the two mappings between the controls and EditImage.
#include "setup/SetupNew.h"

#include "setup/NameSlots.h"
#include "setup/SetupTexts.h"

#include "link/FormUlvra.h"
#include "link/QZLogCalls.h"
#include "link/QZLogDecode.h"
#include "link/dialogs/FormSetLoggerDateTime.h"
#include "link/dialogs/LoggerClock.h"
#include "platform/Format.h"
#include "platform/LanguageText.h"
#include "platform/gui/GuardedApplication.h"
#include "platform/gui/MessageBox.h"

#include <QStringList>

#include <algorithm>

using namespace qzlink;

namespace setup {

using C = SetupControl;

namespace {
// The section of the language file from which this dialog's captions are read.
const char *const kSection = "UnitFormSetupNew";

// Controls whose captions the loader leaves as they are: the interval text,
// the temperature units, the two pattern groups, the pattern texts and the
// menu separators.
constexpr SetupControl kKeepCaptions[] = {
    C::Labelhhmmss, C::LabelAlarmTintLoUnit, C::LabelAlarmTintHiUnit, C::LabelAlarmTextLoUnit,
    C::LabelAlarmTextHiUnit, C::GroupBox8, C::GroupBox9, C::StaticTextLedRdPatt_0, C::StaticTextLedRdPatt_1,
    C::StaticTextBeepPatt_0, C::StaticTextBeepPatt_1, C::N1, C::MenuItem3,
};
constexpr SetupControl kHints[] = {
    C::RadioButtonCanStoppTime, C::GroupBoxStartSettings, C::RadioButtonCanStartTime, C::RadioButtonStartLater,
    C::GroupBoxInterval, C::CheckBoxUseTe, C::GroupBoxLoggerRtc, C::BitBtnSetRtc,
};

// The area masks of the control read.
constexpr int kParameterAreasMask = 15;   // ByteS, WordS, LongS, StringS

constexpr int32_t kLargestByte = 255;

// Keeps the low eight bits and does not limit the value: 255 stays 255, 256 becomes 0 and 300
// becomes 44. Callers that must refuse larger values use typedInRange instead.
uint8_t lowByte(int value)
{
    return static_cast<uint8_t>(static_cast<unsigned>(value) & 0xFFu);
}

QString nameOf(SetupControl c)
{
    return QString::fromLatin1(SetupControlName(c));
}
} // namespace

SetupNew::SetupNew(SetupNewView &view) : SetupDialog(view) {}

// --- Opening, activation, closing ---

void SetupNew::TabSheetStartStoppShow()
{
    FormActivate();
}

void SetupNew::ButtonReadRefreshClick()
{
    // The read goes through the dialog's turn on the port and is not called directly from the
    // click, so it takes its place among the other transfers that use the turn.
    Turn().Start([this] { readRefresh(); });
}

void SetupNew::readRefresh()
{
    // Greyed while the read runs, so that a second click cannot ask for another one.
    m_view.SetEnabled(C::ButtonReadRefresh, false);
    // Before the first transfer the mask is 0: nothing is read, and the
    // controls are filled from EditImage again.
    const int mask = checked(C::CheckBoxReadAll) ? kParameterAreasMask : WrittenAreasMask;
    // After a failed read the controls are left as they are, and whatever the user has typed
    // stays. After a good one they are filled anew from EditImage, which replaces unsaved input.
    if (Link().ReadAreas(mask))
        SettingsToControls();
    else
        platform::gui::ShowMessage(msgErrorOnReadStructures);
    m_view.SetEnabled(C::ButtonReadRefresh, true);
}

void SetupNew::SetExpertTabs(bool visible)
{
    // Sets both expert pages alike. A later SettingsToControls decides the blink and beep page
    // again from the patterns it finds, so the order of the two calls matters for that page.
    m_view.SetVisible(C::TabSheetGarbage, visible);
    m_view.SetVisible(C::TabSheetBlinkAndBeep, visible);
}

void SetupNew::LoadLanguageTexts()
{
    platform::LanguageScope scope;
    auto read = [](const QString &key) { return platform::ReadLanguageText(QString::fromLatin1(kSection), key); };
    m_view.SetCaption(read(QStringLiteral("FormSetupNewCaption")));
    // Goes through the controls by enum value, so a new control with a caption is covered without
    // further code. Its key is its name plus "Caption", for example ButtonReadRefreshCaption. A
    // control whose text is set by the program belongs in kKeepCaptions, or the loader would
    // overwrite it.
    for (int i = 0; i < kSetupControlCount; ++i) {
        const auto c = static_cast<SetupControl>(i);
        if (!m_view.HasCaption(c) || std::find(std::begin(kKeepCaptions), std::end(kKeepCaptions), c)
                                         != std::end(kKeepCaptions))
            continue;
        m_view.SetText(c, read(nameOf(c) + QStringLiteral("Caption")));
    }
    loadHintsAndSharedTexts(kHints);
    // The refusal of a start or stop time the logger clock cannot hold is
    // the clock dialog's text.
    msgClockOutOfRange = platform::ReadLanguageText(QStringLiteral("UnitFormSetLoggerDateTime"),
                                                    QStringLiteral("msgClockOutOfRange"));
}

// --- From the image into the controls ---

void SetupNew::SettingsToControls()
{
    // The counterpart of ControlsToSettings: a setting handled in one normally needs its line in
    // the other, or what the user sees and what is stored drift apart.
    const LoggerEditImage &edit = Image().EditImage;

    // The interval, the temperature unit with the limits in it, the alarm delay.
    fillIntervalUnitAndDelay();

    m_view.SetChecked(C::CheckBoxCanStartBtn, GetFlag(edit, "CANSTARTBTN"));
    m_view.SetChecked(C::CheckBoxCanStartReed, GetFlag(edit, "CANSTARTREED"));
    m_view.SetChecked(C::CheckBoxCanStoppBtn, GetFlag(edit, "CANSTOPBTN"));
    m_view.SetChecked(C::CheckBoxCanStoppReed, GetFlag(edit, "CANSTOPREED"));
    m_view.SetChecked(C::CheckBoxOnlyOnce, GetFlag(edit, "ONLYONCE"));

    // Limits and their alarm boxes, the external sensor and humidity.
    AnyAlarmEnabled = 0;
    // The limits stand between the reset of AnyAlarmEnabled and EnableAlarmEvaluation, which
    // receives its final value. A limit shown after that call would not count towards it.
    showLimitOf("ALARMLOW_TINT", "ALARMTINTLO", C::EditAlarmTintLo, C::CheckBoxAlarmTintLo);
    showLimitOf("ALARMHIGH_TINT", "ALARMTINTHI", C::EditAlarmTintHi, C::CheckBoxAlarmTintHi);
    showLimitOf("ALARMLOW_TEXT", "ALARMTEXTLO", C::EditAlarmTextLo, C::CheckBoxAlarmTextLo);
    showLimitOf("ALARMHIGH_TEXT", "ALARMTEXTHI", C::EditAlarmTextHi, C::CheckBoxAlarmTextHi);
    const bool external = GetFlag(edit, "USETE");
    m_view.SetChecked(C::CheckBoxUseTe, external);
    EnableExternalLimits(external);
    setEnabled({C::CheckBoxAlarmTextLo, C::CheckBoxAlarmTextHi, C::EditAlarmTextLo, C::EditAlarmTextHi}, external);
    EnableHumidityLimits(GetFlag(edit, "HASDS"));
    showLimitOf("ALARMLOW_HUM", "ALARMHUMIDITYLO", C::EditAlarmHumidityLo, C::CheckBoxAlarmHumidityLo);
    showLimitOf("ALARMHIGH_HUM", "ALARMHUMIDITYHI", C::EditAlarmHumidityHi, C::CheckBoxAlarmHumidityHi);
    EnableAlarmEvaluation(AnyAlarmEnabled);
    UpdateAlarmReport();
    m_view.SetChecked(C::CheckBoxAlarmResetOnDrop, GetFlag(edit, "RESETALARMONDROP"));

    // Shows MEMORY whatever the stop mode is; ControlsToSettings takes the number back from this
    // edit only in stop mode 4.
    m_view.SetText(C::EditRecordsCount, platform::IntToStr(int32_t(GetElement(edit, "MEMORY"))));
    fillStartAndStop();

    fillDisplaySleep();
    m_view.SetChecked(C::CheckBoxCanMode, GetFlag(edit, "CANMODE"));

    // The recording state is the logger's, as last read; the summaries follow it.
    showRecordingState();

    // The box says the opposite of the flag: DARK set means the box is not ticked.
    // ControlsToSettings negates it again, and MUTE with CheckBoxNoMute works the same way, so
    // both directions have to change together.
    m_view.SetChecked(C::CheckBoxNoDark, !GetFlag(edit, "DARK"));
    m_view.SetChecked(C::CheckBoxBlinkGnOnMeasClk, GetFlag(edit, "BLINKGNONMSCLK"));
    m_view.SetPosition(C::UpDownBlinkRedOnErr, int(GetElement(edit, "BLINKREDONERR")));
    m_view.SetPosition(C::UpDownBlinkRedOnAlarm, int(GetElement(edit, "BLINKREDONALARM")));
    m_view.SetPosition(C::UpDownBlinkOnArmed, int(GetElement(edit, "BLINKONARMED")));
    m_view.SetChecked(C::CheckBoxNoMute, !GetFlag(edit, "MUTE"));
    m_view.SetPosition(C::UpDownBeepOnErr, int(GetElement(edit, "BEEPONERR")));
    m_view.SetChecked(C::CheckBoxLowPower, GetFlag(edit, "LOWPOWER"));
    m_view.SetPosition(C::UpDownRtcMeasDisp, int(GetElement(edit, "RTCMEASDISP")));
    m_view.SetPosition(C::UpDownRtcAutoScan, int(GetElement(edit, "RTCAUTOSCAN")));
    m_view.SetPosition(C::UpDownRtcBatBlink, int(GetElement(edit, "RTCBATBLINK")));

    fillLedAndBeeper();
}

// Start and stop modes from the digits of slot 7, and the four pickers.
void SetupNew::fillStartAndStop()
{
    const LoggerEditImage &edit = Image().EditImage;
    // The first character of the slot is the start mode and the second the stop mode. With "24"
    // the logger starts at STARTTIME and stops after a count of records. The digits are the same
    // numbers that takeModes stores in StartMode and StopMode.
    const auto slot = StringSlot(edit.StringS, kModeSlot);
    const platform::TDateTime clock = Link().LoggerNow();

    platform::TDateTime start = 0;
    switch (slot[0]) {
    case '0':
        m_view.SetChecked(C::RadioButtonStartLater, true);
        start = NextFullHour(clock, 0);
        break;
    case '1':
        m_view.SetChecked(C::RadioButtonStartImmediate, true);
        start = NextFullHour(clock, 0);
        break;
    case '2':
        m_view.SetChecked(C::RadioButtonCanStartTime, true);
        start = QZLogDecode.LoggerSecondsToDateTime(int32_t(GetElement(edit, "STARTTIME")));
        break;
    // These digits stand for no start mode: no button is ticked here and the picker is given 0. A
    // character that is not a digit, such as the zero byte of an empty slot, goes to the default
    // below instead.
    case '3': case '4': case '5': case '6': case '7': case '8': case '9':
        break;
    default:
        m_view.SetChecked(C::RadioButtonStartLater, true);
        StartMode = 0;
        start = NextFullHour(clock, 0);
    }

    platform::TDateTime stop = 0;
    switch (slot[1]) {
    case '0': m_view.SetChecked(C::RadioButtonIsRing, true); stop = NextFullHour(clock, 1); break;
    case '1': m_view.SetChecked(C::RadioButtonStoppIfFull, true); stop = NextFullHour(clock, 1); break;
    case '2':
        m_view.SetChecked(C::RadioButtonCanStoppTime, true);
        stop = QZLogDecode.LoggerSecondsToDateTime(int32_t(GetElement(edit, "STOPTIME")));
        break;
    case '3': m_view.SetChecked(C::RadioButtonStoppPeriod, true); stop = NextFullHour(clock, 1); break;
    case '4': m_view.SetChecked(C::RadioButtonStoppCount, true); stop = NextFullHour(clock, 1); break;
    case '5': case '6': case '7': case '8': case '9':
        break;
    default:
        // Written by no setup dialog of ours: the mode follows the flags.
        if (GetFlag(edit, "ISRING")) {
            m_view.SetChecked(C::RadioButtonIsRing, true);
            StopMode = 0;
        } else if (GetElement(edit, "MEMORY") < LoggerMemorySize) {
            // MEMORY alone cannot tell a count from a period, since ControlsToSettings stores both
            // as a number of records. A value below the full memory is therefore shown as a count,
            // and the full memory as a period. The ring flag is asked first because it settles the
            // mode whatever MEMORY holds.
            m_view.SetChecked(C::RadioButtonStoppCount, true);
            StopMode = 4;
        } else {
            m_view.SetChecked(C::RadioButtonStoppPeriod, true);
            StopMode = 3;
        }
        stop = NextFullHour(clock, 1);
    }

    // The pickers are filled in the other modes too, mostly with a coming full hour, so that the
    // user finds a usable proposal on changing to a fixed time.
    setStartPickers(start);
    setStopPickers(stop);
    m_view.SetText(C::EditStoppCalculated, platform::DateTimeToStr(stop));
}

// The LED and beeper cycles, their on-times and their patterns.
void SetupNew::fillLedAndBeeper()
{
    const LoggerEditImage &edit = Image().EditImage;
    struct Signal {
        ImageArea area;
        const char *cycleElement;
        SetupControl cycle, periodEdit, periodUpDown, staticText0, staticText1, patternEdit0, patternEdit1;
    };
    const Signal signalRows[] = {
        {ImageArea::BlinkLedRdS, "BLINKREDONALARM", C::UpDownLedRdCycle, C::EditBlinkRedOnAlarmPeriod,
         C::UpDownBlinkRedOnAlarmPeriod, C::StaticTextLedRdPatt_0, C::StaticTextLedRdPatt_1, C::EditBlinkLedRdPatt_0,
         C::EditBlinkLedRdPatt_1},
        {ImageArea::BeepS, "BEEPONERR", C::UpDownBeepCycle, C::EditBeepOnErrPeriod, C::UpDownBeepOnErrPeriod,
         C::StaticTextBeepPatt_0, C::StaticTextBeepPatt_1, C::EditBeepPatt_0, C::EditBeepPatt_1},
    };
    bool freePattern = false;
    for (const Signal &s : signalRows) {
        // The cycle is taken from the same element that SettingsToControls shows in the up-down of
        // the blink or beep setting, not from the LOOP byte of the signal area.
        m_view.SetPosition(s.cycle, int(GetElement(edit, s.cycleElement)));
        const auto area = edit.area(s.area);
        // The two pattern words lie at bytes 4 and 8 of the area; writeSignal stores them by name
        // as PATTERN[0] and PATTERN[1].
        const uint32_t pattern0 = ReadGroup(area, 4);
        const uint32_t pattern1 = ReadGroup(area, 8);
        // ExaminePattern fills this as well as giving its answer. It stands left of the || so that
        // it runs for the beeper even when the LED already has a free pattern; with the operands
        // swapped the beeper's on-time would stay 0.
        int onTenths = 0;
        // The LED decides; the beeper can only add a free pattern.
        freePattern = ExaminePattern(pattern0, pattern1, onTenths) || freePattern;
        m_view.SetChecked(C::CheckBoxUsePattern, freePattern);
        // Without a cycle the signal is off, so its on-time is shown as 0.0 whatever the pattern
        // holds.
        if (m_view.Position(s.cycle) < 1)
            onTenths = 0;
        // The up-down counts tenths of a second while the edit shows seconds: 5 in the up-down is
        // 0.5 in the edit.
        m_view.SetText(s.periodEdit, platform::FormatFloat(QStringLiteral("#0.0"), onTenths / 10.0L));
        m_view.SetPosition(s.periodUpDown, onTenths);
        m_view.SetText(s.staticText0, TQZLogCalls::BitsToText(pattern0));
        m_view.SetText(s.patternEdit0, TQZLogCalls::BitsToText(pattern0));
        m_view.SetText(s.staticText1, TQZLogCalls::BitsToText(pattern1));
        m_view.SetText(s.patternEdit1, TQZLogCalls::BitsToText(pattern1));
    }
    const bool usePattern = checked(C::CheckBoxUsePattern);
    m_view.SetVisible(C::TabSheetBlinkAndBeep, usePattern);
    if (usePattern) {
        const QString halfSecond = platform::FormatFloat(QStringLiteral("#0.0"), 0.5L);
        for (const Signal &s : signalRows) {
            // A free pattern has no single on-time, so both signals get half a second as a
            // starting value, even if just one of them is free. writeSignal ignores the on-time as
            // long as CheckBoxUsePattern is ticked.
            m_view.SetPosition(s.periodUpDown, 5);
            m_view.SetText(s.periodEdit, halfSecond);
        }
    }
}

// --- From the controls into the image ---

void SetupNew::ControlsToSettings()
{
    // The conversion can stop midway: a start or stop time the clock cannot hold, or a record
    // count out of range, throws EAbort. Elements set before that point stay changed in EditImage,
    // so a caller must not take the image as complete after an abort.
    LoggerEditImage &edit = Image().EditImage;
    writeIntervalAndDelay();

    SetFlag(edit, "CANSTARTBTN", checked(C::CheckBoxCanStartBtn));
    SetFlag(edit, "CANSTARTREED", checked(C::CheckBoxCanStartReed));
    writeOnlyOnce();

    SetFlag(edit, "CANSTOPBTN", checked(C::CheckBoxCanStoppBtn));
    SetFlag(edit, "CANSTOPREED", checked(C::CheckBoxCanStoppReed));
    writeModeDigits();

    writeAlarmDelay();

    SetFlag(edit, "ALARMDELAYRESET", !checked(C::CheckBoxCumulateAlarms));
    SetFlag(edit, "RESETALARMONDROP", checked(C::CheckBoxAlarmResetOnDrop));
    SetFlag(edit, "DARK", !checked(C::CheckBoxNoDark));
    SetFlag(edit, "BLINKGNONMSCLK", checked(C::CheckBoxBlinkGnOnMeasClk));
    SetElement(edit, "BLINKREDONERR", typedByte(C::EditBlinkRedOnErr, C::UpDownBlinkRedOnErr));
    SetElement(edit, "BLINKREDONALARM", lowByte(m_view.Position(C::UpDownBlinkRedOnAlarm)));
    SetElement(edit, "BLINKONARMED", typedByte(C::EditBlinkOnArmed, C::UpDownBlinkOnArmed));
    SetFlag(edit, "MUTE", !checked(C::CheckBoxNoMute));
    SetElement(edit, "BEEPONERR", lowByte(m_view.Position(C::UpDownBeepOnErr)));

    writeSignal(ImageArea::BlinkLedRdS, 2, C::UpDownLedRdCycle, C::EditBlinkLedRdPatt_0, C::EditBlinkLedRdPatt_1,
                C::EditBlinkRedOnAlarmPeriod);
    writeSignal(ImageArea::BeepS, 3, C::UpDownBeepCycle, C::EditBeepPatt_0, C::EditBeepPatt_1, C::EditBeepOnErrPeriod);

    SetFlag(edit, "USETE", checked(C::CheckBoxUseTe));
    SetFlag(edit, "CANMODE", checked(C::CheckBoxCanMode));
    SetFlag(edit, "ISFAHR", checked(C::RadioButtonIsFahrenheit));

    writeLimits();

    SetElement(edit, "RTCLCDON", displaySleepSeconds());
    // Low power counts only together with the display sleep. If CheckBoxRtcLcdOn is not ticked the
    // flag is cleared, even when CheckBoxLowPower still shows a tick.
    SetFlag(edit, "LOWPOWER", checked(C::CheckBoxRtcLcdOn) && checked(C::CheckBoxLowPower));
    // The edit must hold an integer that the byte holds; its up-down stops
    // at 255, but a typed 300 would otherwise go out as 255 while the edit
    // shows 300.
    SetElement(edit, "RTCMEASDISP", typedInRange(C::EditRtcMeasDisp, 0, kLargestByte));

    // Until the names have been loaded the edits do not hold the logger's names, and writing them
    // would replace the stored ones.
    if (NamesLoaded)
        writeNames();

    SetFlag(edit, "ISRING", checked(C::RadioButtonIsRing));
    // Takes the modes from the radio buttons as they stand now. It has to come before
    // writeModeDigits, which stores them again, and before the start time, stop time and memory
    // below, which depend on them.
    takeModes();
    writeModeDigits();

    // The alarm enables (the two flags above them kept), the delay once more.
    const SetupControl alarmBoxes[] = {C::CheckBoxAlarmTintLo, C::CheckBoxAlarmTextLo, C::CheckBoxAlarmHumidityLo,
                                       C::CheckBoxAlarmTintHi, C::CheckBoxAlarmTextHi, C::CheckBoxAlarmHumidityHi};
    // Paired by index with the boxes above, so both lists need the same order: the three low
    // limits first, then the three high ones.
    const char *const alarmFlags[] = {"ALARMTINTLO", "ALARMTEXTLO", "ALARMHUMIDITYLO",
                                      "ALARMTINTHI", "ALARMTEXTHI", "ALARMHUMIDITYHI"};
    for (int i = 0; i < 6; ++i)
        SetFlag(edit, alarmFlags[i], checked(alarmBoxes[i]));
    // Without the delay box the delay is 0, whatever writeAlarmDelay has stored further up; this
    // line therefore has to stay after that call.
    if (!checked(C::CheckBoxUseAlarmDelay))
        SetElement(edit, "ALARMDELAY", 0);
    SetElement(edit, "RTCLCDON", displaySleepSeconds());

    // A time is stored only for the mode that uses it. In the other modes the picker holds a mere
    // proposal, which is neither checked nor written, and the element becomes 0.
    SetElement(edit, "STARTTIME", StartMode == 2 ? pickedLoggerSeconds(StartDateTime()) : 0);
    SetElement(edit, "STOPTIME", StopMode == 2 ? pickedLoggerSeconds(StopDateTime()) : 0);
    // Ring, stop when full and stop at a time keep the whole memory; only a count or a period
    // changes it. The wide type lets a too large result reach the check below instead of wrapping.
    long long memory = LoggerMemorySize;
    if (StopMode == 4)
        memory = platform::StrToInt(m_view.Text(C::EditRecordsCount));
    else if (StopMode == 3)
        memory = RecordsForPeriod(m_view.Text(C::EditPeriodDaysCount), PeriodSeconds);
    // A long period at a short interval counts more records than the memory,
    // or even the 32-bit element, holds.
    if (memory < 0 || memory > LoggerMemorySize) {
        // Both ends are allowed: 0 and exactly LoggerMemorySize pass, one record more is refused.
        // The message names the wanted number and the largest one.
        platform::gui::ShowMessage(platform::FormatNumbers(msgRecordsOutOfRange, {memory, LoggerMemorySize}));
        throw platform::gui::EAbort();
    }
    SetElement(edit, "MEMORY", memory);
}

// The way back from LoggerSecondsToDateTime in fillStartAndStop. A time that does not fit is
// reported and the whole conversion aborted, so that the logger is not given a substitute time.
int32_t SetupNew::pickedLoggerSeconds(platform::TDateTime picked) const
{
    int32_t seconds = 0;
    if (!ClockToLoggerSeconds(picked, seconds)) {
        platform::gui::MessageDlg(msgClockOutOfRange, platform::gui::MsgType::Warning, platform::gui::mbOK);
        throw platform::gui::EAbort();
    }
    return seconds;
}

// What is typed goes before the up-down. An integer in the edit is checked against 0 to 255 by
// typedInRange; an empty edit or other text falls back to the up-down's position, so "12" gives 12
// and "" the position.
uint8_t SetupNew::typedByte(SetupControl edit, SetupControl upDown) const
{
    int typed = 0;
    if (platform::TryStrToInt(m_view.Text(edit), typed))
        return static_cast<uint8_t>(typedInRange(edit, 0, kLargestByte));
    return lowByte(m_view.Position(upDown));
}

// Collects the texts of the start and stop warnings that are visible at the moment; an empty
// result means there is nothing to refuse. It checks no times itself, so the labels have to be up
// to date before it is called.
QString SetupNew::TransferRefusal() const
{
    QStringList warnings;
    for (SetupControl label : {C::LabelDateTimeStartWarning, C::LabelDateTimeStoppWarning})
        if (m_view.IsVisible(label))
            warnings << m_view.Text(label);
    return warnings.join(QStringLiteral("\r\n"));
}

// The index in each list is the mode number and also the digit in the slot: RadioButtonStoppCount
// at index 4 is the '4' of fillStartAndStop. The lists must not be reordered. If no button of a
// group is ticked, the mode keeps its former value.
void SetupNew::takeModes()
{
    const SetupControl starts[] = {C::RadioButtonStartLater, C::RadioButtonStartImmediate, C::RadioButtonCanStartTime};
    for (int mode = 0; mode < 3; ++mode)
        if (checked(starts[mode]))
            StartMode = mode;
    const SetupControl stops[] = {C::RadioButtonIsRing, C::RadioButtonStoppIfFull, C::RadioButtonCanStoppTime,
                                  C::RadioButtonStoppPeriod, C::RadioButtonStoppCount};
    for (int mode = 0; mode < 5; ++mode)
        if (checked(stops[mode]))
            StopMode = mode;
}

// One signal area: its device, its cycle in half seconds, the recording flag
// and the pattern, typed freely or made from the on-time.
void SetupNew::writeSignal(ImageArea area, uint8_t device, SetupControl cycle, SetupControl pattern0,
                           SetupControl pattern1, SetupControl onTime)
{
    LoggerEditImage &edit = Image().EditImage;
    // Both signal areas have elements of the same names, so the area's name in front decides which
    // one is written.
    const QString prefix = QString::fromLatin1(AreaName(area)) + QLatin1Char('.');
    auto element = [&](const char *name) { return (prefix + QLatin1String(name)).toStdString(); };
    SetElement(edit, element("DEV"), device);
    // Half seconds: a cycle of 3 is stored as 6. The largest position that fits the byte is 127,
    // stored as 254; 128 would wrap to 0.
    SetElement(edit, element("LOOP"), lowByte(2 * m_view.Position(cycle)));
    SetElement(edit, element("FLAGS"), GetFlag(edit, "ISLOG") ? 2 : 0);
    uint32_t words[2] = {0, 0};
    if (checked(C::CheckBoxUsePattern)) {
        // fillLedAndBeeper puts the current bits into these edits even when the pattern is not a
        // free one, so ticking the box starts from the pattern in use.
        words[0] = TQZLogCalls::TextToBits(m_view.Text(pattern0));
        words[1] = TQZLogCalls::TextToBits(m_view.Text(pattern1));
    } else {
        TQZLogCalls::PeriodToBlinkPattern(m_view.Text(onTime), words[0], words[1]);
    }
    SetElement(edit, element("PATTERN[0]"), words[0]);
    SetElement(edit, element("PATTERN[1]"), words[1]);
}

// The ten name texts, each zero-padded into its slot.
void SetupNew::writeNames()
{
    // The position in the list is the slot's place in both arrays, so an edit and its slot name
    // have to be moved together.
    const SetupControl edits[kStringSlotCount] = {C::EditName, C::EditCompany, C::EditLocation, C::EditOperator,
                                                  C::EditHistory0, C::EditHistory1, C::EditHistory2, C::EditHistory3,
                                                  C::EditManufacturer, C::EditDeviceName};
    const char *const slotNames[kStringSlotCount] = {"NAME", "StringS.COMPANY", "LOCATION", "OPERATOR", "HISTORY 0",
                                                 "HISTORY 1", "HISTORY 2", "HISTORY 3", "MANUFACTURER",
                                                 "StringS.DEVICENAME"};
    // The ten edits are checked before the first one is stored, so that a refused name does not
    // leave the slots half rewritten.
    refuseUnstorableNames(edits);
    for (int i = 0; i < kStringSlotCount; ++i)
        SetElementText(Image().EditImage, slotNames[i], m_view.Text(edits[i]));
}

void SetupNew::GroupWritten(int32_t address, uint32_t value)
{
    // Adds a line such as "-> 12: 345" to the memo. The value is shown signed, so a group with all
    // bits set appears as -1.
    m_view.AppendLine(C::Memo1, QStringLiteral("-> ") + QString::number(address) + QStringLiteral(": ")
                                    + QString::number(static_cast<int32_t>(value)));
}

} // namespace setup
