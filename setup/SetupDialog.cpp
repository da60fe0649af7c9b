// What both setup dialogs do alike: opening, activation, closing, the
// start-up timer, the set-clock button, the interval field, the alarm
// evaluation's enabling, the humidity checks, the names read, the transfer
// and the stop button.
#include "setup/SetupDialog.h"

#include "setup/NameSlots.h"
#include "setup/SetClock.h"
#include "setup/SettingsTransfer.h"
#include "setup/SetupNewPeriod.h"
#include "setup/SetupTexts.h"

#include "link/FormUlvra.h"
#include "link/QZLogCalls.h"
#include "link/QZLogDecode.h"
#include "platform/Format.h"
#include "platform/LanguageText.h"
#include "platform/gui/GuardedApplication.h"
#include "platform/gui/MessageBox.h"

#include <QStringList>

#include <cmath>
#include <limits>
#include <vector>

using namespace qzlink;

namespace setup {

using C = SetupControl;

namespace {
constexpr int32_t kSecondsPerDay = 86400;

// The transfer's view of a setup dialog.
class TransferThroughView : public SetupTransferDialog {
public:
    // Both references are borrowed and must outlive this object. transmit() and stopLogger() build
    // it on the stack for a single call, which keeps to that.
    TransferThroughView(SetupDialog &logic, SetupNewView &view, std::function<void(int32_t, uint32_t)> written)
        : m_logic(logic), m_view(view), m_written(std::move(written))
    {
    }

    void SetStatusText(const QString &text) override { m_view.SetStatusText(text); }
    // The third argument is dropped. The address and value go to the callback, which is
    // GroupWritten() for a transfer and an empty function for a stop.
    void GroupDone(int32_t address, uint32_t value, bool) override { m_written(address, value); }
    void ControlsToSettings() override { m_logic.ControlsToSettings(); }
    void SettingsToControls() override { m_logic.SettingsToControls(); }
    // Reads the radio button itself and not StartMode, so a switch to the later start made by
    // FollowLoggerState() shows in the next answer.
    bool StartImmediately() const override { return m_view.IsChecked(C::RadioButtonStartImmediate); }
    void SetTransmissionEnabled(bool enabled) override { m_view.SetEnabled(C::ButtonExecuteTransmission, enabled); }
    void CloseDialog() override { m_view.CloseDialog(); }
    unsigned char AskLoggerInUse() override { return m_view.AskLoggerInUse(); }
    void FollowLoggerState() override { m_logic.FollowLoggerState(); }

private:
    SetupDialog &m_logic;
    SetupNewView &m_view;
    std::function<void(int32_t, uint32_t)> m_written;
};
} // namespace

SetupDialog::SetupDialog(SetupNewView &view) : m_view(view) {}

TQZLogCalls &SetupDialog::Link() const
{
    // A link set for this dialog wins over the global one. Code in this class has to go through
    // Link() and Image(), or the two could refer to different loggers.
    return m_link ? *m_link : *QZLogCalls;
}

TFormUlvra &SetupDialog::Image() const
{
    return m_image ? *m_image : *FormUlvra;
}

void SetupDialog::setEnabled(std::initializer_list<SetupControl> controls, bool enabled)
{
    for (SetupControl c : controls)
        m_view.SetEnabled(c, enabled);
}

// --- Opening, activation, closing ---

void SetupDialog::FormShow()
{
    // Makes ReadNamesArea() read the names from the logger again after each opening, even if an
    // earlier opening had loaded them.
    NamesLoaded = 0;
    LoadLanguageTexts();
    // With the port closed the controls keep what they show.
    if (!Link().PortOpen)
        return;
    // From here on the form is filled, then locked until TimerStartUpTimer() unlocks it. The
    // return for a closed port has to come before this, as the form is then neither disabled nor
    // waiting for the timer.
    SettingsToControls();
    m_view.SetStartUpTimer(true);
    m_view.SetFormEnabled(false);
    m_view.SetBusyCursor(true);
}

void SetupDialog::TimerStartUpTimer()
{
    // The timer is stopped first so that it fires once per opening, even if the message below
    // stays up longer than one timer period.
    m_view.SetStartUpTimer(false);
    if (GetFlag(Image().ReadImage, "ISLOG"))
        m_view.ShowLogInUseMsg();
    // Undoes the lock and the busy cursor of FormShow(). Every path through this handler must
    // reach these two lines, or the dialog stays disabled.
    m_view.SetFormEnabled(true);
    m_view.SetBusyCursor(false);
}

void SetupDialog::FormActivate()
{
    // The refresh cycle may use the port again (a transfer keeps it off by
    // its transfer state).
    Link().AppOwnsPort = false;
    LoadLanguageTexts();
}

void SetupDialog::ButtonCloseClick()
{
    m_turn.Run([this] { askToTransferAndClose(); });
}

void SetupDialog::askToTransferAndClose()
{
    // Only what the image holds counts as a change, and the logger's own
    // elements are no change of the user's.
    FollowLoggerState();
    // Must follow FollowLoggerState(), which first takes over the elements the logger keeps
    // itself. Asked earlier, those could count as a change and bring up a needless question.
    if (!Image().IsModified()) {
        m_view.CloseDialog();
        return;
    }
    AskToTransferAndClose(
        [this] {
            // Yes does what the transfer button would: while the summary
            // keeps it disabled nothing is sent, and the dialog stays open.
            const QString refusal = TransferRefusal();
            if (!refusal.isEmpty()) {
                platform::gui::ShowMessage(platform::FormatText(msgTransferRefused, refusal));
                // An exception and not a plain return, so AskToTransferAndClose() does not see a
                // handler that ended normally after sending nothing.
                throw platform::gui::EAbort();
            }
            transmit();
        },
        [this] { m_view.CloseDialog(); });
}

void SetupDialog::BitBtnSetRtcClick()
{
    m_turn.Start([this] { setLoggerClock(); });
}

void SetupDialog::setLoggerClock()
{
    SetClockButton button;
    button.SetEnabled = [this](bool enabled) { m_view.SetEnabled(C::BitBtnSetRtc, enabled); };
    button.ShowClockDialog = [this] { return m_view.ShowClockDialog(); };
    SetLoggerClockUnlessRecording(Link(), Image(), button);
}

void SetupDialog::loadHintsAndSharedTexts(std::span<const SetupControl> hints)
{
    const QString section = QStringLiteral("UnitFormSetupNew");
    // The key of a hint is the control's name with "Hint" appended, so renaming a control also
    // means renaming its key in the language texts.
    for (SetupControl c : hints)
        m_view.SetHint(c, platform::ReadLanguageText(section, QString::fromLatin1(SetupControlName(c)) + QStringLiteral("Hint")));
    m_view.SetOpenDialogFilter(platform::ReadLanguageText(section, QStringLiteral("OpenDialogSettingsFilter")));
    // The suffix is appended to whatever the headline shows at this moment. The plain headline has
    // to be loaded before each call, otherwise a second call would append the suffix twice.
    m_view.SetText(C::LabelSetupHeadline, m_view.Text(C::LabelSetupHeadline) + LoggerModelSuffix);
    LoadSetupDialogSharedTexts();
    LoadSetupNewOwnTexts();
    LoadLoggerStateTexts();
}

// --- Interval ---

int SetupDialog::partIndex(int tag)
{
    // A tag that is neither seconds nor minutes counts as hours, so the result is always a valid
    // index from 0 to 2.
    return tag == kSecondsTag ? 2 : tag == kMinutesTag ? 1 : 0;
}

int SetupDialog::tagAtCharacter(int position)
{
    // In "hh:mm:ss", counted from 0, a separator belongs to the part before it: position 2 still
    // gives hours and position 5 still gives minutes.
    return position > 5 ? kSecondsTag : position > 2 ? kMinutesTag : kHoursTag;
}

void SetupDialog::splitSeconds(int32_t seconds, int16_t parts[3])
{
    // 5025 seconds give 1, 23 and 45. Hours are not wrapped at a day, so 86400 gives 24, 0 and 0.
    parts[0] = static_cast<int16_t>(seconds / 3600);
    parts[1] = static_cast<int16_t>(seconds % 3600 / 60);
    parts[2] = static_cast<int16_t>(seconds % 60);
}

int32_t SetupDialog::totalSeconds(const int16_t parts[3])
{
    // The reverse of splitSeconds(). The products are computed as int, so 24 hours give 86400
    // although the parts are 16 bits wide.
    return parts[0] * 3600 + parts[1] * 60 + parts[2];
}

void SetupDialog::SetInterval(int32_t seconds)
{
    // Interval keeps the seconds as given; the wrap at a whole day below affects the shown parts
    // alone.
    Interval = seconds;
    // A whole day is shown as 24:00:00, as typing it gives it.
    splitSeconds(seconds == kSecondsPerDay ? seconds : seconds % kSecondsPerDay, IntervalParts);
    const QString text = PartsText(IntervalParts[0], IntervalParts[1], IntervalParts[2]);
    m_view.SetText(C::MaskEditInterval, text);
    // A tag doubles as the character offset at which its part begins, which is why it serves here
    // as the selection start and on the next line as the mark of the chosen part.
    m_view.SetSelection(C::MaskEditInterval, kSecondsTag, kPartLength);
    m_view.SetTag(C::MaskEditInterval, kSecondsTag);
    m_view.SetPosition(C::UpDownInterval, IntervalParts[2]);
    m_view.SetText(C::Labelhhmmss, text);
}

void SetupDialog::showIntervalParts()
{
    m_view.SetText(C::MaskEditInterval, PartsText(IntervalParts[0], IntervalParts[1], IntervalParts[2]));
}

void SetupDialog::selectPart(SetupControl maskEdit, int tag)
{
    m_view.SetSelection(maskEdit, tag, kPartLength);
}

void SetupDialog::selectPartAt(SetupControl maskEdit, SetupControl upDown, const int16_t parts[3], int x)
{
    const int tag = tagAtCharacter(m_view.CharacterAt(maskEdit, x));
    selectPart(maskEdit, tag);
    m_view.SetTag(maskEdit, tag);
    // Loads the up-down control with the value of the part just clicked, so the next step counts
    // from that value and not from the part chosen before.
    m_view.SetPosition(upDown, parts[partIndex(tag)]);
}

void SetupDialog::MaskEditIntervalMouseUp(int x)
{
    selectPartAt(C::MaskEditInterval, C::UpDownInterval, IntervalParts, x);
}

void SetupDialog::UpDownIntervalClick()
{
    const int tag = m_view.Tag(C::MaskEditInterval);
    const int part = partIndex(tag);
    // The range depends on the part, and the chosen part may have changed since the last click.
    setUpDownMaximum(C::UpDownInterval, part);
    // Works on a copy, because the stepped value may be out of range. With 00:10:59 and one step
    // up, SetIntervalParts() is handed 0, 10 and 60, and the outcome is read back from
    // IntervalParts.
    int16_t parts[3] = {IntervalParts[0], IntervalParts[1], IntervalParts[2]};
    // -1 and 60 borrow from or carry into the next part.
    parts[part] = static_cast<int16_t>(m_view.Position(C::UpDownInterval));
    SetIntervalParts(parts[0], parts[1], parts[2]);
    // Written back from the outcome, so a raw 60 or -1 does not remain in the control and the next
    // step starts from the value shown.
    m_view.SetPosition(C::UpDownInterval, IntervalParts[part]);
    showIntervalParts();
    // Interval has to match the new parts before IntervalChanged() runs.
    Interval = totalSeconds(IntervalParts);
    IntervalChanged();
    m_view.SetText(C::Labelhhmmss, m_view.Text(C::MaskEditInterval));
    // Selected again after the text was replaced, so that further steps visibly act on the same
    // part.
    selectPart(C::MaskEditInterval, tag);
    m_view.SetFocus(C::MaskEditInterval);
}

void SetupDialog::MaskEditIntervalKeyUp()
{
    readParts(C::MaskEditInterval, IntervalParts);
    const int32_t before = Interval;
    Interval = totalSeconds(IntervalParts);
    // Keys that leave the value alone, such as the arrow keys, skip the rewriting of the edit and
    // so do not disturb its text while the user moves about in it.
    if (Interval != before) {
        Interval = LimitTypedInterval(Interval);
        // The limit may have changed the value, so parts and text are derived from it again. If 5
        // seconds are raised to 30, the parts become 0, 0 and 30 and the edit shows 00:00:30.
        splitSeconds(Interval, IntervalParts);
        showIntervalParts();
        m_view.SetPosition(C::UpDownInterval, IntervalParts[partIndex(m_view.Tag(C::MaskEditInterval))]);
    }
    IntervalChanged();
    m_view.SetText(C::Labelhhmmss, m_view.Text(C::MaskEditInterval));
}

// Characters 1-2, 4-5 and 7-8 of a mask edit as hours, minutes and seconds;
// a part that is no integer keeps its value.
void SetupDialog::readParts(SetupControl maskEdit, int16_t parts[3]) const
{
    const QString text = m_view.Text(maskEdit);
    for (int i = 0; i < 3; ++i) {
        int value = 0;
        // No range is checked here. Typed minutes of 75 are taken as they are; totalSeconds()
        // makes 4500 of them and splitSeconds() turns that into 01:15:00, if the limit leaves it
        // alone.
        if (platform::TryStrToInt(text.mid(i * 3, kPartLength), value))
            parts[i] = static_cast<int16_t>(value);
    }
}

// Hours step up to 24, minutes and seconds to 60 (a carry).
void SetupDialog::setUpDownMaximum(SetupControl upDown, int part)
{
    m_view.SetMaximum(upDown, part == 0 ? 24 : 60);
}

// --- Alarm delay, display sleep, limits ---

void SetupDialog::fillIntervalUnitAndDelay()
{
    m_view.ShowFirstPage();
    // Has to come before fillAlarmDelay(), which divides the stored delay by Interval.
    SetInterval(int32_t(GetElement(Image().EditImage, "RTCMEAS")));
    fillTemperatureUnit();
    fillAlarmDelay();
}

void SetupDialog::fillAlarmDelay()
{
    const LoggerEditImage &edit = Image().EditImage;
    const auto delay = static_cast<int16_t>(GetElement(edit, "ALARMDELAY"));
    int cycles = 0;
    if (Interval != 0) {
        // The image holds seconds, the edit shows measuring cycles, rounded to a whole number. 300
        // s at an interval of 60 s show 5; 20 s at 60 s round to 0 and show as no delay.
        cycles = platform::StrToInt(platform::FormatFloat(QStringLiteral("#0"), static_cast<long double>(delay) / Interval));
        // The flag has the opposite sense of the box: a set ALARMDELAYRESET means that alarms are
        // not cumulated.
        m_view.SetChecked(C::CheckBoxCumulateAlarms, !GetFlag(edit, "ALARMDELAYRESET"));
    }
    m_view.SetChecked(C::CheckBoxUseAlarmDelay, cycles != 0);
    m_view.SetText(C::EditAlarmDelaySec, cycles != 0 ? platform::IntToStr(cycles) : QStringLiteral("10"));
}

void SetupDialog::fillTemperatureUnit()
{
    // Set first, because ShowLimit() picks the unit of a temperature limit from this field.
    ShowFahrenheit = GetFlag(Image().EditImage, "ISFAHR") ? 1 : 0;
    m_view.SetChecked(ShowFahrenheit ? C::RadioButtonIsFahrenheit : C::RadioButtonIsCelsius, true);
    SetLimitUnitLabels(ShowFahrenheit);
    LimitsToEdits(ShowFahrenheit);
    ReformatLimitEdits();
}

void SetupDialog::showLimitOf(const char *element, const char *flag, SetupControl edit, SetupControl box)
{
    const LoggerEditImage &image = Image().EditImage;
    // Collects over several limits and never clears, so the caller has to reset AnyAlarmEnabled
    // before the first one. ShowLimit() must run each time, as it also fills the controls; a
    // short-circuiting || would skip it after the first enabled alarm.
    AnyAlarmEnabled |= ShowLimit(static_cast<int16_t>(GetElement(image, element)), GetFlag(image, flag), edit, box);
}

void SetupDialog::fillDisplaySleep()
{
    // 0 is off, shown as an unticked box with 10 s ready.
    const auto lcdOn = static_cast<int16_t>(GetElement(Image().EditImage, "RTCLCDON"));
    m_view.SetChecked(C::CheckBoxRtcLcdOn, lcdOn != 0);
    m_view.SetPosition(C::UpDownRtcLcdOn, lcdOn != 0 ? lcdOn : 10);
    m_view.SetText(C::EditRtcLcdOn, platform::IntToStr(lcdOn != 0 ? lcdOn : 10));
    setEnabled({C::EditRtcLcdOn, C::UpDownRtcLcdOn, C::LabelNach, C::LabelSec}, checked(C::CheckBoxRtcLcdOn));
}

void SetupDialog::writeIntervalAndDelay()
{
    LoggerEditImage &edit = Image().EditImage;
    SetElement(edit, "RTCMEAS", Interval);
    // With the box unticked the stored delay stays untouched here; writeAlarmDelay() is the method
    // that stores 0 for that case.
    if (checked(C::CheckBoxUseAlarmDelay))
        SetElement(edit, "ALARMDELAY", alarmDelaySeconds(platform::StrToInt(m_view.Text(C::EditAlarmDelaySec))));
}

void SetupDialog::writeOnlyOnce()
{
    LoggerEditImage &edit = Image().EditImage;
    // Written before the test below, which reads the flag back from the image.
    SetFlag(edit, "ONLYONCE", checked(C::CheckBoxOnlyOnce));
    // A logger protected against a second start begins its next recording empty.
    if (GetFlag(edit, "ONLYONCE") && !GetFlag(edit, "ISLOG"))
        SetElement(edit, "FLCNT", 0);
}

void SetupDialog::writeAlarmDelay()
{
    LoggerEditImage &edit = Image().EditImage;
    int typedCycles = 0;
    if (platform::TryStrToInt(m_view.Text(C::EditAlarmDelaySec), typedCycles))
        SetElement(edit, "ALARMDELAY", typedCycles);
    // What ends up stored is seconds: 5 cycles at 60 s give 300. An unticked box stores 0, which
    // fillAlarmDelay() shows as unticked again.
    SetElement(edit, "ALARMDELAY", checked(C::CheckBoxUseAlarmDelay) ? alarmDelaySeconds(typedCycles) : 0);
}

int32_t SetupDialog::alarmDelaySeconds(int cycles) const
{
    // Multiplied in 64 bits, since a large typed count would overflow 32 bits before the check:
    // 100000 cycles of a day each are 8640000000 seconds.
    const long long seconds = static_cast<long long>(cycles) * Interval;
    // fillAlarmDelay() reads the element back as a signed 16-bit value, so 40000 seconds would
    // return as a negative delay.
    if (seconds < std::numeric_limits<int16_t>::min() || seconds > std::numeric_limits<int16_t>::max()) {
        // The message names the largest count that fits: at 60 s it is 32767 / 60 = 546 cycles, or
        // 32760 seconds.
        const long long longest = Interval > 0 ? std::numeric_limits<int16_t>::max() / Interval : 0;
        platform::gui::ShowMessage(platform::FormatNumbers(msgAlarmDelayTooLong, {longest}));
        throw platform::gui::EAbort();
    }
    return static_cast<int32_t>(seconds);
}

QString SetupDialog::limitText(long double value)
{
    // ShowLimit() and changedLimit() both rely on this format. If they formatted differently, an
    // untouched limit would look edited.
    return platform::FormatFloat(QStringLiteral("#0.0"), value);
}

bool SetupDialog::isHumidityEdit(SetupControl edit)
{
    return edit == C::EditAlarmHumidityLo || edit == C::EditAlarmHumidityHi;
}

bool SetupDialog::ShowLimit(int16_t raw, bool enabled, SetupControl edit, SetupControl box)
{
    m_view.SetChecked(box, enabled);
    m_view.SetText(edit, limitText(isHumidityEdit(edit) ? HumidityLimitToDisplay(raw)
                                                        : TemperatureLimitToDisplay(ShowFahrenheit, raw)));
    return checked(box);
}

// The unit comes from the argument and not from ShowFahrenheit; it must be the unit the edit's
// text is in. A parsed number is left in typed even when the result is false because nothing
// changed.
bool SetupDialog::changedLimit(SetupControl edit, const char *element, bool fahrenheit, long double &typed) const
{
    if (!platform::TryStrToFloat(m_view.Text(edit), typed) || !std::isfinite(typed))
        return false;
    // The edit shows one decimal: 2567 reads "25,7", which must not come
    // back as 2570 when nobody typed it.
    const auto raw = static_cast<int16_t>(GetElement(Image().EditImage, element));
    const long double display = isHumidityEdit(edit) ? HumidityLimitToDisplay(raw)
                                                     : TemperatureLimitToDisplay(fahrenheit, raw);
    long double shown = 0;
    // Formats the stored value as the edit shows it, parses that and compares. With 2567 stored
    // and shown as 25.7, a text of 25.7 is no change, while 25.8 is one.
    return !(platform::TryStrToFloat(limitText(display), shown) && shown == typed);
}

int32_t SetupDialog::typedInRange(SetupControl edit, int32_t low, int32_t high) const
{
    const int value = platform::StrToInt(m_view.Text(edit));
    // Both bounds are allowed values. A refusal throws, so a caller never gets a number outside
    // the range.
    if (value < low || value > high) {
        platform::gui::ShowMessage(platform::FormatNumbers(msgOnlyValidNumbersRange, {low, high}));
        throw platform::gui::EAbort();
    }
    return value;
}

int32_t SetupDialog::displaySleepSeconds() const
{
    // An unticked box and a typed 0 both give 0, which fillDisplaySleep() shows as off. The edit
    // is not checked while the box is unticked.
    return checked(C::CheckBoxRtcLcdOn) ? typedInRange(C::EditRtcLcdOn, 0, kLongestDisplaySleep) : 0;
}

bool SetupDialog::limitWord(long double value, int scale, int16_t &word)
{
    // Rounded because decimal fractions are rarely exact in binary: 25.7 times 100 may fall just
    // below 2570, and a bare cast would then cut it to 2569.
    const long double scaled = std::round(value * scale);
    // Checked before the cast, as converting an out-of-range floating value to an integer is
    // undefined. 400 at a scale of 100 is 40000 and gives false, with word left unchanged.
    if (!std::isfinite(scaled) || scaled < std::numeric_limits<int16_t>::min()
        || scaled > std::numeric_limits<int16_t>::max())
        return false;
    word = static_cast<int16_t>(scaled);
    return true;
}

long double SetupDialog::CelsiusToFahrenheit(long double celsius)
{
    return celsius * 9.0L * 0.2L + 32.0L;
}

long double SetupDialog::FahrenheitToCelsius(long double fahrenheit)
{
    // The factor 1/9 is not exact, so 77 may come out a trace beside 25. Compare or store results
    // after rounding, as limitWord() does.
    return (fahrenheit - 32.0L) * 5.0L * (1.0L / 9.0L);
}

void SetupDialog::EnableAlarmEvaluation(bool enabled)
{
    setEnabled({C::CheckBoxUseAlarmDelay, C::LabelAlarmDelay, C::LabelAlarmMessageReset, C::CheckBoxAlarmResetOnDrop},
               enabled);
    // Must come last, as it reads the enabled state of LabelAlarmDelay set just above.
    EnableAlarmDelay();
}

void SetupDialog::EnableAlarmDelay()
{
    // The label's enabled state serves as the record of whether alarm evaluation is on, so this
    // can also be called alone after the delay box changes.
    const bool delay = checked(C::CheckBoxUseAlarmDelay) && m_view.IsEnabled(C::LabelAlarmDelay);
    setEnabled({C::EditAlarmDelaySec, C::LabelAlarmDelaySec, C::CheckBoxCumulateAlarms}, delay);
}

// A humidity limit outside 0 to 100 is refused with the range message and
// corrected to the nearer bound; an edit without a number gets the bound
// that keeps its alarm from firing (0 for the low limit, 100 for the high).
void SetupDialog::checkHumidityLimit(SetupControl edit, SetupControl box, bool high)
{
    constexpr long double kLow = 0, kHigh = 100;
    long double value = 0;
    const bool number = platform::TryStrToFloat(m_view.Text(edit), value) && std::isfinite(value);
    if (number && value >= kLow && value <= kHigh) {
        // Leaving the edit with a valid value switches its alarm on, even if the box was unticked
        // before. The bounds 0 and 100 themselves are valid.
        m_view.SetChecked(box, true);
    } else {
        platform::gui::ShowMessage(platform::FormatNumbers(msgOnlyValidNumbersRange, {0, 100}));
        long double corrected = high ? kHigh : kLow;
        // 120 becomes 100.0 and -5 becomes 0.0. The alarm is switched off in both cases, so a
        // corrected value does not take effect unnoticed.
        if (number)
            corrected = value < kLow ? kLow : kHigh;
        m_view.SetText(edit, platform::FormatFloat(QStringLiteral("#0.0"), corrected));
        m_view.SetChecked(box, false);
    }
    // Runs after either branch, because both may have changed the box on which the enabled
    // controls depend.
    UpdateAlarmEnables();
}

void SetupDialog::EditAlarmHumidityLoExit()
{
    checkHumidityLimit(C::EditAlarmHumidityLo, C::CheckBoxAlarmHumidityLo, false);
}

void SetupDialog::EditAlarmHumidityHiExit()
{
    checkHumidityLimit(C::EditAlarmHumidityHi, C::CheckBoxAlarmHumidityHi, true);
}

// --- Names and mode digits ---

QString SetupDialog::slotText(int slot) const
{
    return SlotText(Image().EditImage, slot);
}

void SetupDialog::writeNameSlots(std::initializer_list<NameSlot> names)
{
    std::vector<SetupControl> edits;
    for (const NameSlot &s : names)
        edits.push_back(s.edit);
    // All names are checked before the first is stored, so a refusal leaves none of them half
    // written to the image.
    refuseUnstorableNames(edits);
    for (const NameSlot &s : names)
        SetSlotText(Image().EditImage, s.slot, m_view.Text(s.edit));
}

void SetupDialog::refuseUnstorableNames(std::span<const SetupControl> edits) const
{
    QStringList texts;
    for (SetupControl edit : edits)
        texts << m_view.Text(edit);
    if (!NamesFitSlots(texts))
        throw platform::gui::EAbort();
}

void SetupDialog::writeModeDigits()
{
    auto slot = StringSlot(std::span<uint8_t, kStringSSize>(Image().EditImage.StringS), kModeSlot);
    // Start mode 1 with stop mode 0 is stored as the characters "10" and a closing zero byte. Each
    // mode has to stay within 0 to 9 to fit its single character.
    slot[0] = static_cast<uint8_t>('0' + StartMode);
    slot[1] = static_cast<uint8_t>('0' + StopMode);
    slot[2] = 0;
}

void SetupDialog::ReadNamesArea()
{
    if (NamesLoaded)
        return;
    // The name and the mode notes as this dialog holds them win over the logger's.
    if (!ReadStringSIntoEdit(Link(), Image(), true)) {
        // NamesLoaded stays 0 after a failed read, so the next call tries again.
        platform::gui::ShowMessage(msgErrorOnReadingBlocStringS);
        return;
    }
    NamesLoaded = 1;
}

// --- The logger's state ---

void SetupDialog::showRecordingState()
{
    const bool recording = GetFlag(Image().ReadImage, "ISLOG");
    // Remembers what the dialog now shows; FollowLoggerState() compares against it to notice a
    // change.
    m_shownRecording = recording;
    m_view.SetCaption(recording ? msgLogIsRecording : msgLogIsProgReady);
    m_view.SetVisible(C::ButtonStopLogger, recording);
    EnableStartSettings(!recording);
}

void SetupDialog::FollowLoggerState()
{
    // Runs before the comparison, so the elements are taken over even when the recording state is
    // the same.
    TakeLoggerKeptElements(Image());
    const bool recording = GetFlag(Image().ReadImage, "ISLOG");
    if (recording == m_shownRecording)
        return;
    // The start after the transfer would record over the unread records.
    if (!recording && checked(C::RadioButtonStartImmediate))
        m_view.SetChecked(C::RadioButtonStartLater, true);
    // Comes after the switch to the later start and updates m_shownRecording, so the same change
    // is not reported twice.
    showRecordingState();
    m_view.SetStatusText(recording ? msgLoggerStartedRecording : msgLoggerStoppedRecording);
}

// --- Transfer and stop ---

void SetupDialog::ButtonExecuteTransmissionClick()
{
    // The button takes a turn of its own. askToTransferAndClose() calls transmit() directly, as it
    // already runs inside one.
    m_turn.Start([this] { transmit(); });
}

void SetupDialog::transmit()
{
    TransferThroughView dialog(*this, m_view, [this](int32_t address, uint32_t value) { GroupWritten(address, value); });
    ExecuteSetupTransfer(Link(), Image(), dialog, TransferValue, WrittenAreasMask);
}

void SetupDialog::ButtonStopLoggerClick()
{
    m_turn.Start([this] { stopLogger(); });
}

void SetupDialog::stopLogger()
{
    // Nothing is noted for groups written while stopping, hence the empty callback; GroupWritten()
    // is reserved for the transfer.
    TransferThroughView dialog(*this, m_view, [](int32_t, uint32_t) {});
    StopRecordingLogger(Link(), Image(), dialog);
}

} // namespace setup
