#pragma once
// The small-logger setup dialog without its widgets (the Alvik and Bervik
// kinds): one settings tab and one names tab, two start and two stop modes,
// an interval of at least 30 seconds unless the user allows less, the
// internal limits (and the humidity limits of the Bervik kind), the alarm
// delay, the display sleep and a few flags; the LED and beeper areas, the
// start and stop times and the memory are written as fixed values.
//
// TFormSetupAlvik forwards its handlers here and shows what this class sets
// through SetupNewView, under the same control names as the display dialog.
#include "setup/SetupDialog.h"

namespace setup {

class SetupAlvik : public SetupDialog {
public:
    // The interval: at least 30 s, or 1 s while the one-second option
    // shows its warning; at most one day.
    static constexpr int32_t kShortestUsualInterval = 30;
    // The memory a stop by ring or by a full memory writes, in records.
    static constexpr int32_t kFixedMemory = 20480;

    explicit SetupAlvik(SetupNewView &view);

    void SettingsToControls() override;
    void ControlsToSettings() override;
    void LoadLanguageTexts() override;

    void SetIntervalParts(int hours, int minutes, int seconds) override;
    void EnableStartSettings(bool enabled) override;
    void RadioButtonStartLaterClick() { StartMode = 0; }
    void RadioButtonStartImmediateClick() { StartMode = 1; }
    void RadioButtonIsRingClick() { StopMode = 0; }
    void RadioButtonStoppIfFullClick() { StopMode = 1; }

    long double TemperatureLimitToDisplay(bool fahrenheit, int16_t raw) const override;
    long double HumidityLimitToDisplay(int16_t raw) const override;
    void SetLimitUnitLabels(bool fahrenheit) override;
    void LimitsToEdits(bool fahrenheit) override;
    void ReformatLimitEdits() override;
    void EnableHumidityLimits(bool enabled);
    void EnableAlarmReport(bool enabled);
    void UpdateAlarmEnables() override;
    void UpdateAlarmReport() { EnableAlarmReport(AnyAlarmEnabled); }
    void RadioButtonIsCelsiusClick();
    void RadioButtonIsFahrenheitClick();
    void EditAlarmTintLoExit();
    void EditAlarmTintHiExit();
    void CheckBoxRtcLcdOnClick();
    void TabSheetMessagesShow();

protected:
    int32_t LimitTypedInterval(int32_t seconds) const override;

private:
    void checkTemperatureLimit(SetupControl edit, SetupControl box);
    void writeLimits();
    void fillModes();
    void takeModes();
    bool bervik() const;
};

} // namespace setup
