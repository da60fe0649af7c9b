/*
 * Turns a battery voltage into gauge width, warning and beep without keeping state; the caller
 * passes in whether the warning already shows.
 */
#include "link/BatteryGauge.h"

namespace qzlink {

int BatteryGaugeWidth(unsigned mv)
{
    if (mv < 2150)
        return 4;
    if (mv < 2400)
        return int((mv - 2150) * 30 * 0.004 + 4);
    if (mv < 2600)
        return int((mv - 2400) * 80 * 0.005 + 34);
    return kBatteryGaugeFullWidth;
}

BatteryGaugeLook BatteryGaugeFor(unsigned mv, bool warningShown, bool pcSound)
{
    BatteryGaugeLook look;
    look.Width = BatteryGaugeWidth(mv);
    // At exactly 2150 mV the warning shows.
    look.Warning = mv <= kBatteryWarningMv;
    look.Beep = look.Warning && !warningShown && pcSound;
    return look;
}

} // namespace qzlink
