#pragma once
// Waiting on the GUI thread: everything runs there, so a wait keeps the event
// loop turning (ProcessMessages) instead of blocking it.
#include <functional>

namespace platform {
void ProcessMessages();
// Sleeps for ms milliseconds while processing events.
void SleepProcessing(int ms);
// Milliseconds of a steady clock, for timeouts and minimum display times.
// Tests may replace it.
long long TickCount();
void SetTickSource(std::function<long long()> source);
}
