/*
 * Turns a voltage into gauge width, warning and beep, keeping no state between calls.
 */
#include "link/BatteryGauge.h"

namespace qzlink {

int BatteryGaugeWidth(unsigned mv)
{
    if (mv < 2150)
        return 4;
    // The check above keeps the unsigned subtraction from wrapping; 2300 mV gives 18 + 4 = 22.
    if (mv < 2400)
        return int((mv - 2150) * 30 * 0.004 + 4);
    if (mv < 2600)
        return int((mv - 2400) * 80 * 0.005 + 34);
    return kBatteryGaugeFullWidth;
}

BatteryGaugeLook BatteryGaugeLookFor(unsigned mv, bool warning, bool warningShown, bool pcSound)
{
    BatteryGaugeLook look;
    look.Width = BatteryGaugeWidth(mv);
    look.Warning = warning;
    // Repeated calls stay silent only if the caller passes back the warning's current state.
    look.Beep = warning && !warningShown && pcSound;
    return look;
}

BatteryGaugeLook BatteryGaugeFor(unsigned mv, bool warningShown, bool pcSound)
{
    return BatteryGaugeLookFor(mv, mv <= kBatteryWarningMv, warningShown, pcSound);
}

} // namespace qzlink
