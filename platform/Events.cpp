#include "platform/Events.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <thread>

namespace platform {

namespace {

std::function<long long()> &tickSource()
{
    static std::function<long long()> source;
    return source;
}

// Between two turns of the event loop the wait sleeps at most this long, so
// timers and input are served promptly and a replaced tick source is read often.
constexpr long long kSliceMs = 5;

} // namespace

void ProcessMessages()
{
    QCoreApplication::processEvents();
}

void SleepProcessing(int ms)
{
    const long long start = TickCount();
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const long long remaining = static_cast<long long>(ms) - (TickCount() - start);
        if (remaining <= 0)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(remaining, kSliceMs)));
    }
}

long long TickCount()
{
    if (tickSource())
        return tickSource()();
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SetTickSource(std::function<long long()> source)
{
    tickSource() = std::move(source);
}

} // namespace platform
