/*
 * Runs the logger actions against a fake link and compares what each leaves behind: the commands
 * in link.log, the windows in opened and the message boxes asked. SetUp provides an answering
 * logger with a valid image; a test then changes the image, the replies or the refusals and calls
 * an action directly. The window handlers write to one shared list, so their order can be checked
 * as well. These records grow until they are cleared, which is why tests with several steps empty
 * them in between. An action held back by the refresh cycle continues only while events are
 * processed.
 */
#include "ConnectFixture.h"

#include "shell/LoggerActions.h"
#include "shell/PrgMainTexts.h"

#include "platform/AppContext.h"
#include "platform/Events.h"
#include "platform/Format.h"
#include "platform/gui/MessageBox.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qzlink;
using namespace shell;

namespace {
class LoggerActionsTest : public FakeConnectionTest {
protected:
    OnlinePanel panel{connection};
    QStringList opened;          // windows opened, in order
    // Built anew for each test. windows() runs during construction but only hands over handlers;
    // they touch opened and link later, when an action calls them.
    LoggerActions actions{panel, windows()};

    ActionWindows windows()
    {
        ActionWindows w;
        auto record = [this](const char *name) { return [this, name] { opened << name; }; };
        w.ShowWaitForService = [this] { opened << "wait"; };
        // The sequence succeeds when a logger answers on the open port.
        w.ShowStartConnection = [this] {
            opened << "sequence";
            // Stands for the whole sequence: the image becomes valid or invalid and its contents
            // stay as the test set them. With loggerPort = 0 no logger answers, the image stays
            // invalid and the action must not open its window.
            link.imageValid = link.answering();
        };
        w.ShowBusy = [this](int kind) { opened << QStringLiteral("busy %1").arg(kind); };
        w.CloseBusy = record("close busy");
        w.StartDumpTimer = [this](int ms) { opened << QStringLiteral("dump timer %1").arg(ms); };
        w.StopDumpTimer = record("stop dump timer");
        w.Sleep = [this](int ms) { opened << QStringLiteral("sleep %1").arg(ms); };
        w.SetSetupNewExpertTabs = [this](bool on) { opened << QStringLiteral("expert tabs %1").arg(on); };
        w.SetupNewSettingsToControls = record("SetupNew controls");
        w.SetupAlvikSettingsToControls = record("SetupAlvik controls");
        w.ShowSetupNew = record("SetupNew");
        w.ShowSetupAlvik = record("SetupAlvik");
        w.ShowStatusNew = record("StatusNew");
        w.ShowLogDump = record("LogDump");
        w.ShowDefineNames = record("DefineNames");
        w.ShowDefAlvik = record("DefAlvik");
        w.ShowSensCal = record("SensCal");
        return w;
    }

    void SetUp() override
    {
        // The base must run first, since it installs the message responder and sets the texts. Its
        // answer member starts as mrOk; the question about a repeated start needs mrYes to go on.
        FakeConnectionTest::SetUp();
        answer = platform::gui::mrYes;
        platform::SetFormatLocale("de_DE");
        platform::App().ExpertMode = false;
        link.presentPorts = {5};
        link.loggerPort = 5;
        link.openPort = 5;
        link.addressesRead = true;
        link.imageValid = true;
        SetElementText(link.logger, "IDN.DEVICENAME", "LOGGER");
        // Copied after the device name is set, so the image that was read and the logger agree at
        // the start of each test.
        link.image = link.logger;
        // The model is global and CalibrationByFirmware changes it, so it is set again for each
        // test.
        SetLoggerModel(ModelOfDeviceName("LOGGER"));
        // A reply of "0" to LOG:CMD 7 1 is the acknowledgement; the tests use "1" and "5" for a
        // missing one. A command that the logger rejects altogether is put in link.refused
        // instead.
        link.replies["LOG:CMD 3 1"] = "0";
        link.replies["LOG:CMD 3 0"] = "0";
        link.replies["LOG:CMD 7 1"] = "0";
    }

    // Leaves out queries such as *IDN?, which the status read after an action adds to the log.
    QStringList commands() const
    {
        QStringList c;
        for (const QString &line : link.log)
            if (line.startsWith("LOG:") || line.startsWith("SET"))
                c << line;
        return c;
    }
    // Gives the texts without the titles; tests that care about a title read AskedMessages
    // themselves.
    QStringList messages() const
    {
        QStringList m;
        for (const auto &r : platform::gui::AskedMessages())
            m << r.text;
        return m;
    }
};
} // namespace

TEST_F(LoggerActionsTest, StartTranscripts)
{
    struct Case {
        const char *what;
        bool onlyOnce;
        int answer;
        QString ack;
        QStringList commands;
        QStringList windows;
        QStringList messages;
    };
    const QString longS = QString::number(1000 + 100 * int(ImageArea::LongS));
    // The ack column is the reply to LOG:CMD 7 1. Without an acknowledgement both commands have
    // still gone out, and a message takes the place of the busy window. After a No nothing is
    // sent, so the ack of that row is never asked for.
    const Case cases[] = {
        {"acknowledged", false, platform::gui::mrYes, "0", {"LOG:CMD 3 1", "LOG:CMD 7 1"}, {"busy 12", "close busy"}, {}},
        {"no acknowledgement", false, platform::gui::mrYes, "1", {"LOG:CMD 3 1", "LOG:CMD 7 1"}, {},
         {"Logger wurde gestartet,\r\nLogger sendet keine Bestätigung!"}},
        {"protected, Yes", true, platform::gui::mrYes, "0",
         {"SET " + longS + "+40=0", "LOG:CMD 3 1", "LOG:CMD 7 1"}, {"busy 12", "close busy"},
         {"Der Logger ist gegen Mehrfachstart gesichert!\r\nDennoch jetzt starten?"}},
        {"protected, No", true, platform::gui::mrNo, "0", {}, {},
         {"Der Logger ist gegen Mehrfachstart gesichert!\r\nDennoch jetzt starten?"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        link.log.clear();
        opened.clear();
        platform::gui::ClearAskedMessages();
        SetFlag(link.image, "ONLYONCE", c.onlyOnce);
        // Any count but zero would do: after a confirmed start of a protected logger it must read
        // 0 in the image too, not just in the command sent.
        SetElement(link.image, "FLCNT", 77);
        answer = c.answer;
        link.replies["LOG:CMD 7 1"] = c.ack;
        actions.ActionLoggerStartenExecute();
        EXPECT_EQ(commands(), c.commands);
        EXPECT_EQ(opened, c.windows);
        EXPECT_EQ(messages(), c.messages);
        EXPECT_FALSE(link.appOwns);
        EXPECT_EQ(view.colours[Control::PanelAppCom], PanelColour::ButtonFace);
        EXPECT_TRUE(link.log.contains("*IDN?")) << "the status is read again afterwards";
        if (c.onlyOnce && c.answer == platform::gui::mrYes) {
            EXPECT_EQ(GetElement(link.image, "FLCNT"), 0);
        }
    }
}

TEST_F(LoggerActionsTest, RefusedWritesStopTheStart)
{
    SetFlag(link.image, "ONLYONCE", true);
    link.setValueFails = true;
    actions.ActionLoggerStartenExecute();
    EXPECT_FALSE(commands().contains("LOG:CMD 3 1")) << "not started over an uncleared count";
    EXPECT_TRUE(messages().contains("Der Datensatzzähler des Loggers konnte nicht gelöscht werden!"));
    EXPECT_FALSE(opened.contains("busy 12"));

    link.log.clear();
    platform::gui::ClearAskedMessages();
    // setValueFails is still set, but an unprotected start writes no count, so here it is the
    // refused command alone that stops it. LOG:CMD 7 1 is then not sent either.
    SetFlag(link.image, "ONLYONCE", false);
    link.refused.insert("LOG:CMD 3 1");
    actions.ActionLoggerStartenExecute();
    EXPECT_EQ(commands(), QStringList{"LOG:CMD 3 1"});
    EXPECT_EQ(messages(), QStringList{"Der Logger hat den Startbefehl nicht angenommen!"});
    EXPECT_FALSE(opened.contains("busy 12"));
}

TEST_F(LoggerActionsTest, StopAndStopAndRead)
{
    actions.ActionLoggerStoppenExecute();
    EXPECT_EQ(commands(), QStringList({"LOG:CMD 3 0", "LOG:CMD 7 1"}));
    // A plain stop pauses for 1000 ms and reports in a message box. Stop and read out shows
    // neither when it succeeds; it starts the timer and opens the busy window.
    EXPECT_EQ(opened, QStringList{"sleep 1000"});
    EXPECT_EQ(messages(), QStringList{"Logger wurde gestoppt"});

    link.log.clear();
    opened.clear();
    platform::gui::ClearAskedMessages();
    link.replies["LOG:CMD 7 1"] = "5";
    actions.ActionLoggerStoppenExecute();
    EXPECT_EQ(messages(), QStringList{"Logger wurde gestoppt,\r\nLogger sendet keine Bestätigung!"});

    // Stop and read out: no acknowledgement, no read-out.
    opened.clear();
    platform::gui::ClearAskedMessages();
    actions.ActionLoggerStoppAndReadExecute();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(messages().size(), 1);

    // Acknowledged: the busy window and the timer, whose tick opens the read-out.
    link.replies["LOG:CMD 7 1"] = "0";
    opened.clear();
    actions.ActionLoggerStoppAndReadExecute();
    EXPECT_EQ(opened, QStringList({"dump timer 5000", "busy 11"}));
    EXPECT_FALSE(link.appOwns);
    // With ISLOG still set the read-out would be refused, as ReadOutRefusedWhileRecording shows.
    SetFlag(link.image, "ISLOG", false);   // the refresh cycle has read the stopped state
    opened.clear();
    // Called by hand because StartDumpTimer only notes its call. The busy window closes and the
    // timer stops before the sequence begins, so no further tick falls into the read-out.
    actions.TimerWaitForDumpTimer();
    EXPECT_EQ(opened, QStringList({"close busy", "stop dump timer", "sequence", "LogDump"}));

    // A refused stop sends nothing more and opens nothing.
    link.refused.insert("LOG:CMD 3 0");
    link.log.clear();
    opened.clear();
    actions.ActionLoggerStoppAndReadExecute();
    EXPECT_EQ(commands(), QStringList{"LOG:CMD 3 0"});
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(LoggerActionsTest, DialogActionsAndTheConnectionPattern)
{
    struct Case { const char *what; std::function<void()> act; bool imageValid; QStringList windows; };
    const Case cases[] = {
        {"status, valid image: no sequence", [&] { actions.ActionLoggerStatusExecute(); }, true, {"StatusNew"}},
        {"status, invalid image", [&] { actions.ActionLoggerStatusExecute(); }, false, {"sequence", "StatusNew"}},
        {"read-out always connects", [&] { actions.ActionLoggerAuslesenExecute(); }, true, {"sequence", "LogDump"}},
        {"calibration always connects", [&] { actions.mnuSensCalClick(); }, true, {"sequence", "SensCal"}},
        {"names of a display logger", [&] { actions.ActionLoggerDescriptionsExecute(); }, true,
         {"expert tabs 0", "SetupNew controls", "DefineNames"}},
        {"setup of a display logger", [&] { actions.ActionLoggerSetupExecute(); }, true,
         {"expert tabs 0", "SetupNew controls", "SetupNew"}},
    };
    // Needed by the calibration row: a display logger has to have at least firmware 0548 there.
    SetElementText(link.image, "IDN.FIRMWARE", "0600");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        opened.clear();
        link.imageValid = c.imageValid;
        // Starts at 0 in each row, so the 1 expected afterwards must have been set by the action
        // itself.
        fields.OnlineRefreshActive = 0;
        c.act();
        EXPECT_EQ(opened, c.windows);
        EXPECT_EQ(fields.OnlineRefreshActive, 1);
        EXPECT_FALSE(link.appOwns);
    }
    // Checked once, after the loop, so it describes what the last row leaves behind; the setup row
    // has to stay last.
    EXPECT_EQ(fields.ReidentifyRequested, 0) << "the setup ends with a new status read that re-identifies";
    EXPECT_TRUE(link.log.contains("*IDN?"));
}

TEST_F(LoggerActionsTest, FailedSequenceOpensNothingAndReleasesThePort)
{
    link.loggerPort = 0;   // the logger stopped answering
    link.imageValid = false;
    link.refreshOwns = true;
    actions.ActionLoggerSetupExecute();
    EXPECT_EQ(opened, QStringList{"wait"}) << "it waits for the refresh cycle first";
    link.refreshOwns = false;   // the tick has returned
    // Up to 50 * 20 = 1000 ms of event processing, in which the waiting action notices that the
    // port is free and carries on. Then the sequence fails, and neither the expert tabs nor the
    // setup window may follow it.
    for (int i = 0; i < 50 && actions.Turn().Busy(); ++i)
        platform::SleepProcessing(20);
    EXPECT_EQ(opened, QStringList({"wait", "sequence"}));
    EXPECT_EQ(view.colours[Control::PanelAppCom], PanelColour::ButtonFace);
    EXPECT_FALSE(link.appOwns);
    EXPECT_EQ(fields.OnlineRefreshActive, 1);
}

TEST_F(LoggerActionsTest, ReadOutRefusedWhileRecording)
{
    // The flag in the image is enough: the refusal comes without a single command, so the log
    // stays empty.
    SetFlag(link.image, "ISLOG", true);
    actions.ActionLoggerAuslesenExecute();
    EXPECT_TRUE(opened.isEmpty()) << "not even the connection sequence";
    ASSERT_EQ(platform::gui::AskedMessages().size(), 1u);
    EXPECT_EQ(platform::gui::AskedMessages()[0].title, "Auslesen ist im laufenden Betrieb nicht möglich!");
    EXPECT_TRUE(link.log.isEmpty());
}

TEST_F(LoggerActionsTest, CalibrationByFirmware)
{
    struct Case { const char *device; const char *firmware; bool opens; const char *title; };
    // The limit lies between 0547 and 0548 and holds for the display logger; Elvik and Bervik open
    // at 0100. "abc" fails for Bervik as well, so the number is converted even where no limit
    // applies. An empty title means that the message is not compared.
    const Case cases[] = {
        {"LOGGER", "0547", false, "Calibration is not supported!"},
        {"LOGGER", "0548", true, nullptr},
        {"Elvik", "0100", true, nullptr},
        {"Bervik", "0100", true, nullptr},
        {"LOGGER", "05x7", false, ""},   // the conversion error
        {"Bervik", "abc", false, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.device) + " " + c.firmware);
        opened.clear();
        platform::gui::ClearAskedMessages();
        SetLoggerModel(ModelOfDeviceName(c.device));
        SetElementText(link.image, "IDN.FIRMWARE", c.firmware);
        actions.mnuSensCalClick();
        EXPECT_EQ(opened.contains("SensCal"), c.opens);
        if (!c.opens) {
            ASSERT_EQ(platform::gui::AskedMessages().size(), 1u);
            // Rows with a null title all open the window and never get here, so the pointer can be
            // read.
            if (*c.title) {
                EXPECT_EQ(platform::gui::AskedMessages()[0].title, c.title);
                EXPECT_TRUE(platform::gui::AskedMessages()[0].text.contains("firmware 0547!"));
            }
        }
    }
}

TEST_F(LoggerActionsTest, RecordCountWrites)
{
    const QString longS = QString::number(1000 + 100 * int(ImageArea::LongS));
    // The count comes from the address range: 4100 - 100 = 4000, which gives 1000 records at 4 per
    // record. The times are seconds from the start of 2008: 3600 is 01:00:00, 7260 is 02:01:00,
    // and the difference is the period of 3660 sec.
    SetElement(link.image, "FLSTART", 100);
    SetElement(link.image, "FLEND", 4100);
    SetElement(link.image, "LOGSTART", 3600);
    SetElement(link.image, "LOGSTOP", 7260);
    // The panel shows the count the program wrote at once, not at the next
    // status read, with the times and the period that go with it.
    auto panelTexts = [this] {
        QStringList texts;
        for (Control c : {Control::LabelDumpMaxCount, Control::LabelDumpStatus, Control::LabelLogStartTime,
                          Control::LabelLogStoppTime, Control::LabelLogStoppPeriod})
            texts << view.Text(c);
        return texts;
    };
    const QStringList nothingRecorded{"0 Datensätze", "... warten auf Start", "Startzeit: ---", "Stoppzeit: ---",
                                      "Zeitdauer: ---"};
    const QStringList recorded{"1000 Datensätze", "... bereit zum Auslesen.", "Startzeit: 01.01.2008 01:00:00",
                               "Stoppzeit: 01.01.2008 02:01:00", "Zeitdauer: 3660 sec"};
    // Puts the panel into its empty state first, so the texts expected after the write must come
    // from WriteRecordCount.
    panel.ShowWrittenRecordCount(0, false);
    ASSERT_EQ(panelTexts(), nothingRecorded);
    EXPECT_TRUE(actions.WriteRecordCount());
    EXPECT_EQ(GetElement(link.image, "FLCNT"), 1000);
    EXPECT_EQ(commands(), QStringList{"SET " + longS + "+40=1000"});
    EXPECT_EQ(panelTexts(), recorded);

    link.log.clear();
    EXPECT_TRUE(actions.ClearRecordCount());
    // The old count is saved at offset 48 before offset 40 is cleared; in the other order a
    // failure in between would lose it. The start of a protected logger sends only the second
    // write and also sets the image's count to 0, unlike here.
    EXPECT_EQ(commands(), QStringList({"SET " + longS + "+48=1000", "SET " + longS + "+40=0"}));
    EXPECT_EQ(GetElement(link.image, "FLCNT"), 1000) << "ReadImage keeps the count";
    EXPECT_EQ(panelTexts(), nothingRecorded);
    // Shows the recorded state again, so that the last check can tell a panel left alone from one
    // that was cleared despite the refused write.
    panel.ShowWrittenRecordCount(1000, false);
    ASSERT_EQ(panelTexts(), recorded);

    // A refused first write keeps the logger's count: nothing is lost.
    link.log.clear();
    link.setValueFails = true;
    EXPECT_FALSE(actions.ClearRecordCount());
    EXPECT_EQ(commands(), QStringList{"SET " + longS + "+48=1000"});
    EXPECT_EQ(messages(), QStringList{"Der Datensatzzähler des Loggers konnte nicht gelöscht werden!"});
    EXPECT_EQ(panelTexts(), recorded);
}
