#pragma once
// The display-logger setup dialog without its widgets: its fields, the two
// mappings between the controls and EditImage (SettingsToControls,
// ControlsToSettings), the language loader, opening, activation, closing,
// the start-up timer, the set-clock button and the control read, and the
// operations of the tabs that the mappings run.
//
// The dialog (TFormSetupNew) forwards its handlers here and shows what this
// class sets through SetupNewView. The logger is reached through the link
// object, the image through its holder (QZLogCalls and FormUlvra unless a
// test puts in its own).
#include "setup/SetupNewView.h"

#include "link/ParameterImage.h"
#include "platform/DateTime.h"

#include <QString>

#include <cstdint>

namespace qzlink {
class TQZLogCalls;
class TFormUlvra;
}

namespace setup {

class SetupNew {
public:
    static constexpr int kStartUpTimerMs = 1000;

    explicit SetupNew(SetupNewView &view);

    void SetLink(qzlink::TQZLogCalls *link) { m_link = link; }
    void SetImageHolder(qzlink::TFormUlvra *holder) { m_image = holder; }
    qzlink::TQZLogCalls &Link() const;
    qzlink::TFormUlvra &Image() const;

    // --- Fields ---
    uint32_t TransferValue = 0;         // the 4-byte group being sent
    uint8_t ShowFahrenheit = 0;         // the temperature limits are shown in degrees Fahrenheit
    int32_t StartMode = 0;              // 0 manual start, 1 at the transfer, 2 at the start time
    int32_t StopMode = 0;               // 0 ring, 1 memory full, 2 stop time, 3 period, 4 record count
    uint8_t WrittenAreasMask = 0;       // area mask of what the last transfer wrote
    int32_t DaysUntilStart = 0;
    int32_t RecordingDays = 0;
    uint8_t AnyAlarmEnabled = 0;
    uint8_t NamesLoaded = 0;            // the names were read during this showing
    int32_t PeriodSeconds = 0;
    int16_t PeriodParts[3] = {0, 0, 0};     // hours, minutes, seconds
    int32_t Interval = 1;               // recording interval, seconds
    int16_t IntervalParts[3] = {0, 0, 0};

    // --- The dialog as a whole ---
    void SettingsToControls();
    // Throws platform::EConvertError for a field that must hold an integer
    // and does not; what was written before stays in EditImage.
    void ControlsToSettings();
    void LoadLanguageTexts();
    void FormShow();
    void FormActivate();
    void TimerStartUpTimer();
    void TabSheetStartStoppShow();
    void ButtonCloseClick();
    void BitBtnSetRtcClick();
    void ButtonReadRefreshClick();
    // The page TabSheetGarbage and TabSheetBlinkAndBeep are offered (the main
    // window's setup and names actions, by expert mode).
    void SetExpertTabs(bool visible);

    // --- Start, stop and interval ---
    void SetInterval(int32_t seconds);
    // The full hour nearest to t + hoursAhead hours + half an hour + 2 minutes.
    static platform::TDateTime NextFullHour(platform::TDateTime loggerTime, int hoursAhead);
    void EnableStartSettings(bool enabled);
    void UpdateStartSummary();
    void UpdateSummary();
    platform::TDateTime StartDateTime() const;
    platform::TDateTime StopDateTime() const;
    // Records a period of days (a text) and seconds takes at the interval.
    long long RecordsForPeriod(const QString &daysText, int32_t periodSeconds) const;
    void RadioButtonStartLaterClick();
    void RadioButtonStartImmediateClick();
    void RadioButtonCanStartTimeClick();
    void RadioButtonIsRingClick();
    void RadioButtonStoppIfFullClick();
    void RadioButtonCanStoppTimeClick();
    void RadioButtonStoppPeriodClick();
    void RadioButtonStoppCountClick();
    void DateTimePickerStartDateChange();
    void DateTimePickerStoppDateChange();
    // The quick choices of the start and stop time (right click on the
    // start-at-time and stop-at-time buttons).
    void mnuNextFullHourClick();
    void mnuSetToLogDateTimeClick();
    void MenuItem1Click();
    void MenuItem2Click();

    // --- Limits, display and operation ---
    long double TemperatureLimitToDisplay(bool fahrenheit, int16_t raw) const;
    long double HumidityLimitToDisplay(int16_t raw) const;
    static long double CelsiusToFahrenheit(long double celsius);
    static long double FahrenheitToCelsius(long double fahrenheit);
    void SetLimitUnitLabels(bool fahrenheit);
    void LimitsToEdits(bool fahrenheit);
    void ReformatLimitEdits();
    bool ShowLimit(int16_t raw, bool enabled, SetupControl edit, SetupControl box);
    void EnableExternalLimits(bool enabled);
    void EnableHumidityLimits(bool enabled);
    void EnableAlarmEvaluation(bool enabled);
    void UpdateAlarmReport();
    void RadioButtonIsCelsiusClick();
    void RadioButtonIsFahrenheitClick();
    void TabSheetMessagesShow();

    // --- LED and beeper ---
    // The two pattern words as 64 half-second slots: true when a clear slot
    // lies before the last set one (a free pattern); onTenths is the run up
    // to the last set slot in tenths of a second.
    static bool ExaminePattern(uint32_t pattern0, uint32_t pattern1, int &onTenths);
    void CheckBoxUsePatternClick();
    // The alarm cycles on "Grenzwerte": the same cycle on "Blink&&Beep", the
    // on-time's maximum from the cycle.
    void EditBlinkRedOnAlarmChange();
    void EditBeepOnErrChange();
    // The on-times, counted in tenths of a second on their up-downs.
    void UpDownBlinkRedOnAlarmPeriodClick();
    void UpDownBeepOnErrPeriodClick();
    void EditBlinkRedOnAlarmPeriodChange();
    void EditBeepOnErrPeriodChange();
    // The cycles on "Blink&&Beep": the same cycle on "Grenzwerte", the pattern
    // rows as wide as one cycle's slots; a typed cycle is checked on leaving.
    void EditLedRdCycleChange();
    void EditLedRdCycleExit();
    void EditBeepCycleChange();
    void EditBeepCycleExit();
    // The largest cycle the signal areas hold: LOOP counts half seconds in one byte.
    static constexpr int kMaxAlarmCycle = 127;
    // The controls of the LED's or the beeper's signal (SetupNewLedBeeper.cpp).
    struct SignalControls;

    // --- Transfer, stop and settings files ---
    void ButtonExecuteTransmissionClick();
    void ButtonStopLoggerClick();
    void ButtonLoadSettingsClick();
    void ButtonSaveSettingsClick();

private:
    void fillStartAndStop();
    void fillLedAndBeeper();
    void writeLimits();
    void writeSignal(qzlink::ImageArea area, uint8_t device, SetupControl cycle, SetupControl pattern0,
                     SetupControl pattern1, SetupControl onTime);
    void writeModeDigits();
    void writeNames();
    void alarmCycleChanged(const SignalControls &signal);
    void onTimeChanged(const SignalControls &signal);
    void patternCycleChanged(const SignalControls &signal);
    void patternCycleLeft(const SignalControls &signal);
    void takeModes();
    int limitScale() const;
    bool checked(SetupControl control) const { return m_view.IsChecked(control); }
    void setEnabled(std::initializer_list<SetupControl> controls, bool enabled);
    void setStartPickers(platform::TDateTime value);
    void setStopPickers(platform::TDateTime value);

    SetupNewView &m_view;
    qzlink::TQZLogCalls *m_link = nullptr;
    qzlink::TFormUlvra *m_image = nullptr;
};

} // namespace setup
