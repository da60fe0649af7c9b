#include "shell/PrgMainTexts.h"
#include "shell/WaitMsgsForm.h"

#include "platform/Events.h"
#include "platform/LanguageText.h"

#include <QApplication>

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

// Showing and every later activation reload the texts (the caption key
// first, then the kind's texts replace it) and arm the kind's minimum time;
// the activation that follows the show is the show's own; closing waits.
TEST(BusyWindow, ShowAndEachActivationArmTheKindAndClosingWaits)
{
    UnitPrgMain::SetGermanDefaults();
    long long now = 0;
    platform::SetTickSource([&] { return now; });
    TWaitMsgsForm form;
    form.Sleep = [&](int ms) { now += ms; };
    form.WaitKind = 12;
    platform::LanguageLookupRecorder recorder;
    form.show();
    EXPECT_EQ(form.CloseNotBefore(), 2500);
    EXPECT_EQ(form.windowTitle(), UnitPrgMain::msgLoggerHasBeenStarted);
    ASSERT_FALSE(recorder.lookups().empty());
    EXPECT_EQ(recorder.lookups().front(), std::make_pair(QStringLiteral("UnitWaitMsgs"), QStringLiteral("WaitMsgsFormCaption")));
    const size_t perLoad = recorder.lookups().size();

    // The window manager grants the show's activation: nothing is read twice.
    QApplication::setActiveWindow(&form);
    QCoreApplication::processEvents();
    if (!form.isActiveWindow()) {
        form.close();
        EXPECT_GE(now, 2500);
        platform::SetTickSource(nullptr);
        GTEST_SKIP() << "this platform grants no activation";
    }
    EXPECT_EQ(recorder.lookups().size(), perLoad);

    // Another window takes the focus; later the busy window is active again.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    QCoreApplication::processEvents();
    now = 10000;
    form.WaitKind = 99;
    QApplication::setActiveWindow(&form);
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.lookups().size(), 2 * perLoad);
    EXPECT_EQ(form.windowTitle(), form.msgCaptionDefault);
    EXPECT_EQ(form.Label1->text(), form.msgDefaultWait);
    EXPECT_EQ(form.CloseNotBefore(), 11500);
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_GE(now, 11500);
    platform::SetTickSource(nullptr);
}
