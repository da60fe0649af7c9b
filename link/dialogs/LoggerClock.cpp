#include "link/dialogs/LoggerClock.h"

#include "link/QZLogCalls.h"
#include "link/QZLogDecode.h"
#include "platform/Events.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qzlink {

namespace {
constexpr int kAfterSetPauseMs = 200;
constexpr long double kSecondsPerDay = 86400.0L;

// Whole milliseconds since the logger's epoch, as a date-time is split into
// its parts, so that a picked 00:01:00 does not come out as 59.999... seconds.
long double millisecondsOf(platform::TDateTime clock)
{
    return std::round((static_cast<long double>(clock) - kLoggerEpoch) * kSecondsPerDay * 1000.0L);
}
}

bool ClockToLoggerSeconds(platform::TDateTime clock, int32_t &seconds)
{
    if (!std::isfinite(clock))
        return false;
    // The range is checked on the whole seconds, before the rounding to the
    // nearest second: 2007-12-31 23:59:59.6 lies before the epoch and is
    // refused, not rounded up to it; beyond the end, the rounded value counts.
    const long double ms = millisecondsOf(clock);
    const long double whole = std::floor(ms / 1000.0L);
    const long double rounded = std::floor((ms + 500.0L) / 1000.0L);
    if (whole < 0 || rounded > std::numeric_limits<int32_t>::max())
        return false;
    seconds = QZLogDecode.DateTimeToLoggerSeconds(clock);
    return true;
}

platform::TDateTime PickedClock(platform::TDateTime datePicker, platform::TDateTime timePicker)
{
    // The pickers start from the PC clock, milliseconds and all; the time the
    // user picks is the whole seconds they show.
    const long double timeOfDayMs =
        std::round(std::fabs(static_cast<long double>(timePicker) - std::trunc(timePicker)) * kSecondsPerDay * 1000.0L);
    const long double wholeSeconds = std::min(std::floor(timeOfDayMs / 1000.0L), kSecondsPerDay - 1);
    return std::trunc(datePicker) + static_cast<double>(wholeSeconds / kSecondsPerDay);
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
