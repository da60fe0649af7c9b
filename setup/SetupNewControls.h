/*
 * Keeps one list of control names and expands it twice, once into the enumerators of SetupControl
 * and once into an array of their spellings. As both come from the same list in the same order, an
 * enumerator's value is the index of its own name. The dialog logic passes the enumerators to its
 * view, and SetupControlName turns one back into text, from which the language loader builds its
 * keys. The number of controls is taken from the array, so loops over all of them follow the list
 * by themselves.
 */
#pragma once
// The controls of the display-logger setup dialog, by their object names.
// The dialog's logic addresses them through this enumeration; the form makes
// each widget with the name listed here (menu items are actions of the name).
#include <iterator>

namespace setup {

// To add a control, put one X entry here; the enumerator, the name and the count follow. Each name
// may appear only once, as a second entry would define the same enumerator twice. The position
// sets the numeric value, so an entry put in the middle shifts those after it, and the numbers
// should not be stored anywhere. Comments inside the list must keep the block form: a line comment
// would run on across the backslashes and swallow the rest of the entries.
#define QUORVEL_SETUP_NEW_CONTROLS(X) \
    /* head, pages and the bottom row */ \
    X(Panel2) X(LabelSetupHeadline) X(Image2) X(Label8) X(PageControl1) \
    X(TabSheetStartStopp) X(TabSheetAlarmLimits) X(TabSheetSettings) X(TabSheetMessages) \
    X(TabSheetBlinkAndBeep) X(TabSheetGarbage) \
    X(ButtonLoadSettings) X(ButtonSaveSettings) X(ButtonClose) X(ButtonExecuteTransmission) X(StatusBarLogger) \
    X(mnuNextFullHour) X(mnuSetToLogDateTime) X(N1) X(mnuCancel) X(MenuItem1) X(MenuItem2) X(MenuItem3) X(MenuItem4) \
    /* "Starten/Stoppen" */ \
    X(GroupBoxStartSettings) X(LabelStartSettings) X(CheckBoxCanStartBtn) X(CheckBoxCanStartReed) \
    X(RadioButtonStartLater) X(RadioButtonStartImmediate) X(RadioButtonCanStartTime) \
    X(DateTimePickerStartDate) X(DateTimePickerStartTime) X(CheckBoxOnlyOnce) \
    X(GroupBoxInterval) X(LabelIntervalTitle) X(LabelOneDay) X(MaskEditInterval) X(UpDownInterval) X(Labelhhmmss) \
    X(GroupBoxStoppSettings) X(CheckBoxCanStoppBtn) X(CheckBoxCanStoppReed) X(RadioButtonIsRing) \
    X(RadioButtonStoppIfFull) X(RadioButtonCanStoppTime) X(DateTimePickerStoppDate) X(DateTimePickerStoppTime) \
    X(RadioButtonStoppPeriod) X(EditPeriodDaysCount) X(UpDownPeriodDaysCount) X(LabelPeriodDaysCount) \
    X(MaskEditPeriod) X(UpDownPeriod) X(RadioButtonStoppCount) X(LabelRecordsCount) X(EditRecordsCount) \
    X(UpDownRecordsCount) \
    X(GroupBox1) X(LabelStartCalculated) X(EditStartCalculated) X(LabelStoppCalculated) X(EditStoppCalculated) \
    X(LabelPeriodCalculated) X(EditPeriodCalculated) X(LabelRecordsCountCalculated) X(EditRecordsCountCalculated) \
    X(LabelDateTimeStartWarning) X(LabelDateTimeStoppWarning) \
    /* "Grenzwerte" */ \
    X(GroupBoxAlarmSettings) X(GroupBoxTemperatures) X(LabelTint) X(CheckBoxAlarmTintLo) X(EditAlarmTintLo) \
    X(LabelAlarmTintLoUnit) X(CheckBoxAlarmTintHi) X(EditAlarmTintHi) X(LabelAlarmTintHiUnit) X(LabelText) \
    X(CheckBoxAlarmTextLo) X(EditAlarmTextLo) X(LabelAlarmTextLoUnit) X(CheckBoxAlarmTextHi) X(EditAlarmTextHi) \
    X(LabelAlarmTextHiUnit) X(CheckBoxUseTe) \
    X(GroupBoxHumidity) X(LabelUseHumidity) X(CheckBoxAlarmHumidityLo) X(EditAlarmHumidityLo) \
    X(LabelAlarmHumidityLo) X(CheckBoxAlarmHumidityHi) X(EditAlarmHumidityHi) X(LabelAlarmHumidityHi) \
    X(GroupBoxAlarmReport) X(LabelAlarmReport) X(LabelBlinkRedOnAlarm) X(EditBlinkRedOnAlarm) \
    X(UpDownBlinkRedOnAlarm) X(LabelBlinkRedOnAlarmSec) X(LabelBlinkRedOnAlarmPeriod) X(EditBlinkRedOnAlarmPeriod) \
    X(UpDownBlinkRedOnAlarmPeriod) X(LabelBlinkRedOnAlarmPeriodSec) X(LabelBeepOnErr) X(EditBeepOnErr) \
    X(UpDownBeepOnErr) X(LabelBeepOnErrSec) X(LabelBeepOnErrPeriod) X(EditBeepOnErrPeriod) \
    X(UpDownBeepOnErrPeriod) X(LabelBeepOnErrPeriodSec) \
    X(GroupBoxAlarmCumulation) X(LabelAlarmDelay) X(CheckBoxUseAlarmDelay) X(EditAlarmDelaySec) \
    X(LabelAlarmDelaySec) X(CheckBoxCumulateAlarms) X(LabelAlarmMessageReset) X(CheckBoxAlarmResetOnDrop) \
    /* "Anzeige/Bedienung" */ \
    X(GroupBoxLoggerRtc) X(LabelLoggerRtc) X(EditLoggerDateTime) X(LabelSetRtc) X(BitBtnSetRtc) \
    X(GroupBox12) X(CheckBoxNoDark) X(CheckBoxBlinkGnOnMeasClk) X(GroupBox13) X(CheckBoxNoMute) \
    X(GroupBox7) X(CheckBoxCanMode) X(GroupBox3) X(RadioButtonIsCelsius) X(RadioButtonIsFahrenheit) \
    X(GroupBox4) X(CheckBoxRtcLcdOn) X(LabelNach) X(EditRtcLcdOn) X(UpDownRtcLcdOn) X(LabelSec) X(CheckBoxLowPower) \
    X(GroupBoxLcdInterval) X(LabelRtcMeasDisp) X(EditRtcMeasDisp) X(UpDownRtcMeasDisp) X(LabelRtcMeasDispSec) \
    X(ButtonStopLogger) \
    /* "Bezeichnungen" */ \
    X(GroupBox2) X(LabelName) X(EditName) X(GroupBox6) X(LabelCompany) X(EditCompany) X(LabelLocation) \
    X(EditLocation) X(LabelOperator) X(EditOperator) X(LabelHistory0) X(EditHistory0) X(LabelHistory1) \
    X(EditHistory1) X(LabelDeviceName) X(EditDeviceName) X(LabelManufacturer) X(EditManufacturer) \
    /* "Blink&&Beep" */ \
    X(GroupBoxBlinkPattern) X(LabelLedRdCycle) X(EditLedRdCycle) X(UpDownLedRdCycle) X(LabelLedRdCycleSec) \
    X(LabelBlinkPattern) X(GroupBox8) X(LabelLedRdPatt_0) X(EditBlinkLedRdPatt_0) X(LabelLedRdPatt_1) X(EditBlinkLedRdPatt_1) \
    X(GroupBoxBeepPattern) X(LabelBeepCycle) X(EditBeepCycle) X(UpDownBeepCycle) X(LabelBeepCycleSec) \
    X(LabelBeepPattern) X(GroupBox9) X(LabelBeepPatt_0) X(EditBeepPatt_0) X(LabelBeepPatt_1) X(EditBeepPatt_1) \
    /* "Papierkorb" */ \
    X(Label23) X(GroupBoxBattAutoScan) X(LabelRtcAutoScan) X(EditRtcAutoScan) X(UpDownRtcAutoScan) \
    X(LabelRtcAutoScanSec) X(LabelRtcBatBlink) X(EditRtcBatBlink) X(UpDownRtcBatBlink) X(LabelRtcBatBlinkSec) \
    X(GroupBox5) X(LabelHistory2) X(EditHistory2) X(LabelHistory3) X(EditHistory3) \
    X(GroupBoxLEDBlink) X(LabelLEDBlink) X(LabelBlinkRedOnErr) X(EditBlinkRedOnErr) X(UpDownBlinkRedOnErr) \
    X(LabelBlinkRedOnErrSec) X(LabelBlinkOnArmed) X(EditBlinkOnArmed) X(UpDownBlinkOnArmed) X(LabelBlinkOnArmedSec) \
    X(GroupBoxPatternTexts) X(LabelLedRdPattTexts) X(StaticTextLedRdPatt_0) X(StaticTextLedRdPatt_1) \
    X(LabelBeepPattTexts) X(StaticTextBeepPatt_0) X(StaticTextBeepPatt_1) X(CheckBoxUsePattern) \
    X(ButtonReadRefresh) X(CheckBoxReadAll) X(Memo1)

// The values start at 0 and have no gaps: Panel2 is 0, LabelSetupHeadline is 1 and Memo1, the last
// entry, is kSetupControlCount - 1. LoadLanguageTexts relies on this when it casts a loop index to
// a control, so no entry may be given a value of its own.
enum class SetupControl {
// Turns each entry into an enumerator followed by a comma; the comma after the last one is
// allowed. The helper is undefined right after its use, so it does not reach the files that
// include this header.
#define QUORVEL_SETUP_CONTROL_ENUM(name) name,
    QUORVEL_SETUP_NEW_CONTROLS(QUORVEL_SETUP_CONTROL_ENUM)
#undef QUORVEL_SETUP_CONTROL_ENUM
};

// The # operator makes a string literal of each entry, so spelling and enumerator cannot drift
// apart. Being inline, the array is one object shared by all source files that include the header.
inline constexpr const char *kSetupControlNames[] = {
#define QUORVEL_SETUP_CONTROL_NAME(name) #name,
    QUORVEL_SETUP_NEW_CONTROLS(QUORVEL_SETUP_CONTROL_NAME)
#undef QUORVEL_SETUP_CONTROL_NAME
};
// Held as an int so that it can be compared with an int loop index without mixing signed and
// unsigned. It is one past the last valid value and is not itself a control.
inline constexpr int kSetupControlCount = static_cast<int>(std::size(kSetupControlNames));

// Looks the name up by the enumerator's value, without a range check: the argument must be one of
// the listed controls, and a cast from kSetupControlCount or a negative number would read outside
// the array. The result points to a string literal, so it stays valid for the whole run and must
// not be freed.
inline const char *SetupControlName(SetupControl control)
{
    return kSetupControlNames[static_cast<int>(control)];
}

} // namespace setup
