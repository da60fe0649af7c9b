#pragma once
// Setting the logger's clock: the new clock in logger seconds, and the
// command that sets it with the port claimed for the time it takes.
#include "platform/DateTime.h"

#include <cstdint>
#include <functional>

namespace qzlink {

class TQZLogCalls;

// The logger's clock counts seconds from 2008-01-01 00:00:00 and is read back
// as a signed 32-bit number, so it holds 2008-01-01 00:00:00 to 2076-01-19
// 03:14:07. False (seconds untouched) for a clock outside that span; a
// fraction of a second before the epoch is outside.
bool ClockToLoggerSeconds(platform::TDateTime clock, int32_t &seconds);
// The whole days of the date picker and the time of day of the time picker
// in whole seconds.
platform::TDateTime PickedClock(platform::TDateTime datePicker, platform::TDateTime timePicker);

// "LOG:CMD 20 " and the seconds (no reply is read), a pause, and the clock
// read again into LoggerClock and ClockOffset. The port is claimed for the
// application meanwhile (lamp "P") and its owner restored afterwards; the
// caller has waited until the refresh cycle released it. pause keeps the
// events running.
void SendLoggerClock(TQZLogCalls &link, int32_t seconds, const std::function<void(int ms)> &pause);

} // namespace qzlink
