/*
 * Exercises the online panel: what it shows for a given parameter image, and how its refresh timer
 * talks to the logger. The simulated link holds two records, the content of the logger itself and
 * the program's image of it; a test changes the first and a status read or tick carries the change
 * into the second and on to the view. The link's log shows which queries were made, which matters
 * because a tick should ask for as little as possible. The later tests cover who owns the port,
 * the search for a lost logger, and events that arrive while a query is still waiting.
 */
#include "ConnectFixture.h"

#include "shell/OnlinePanel.h"
#include "shell/PrgMainTexts.h"

#include "platform/AppContext.h"
#include "platform/Format.h"
#include "platform/gui/MessageBox.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qzlink;
using namespace shell;

namespace {
// Nothing is connected at the start; tests that need a logger call connectLogger first, the others
// work on the image or the view directly.
class OnlinePanelTest : public FakeConnectionTest {
protected:
    OnlinePanel panel{connection};

    void SetUp() override
    {
        FakeConnectionTest::SetUp();
        // Fixes the decimal comma that expected texts such as 2,5 contain, whatever the machine's
        // own locale is.
        platform::SetFormatLocale("de_DE");
        platform::App().PcSound = true;
        // Begins with default model values, so that a model found later must have been set by the
        // step under test.
        SetLoggerModel(LoggerModelValues{});
        // The refresh timer switches itself off while this panel is hidden, so the tick tests need
        // it visible.
        view.visible[Control::PanelMainDisp] = true;
        view.checked[Control::CheckBoxDispMinMax] = true;
        // Requests one full read of minimum and maximum; the first read of values unchecks it
        // again.
        view.checked[Control::CheckBoxRefreshMinMax] = true;
    }

    // A logger on COM5, connected, addresses read.
    void connectLogger(bool recording, int records)
    {
        link.presentPorts = {5};
        link.loggerPort = 5;
        link.openPort = 5;
        link.addressesRead = true;
        SetElementText(link.logger, "IDN.DEVICENAME", "LOGGER");
        SetElementText(link.logger, "IDN.FIRMWARE", "0530");
        SetElementText(link.logger, "NAME", "Kühlraum 3");
        SetFlag(link.logger, "ISLOG", recording);
        SetFlag(link.logger, "HASDS", true);
        SetElement(link.logger, "FLCNT", records);
        SetElement(link.logger, "RTCMEAS", 60);
        SetElement(link.logger, "LOGSTART", 3600);
        // Both records start out equal. A test that wants the next read to find something new
        // changes link.logger afterwards and leaves the image alone.
        link.image = link.logger;
    }
};

} // namespace

TEST(LoggerModel, FromTheDeviceName)
{
    // In this table the three known names select their own model; the empty text and the
    // differently written name fall back to Alvik instead of failing.
    struct Case { const char *name; TLoggerModel code; int memory; int display; const char *suffix; };
    const Case cases[] = {
        {"LOGGER", TLoggerModel::CorvikDorvik, 60416, 1, " Corvik/Dorvik"},
        {"Elvik", TLoggerModel::Elvik, 60416, 1, " ELVIK"},
        {"Bervik", TLoggerModel::Bervik, 20480, 0, " Bervik"},
        {"", TLoggerModel::Alvik, 20480, 0, " Alvik"},
        {"logger", TLoggerModel::Alvik, 20480, 0, " Alvik"},   // exact text only
    };
    for (const Case &c : cases) {
        const LoggerModelValues m = ModelOfDeviceName(c.name);
        EXPECT_EQ(m.Code, c.code) << c.name;
        EXPECT_EQ(m.MemorySize, c.memory) << c.name;
        EXPECT_EQ(m.DisplayLogger, c.display) << c.name;
        EXPECT_EQ(m.Suffix, c.suffix) << c.name;
    }
}

TEST_F(OnlinePanelTest, BatteryGaugeWidthsAndWarning)
{
    struct Case { unsigned mv; int width; };
    // The widths lie on two slopes with fractions cut off: 30 pixels from 2150 to 2400 mV and 80
    // from there to 2600. So 2399 gives 4 + 249 * 30 / 250 = 33.88, shown as 33, and 2599 gives 34
    // + 199 * 80 / 200 = 113.6, shown as 113. Outside the range the width stays at 4 or 114.
    const Case cases[] = {{0, 4}, {2149, 4}, {2150, 4}, {2151, 4}, {2399, 33}, {2400, 34},
                          {2500, 74}, {2599, 113}, {2600, 114}, {65535, 114}};
    for (const Case &c : cases)
        EXPECT_EQ(OnlinePanel::BatteryGaugeWidth(c.mv), c.width) << c.mv;

    // 2150 mV still belongs to the warning range; one millivolt more removes the sign.
    panel.ShowBatteryGauge(2150);
    EXPECT_EQ(view.widths[Control::ImageBatteryVoltage], 4);
    EXPECT_TRUE(view.visible[Control::ImageAttention]);
    EXPECT_EQ(view.beeps, 1);
    panel.ShowBatteryGauge(2100);
    EXPECT_EQ(view.beeps, 1) << "one beep when the warning appears, not on every read";
    panel.ShowBatteryGauge(2151);
    EXPECT_FALSE(view.visible[Control::ImageAttention]);
    platform::App().PcSound = false;
    // The warning was hidden just before, so this is a new appearance that would beep if sounds
    // were on.
    panel.ShowBatteryGauge(2000);
    EXPECT_TRUE(view.visible[Control::ImageAttention]);
    EXPECT_EQ(view.beeps, 1) << "no beep without PC sounds";
}

TEST_F(OnlinePanelTest, StatusTextsOfEveryBranch)
{
    struct Case {
        const char *what;
        bool recording, ring;
        int memory, interval, startPreset, stopPreset, logStart, logStop, count;
        // A null stop text means that this line is not compared, as in the wrap-around row.
        const char *start, *stop, *period, *interval_;
    };
    // Logger seconds: 3600 is 2008-01-01 01:00:00.
    const Case cases[] = {
        {"ring memory", true, true, 1000, 60, 0, 0, 3600, 0, 12,
         "Startzeit: 01.01.2008 01:00:00", "Stoppzeit: ---", "Zeitdauer: ---(Ringspeicher)", "Messintervall: 60 sec"},
        {"record count below the memory", true, false, 1000, 60, 0, 0, 3600, 0, 12,
         "Startzeit: 01.01.2008 01:00:00", "Stoppzeit: 01.01.2008 17:39:00", "Zeitdauer: 59940 sec",
         "Messintervall: 60 sec"},
        {"stop time preset", true, false, 20480, 60, 100, 90000, 3600, 0, 12,
         "Startzeit: 01.01.2008 01:00:00", "Stoppzeit: 02.01.2008 01:00:00", "Zeitdauer: 86400 sec",
         "Messintervall: 60 sec"},
        {"memory full ends it", true, false, 20480, 10, 0, 0, 3600, 0, 12,
         "Startzeit: 01.01.2008 01:00:00", "Stoppzeit: 03.01.2008 09:53:10", "Zeitdauer: 204790 sec",
         "Messintervall: 10 sec"},
        {"32-bit wrap-around", true, false, 20480, 200000, 0, 0, 0, 0, 12,
         "Startzeit: 01.01.2008", nullptr, "Zeitdauer: -199167296 sec", "Messintervall: 200000 sec"},
        {"idle, waiting for start", false, false, 1000, 60, 0, 0, 3600, 7200, 0,
         "Startzeit: ---", "Stoppzeit: ---", "Zeitdauer: ---", "Messintervall: 60 sec"},
        {"idle with records", false, false, 1000, 60, 0, 0, 3600, 7260, 61,
         "Startzeit: 01.01.2008 01:00:00", "Stoppzeit: 01.01.2008 02:01:00", "Zeitdauer: 3660 sec",
         "Messintervall: 60 sec"},
    };
    // The size of the whole memory. A MEMORY value of 1000 is a smaller limit, while 20480 means
    // that the recording may fill it.
    LoggerMemorySize = 20480;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Otherwise a text left by the previous row could satisfy a check although nothing was
        // written.
        view.texts.clear();
        LoggerParameterImage &image = link.image;
        SetFlag(image, "ISRING", c.ring);
        SetElement(image, "MEMORY", c.memory);
        SetElement(image, "RTCMEAS", c.interval);
        SetElement(image, "STARTTIME", c.startPreset);
        SetElement(image, "STOPTIME", c.stopPreset);
        SetElement(image, "LOGSTART", c.logStart);
        SetElement(image, "LOGSTOP", c.logStop);
        SetElement(image, "FLCNT", c.count);
        // An idle logger is described by what it recorded last: 7260 - 3600 = 3660 s. With a
        // record count of 0 there is no such recording, and dashes appear even though LOGSTART and
        // LOGSTOP still hold values.
        panel.ShowStatusTexts(c.recording);
        EXPECT_EQ(view.texts[Control::LabelDumpMaxCount], QString::number(c.count) + " Datensätze");
        EXPECT_EQ(view.texts[Control::LabelLogStartTime], c.start);
        if (c.stop) {
            EXPECT_EQ(view.texts[Control::LabelLogStoppTime], c.stop);
        }
        EXPECT_EQ(view.texts[Control::LabelLogStoppPeriod], c.period);
        EXPECT_EQ(view.texts[Control::LabelLogRtcMeas], c.interval_);
    }
}

TEST_F(OnlinePanelTest, StatusReadOfARecordingLogger)
{
    connectLogger(true, 10);
    // Asks for the identification to be read again, which also decides the model; a successful
    // read takes the request back.
    fields.ReidentifyRequested = 1;
    // 2500 mV appears as 2,5 in the text and, by the gauge's own scale, as 74 pixels.
    SetElement(link.logger, "VCC", 2500);
    // Both start with the opposite of the expected result, so the test notices if the call does
    // not write them.
    bool recording = false, changed = false;
    ASSERT_TRUE(panel.ReadLoggerStatus(recording, changed));
    EXPECT_TRUE(recording);
    EXPECT_TRUE(changed);
    EXPECT_EQ(LoggerModelCode, TLoggerModel::CorvikDorvik);
    EXPECT_EQ(LoggerMemorySize, 60416);
    EXPECT_EQ(view.texts[Control::StaticTextBatteryVoltage], "2,5");
    EXPECT_EQ(view.widths[Control::ImageBatteryVoltage], 74);
    EXPECT_EQ(view.texts[Control::StaticTextIdnDevicename], "LOGGER");
    EXPECT_EQ(view.texts[Control::StaticTextIdnIdentname], "Kühlraum 3");
    EXPECT_EQ(view.texts[Control::LabelDumpStatus], "Logger zeichnet zur Zeit auf ...");
    EXPECT_EQ(view.texts[Control::StaticTextIsLog], "... zeichnet auf");
    EXPECT_TRUE(view.visible[Control::CheckBoxDispMinMax]);
    EXPECT_TRUE(view.visible[Control::StringGridCurrentValues]);
    // Cells are addressed by column, then row; row 0 holds the headings.
    EXPECT_EQ(view.gridColumns, 3);
    EXPECT_EQ((view.cells[{1, 0}]), "Temp/°C");
    EXPECT_FALSE(view.enabled[Control::ActionLoggerStarten]);
    EXPECT_TRUE(view.enabled[Control::ActionLoggerStoppAndRead]);
    EXPECT_EQ(fields.ReidentifyRequested, 0);
    EXPECT_TRUE(link.log.contains("LongS"));

    // The next read of an unchanged recording asks only for the record count.
    link.log.clear();
    ASSERT_TRUE(panel.ReadLoggerStatus(recording, changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(link.log, QStringList({"flags", "FLCNT"}));
    // One more record in the logger than in the image is enough to report a change.
    SetElement(link.logger, "FLCNT", 11);
    ASSERT_TRUE(panel.ReadLoggerStatus(recording, changed));
    EXPECT_TRUE(changed);
}

TEST_F(OnlinePanelTest, StatusReadOfAnIdleLoggerAndFailures)
{
    connectLogger(false, 0);
    // As left by a recording; the status read of an idle logger has to hide it.
    view.visible[Control::CheckBoxDispMinMax] = true;
    bool recording = true, changed = false;
    ASSERT_TRUE(panel.ReadLoggerStatus(recording, changed));
    EXPECT_FALSE(recording);
    EXPECT_FALSE(view.visible[Control::CheckBoxDispMinMax]);
    EXPECT_TRUE(view.enabled[Control::ActionLoggerStarten]);
    EXPECT_FALSE(view.enabled[Control::ActionLoggerStoppen]);
    EXPECT_EQ(view.texts[Control::StaticTextIsLog], "programmierbar");
    EXPECT_EQ(view.texts[Control::LabelDumpStatus], "... warten auf Start");

    // The text for an idle logger depends on the record count: 0 waits for a start, anything
    // stored can be read out.
    SetElement(link.logger, "FLCNT", 3);
    ASSERT_TRUE(panel.ReadLoggerStatus(recording, changed));
    EXPECT_EQ(view.texts[Control::LabelDumpStatus], "... bereit zum Auslesen.");

    // A failed identification still decides the model from the record as it stands.
    SetElementText(link.image, "IDN.DEVICENAME", "Bervik");
    link.failIdentification = true;
    fields.ReidentifyRequested = 1;
    EXPECT_FALSE(panel.ReadLoggerStatus(recording, changed));
    EXPECT_EQ(LoggerModelCode, TLoggerModel::Bervik);
    link.failIdentification = false;
    link.failStatusFlags = true;
    // No identification is requested now, so the failing status flags are the only reason for the
    // result.
    fields.ReidentifyRequested = 0;
    EXPECT_FALSE(panel.ReadLoggerStatus(recording, changed));
}

TEST_F(OnlinePanelTest, DisplayStates)
{
    view.enabled[Control::mnuLogger] = true;
    // Both are set so that the display states can be seen to withdraw them: searching invalidates
    // the image, and disconnecting forgets the addresses.
    link.addressesRead = true;
    link.imageValid = true;
    panel.ShowSearching();
    EXPECT_EQ(view.picture, 2);
    EXPECT_EQ(view.colours[Control::PanelOnline], PanelColour::Yellow);
    EXPECT_FALSE(link.imageValid);

    // Disconnected with a known port map: the logger was lost.
    comSet.PortsKnown = 1;
    panel.ShowDisconnected();
    EXPECT_EQ(view.picture, 0);
    EXPECT_EQ(view.colours[Control::PanelOnline], PanelColour::Red);
    EXPECT_EQ(view.texts[Control::LabelOnline], "unterbrochen!");
    EXPECT_EQ(view.loggerMenusOn, 0);
    EXPECT_EQ(view.beeps, 1);
    EXPECT_FALSE(link.addressesRead);
    panel.ShowDisconnected();
    EXPECT_EQ(view.beeps, 1) << "a state already shown does nothing";

    // Leaves the disconnected state first; without this the next call would find its state already
    // shown and change nothing.
    panel.ShowConnected();
    EXPECT_EQ(view.picture, 1);
    EXPECT_TRUE(view.visible[Control::GroupBoxBattery]);
    comSet.PortsKnown = 0;
    panel.ShowDisconnected();
    EXPECT_EQ(view.colours[Control::PanelOnline], PanelColour::ButtonFace);
    EXPECT_EQ(view.texts[Control::LabelOnline], "Einrichten!");
    EXPECT_FALSE(view.visible[Control::GroupBoxBattery]);
}

// Tries the owners of the port one at a time, clearing each before the next is set, so a tick that
// stays silent can be traced to a single cause.
TEST_F(OnlinePanelTest, TickLeavesThePortAloneWhileAnActionOrTransferOwnsIt)
{
    connectLogger(false, 0);
    link.appOwns = true;
    panel.TimerRefreshOnlineTimer();
    EXPECT_TRUE(link.log.isEmpty());
    EXPECT_FALSE(link.refreshOwns);
    // A skipped tick leaves the timer running, so the refresh resumes by itself once the port is
    // free.
    EXPECT_TRUE(view.refreshTimer);

    link.appOwns = false;
    link.transferState = 2;
    panel.TimerRefreshOnlineTimer();
    EXPECT_TRUE(link.log.isEmpty());
    link.transferState = 0;
    link.dumpRunning = true;
    panel.TimerRefreshOnlineTimer();
    EXPECT_TRUE(link.log.isEmpty());

    // The timer stays off while the online panel is hidden.
    view.visible[Control::PanelMainDisp] = false;
    panel.TimerRefreshOnlineTimer();
    // Here the timer itself is switched off, although the running read-out alone would only have
    // skipped the tick.
    EXPECT_FALSE(view.refreshTimer);
}

TEST_F(OnlinePanelTest, TickOfAnIdleLoggerReadsTheFlagsAndNoticesTheLoss)
{
    connectLogger(false, 0);
    panel.TimerRefreshOnlineTimer();
    // An idle logger whose state has not changed costs a single query per tick.
    EXPECT_EQ(link.log, QStringList{"flags"});
    // The link notes the ownership at the moment of each flag query, since after the tick the port
    // is already released. The size check guards the index on the next line.
    ASSERT_EQ(link.refreshOwnedAtFlagReads.size(), 1u);
    EXPECT_TRUE(link.refreshOwnedAtFlagReads[0]) << "the refresh cycle owns the port while it reads";
    EXPECT_FALSE(link.refreshOwns);
    EXPECT_EQ(view.colours[Control::PanelAutoRun], PanelColour::ButtonFace);

    // The logger has just stopped: the value table goes, LongS is read again.
    view.visible[Control::CheckBoxDispMinMax] = true;
    link.log.clear();
    panel.TimerRefreshOnlineTimer();
    EXPECT_EQ(link.log, QStringList({"flags", "LongS"}));
    EXPECT_FALSE(view.visible[Control::CheckBoxDispMinMax]);
    EXPECT_EQ(view.texts[Control::LabelDumpStatus], "... bereit zum Auslesen.");

    // Unplugged: the flags cannot be read; the port is closed and the ports counted.
    link.presentPorts = {5, 6};
    link.failStatusFlags = true;
    panel.TimerRefreshOnlineTimer();
    EXPECT_FALSE(link.PortOpen());
    EXPECT_EQ(panel.PreviousPortCount, 2);
    EXPECT_EQ(panel.DisplayState, 0);
    EXPECT_EQ(comSet.PortItems, QStringList({"5", "6"}));
}

TEST_F(OnlinePanelTest, TickWithoutAPortSearchesAndConnects)
{
    link.presentPorts = {8};
    // No connection is prepared, so the tick has to find port 8 on its own.
    link.loggerPort = 8;
    SetElementText(link.logger, "IDN.DEVICENAME", "Bervik");
    panel.TimerRefreshOnlineTimer();
    EXPECT_EQ(link.openPort, 8);
    EXPECT_TRUE(view.checked[Control::mnuAutoRefresh] || !GetFlag(link.image, "ISLOG"));
    // One scan tries 256 ports, and two scans make 512.
    EXPECT_EQ(prober.probes, 512) << "the cycle scans once itself and once in the connection";
    EXPECT_EQ(panel.DisplayState, 1);
    EXPECT_FALSE(link.refreshOwns);
}

TEST_F(OnlinePanelTest, TickOfARecordingLoggerEverySecondTick)
{
    connectLogger(true, 10);
    view.visible[Control::CheckBoxDispMinMax] = true;
    fields.OnlineRefreshActive = 1;
    // Measured values are stored in hundredths: 2150 is shown as 21,5 and a humidity of 5000 as
    // 50,0.
    SetElement(link.logger, "NOW_TINT", 2150);
    SetElement(link.logger, "MIN_TINT", 1800);
    SetElement(link.logger, "MAX_TINT", 2500);
    SetElement(link.logger, "NOW_HUM", 4500);
    SetElement(link.logger, "MIN_HUM", 4000);
    SetElement(link.logger, "MAX_HUM", 5000);

    panel.TimerRefreshOnlineTimer();   // first tick: nothing read
    EXPECT_TRUE(link.log.isEmpty());
    panel.TimerRefreshOnlineTimer();   // second tick: status read, new record: DataS with min and max
    EXPECT_TRUE(link.log.contains("flags"));
    EXPECT_TRUE(link.log.contains("DataS"));
    // The full read with minimum and maximum was done, so its request is withdrawn and later reads
    // can use the shorter query.
    EXPECT_FALSE(view.checked[Control::CheckBoxRefreshMinMax]);
    EXPECT_EQ((view.cells[{1, 1}]), "21,5");
    EXPECT_EQ((view.cells[{1, 2}]), "18,0");
    EXPECT_EQ((view.cells[{2, 3}]), "50,0");

    // A later record: only the current values, minimum and maximum widened.
    SetElement(link.logger, "FLCNT", 11);
    // 2600 lies above the old maximum of 2500 and widens it to 26,0; the minimum of 1800 is not
    // passed and stays at 18,0.
    SetElement(link.logger, "NOW_TINT", 2600);
    link.log.clear();
    // Two ticks again, as only every second one asks a recording logger.
    panel.TimerRefreshOnlineTimer();
    panel.TimerRefreshOnlineTimer();
    EXPECT_TRUE(link.log.contains("current"));
    EXPECT_FALSE(link.log.contains("DataS"));
    EXPECT_EQ((view.cells[{1, 3}]), "26,0");
    EXPECT_EQ((view.cells[{1, 2}]), "18,0");

    // Without OnlineRefreshActive a recording logger is not asked.
    fields.OnlineRefreshActive = 0;
    link.log.clear();
    panel.TimerRefreshOnlineTimer();
    panel.TimerRefreshOnlineTimer();
    EXPECT_TRUE(link.log.isEmpty());
}

TEST_F(OnlinePanelTest, BatteryClickMeasuresOnFirmware0522AndLater)
{
    connectLogger(false, 0);
    // The value the simulated logger returns for the battery measurement; it has to arrive both in
    // the image and, with three decimals, in the text.
    link.batteryMillivolts = 2400;
    struct Case { const char *firmware; bool measured; };
    for (const Case c : {Case{"0521", false}, Case{"0522", true}, Case{"0600", true}}) {
        SetElementText(link.image, "IDN.FIRMWARE", c.firmware);
        link.log.clear();
        // The click leaves a request behind and the next tick deals with it. The request must be
        // gone afterwards even with firmware that cannot measure, or it would stay pending.
        panel.ImageBatteryVoltageClick();
        panel.TimerRefreshOnlineTimer();
        EXPECT_EQ(link.log.contains("LOG:CMD 35"), c.measured) << c.firmware;
        EXPECT_EQ(panel.BatteryReadRequested, 0) << c.firmware;
        if (c.measured) {
            EXPECT_EQ(GetElement(link.image, "VCC"), 2400);
            EXPECT_EQ(view.texts[Control::StaticTextBatteryVoltage], "2,400");
        }
    }
}

// The queries of the tick and of a connection process events; a timer tick or
// a menu command that runs there must not start a second conversation on the
// port, and a scan must not start inside a scan.
TEST_F(OnlinePanelTest, TickConnectionAndScanNeverReenterThemselves)
{
    // Each case pairs a running conversation with an event that arrives in the middle of it.
    struct Case {
        const char *what;
        std::function<void()> outer;   // what runs first
        std::function<void()> inner;   // what comes in while its status-flag query waits
    };
    const Case cases[] = {
        {"a tick inside the tick", [&] { panel.TimerRefreshOnlineTimer(); }, [&] { panel.TimerRefreshOnlineTimer(); }},
        {"the auto-refresh command inside the tick", [&] { panel.TimerRefreshOnlineTimer(); },
         [&] { view.checked[Control::mnuAutoRefresh] = true; panel.mnuAutoRefreshClick(); }},
        {"a connection with its values inside the tick", [&] { panel.TimerRefreshOnlineTimer(); },
         [&] { connection.ConnectAndShowValues(); }},
        {"a tick inside the program's connection", [&] { panel.SetAutoRefresh(true); },
         [&] { panel.TimerRefreshOnlineTimer(); }},
        {"a connection inside a connection", [&] { panel.SetAutoRefresh(true); },
         [&] { bool r = false, c = false; EXPECT_FALSE(connection.ConnectLogger(r, c)); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Restores the same connected logger for every case, whatever the previous one did to the
        // port.
        connectLogger(false, 4);
        link.log.clear();
        link.refreshOwnedAtFlagReads.clear();
        QStringList innerLog;
        // The link calls this while the flag query is waiting, which is where real events would be
        // processed.
        link.duringStatusFlags = [&] {
            const qsizetype before = link.log.size();
            c.inner();
            // Only entries added during the inner call are kept, so the outer conversation's own
            // queries do not count against it.
            innerLog = link.log.mid(before);
        };
        c.outer();
        EXPECT_TRUE(innerLog.isEmpty()) << innerLog.join(", ").toStdString();
        // A second flag query would mean that the inner call had begun its own status read.
        EXPECT_EQ(link.log.count("flags"), 1);
        EXPECT_TRUE(link.PortOpen()) << "the outer conversation went on to its end";
        EXPECT_FALSE(link.refreshOwns) << "the refresh cycle let the port go";
        EXPECT_FALSE(connection.Connecting());
    }

    // Afterwards both run again as usual.
    link.log.clear();
    // The guards against re-entry have to be released at the end; a guard left set would keep this
    // tick silent.
    panel.TimerRefreshOnlineTimer();
    EXPECT_EQ(link.log, QStringList{"flags"});

    // A scan asked for from inside a scan probes nothing and changes no map.
    link.ClosePort();
    link.presentPorts = {2, 9};
    // The negative start value tells a scan that never ran from one that ran and returned 0.
    int innerResult = -1;
    prober.duringProbe = [&](int port) {
        // Asks for the inner scan once, in the middle of the outer one: port 2 has already been
        // tried and port 9 is still to come.
        if (port == 5 && innerResult < 0)
            innerResult = connection.ScanComPorts(LogComSetLogic::RefreshScan);
    };
    prober.probes = 0;
    EXPECT_EQ(connection.ScanComPorts(LogComSetLogic::ConnectScan), 2);
    EXPECT_EQ(innerResult, 0);
    // Exactly one full scan; a nested scan that did run would have added its own probes.
    EXPECT_EQ(prober.probes, 256);
    // The latest map has to be the outer scan's result, with nothing of the rejected inner request
    // in it.
    EXPECT_EQ(comSet.PortMaps[LogComSetLogic::LatestScan], comSet.PortMaps[LogComSetLogic::ConnectScan]);
}
