#pragma once
// The chart settings dialog without its widgets: the ranges it was opened
// with, the time range its two change buttons set, and what OK accepts.
#include "platform/DateTime.h"

#include <QString>
#include <cstdint>

namespace recordings {

// Texts of section "UnitGrafSet" (German until the dialog loads them).
namespace UnitGrafSet {
extern QString msgSetStartTime;
extern QString msgSetStoppTime;
extern QString msgCurrentStartTime;
extern QString msgCurrentStoppTime;
extern QString msgChangedStartTime;
extern QString msgChangedStoppTime;
} // namespace UnitGrafSet

class GrafSettingsValues {
public:
    // The left axis's range and the time axis's range when the dialog was
    // opened; the change buttons move StartTime and StopTime.
    double ValueMin = 0;
    double ValueMax = 0;
    platform::TDateTime StartTime = 0;
    platform::TDateTime StopTime = 0;
    // Set by OK: the time range, earlier end first.
    platform::TDateTime NewStartTime = 0;
    platform::TDateTime NewStopTime = 0;
    uint8_t Accepted = 0;

    // A value edit's text: fixed point with 3 decimals of the value taken
    // to 7 significant digits ("-110,000" with a decimal comma).
    static QString ValueText(double value);
    // The number a value edit shows for the value (what an untouched edit reads as).
    static double ShownValue(double value);

    // "&Übernehmen".
    void Accept();
};

} // namespace recordings
