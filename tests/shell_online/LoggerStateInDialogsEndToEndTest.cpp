// The setup and name dialogs while the logger changes its recording state
// under them, with the real windows of the start order against the simulated
// logger: the dialog's own stop, a recording that fills the memory and
// stops, and the logger's keys. The dialog follows the logger as the refresh
// cycle reads it, and a transfer afterwards sends the user's changes with
// the logger's own bits as they are now, never its state from the copy the
// dialog opened with.
#include "OnlineFixture.h"

#include "link/FormUlvra.h"
#include "link/QZLogCalls.h"
#include "link/dialogs/FormLogInUseMsg.h"
#include "link/dialogs/FormLoggerInUse.h"
#include "setup/FormDefAlvik.h"
#include "setup/FormDefineNames.h"
#include "setup/FormSetupAlvik.h"
#include "setup/FormSetupNew.h"
#include "setup/SetupTexts.h"
#include "shell/MainForm.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <set>

using namespace qzlink;
using namespace setup;
using namespace shell;
using C = SetupControl;

class LoggerStateInDialogs : public OnlineFixture {
protected:
    // A logger that has stored `records` and stopped once before, with the
    // PC's notes on its modes (start digit, stop digit '1': memory full).
    void PrepareLogger(simlogger::Model kind, bool recording, int records, char startDigit)
    {
        model.Reset(kind);
        model.SetElementText("HISTORY 3", QString(QLatin1Char(startDigit)) + QLatin1Char('1'));
        model.GenerateRecords(records);
        const long long now = model.ClockSeconds();
        model.SetElement("LOGSTART", now - 3600);
        model.SetElement("LOGSTOP", now - 7200);
        model.SetElement("STARTEDBY", 3);
        model.SetElement("STOPPEDBY", 3);
        model.SetRecording(recording);
    }

    // The setup action's dialog, usable once its start-up has run (the
    // message for a recording logger closed); then work, then the dialog
    // closed unless the work closed it.
    template <class Form>
    void InSetupDialog(Form *dialog, const std::function<void()> &work)
    {
        WhenShown(dialog, [this, dialog, work] {
            if (GetFlag(FormUlvra->ReadImage, "ISLOG"))
                WhenShown(FormLogInUseMsg, [] { FormLogInUseMsg->ButtonContinue->click(); });
            dialog->TimerStartUpTimer();
            work();
            if (dialog->isVisible())
                dialog->reject();
        });
        MainForm->ActionLoggerSetupExecute();
    }

    // Two ticks: a recording logger is asked for its status every second tick.
    void TwoTicks()
    {
        Tick();
        Tick();
    }

    static void Click(SetupDialogForm *dialog, C control)
    {
        auto *button = qobject_cast<QAbstractButton *>(dialog->Widget(control));
        ASSERT_TRUE(button) << SetupControlName(control);
        ASSERT_TRUE(button->isEnabled()) << SetupControlName(control);
        button->click();
    }
    static QString StatusLine(SetupDialogForm *dialog)
    {
        return dialog->Widget(C::StatusBarLogger)->findChild<QLabel *>()->text();
    }

    // The addresses written with "LOG:SET a v" since the transcript was cleared.
    std::set<uint32_t> WrittenAddresses() const
    {
        std::set<uint32_t> addresses;
        for (const QString &line : Commands())
            if (line.startsWith("LOG:SET "))
                addresses.insert(line.section(' ', 1, 1).toUInt());
        return addresses;
    }
    uint32_t Address(ImageArea area, int offset) const { return model.AreaAddress(area) + uint32_t(offset); }
    // The first groups of the LED's and the beeper's signal areas: their
    // recording flag (FLAGS, byte 3) is written from the recording state,
    // so a changed state writes them as a fresh opening of the dialog would.
    std::set<uint32_t> SignalGroups() const
    {
        return {Address(ImageArea::BlinkLedRdS, 0), Address(ImageArea::BeepS, 0)};
    }
    // The start, stop and configured commands since the transcript was cleared.
    QStringList StartStopCommands() const
    {
        QStringList commands;
        for (const QString &line : Commands())
            if (line.startsWith("LOG:CMD 3 ") || line.startsWith("LOG:CMD 7 "))
                commands << line;
        return commands;
    }

    // What a setup dialog shows of the recording state.
    struct Shown {
        QString caption;
        bool stopButton = false;
        bool interval = false;   // one of the start settings
        QString statusLine;
    };
    static Shown ShownState(SetupDialogForm *dialog)
    {
        return {dialog->windowTitle(), dialog->IsVisible(C::ButtonStopLogger), dialog->IsEnabled(C::MaskEditInterval),
                StatusLine(dialog)};
    }
    static void ExpectShown(const Shown &shown, bool recording)
    {
        EXPECT_EQ(shown.caption, recording ? msgLogIsRecording : msgLogIsProgReady);
        EXPECT_EQ(shown.stopButton, recording);
        EXPECT_EQ(shown.interval, !recording);
        EXPECT_EQ(shown.statusLine, recording ? msgLoggerStartedRecording : msgLoggerStoppedRecording);
    }
};

// The dialog's own "Stop" with "stop only" and "Continue" on a recording
// small logger, the refresh cycle reading the stopped logger, then "Transfer
// settings" with nothing changed: the dialog shows a logger ready to program,
// and neither the record count nor the stop time the dialog opened with is
// written, only the signals' recording flag of the new state.
TEST_F(LoggerStateInDialogs, TheDialogsOwnStopThenATransferWritesNothingStale)
{
    PrepareLogger(simlogger::Model::Alvik, true, 23, '0');
    StartProgram();
    DelayedStart();
    ASSERT_TRUE(QZLogCalls->PortOpen);

    Shown afterStop;
    long long stoppedAt = 0;
    InSetupDialog(FormSetupAlvik, [&] {
        model.AppendRecords(7);   // recorded on while the dialog was open
        TwoTicks();
        WhenShown(FormLoggerInUse, [] {
            FormLoggerInUse->RadioButtonStopGo->click();
            FormLoggerInUse->Button2->click();
        });
        Click(FormSetupAlvik, C::ButtonStopLogger);
        stoppedAt = model.Element("LOGSTOP");
        TwoTicks();
        afterStop = ShownState(FormSetupAlvik);
        platform::gui::ClearAskedMessages();
        sim.ClearTranscript();
        Click(FormSetupAlvik, C::ButtonExecuteTransmission);
    });

    ExpectShown(afterStop, false);
    EXPECT_EQ(WrittenAddresses(), SignalGroups()) << Commands().join(" | ").toStdString();
    EXPECT_EQ(StartStopCommands(), QStringList{"LOG:CMD 7 1"});
    EXPECT_EQ(model.Element("FLCNT"), 30);
    EXPECT_EQ(model.Element("LOGSTOP"), stoppedAt);
    EXPECT_FALSE(model.Recording());
}

// A recording small logger fills its memory and stops while the dialog is
// open, the user having switched the display to Fahrenheit. The dialog
// follows at once; its start after the transfer is no longer chosen, since
// the logger holds unread records. The transfer writes the flags with the
// user's unit and the logger's own bits (not recording, memory full) and the
// changed start digit, marks the logger as configured, and leaves the stop
// source, the stop time and the record count as the logger has them.
TEST_F(LoggerStateInDialogs, ALoggerThatFillsItsMemoryKeepsItsOwnStateThroughATransfer)
{
    PrepareLogger(simlogger::Model::Alvik, true, 23, '1');
    model.SetMemorySize(30);
    StartProgram();
    DelayedStart();
    ASSERT_TRUE(QZLogCalls->PortOpen);

    Shown afterStop;
    bool fahrenheitKept = false, startLater = false, stoppedByItself = false;
    long long stoppedAt = 0;
    InSetupDialog(FormSetupAlvik, [&] {
        Click(FormSetupAlvik, C::RadioButtonIsFahrenheit);
        model.AppendRecords(10);
        stoppedByItself = !model.Recording();
        stoppedAt = model.Element("LOGSTOP");
        TwoTicks();
        afterStop = ShownState(FormSetupAlvik);
        fahrenheitKept = FormSetupAlvik->IsChecked(C::RadioButtonIsFahrenheit);
        startLater = FormSetupAlvik->IsChecked(C::RadioButtonStartLater);
        platform::gui::ClearAskedMessages();
        sim.ClearTranscript();
        Click(FormSetupAlvik, C::ButtonExecuteTransmission);
    });

    ASSERT_TRUE(stoppedByItself) << "the simulated logger stops when its memory is full";
    ExpectShown(afterStop, false);
    EXPECT_TRUE(fahrenheitKept);
    EXPECT_TRUE(startLater);
    std::set<uint32_t> expected = SignalGroups();
    expected.insert({Address(ImageArea::ByteS, 12), Address(ImageArea::StringS, 112)});
    EXPECT_EQ(WrittenAddresses(), expected) << Commands().join(" | ").toStdString();
    EXPECT_EQ(StartStopCommands(), QStringList{"LOG:CMD 7 1"});
    EXPECT_FALSE(model.Recording());
    EXPECT_TRUE(model.Flag("ISFAHR"));
    EXPECT_TRUE(model.Flag("ISFULL"));
    EXPECT_EQ(model.Element("STOPPEDBY"), 4);
    EXPECT_EQ(model.Element("LOGSTOP"), stoppedAt);
    EXPECT_EQ(model.Element("FLCNT"), 30);
    EXPECT_EQ(model.ElementText("HISTORY 3"), "01");
}

// The display-logger dialog while the logger's key stops or starts it, the
// user having switched the beeper off: the dialog follows, and the transfer
// writes the flags with the user's bit and the logger's recording bit as it
// is now, sends no start, and leaves the logger's start or stop source.
TEST_F(LoggerStateInDialogs, TheDisplayDialogFollowsTheLoggersKeys)
{
    struct Case {
        const char *what;
        bool recordingAtFirst;
        char startDigit;
        bool startLaterAfter;   // the start right after the transfer given up
    };
    const Case cases[] = {
        {"stopped by its key", true, '1', true},
        {"started by its key", false, '1', false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PrepareLogger(simlogger::Model::Corvik, c.recordingAtFirst, 40, c.startDigit);
        StartProgram();
        DelayedStart();
        ASSERT_TRUE(QZLogCalls->PortOpen);
        const bool muteBefore = model.Flag("MUTE");

        Shown after;
        bool startLater = false;
        InSetupDialog(FormSetupNew, [&] {
            Click(FormSetupNew, C::CheckBoxNoMute);
            ASSERT_TRUE(c.recordingAtFirst ? model.PressStopKey() : model.PressStartKey());
            TwoTicks();
            after = ShownState(FormSetupNew);
            startLater = FormSetupNew->IsChecked(C::RadioButtonStartLater);
            platform::gui::ClearAskedMessages();
            sim.ClearTranscript();
            Click(FormSetupNew, C::ButtonExecuteTransmission);
        });

        const bool recording = !c.recordingAtFirst;
        ExpectShown(after, recording);
        EXPECT_EQ(startLater, c.startLaterAfter);
        std::set<uint32_t> expected = SignalGroups();
        expected.insert(Address(ImageArea::ByteS, 12));
        if (c.startLaterAfter)
            expected.insert(Address(ImageArea::StringS, 112));
        EXPECT_EQ(WrittenAddresses(), expected) << Commands().join(" | ").toStdString();
        EXPECT_EQ(StartStopCommands(), QStringList{"LOG:CMD 7 1"});
        EXPECT_EQ(model.Recording(), recording);
        EXPECT_NE(model.Flag("MUTE"), muteBefore);
        EXPECT_EQ(model.Element(recording ? "STARTEDBY" : "STOPPEDBY"), 1);
        StopProgram();
    }
}

// Both name dialogs while the logger's key stops it, a name typed: the
// status line says so, the typed name stays, and the transfer writes names
// and nothing of the logger's own state.
TEST_F(LoggerStateInDialogs, TheNameDialogsSayTheLoggerStopped)
{
    struct Case {
        simlogger::Model kind;
        NamesDialogForm *(*dialog)();
    };
    const Case cases[] = {
        {simlogger::Model::Corvik, [] { return static_cast<NamesDialogForm *>(FormDefineNames); }},
        {simlogger::Model::Alvik, [] { return static_cast<NamesDialogForm *>(FormDefAlvik); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(simlogger::ModelName(c.kind).toStdString());
        PrepareLogger(c.kind, true, 40, '1');
        StartProgram();
        DelayedStart();
        ASSERT_TRUE(QZLogCalls->PortOpen);
        NamesDialogForm *dialog = c.dialog();

        QString statusLine, typed;
        std::function<void()> whenRead = [&] {
            if (!dialog->Logic().NamesLoaded) {
                QTimer::singleShot(20, dialog, whenRead);
                return;
            }
            dialog->SetText(C::EditHistory0, QStringLiteral("Lager 2"));
            EXPECT_TRUE(model.PressStopKey());
            TwoTicks();
            statusLine = StatusLine(dialog);
            typed = dialog->Text(C::EditHistory0);
            sim.ClearTranscript();
            Click(dialog, C::ButtonExecuteTransmission);
            if (dialog->isVisible())
                dialog->reject();
        };
        WhenShown(dialog, whenRead);
        MainForm->ActionLoggerDescriptionsExecute();

        EXPECT_EQ(statusLine, msgLoggerStoppedRecording);
        EXPECT_EQ(typed, "Lager 2");
        for (uint32_t address : WrittenAddresses())
            EXPECT_TRUE(address >= Address(ImageArea::StringS, 0) && address < Address(ImageArea::StringS, kStringSSize))
                << address;
        EXPECT_EQ(StartStopCommands(), QStringList{"LOG:CMD 7 1"});
        EXPECT_EQ(model.ElementText("HISTORY 0"), "Lager 2");
        EXPECT_FALSE(model.Recording());
        EXPECT_EQ(model.Element("STOPPEDBY"), 1);
        StopProgram();
    }
}
