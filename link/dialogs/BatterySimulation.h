#pragma once
// The battery page of the changeable-parameters window without widgets: a
// track bar of millivolts drives the voltage text and the battery gauge, so
// the user can see how the gauge looks at any voltage. The gauge is cut as on
// the online panel; the warning picture shows below 2150 mV only.
#include "link/BatteryGauge.h"

#include <QString>

namespace qzlink {

class BatterySimulation {
public:
    static constexpr int kMinimumMv = 2000;
    static constexpr int kMaximumMv = 3300;
    static constexpr int kStartMv = 3000;
    static constexpr int kTickMv = 50;
    static constexpr unsigned kPageWarningBelowMv = 2150;

    // The page is shown: VCC of the image in volts ("0.000"); the track bar
    // then moves to VCC.
    static QString VccText(int vccMillivolts);

    // The track bar stands at mv: the voltage text and the gauge (the beep
    // when the warning has just appeared and PC sounds are on).
    void TrackBarChange(int millivolts, bool pcSound);

    QString VoltageText;
    BatteryGaugeLook Look;
};

} // namespace qzlink
