// The connection, the connection sequence and the logger actions against the
// simulated logger on a pseudo-terminal linked as COM5, through the real link.
#include "ConnectFakes.h"

#include "shell/LoggerActions.h"
#include "shell/PrgMainTexts.h"

#include "link/dialogs/FormStartConnection.h"
#include "link/FormUlvra.h"
#include "link/dialogs/FormWaitForService.h"
#include "link/dialogs/ProgramLinkHost.h"
#include "link/QZLogCalls.h"
#include "platform/AppContext.h"
#include "platform/Events.h"
#include "platform/LanguageText.h"
#include "platform/gui/MessageBox.h"
#include "simlogger/SimModel.h"

#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace qzlink;
using namespace shell;

namespace {
// The simulator is started on this port number, and the first test expects the connection to find
// the same number by probing.
constexpr int kCom = 5;

// Members are built from top to bottom, so the simulator, the link, the view and the prober stand
// before the connection and the panel that are made from them. Only the main window and its
// dialogs are replaced; the commands go through the real link code to the simulated logger.
class EndToEndTest : public ::testing::Test {
protected:
    QTemporaryDir ports;
    QTemporaryDir user;
    simlogger::SimLogger sim;
    simlogger::SimModel model{sim};
    TQZLogCalls link;
    ProgramLinkHost linkHost;   // the program's wiring: messages, events, the wait dialog
    TFormUlvra image;
    QZLogCallsLink shellLink{&link};
    FakeView view;
    SystemPortProber prober;
    LogComSetLogic comSet;
    MainWindowFieldStorage fields;
    LoggerConnection connection{shellLink, view, comSet, prober, fields.Fields()};
    OnlinePanel panel{connection};
    QStringList opened;
    int answer = platform::gui::mrYes;
    TQZLogCalls *savedLink = nullptr;

    void SetUp() override
    {
        UnitPrgMain::SetGermanDefaults();
        qputenv("QUORVEL_PORTS", ports.path().toLocal8Bit());
        platform::App().UserIniFile = user.path() + "/ini/Quorvel.ini";
        platform::App().PcSound = false;
        platform::SetLanguageFile(QStringLiteral(QUORVEL_PROGRAM_DIR "/Language_DE.ini"));
        platform::SetMissingKeyLog(user.path() + "/Language.log");
        platform::gui::SetMessageResponder([this](const platform::gui::MessageRequest &) { return answer; });
        platform::gui::ClearAskedMessages();
        // A static of the link class, so it outlives the test; TearDown sets it back to 100 for
        // the tests that follow.
        TQZLogCalls::PausePercent = 10;
        link.SetImageHolder(&image);
        link.SetHost(&linkHost);
        // The old pointer is kept before anything in SetUp can fail: when the ASSERT on the
        // simulator's start ends SetUp, the test body is skipped but TearDown still runs and puts
        // this pointer back.
        savedLink = QZLogCalls;
        QZLogCalls = &link;   // the connection sequence and the wait dialog reach the link here
        ASSERT_TRUE(sim.Start(ports.path(), kCom)) << sim.ErrorText().toStdString();
        view.visible[Control::PanelMainDisp] = true;
    }
    void TearDown() override
    {
        // The link lets go of the port while the simulator still runs. The global pointer is
        // restored here as well, because link is a member and is destroyed with the fixture right
        // after TearDown.
        link.ClosePort();
        sim.Stop();
        QZLogCalls = savedLink;
        TQZLogCalls::PausePercent = 100;
        platform::gui::SetMessageResponder(nullptr);
        qunsetenv("QUORVEL_PORTS");
    }

    // Both conditions count: the connection reports success and the real link has its port open.
    // The two flags that ConnectLogger fills are not needed here.
    bool connect()
    {
        bool recording = false, changed = false;
        return connection.ConnectLogger(recording, changed) && link.PortOpen;
    }
    // Most handlers just note their call in opened. ShowStartConnection runs the real sequence
    // without its window, so an action that connects really reads the logger's image, and Sleep
    // returns at once.
    ActionWindows windows()
    {
        ActionWindows w;
        w.ShowStartConnection = [this] {
            StartConnectionLogic sequence;
            sequence.Steps = BindToLink();
            sequence.RunSequence();
        };
        w.ShowBusy = [this](int kind) { opened << QStringLiteral("busy %1").arg(kind); };
        w.CloseBusy = [this] { opened << "close busy"; };
        w.StartDumpTimer = [this](int ms) { opened << QStringLiteral("dump timer %1").arg(ms); };
        w.Sleep = [](int) {};
        w.ShowLogDump = [this] { opened << "LogDump"; };
        return w;
    }
    // Keeps the start, stop and write commands in the order sent. Reads and identification queries
    // are dropped, so the status reads around an action do not disturb the comparison.
    QStringList commands() const
    {
        QStringList c;
        for (const QString &line : sim.TranscriptText())
            if (line.startsWith("LOG:CMD 3") || line.startsWith("LOG:CMD 7") || line.startsWith("LOG:SET"))
                c << line;
        return c;
    }
};
} // namespace

TEST_F(EndToEndTest, SequenceRunsCleanFailsOnBeepSAndRetries)
{
    ASSERT_TRUE(connect());
    EXPECT_EQ(fields.ComPortNumber, kCom);
    EXPECT_EQ(LoggerModelCode, TLoggerModel::CorvikDorvik);

    StartConnectionLogic sequence;
    sequence.Steps = BindToLink();
    ASSERT_TRUE(sequence.RunSequence());
    EXPECT_EQ(sequence.Progress, 150);
    EXPECT_EQ(image.ImageValid, 1);
    EXPECT_EQ(sequence.DeviceText, "LOGGER");

    // Every read of the first BeepS group refused: row 10 greys, the port closes.
    const QByteArray beepS = "LOG:GET " + QByteArray::number(model.AreaAddress(ImageArea::BeepS));
    simlogger::Fault refuse;
    // The refusals apply to reads that begin at the BeepS address. They must last long enough for
    // one run to give up, and the fault is not removed by hand: the last run of this test needs
    // BeepS to be readable again.
    refuse.kind = simlogger::FaultKind::Refuse;
    refuse.prefix = beepS;
    refuse.count = 3;
    sim.AddFault(refuse);
    platform::gui::ClearAskedMessages();
    EXPECT_FALSE(sequence.RunSequence());
    // Eleven rows mean indexes 0 to 10, so the refused row is the last one and nothing was tried
    // after it. The ASSERT also keeps Rows[10] from being read out of range.
    ASSERT_EQ(sequence.Rows.size(), 11u);
    EXPECT_EQ(sequence.Rows[10].State, StartConnectionLogic::RowState::Greyed);
    ASSERT_EQ(platform::gui::AskedMessages().size(), 2u);
    EXPECT_EQ(platform::gui::AskedMessages()[0].text, "Fehler beim Lesen von BeepS");
    EXPECT_FALSE(link.PortOpen);
    EXPECT_EQ(image.ImageValid, 0);
    EXPECT_EQ(image.AddrS[0], -1);

    // A new attempt fails at row 0 until the main window has connected again.
    EXPECT_FALSE(sequence.RunSequence());
    // Rows describes the latest run alone: 11 entries after the refused BeepS read, 1 after this
    // run, which stops at the closed port.
    EXPECT_EQ(sequence.Rows.size(), 1u);
    ASSERT_TRUE(connect());
    sim.ClearTranscript();
    EXPECT_TRUE(sequence.RunSequence());
    EXPECT_EQ(image.ImageValid, 1);
}

TEST_F(EndToEndTest, StartStopAndStopAndReadTranscripts)
{
    ASSERT_TRUE(connect());
    LoggerActions actions(panel, windows());
    // Set in the logger before ConnectForDialog reads it: the start decides from the image it has
    // read whether to ask about a repeated start.
    model.SetFlag("ONLYONCE", true);
    ASSERT_TRUE(actions.ConnectForDialog(true));   // ReadImage now holds the flag

    answer = platform::gui::mrNo;
    sim.ClearTranscript();
    actions.ActionLoggerStartenExecute();
    EXPECT_TRUE(commands().isEmpty()) << "No: nothing is sent";
    EXPECT_FALSE(model.Recording());

    answer = platform::gui::mrYes;
    // A count other than zero makes the clearing visible: 25 here, 0 after the start. The SET line
    // is compared only up to its address, so the model's element proves the value written.
    model.SetElement("FLCNT", 25);
    sim.ClearTranscript();
    actions.ActionLoggerStartenExecute();
    const QStringList started = commands();
    ASSERT_EQ(started.size(), 3);
    EXPECT_TRUE(started[0].startsWith("LOG:SET " + QString::number(model.AreaAddress(ImageArea::LongS) + 40)));
    EXPECT_EQ(started.mid(1), QStringList({"LOG:CMD 3 1", "LOG:CMD 7 1"}));
    EXPECT_TRUE(model.Recording());
    EXPECT_EQ(model.Element("FLCNT"), 0);
    EXPECT_TRUE(opened.contains("busy 12"));
    EXPECT_FALSE(link.AppOwnsPort);

    sim.ClearTranscript();
    actions.ActionLoggerStoppenExecute();
    EXPECT_EQ(commands(), QStringList({"LOG:CMD 3 0", "LOG:CMD 7 1"}));
    EXPECT_FALSE(model.Recording());

    // The stop above ended the recording, so the model is put back by hand. StartDumpTimer is only
    // noted in this fixture, so no tick comes and the read-out window stays out of the expected
    // list.
    model.SetRecording(true);
    sim.ClearTranscript();
    opened.clear();
    actions.ActionLoggerStoppAndReadExecute();
    EXPECT_EQ(commands(), QStringList({"LOG:CMD 3 0", "LOG:CMD 7 1"}));
    EXPECT_EQ(opened, QStringList({"dump timer 5000", "busy 11"}));
}

TEST_F(EndToEndTest, RefusedCountWriteStopsTheStart)
{
    ASSERT_TRUE(connect());
    LoggerActions actions(panel, windows());
    model.SetFlag("ONLYONCE", true);
    ASSERT_TRUE(actions.ConnectForDialog(true));
    simlogger::Fault refuse;
    refuse.kind = simlogger::FaultKind::Refuse;
    // Only writes are refused; the start command itself would be accepted. Its absence from the
    // transcript therefore shows that the action gave up after the failed write.
    refuse.prefix = "LOG:SET";
    refuse.count = 100;
    sim.AddFault(refuse);
    platform::gui::ClearAskedMessages();
    sim.ClearTranscript();
    actions.ActionLoggerStartenExecute();
    EXPECT_FALSE(commands().contains("LOG:CMD 3 1"));
    EXPECT_FALSE(model.Recording());
    bool reported = false;
    // The question about the repeated start is in the list too, so the message is searched for
    // instead of being expected at a fixed place.
    for (const auto &m : platform::gui::AskedMessages())
        reported |= m.text == msgRecordCountNotCleared;
    EXPECT_TRUE(reported);
}

// An action asked for while the refresh cycle owns the port returns at once
// (the tick below the click must be able to end), with the wait dialog shown;
// the dialog closes by itself when the tick lets go, and the action follows.
TEST_F(EndToEndTest, ActionWaitsWhileTheRefreshOwnsThePort)
{
    ASSERT_TRUE(connect());
    model.SetRecording(true);
    TFormWaitForService waitDialog;
    ActionWindows w = windows();
    w.ShowWaitForService = [&] { waitDialog.ShowWhileRefreshOwnsPort(); };
    w.CloseWaitForService = [&] { waitDialog.EndWait(); };
    LoggerActions actions(panel, w);
    link.RefreshOwnsPort = true;
    sim.ClearTranscript();
    actions.ActionLoggerStoppenExecute();
    EXPECT_TRUE(waitDialog.isVisible());
    // Events are processed for three port-wait intervals, so a command that did not respect the
    // refresh cycle would have had time to go out.
    platform::SleepProcessing(3 * PortTurn::kPortWaitMs);
    EXPECT_TRUE(commands().isEmpty()) << "nothing is sent while the refresh cycle owns the port";
    EXPECT_TRUE(waitDialog.isVisible());

    link.RefreshOwnsPort = false;   // the tick ends
    // At most 100 * 20 = 2000 ms. If the turn never ends, the loop still does, and the
    // expectations below fail instead of the test hanging.
    for (int i = 0; i < 100 && actions.Turn().Busy(); ++i)
        platform::SleepProcessing(20);
    EXPECT_FALSE(waitDialog.isVisible());
    EXPECT_EQ(commands(), QStringList({"LOG:CMD 3 0", "LOG:CMD 7 1"}));
    EXPECT_FALSE(model.Recording());
}
