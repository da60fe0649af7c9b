/*
 * Turns a clock into logger seconds and sends it to the logger. PickedClock joins the two pickers
 * into one day number, ClockToLoggerSeconds checks and converts it, and SendLoggerClock transmits
 * the seconds and reads the clock back.
 */
#include "link/dialogs/LoggerClock.h"

#include "link/QZLogCalls.h"
#include "link/QZLogDecode.h"
#include "platform/Events.h"

#include <cmath>
#include <limits>

namespace qzlink {

namespace {
constexpr int kAfterSetPauseMs = 200;
constexpr long double kSecondsPerDay = 86400.0L;
}

bool ClockToLoggerSeconds(platform::TDateTime clock, int32_t &seconds)
{
    if (!std::isfinite(clock))
        return false;
    // Rounded to the nearest second; a second before the epoch is refused,
    // not rounded up to it.
    const long double whole = std::floor((static_cast<long double>(clock) - kLoggerEpoch) * kSecondsPerDay + 0.5L);
    // A clock 0.4 s before the epoch comes out as 0 and passes; one 0.6 s before gives -1 and is
    // refused.
    if (whole < 0 || whole > std::numeric_limits<int32_t>::max())
        return false;
    seconds = QZLogDecode.DateTimeToLoggerSeconds(clock);
    return true;
}

platform::TDateTime PickedClock(platform::TDateTime datePicker, platform::TDateTime timePicker)
{
    // The date picker's time and the time picker's day are both dropped; fabs keeps the time
    // positive for a negative day number, so -1.25 contributes 0.25 (06:00).
    return std::trunc(datePicker) + std::fabs(timePicker - std::trunc(timePicker));
}

void SendLoggerClock(TQZLogCalls &link, int32_t seconds, const std::function<void(int ms)> &pause)
{
    // Kept because the caller may already hold the port.
    const bool appOwned = link.AppOwnsPort;
    link.SetAppOwnsPort(true);

    link.SendCommand(QByteArrayLiteral("LOG:CMD 20 ") + QByteArray::number(seconds));
    platform::ProcessMessages();
    if (pause)
        pause(kAfterSetPauseMs * TQZLogCalls::PausePercent / 100);
    link.LoggerClock = link.ReadLoggerClock();

    link.SetAppOwnsPort(appOwned);
    platform::ProcessMessages();
}

} // namespace qzlink
