#include "shell/PrgMainTexts.h"
#include "shell/WaitMsgsForm.h"

#include "platform/Events.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace shell;

// The busy window's close waits for the kind's minimum display time; the clock
// is injected and the pause advances it, so no test sleeps.
TEST(BusyWindow, CloseWaitsForTheKindsMinimumTime)
{
    UnitPrgMain::SetGermanDefaults();
    long long now = 1000000;
    platform::SetTickSource([&] { return now; });
    TWaitMsgsForm form;
    int pauses = 0;
    form.Sleep = [&](int ms) { ++pauses; now += ms; };

    struct Case { int kind; long long shownFor; int minimum; const char *caption; };
    const Case cases[] = {
        {1, 100, 500, "Werte für Grafikanzeige laden ..."},
        {10, 0, 0, "Nachladen von Meldungen ..."},
        {11, 0, 0, "Logger wurde gestoppt"},
        {12, 300, 2500, "Logger wurde gestartet"},
        {99, 0, 1500, "Wartezeit 1,5 sec"},
        {12, 3000, 2500, "Logger wurde gestartet"},   // the work took longer: no wait
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        form.WaitKind = c.kind;
        const WaitKindInfo info = form.KindInfo(c.kind);
        EXPECT_EQ(info.Caption, c.caption);
        EXPECT_EQ(info.Line2, "... bitte warten ...");
        const long long shownAt = now;
        form.Arm(c.kind);
        now += c.shownFor;
        pauses = 0;
        form.WaitForMinimumTime();
        EXPECT_GE(now - shownAt, c.minimum);
        EXPECT_LT(now - shownAt, std::max<long long>(c.minimum, c.shownFor) + 100);
        if (c.shownFor >= c.minimum) {
            EXPECT_EQ(pauses, 0);
        }
    }
    platform::SetTickSource(nullptr);
}

TEST(BusyWindow, ShowingArmsAndClosingWaits)
{
    UnitPrgMain::SetGermanDefaults();
    long long now = 0;
    platform::SetTickSource([&] { return now; });
    TWaitMsgsForm form;
    form.Sleep = [&](int ms) { now += ms; };
    form.WaitKind = 12;
    form.show();
    EXPECT_EQ(form.CloseNotBefore(), 2500);
    EXPECT_EQ(form.windowTitle(), UnitPrgMain::msgLoggerHasBeenStarted);
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_GE(now, 2500);
    platform::SetTickSource(nullptr);
}
