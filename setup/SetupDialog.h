#pragma once
// What the two setup dialogs' logics share (SetupNew for the display
// loggers, SetupAlvik for the small ones): the link and the image holder,
// the fields both name alike, opening, activation, the start-up timer,
// closing with its questions, the set-clock button, the interval field with
// its up-down, the alarm evaluation's enabling, the humidity limit checks,
// the names read, the transfer and the stop button, and the load and save
// of settings-image files. Each dialog fills in its two mappings, its
// language loader, its interval limits and its alarm enables.
//
// The logger is reached through the link object, the image through its
// holder (QZLogCalls and FormUlvra unless a test puts in its own).
#include "setup/SetupNewView.h"

#include "link/dialogs/PortTurn.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <span>

namespace qzlink {
class TQZLogCalls;
class TFormUlvra;
}

namespace setup {

class SetupDialog {
public:
    static constexpr int kStartUpTimerMs = 1000;
    // The longest display sleep in seconds: RTCLCDON is read back as a signed word.
    static constexpr int32_t kLongestDisplaySleep = 32767;

    explicit SetupDialog(SetupNewView &view);
    virtual ~SetupDialog() = default;
    SetupDialog(const SetupDialog &) = delete;
    SetupDialog &operator=(const SetupDialog &) = delete;

    void SetLink(qzlink::TQZLogCalls *link)
    {
        m_link = link;
        m_turn.SetLink(link);
    }
    void SetImageHolder(qzlink::TFormUlvra *holder) { m_image = holder; }
    qzlink::TQZLogCalls &Link() const;
    qzlink::TFormUlvra &Image() const;
    // The dialog's turn on the port: a write, the clock button, a re-read and
    // the names read each run alone, never inside another exchange; a second
    // press while one runs does nothing, closing waits for it to end.
    qzlink::PortTurn &Turn() { return m_turn; }

    // --- Fields ---
    uint32_t TransferValue = 0;         // the 4-byte group being sent
    uint8_t ShowFahrenheit = 0;         // the temperature limits are shown in degrees Fahrenheit
    int32_t StartMode = 0;              // 0 manual start, 1 at the transfer (display loggers: 2 at the start time)
    int32_t StopMode = 0;               // 0 ring, 1 memory full (display loggers: 2 stop time, 3 period, 4 count)
    uint8_t WrittenAreasMask = 0;       // area mask of what the last transfer wrote
    uint8_t AnyAlarmEnabled = 0;
    uint8_t NamesLoaded = 0;            // the names were read during this showing
    int32_t Interval = 1;               // recording interval, seconds
    int16_t IntervalParts[3] = {0, 0, 0};   // hours, minutes, seconds

    // --- The dialog as a whole ---
    virtual void SettingsToControls() = 0;
    // Throws platform::EConvertError for a field that must hold an integer
    // and does not; what was written before stays in EditImage.
    virtual void ControlsToSettings() = 0;
    virtual void LoadLanguageTexts() = 0;
    void FormShow();
    void FormActivate();
    void TimerStartUpTimer();
    void ButtonCloseClick();
    void BitBtnSetRtcClick();

    // --- Interval ---
    void SetInterval(int32_t seconds);
    // The parts brought into the dialog's limits of the interval, into IntervalParts.
    virtual void SetIntervalParts(int hours, int minutes, int seconds) = 0;
    // x: pixels from the mask edit's left edge.
    void MaskEditIntervalMouseUp(int x);
    void MaskEditIntervalKeyUp();
    void UpDownIntervalClick();

    // --- Limits and alarms ---
    static long double CelsiusToFahrenheit(long double celsius);
    static long double FahrenheitToCelsius(long double fahrenheit);
    virtual void SetLimitUnitLabels(bool fahrenheit) = 0;
    virtual void LimitsToEdits(bool fahrenheit) = 0;
    virtual void ReformatLimitEdits() = 0;
    // A limit word as the edit shows it: degrees in the unit asked for, or per cent.
    virtual long double TemperatureLimitToDisplay(bool fahrenheit, int16_t raw) const = 0;
    virtual long double HumidityLimitToDisplay(int16_t raw) const = 0;
    // The limit's display value into its edit, its box ticked by the enable
    // bit; true when the box is ticked.
    bool ShowLimit(int16_t raw, bool enabled, SetupControl edit, SetupControl box);
    void EnableAlarmEvaluation(bool enabled);
    void EnableAlarmDelay();
    virtual void UpdateAlarmEnables() = 0;
    // Bound to all alarm boxes.
    void CheckBoxAlarmTintLoClick() { UpdateAlarmEnables(); }
    void CheckBoxUseAlarmDelayClick() { EnableAlarmDelay(); }
    void CheckBoxAlarmResetOnDropClick() {}
    void EditAlarmHumidityLoExit();
    void EditAlarmHumidityHiExit();

    // --- Names ---
    // StringS read from the logger into EditImage once per showing; the name
    // and the mode notes (slots 0 and 7) keep what EditImage held.
    void ReadNamesArea();

    // --- The logger's state ---
    // What ReadImage now says of the logger (the refresh cycle read it, or
    // the stop's re-read): EditImage takes the logger's own elements, and
    // when its recording state differs from the one shown the dialog shows
    // the new one (caption, stop button, start settings and interval) and
    // says so on its status line; what the user entered stays. A logger that
    // stopped meanwhile holds records nobody has read: a start right after
    // the transfer is then offered, no longer chosen.
    void FollowLoggerState();
    virtual void EnableStartSettings(bool enabled) = 0;

    // --- Transfer, stop and settings files ---
    void ButtonExecuteTransmissionClick();
    void ButtonStopLoggerClick();
    void ButtonLoadSettingsClick();
    void ButtonSaveSettingsClick();
    // One file read, checked and merged into EditImage, then shown.
    void LoadSettingsFile(const QString &fileName);
    // EditImage as one file in the short form.
    void SaveSettingsFile(const QString &fileName);

protected:
    // The interval typed into the mask edit, when it differs from the one
    // before, brought into the dialog's limits.
    virtual int32_t LimitTypedInterval(int32_t seconds) const = 0;
    // Why the transfer cannot run as the dialog stands (the summary's
    // warnings), empty when it can; the close question's Yes tells it.
    virtual QString TransferRefusal() const { return QString(); }
    // After the interval changed by its up-down or by typing.
    virtual void IntervalChanged() {}
    // After each written group of a transfer (the display dialog logs it).
    virtual void GroupWritten(int32_t address, uint32_t value) { (void)address; (void)value; }
    // The recording state as ReadImage has it: the caption, the stop button
    // and the start settings (the display dialog adds its summaries).
    virtual void showRecordingState();

    // The mask edits' tags: the character position of the part selected.
    static constexpr int kHoursTag = 0;
    static constexpr int kMinutesTag = 3;
    static constexpr int kSecondsTag = 6;
    static constexpr int kPartLength = 2;
    // The part of "hh:mm:ss" a tag selects: 0 hours, 1 minutes, 2 seconds.
    static int partIndex(int tag);
    // The part of a mask edit that a character position lies in.
    static int tagAtCharacter(int position);
    static void splitSeconds(int32_t seconds, int16_t parts[3]);
    static int32_t totalSeconds(const int16_t parts[3]);
    void showIntervalParts();
    void selectPart(SetupControl maskEdit, int tag);
    // The part under a click x pixels into the mask edit selected, tagged
    // and given to its up-down.
    void selectPartAt(SetupControl maskEdit, SetupControl upDown, const int16_t parts[3], int x);
    void readParts(SetupControl maskEdit, int16_t parts[3]) const;
    void setUpDownMaximum(SetupControl upDown, int part);

    // The first steps of both fillings: the first page, the interval, the
    // temperature unit with the limits, the alarm delay.
    void fillIntervalUnitAndDelay();
    // The alarm delay (seconds in the image, recording cycles in the edit)
    // and the display sleep into their controls.
    void fillAlarmDelay();
    // The end of both loaders (section UnitFormSetupNew): the hints of the
    // controls given, the open dialog's filter, the model on the headline,
    // the shared texts and those of both setup dialogs.
    void loadHintsAndSharedTexts(std::span<const SetupControl> hints);
    // The temperature unit from ISFAHR, and the limits shown in it.
    void fillTemperatureUnit();
    // ShowLimit of a limit element and its enable flag, added to AnyAlarmEnabled.
    void showLimitOf(const char *element, const char *flag, SetupControl edit, SetupControl box);
    void fillDisplaySleep();
    // The first writes of both mappings: the interval, and the alarm delay
    // while its box is ticked (the edit must hold an integer).
    void writeIntervalAndDelay();
    // ONLYONCE, and the record count cleared for a protected idle logger.
    void writeOnlyOnce();
    // The alarm delay from its edit in cycles, 0 while its box is unticked.
    void writeAlarmDelay();
    // Cycles of the interval as the delay word's seconds; a delay the signed
    // 16-bit word cannot hold is refused with a message and ends the writing.
    int32_t alarmDelaySeconds(int cycles) const;
    // The raw word of a typed limit (Celsius or per cent) in steps of
    // 1/scale, rounded to the nearest step; false when the word cannot hold it.
    static bool limitWord(long double value, int scale, int16_t &word);
    // A limit's display value as its edit shows it, to one decimal.
    static QString limitText(long double value);
    static bool isHumidityEdit(SetupControl edit);
    // The number a limit edit holds, in the unit shown, when the user changed
    // it. False for an edit without a number and for one that still reads as
    // its stored word shows (in the unit given), which keeps that word with
    // all its hundredths.
    bool changedLimit(SetupControl edit, const char *element, bool fahrenheit, long double &typed) const;
    // The integer an edit holds (the class library's conversion error for a
    // text that is none); outside low to high, which its element holds, it
    // is refused with the range message and ends the writing.
    int32_t typedInRange(SetupControl edit, int32_t low, int32_t high) const;
    // RTCLCDON: the edit's seconds while the sleep box is ticked, else 0.
    int32_t displaySleepSeconds() const;
    // The start and stop digits of slot 7 from StartMode and StopMode.
    void writeModeDigits();
    // The text of a StringS slot of EditImage.
    QString slotText(int slot) const;
    // Each edit's text into its slot, zero-padded; a text with characters
    // the slots cannot hold is refused first and ends the writing.
    struct NameSlot {
        int slot;
        SetupControl edit;
    };
    void writeNameSlots(std::initializer_list<NameSlot> names);
    void refuseUnstorableNames(std::span<const SetupControl> edits) const;

    bool checked(SetupControl control) const { return m_view.IsChecked(control); }
    void setEnabled(std::initializer_list<SetupControl> controls, bool enabled);

    // The bodies of the handlers of the same names, run in the turn.
    void askToTransferAndClose();
    void setLoggerClock();
    void transmit();
    void stopLogger();

    SetupNewView &m_view;

private:
    void checkHumidityLimit(SetupControl edit, SetupControl box, bool high);

    // The recording state the controls show.
    bool m_shownRecording = false;

    qzlink::PortTurn m_turn;

    qzlink::TQZLogCalls *m_link = nullptr;
    qzlink::TFormUlvra *m_image = nullptr;
};

} // namespace setup
