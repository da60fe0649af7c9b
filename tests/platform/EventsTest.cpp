#include "PlatformTestSupport.h"
#include "platform/Events.h"

#include <QTimer>
#include <gtest/gtest.h>

using namespace platform;

TEST(Events, SleepProcessingTurnsTheEventLoopUntilTheTicksAreUp)
{
    // A tick source that moves 10 ms per reading: the wait ends by the clock,
    // not by real time, and events posted before it are served during it.
    long long now = 1000;
    int readings = 0;
    SetTickSource([&] {
        ++readings;
        return now += 10;
    });
    bool fired = false;
    QTimer::singleShot(0, [&] { fired = true; });
    SleepProcessing(100);
    EXPECT_TRUE(fired);
    EXPECT_GE(now - 1000, 100);
    EXPECT_LE(readings, 12);
    SetTickSource({});
}

TEST(Events, TickCountIsSteadyAndReplaceable)
{
    SetTickSource([] { return 42LL; });
    EXPECT_EQ(TickCount(), 42);
    SetTickSource({});
    const long long a = TickCount();
    SleepProcessing(0);
    ProcessMessages();
    EXPECT_GE(TickCount(), a);
}
