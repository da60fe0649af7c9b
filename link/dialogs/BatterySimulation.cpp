/*
 * Turns millivolts into volt texts and a gauge look; the previous warning feeds into the next
 * look, so successive calls depend on each other.
 */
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
    Look = BatteryGaugeFor(unsigned(std::max(mv, 0)), Look.Warning, pcSound);
}

} // namespace qzlink
