#pragma once
// The battery gauge: a picture of a battery, 114 pixels wide when full, cut to
// a width that follows the voltage, and a warning picture that appears when
// the battery is nearly empty, with one error sound when it appears. The
// online panel shows the logger's battery with it; the changeable-parameters
// window lets the user try it on a track bar. Both cut the gauge alike; where
// the warning starts differs: the panel warns at 2150 mV already, the
// track-bar page only below it.
namespace qzlink {

inline constexpr int kBatteryGaugeFullWidth = 114;
// The online panel shows the warning picture at this voltage and below.
inline constexpr unsigned kBatteryWarningMv = 2150;

// The gauge's width in pixels: 4 below 2150 mV, 0.12 px per mV up to 34 at
// 2400 mV, 0.4 px per mV up to the full 114 at 2600 mV (fractions dropped).
int BatteryGaugeWidth(unsigned millivolts);

struct BatteryGaugeLook {
    int Width = kBatteryGaugeFullWidth;
    bool Warning = false;   // the warning picture is shown
    bool Beep = false;      // the error sound: the warning has just appeared and PC sounds are on
};
// How the gauge shows a voltage, given whether the warning is to be shown and
// whether it is shown now.
BatteryGaugeLook BatteryGaugeLookFor(unsigned millivolts, bool warning, bool warningShown, bool pcSound);
// The online panel's gauge.
BatteryGaugeLook BatteryGaugeFor(unsigned millivolts, bool warningShown, bool pcSound);

} // namespace qzlink
