// The main window's setup action and clock commands with the real windows
// of the start order against the simulated logger: the setup dialog filled
// before it shows, its expert tabs, its clock field following the logger's
// clock each tick, and the clock dialog setting the logger's clock.
#include "OnlineFixture.h"

#include "link/FormUlvra.h"
#include "link/QZLogCalls.h"
#include "link/QZLogDecode.h"
#include "link/dialogs/FormSetLoggerDateTime.h"
#include "platform/AppContext.h"
#include "platform/gui/DateTimePicker.h"
#include "setup/FormSetupNew.h"
#include "shell/MainForm.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

using namespace qzlink;
using namespace setup;
using namespace shell;

// Runs the real windows against a simulated logger holding 40 records. Each test prepares the
// model first, then calls StartProgram and DelayedStart, and asserts the port is open before it
// uses a window. Code that must run while a dialog is up is handed to WhenShown before the action
// that opens the dialog, and its results are checked once that action has returned.
class SetupAndClockEndToEnd : public OnlineFixture {
protected:
    void SetUp() override
    {
        OnlineFixture::SetUp();
        model.GenerateRecords(40);
    }
    void TearDown() override
    {
        // The override outlives a single test, so an empty function removes it here; otherwise the
        // next test would start with a frozen clock.
        platform::SetClockOverride({});
        OnlineFixture::TearDown();
    }
    QList<long long> clockCommands() const
    {
        QList<long long> seconds;
        // The prefix is 11 characters long, so mid(11) starts at the number: "LOG:CMD 20 500"
        // yields 500. Other commands are skipped, and text that is no number would yield 0.
        for (const QString &line : Commands())
            if (line.startsWith("LOG:CMD 20 "))
                seconds << line.mid(11).toLongLong();
        return seconds;
    }
    QString setupText(SetupControl c) const { return FormSetupNew->Text(c); }
};

TEST_F(SetupAndClockEndToEnd, SetupActionFillsTheDialogBeforeItShowsWithItsExpertTabs)
{
    // 90 seconds, which the dialog must show as 00:01:30.
    model.SetElement("RTCMEAS", 90);
    model.SetElement("BeepS.PATTERN[0]", 0b101);   // a free beeper pattern
    StartProgram();
    DelayedStart();
    ASSERT_TRUE(QZLogCalls->PortOpen);

    for (const bool expert : {false, true}) {
        MainForm->SetExpertMode(expert);
        QString interval;
        // Each starts at the opposite of what is expected below, so the checks fail if the
        // callback never runs.
        bool garbage = !expert, blink = false, disabledAtFirst = false;
        WhenShown(FormSetupNew, [&] {
            interval = setupText(SetupControl::MaskEditInterval);
            garbage = FormSetupNew->IsVisible(SetupControl::TabSheetGarbage);
            blink = FormSetupNew->IsVisible(SetupControl::TabSheetBlinkAndBeep);
            disabledAtFirst = !FormSetupNew->isEnabled();
            // The state is captured before this call, while the dialog is still disabled. A
            // disabled button ignores click(), so the start-up handler has to run before the close
            // button is pressed.
            FormSetupNew->TimerStartUpTimer();
            qobject_cast<QPushButton *>(FormSetupNew->Widget(SetupControl::ButtonClose))->click();
        });
        MainForm->ActionLoggerSetupExecute();
        EXPECT_EQ(interval, "00:01:30") << expert;
        EXPECT_EQ(garbage, expert);
        EXPECT_TRUE(blink) << "the free pattern offers its tab in either mode";
        EXPECT_TRUE(disabledAtFirst);
        EXPECT_FALSE(FormSetupNew->isVisible());
        EXPECT_FALSE(QZLogCalls->AppOwnsPort);
    }
    // The loop ends in expert mode, so it is switched back.
    MainForm->SetExpertMode(false);
}

// Each tick writes the logger clock into the open setup dialog's clock field.
TEST_F(SetupAndClockEndToEnd, TheSetupDialogsClockFollowsTheLoggerEachTick)
{
    StartProgram();
    DelayedStart();
    ASSERT_TRUE(QZLogCalls->PortOpen);
    const double start = platform::Now();
    QStringList shown, panel;
    double offset = 0;
    WhenShown(FormSetupNew, [&] {
        FormSetupNew->TimerStartUpTimer();
        offset = QZLogCalls->ClockOffset;
        for (int second = 0; second < 3; ++second) {
            // Times are in days, so one second is 1/86400. The lambda holds a fixed value, which
            // keeps the clock still during the tick and makes the texts exactly predictable.
            platform::SetClockOverride([t = start + second / 86400.0] { return t; });
            Tick();
            shown << setupText(SetupControl::EditLoggerDateTime);
            panel << Text("StaticTextLoggerDateTime");
        }
        FormSetupNew->reject();
    });
    MainForm->ActionLoggerSetupExecute();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown, panel);
    // The logger's clock is the PC clock plus the offset noted while the dialog was open.
    const double loggerStart = start + offset;
    for (int second = 0; second < 3; ++second)
        EXPECT_EQ(shown[second], platform::DateTimeToStr(loggerStart + second / 86400.0)) << second;

    // Hidden, the dialog is left alone.
    const QString last = setupText(SetupControl::EditLoggerDateTime);
    // Ten seconds on, the text would differ if the tick still wrote to the hidden dialog.
    platform::SetClockOverride([t = start + 10 / 86400.0] { return t; });
    Tick();
    EXPECT_EQ(setupText(SetupControl::EditLoggerDateTime), last);
}

TEST_F(SetupAndClockEndToEnd, ClockCommandsRefuseARecordingLoggerAndSetAnIdleOne)
{
    model.SetRecording(true);
    StartProgram();
    DelayedStart();
    ASSERT_TRUE(QZLogCalls->PortOpen);
    ASSERT_TRUE(GetFlag(FormUlvra->ReadImage, "ISLOG"));
    bool clockShown = false;
    QTimer watch;
    watch.setInterval(5);
    // Polls while the action runs. Should the clock dialog open after all, it is closed at once,
    // so the test fails on clockShown instead of hanging in the dialog.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (FormSetLoggerDateTime->isVisible()) {
            clockShown = true;
            FormSetLoggerDateTime->reject();
        }
    });
    watch.start();
    sim.ClearTranscript();
    MainForm->EinstellungZeitsteuerungExecute();
    watch.stop();
    EXPECT_EQ(MessagesAsked(), QStringList{"Die Logger-Uhrzeit darf bei laufender Aufzeichnung nicht verstellt werden!"});
    EXPECT_TRUE(clockCommands().isEmpty());
    EXPECT_FALSE(clockShown);

    // Stopped: the online panel's clock button opens the clock dialog; a
    // picked time is sent and the panel shows the logger's new clock.
    model.SetRecording(false);
    // ReadImage keeps the recording flag until a refresh reads it again, so the stop must arrive
    // there before the clock button is tried.
    Tick();
    Tick();
    ASSERT_FALSE(GetFlag(FormUlvra->ReadImage, "ISLOG"));
    platform::gui::ClearAskedMessages();
    sim.ClearTranscript();
    const double picked = platform::EncodeDateTime(2021, 6, 1, 8, 30, 0);
    WhenShown(FormSetLoggerDateTime, [&] {
        FormSetLoggerDateTime->RadioButtonSetFromManual->setChecked(true);
        FormSetLoggerDateTime->DateTimePickerDate->SetDateTime(picked);
        FormSetLoggerDateTime->DateTimePickerTime->SetDateTime(picked);
        // A tick while the dialog shows keeps its clock fields current.
        Tick();
        EXPECT_FALSE(FormSetLoggerDateTime->EditPCDateTime->text().isEmpty());
        EXPECT_DOUBLE_EQ(FormSetLoggerDateTime->DateTimePickerDate->DateTime(), picked) << "a picked time stays";
        FormSetLoggerDateTime->ButtonTransmitDateTime->click();
    });
    MainForm->BitBtnSetRtc->click();
    EXPECT_TRUE(MessagesAsked().isEmpty());
    // Exactly one command, carrying the picked time in logger seconds.
    EXPECT_EQ(clockCommands(), QList<long long>{QZLogDecode.DateTimeToLoggerSeconds(picked)});
    EXPECT_FALSE(QZLogCalls->AppOwnsPort);
    Tick();
    // The logger's clock runs on after it is set, so the last minute digit and the seconds are
    // left open: 08:30 to 08:39 pass.
    EXPECT_TRUE(Text("StaticTextLoggerDateTime").startsWith("01.06.2021 08:3")) << Text("StaticTextLoggerDateTime").toStdString();
}
