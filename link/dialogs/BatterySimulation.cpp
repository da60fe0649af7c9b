#include "link/dialogs/BatterySimulation.h"

#include "platform/Format.h"

#include <algorithm>

namespace qzlink {

QString BatterySimulation::VccText(int vcc)
{
    return platform::FormatFloat(QStringLiteral("0.000"), vcc / 1000.0L);
}

void BatterySimulation::TrackBarChange(int mv, bool pcSound)
{
    VoltageText = platform::FloatToStr(mv / 1000.0L);
    const unsigned millivolts = unsigned(std::max(mv, 0));
    // Unlike the online panel, the page shows no warning at 2150 mV itself.
    Look = BatteryGaugeLookFor(millivolts, millivolts < kPageWarningBelowMv, Look.Warning, pcSound);
}

} // namespace qzlink
