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
#include "setup/SetupDialog.h"
#include "setup/SetupNewPeriod.h"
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

class SetupNew : public SetupDialog {
public:
    explicit SetupNew(SetupNewView &view);

    // --- Fields beyond the shared ones ---
    int32_t DaysUntilStart = 0;
    int32_t RecordingDays = 0;
    int32_t PeriodSeconds = 0;
    int16_t PeriodParts[3] = {0, 0, 0};     // hours, minutes, seconds

    // --- The dialog as a whole ---
    void SettingsToControls() override;
    void ControlsToSettings() override;
    void LoadLanguageTexts() override;
    void TabSheetStartStoppShow();
    void ButtonReadRefreshClick();
    // The page TabSheetGarbage and TabSheetBlinkAndBeep are offered (the main
    // window's setup and names actions, by expert mode).
    void SetExpertTabs(bool visible);

    // --- Start, stop and interval ---
    // The parts brought into the interval's limits (1 s, on the Elvik kind
    // outside expert mode 10 s, to one day) into IntervalParts.
    void SetIntervalParts(int hours, int minutes, int seconds) override;
    // The parts brought into 0 to 23:59:59 into PeriodParts.
    void SetPeriodParts(int hours, int minutes, int seconds);
    // The full hour nearest to t + hoursAhead hours + half an hour + 2 minutes.
    static platform::TDateTime NextFullHour(platform::TDateTime loggerTime, int hoursAhead);
    void EnableStartSettings(bool enabled) override;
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
    void MaskEditPeriodMouseUp(int x);
    void MaskEditPeriodKeyUp();
    void UpDownPeriodClick();
    void EditPeriodDaysCountChange();
    void EditRecordsCountChange();
    void UpDownRecordsCountClick();
    // The quick choices of the start and stop time (right click on the
    // start-at-time and stop-at-time buttons).
    void mnuNextFullHourClick();
    void mnuSetToLogDateTimeClick();
    void MenuItem1Click();
    void MenuItem2Click();

    // --- Limits, display and operation ---
    long double TemperatureLimitToDisplay(bool fahrenheit, int16_t raw) const override;
    long double HumidityLimitToDisplay(int16_t raw) const override;
    void SetLimitUnitLabels(bool fahrenheit) override;
    void LimitsToEdits(bool fahrenheit) override;
    void ReformatLimitEdits() override;
    void EnableExternalLimits(bool enabled);
    void EnableHumidityLimits(bool enabled);
    void EnableAlarmReport(bool enabled);
    void UpdateAlarmEnables() override;
    void UpdateAlarmReport();
    void EditAlarmTintLoExit();
    void EditAlarmTintHiExit();
    void EditAlarmTextLoExit();
    void EditAlarmTextHiExit();
    void CheckBoxUseTeClick();
    void RadioButtonIsCelsiusClick();
    void RadioButtonIsFahrenheitClick();
    void CheckBoxRtcLcdOnClick();
    void CheckBoxNoDarkClick();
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

protected:
    int32_t LimitTypedInterval(int32_t seconds) const override;
    // The summary's warnings that keep the transfer button disabled.
    QString TransferRefusal() const override;
    void IntervalChanged() override { UpdateSummary(); }
    // Every written group is logged in the expert memo.
    void GroupWritten(int32_t address, uint32_t value) override;
    // The start and stop summaries follow the recording state.
    void showRecordingState() override
    {
        SetupDialog::showRecordingState();
        UpdateStartSummary();
        UpdateSummary();
    }

private:
    void readRefresh();
    void fillStartAndStop();
    void fillLedAndBeeper();
    void writeLimits();
    long double typedCelsius(long double shown) const;
    QString rangeMessage(SetupControl edit) const;
    void checkTemperatureLimit(SetupControl edit);
    SummaryInput summaryInput() const;
    SummaryStatus enableTransferByWarnings();
    void writeSignal(qzlink::ImageArea area, uint8_t device, SetupControl cycle, SetupControl pattern0,
                     SetupControl pattern1, SetupControl onTime);
    void writeNames();
    void alarmCycleChanged(const SignalControls &signal);
    void onTimeChanged(const SignalControls &signal);
    void patternCycleChanged(const SignalControls &signal);
    void patternCycleLeft(const SignalControls &signal);
    void takeModes();
    int limitScale() const;
    void setStartPickers(platform::TDateTime value);
    void setStopPickers(platform::TDateTime value);
    // A picked start or stop time in logger seconds; a time the logger clock
    // cannot hold is refused with msgClockOutOfRange and ends the writing.
    int32_t pickedLoggerSeconds(platform::TDateTime picked) const;
    // A byte of the expert tab: a typed integer beyond the byte is refused,
    // anything else is the up-down's position.
    uint8_t typedByte(SetupControl edit, SetupControl upDown) const;
};

} // namespace setup
