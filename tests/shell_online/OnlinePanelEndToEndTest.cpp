// The online panel of the real main window against the simulated logger: the
// first connection, each model's identification, clock, battery and state, the
// rhythm of the refresh cycle, an unplugged logger and its return on another
// COM number, two ports with the logger on the second, and the faults that
// must end in the disconnected state.
#include "OnlineFixture.h"

#include "link/QZLogCalls.h"
#include "link/QZLogDecode.h"
#include "platform/ComPorts.h"
#include "platform/IniFile.h"
#include "shell/MainForm.h"
#include "shell/PictureLabel.h"

#include <QDateTime>
#include <QFile>
#include <QTableWidget>

using namespace qzlink;
using namespace shell;

namespace {
uint32_t loggerSeconds(const QDateTime &t)
{
    return uint32_t(QDateTime(QDate(2008, 1, 1), QTime(0, 0)).secsTo(t));
}
} // namespace

class OnlinePanelEndToEnd : public OnlineFixture {};

TEST_F(OnlinePanelEndToEnd, FindsAndIdentifiesEachModelAndShowsClockBatteryAndState)
{
    struct Case {
        simlogger::Model model;
        const char *device;
        TLoggerModel code;
        int memory;
        int display;
        const char *suffix;
        int millivolts;
        const char *voltage;
        int gauge;
        bool warning;
    };
    const Case cases[] = {
        {simlogger::Model::Alvik, "Alvik", TLoggerModel::Alvik, 20480, 0, " Alvik", 2500, "2,5", 74, false},
        {simlogger::Model::Bervik, "Bervik", TLoggerModel::Bervik, 20480, 0, " Bervik", 2400, "2,4", 34, false},
        {simlogger::Model::Corvik, "LOGGER", TLoggerModel::CorvikDorvik, 60416, 1, " Corvik/Dorvik", 2150, "2,15",
         4, true},
        {simlogger::Model::Elvik, "Elvik", TLoggerModel::Elvik, 60416, 1, " ELVIK", 3000, "3,0", 114, false},
    };
    const QDateTime clock(QDate(2021, 6, 15), QTime(12, 0));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.device);
        model.Reset(c.model);
        simlogger::SimModel::Identity id = model.GetIdentity();
        id.deviceName = c.device;
        model.SetIdentity(id);
        model.SetElementText("NAME", QStringLiteral("Kühlraum 3"));
        model.SetBatteryMillivolts(c.millivolts);
        model.SetClockSeconds(loggerSeconds(clock));
        model.GenerateRecords(12);
        StartProgram();
        EXPECT_EQ(ConnectionTag(), -1) << "no display state before the first connection";
        DelayedStart();

        EXPECT_TRUE(QZLogCalls->PortOpen);
        EXPECT_EQ(StatusPanel(0), "Com: 5");
        EXPECT_EQ(StatusPanel(1), "verbunden");
        EXPECT_EQ(ConnectionTag(), 1);
        EXPECT_EQ(Text("LabelOnline"), "bereit");
        EXPECT_EQ(TMainForm::PanelColor(MainForm->PanelOnline), QColor(0, 128, 0)) << "the state dot is green";
        EXPECT_EQ(LoggerModelCode, c.code);
        EXPECT_EQ(LoggerMemorySize, c.memory);
        EXPECT_EQ(IsDisplayLogger, c.display);
        EXPECT_EQ(LoggerModelSuffix, c.suffix);
        EXPECT_EQ(Text("StaticTextIdnDevicename"), c.device);
        EXPECT_EQ(Text("StaticTextIdnIdentname"), "Kühlraum 3");
        EXPECT_EQ(Text("StaticTextIsLog"), "programmierbar");
        EXPECT_EQ(Text("LabelDumpStatus"), "... bereit zum Auslesen.");
        EXPECT_EQ(Text("LabelDumpMaxCount"), "12 Datensätze");
        EXPECT_TRUE(Text("StaticTextLoggerDateTime").startsWith("15.06.2021 12:0"))
            << Text("StaticTextLoggerDateTime").toStdString();
        EXPECT_EQ(Text("StaticTextBatteryVoltage"), c.voltage);
        EXPECT_EQ(MainForm->ImageBatteryVoltage->width(), c.gauge);
        EXPECT_EQ(Shown("ImageAttention"), c.warning);
        for (const char *box : {"GroupBoxBattery", "GroupBoxLoggerRtc", "GroupBoxLoggerState"})
            EXPECT_TRUE(Shown(box)) << box;
        EXPECT_FALSE(Shown("StringGridCurrentValues")) << "an idle logger has no value table";
        EXPECT_TRUE(MainForm->ActionLoggerStarten->isEnabled());
        EXPECT_FALSE(MainForm->ActionLoggerStoppen->isEnabled());
        EXPECT_TRUE(MainForm->ActionLoggerSetup->isEnabled());

        // The clock goes on from the PC clock with the measured offset.
        Tick();
        EXPECT_TRUE(Text("StaticTextLoggerDateTime").startsWith("15.06.2021 12:0"));
        StopProgram();
    }
}

// While the logger records, its status is read every second tick; while it is
// idle, its status flags are read every tick.
TEST_F(OnlinePanelEndToEnd, RefreshRhythmWhileRecordingAndIdle)
{
    model.Reset(simlogger::Model::Bervik);
    model.GenerateRecords(30);
    model.SetRecording(true);
    model.SetElement("NOW_TINT", 2150);
    model.SetElement("NOW_HUM", 4500);
    StartProgram();
    DelayedStart();
    ASSERT_EQ(ConnectionTag(), 1);
    EXPECT_EQ(Text("StaticTextIsLog"), "... zeichnet auf");
    EXPECT_EQ(Text("LabelDumpStatus"), "Logger zeichnet zur Zeit auf ...");
    EXPECT_TRUE(Shown("CheckBoxDispMinMax"));
    EXPECT_TRUE(Shown("StringGridCurrentValues"));
    EXPECT_EQ(MainForm->StringGridCurrentValues->columnCount(), 3) << "a humidity column on the Bervik";
    EXPECT_FALSE(MainForm->ActionLoggerStarten->isEnabled());
    EXPECT_TRUE(MainForm->ActionLoggerStoppAndRead->isEnabled());

    const QString flags = GetCommand(ImageArea::ByteS, 12);
    const QString count = GetCommand(ImageArea::LongS, 40);
    QList<QStringList> perTick;
    for (int i = 0; i < 4; ++i) {
        if (i == 1)
            model.AppendRecords(1);   // a new record before the second status read
        sim.ClearTranscript();
        Tick();
        perTick << Commands();
    }
    EXPECT_TRUE(perTick[0].isEmpty()) << perTick[0].join(", ").toStdString();
    EXPECT_TRUE(perTick[2].isEmpty()) << perTick[2].join(", ").toStdString();
    for (int i : {1, 3}) {
        SCOPED_TRACE(i);
        ASSERT_GE(perTick[i].size(), 2);
        EXPECT_EQ(perTick[i][0], flags);
        EXPECT_EQ(perTick[i][1], count) << "a recording logger costs its record count only";
        EXPECT_FALSE(perTick[i].contains("*IDN?"));
    }
    // The record read on the second tick was new: the current values were read
    // and shown.
    auto cell = [](int column, int row) {
        const QTableWidgetItem *item = MainForm->StringGridCurrentValues->item(row, column);
        return item ? item->text() : QString();
    };
    EXPECT_GT(perTick[1].size(), 2);
    EXPECT_EQ(cell(1, 1), "21,5");
    EXPECT_EQ(cell(2, 1), "45,0");
    EXPECT_EQ(Text("LabelDumpMaxCount"), "31 Datensätze");

    // Stopped at the logger: the next status read finds it idle, from then on
    // every tick reads the four status bytes and nothing else.
    model.SetRecording(false);
    Tick();
    Tick();
    EXPECT_FALSE(Shown("StringGridCurrentValues"));
    EXPECT_EQ(Text("StaticTextIsLog"), "programmierbar");
    EXPECT_EQ(Text("LabelDumpStatus"), "... bereit zum Auslesen.");
    for (int i = 0; i < 3; ++i) {
        sim.ClearTranscript();
        Tick();
        EXPECT_EQ(Commands(), QStringList{flags}) << i;
    }
    EXPECT_EQ(ConnectionTag(), 1);
}

// Unplugged, an idle logger is missed at the next tick (its flags are read
// every tick), a recording one at the next status read, two ticks later.
TEST_F(OnlinePanelEndToEnd, UnpluggedRecordingLoggerIsMissedAtItsNextStatusRead)
{
    model.SetRecording(true);
    StartProgram();
    DelayedStart();
    ASSERT_EQ(ConnectionTag(), 1);
    sim.Unplug();
    Tick();
    EXPECT_EQ(ConnectionTag(), 1) << "the tick between two status reads does not ask";
    Tick();
    EXPECT_FALSE(QZLogCalls->PortOpen);
    EXPECT_EQ(ConnectionTag(), 0);
    EXPECT_EQ(StatusPanel(1), "nicht verbunden");
    EXPECT_FALSE(Shown("StringGridCurrentValues"));
    EXPECT_FALSE(Shown("GroupBoxBattery"));
}

TEST_F(OnlinePanelEndToEnd, UnpluggedLoggerIsShownAndFoundAgainOnAnotherCom)
{
    StartProgram();
    DelayedStart();
    ASSERT_EQ(ConnectionTag(), 1);

    sim.Unplug();
    Tick();   // the first tick after the plug was pulled
    EXPECT_FALSE(QZLogCalls->PortOpen);
    EXPECT_EQ(ConnectionTag(), 0);
    EXPECT_EQ(StatusPanel(1), "nicht verbunden");
    // One port and no stored map: the user is asked to set up, not warned of a loss.
    EXPECT_EQ(Text("LabelOnline"), "Einrichten!");
    EXPECT_FALSE(TMainForm::PanelColor(MainForm->PanelOnline).isValid());
    for (const char *box : {"GroupBoxBattery", "GroupBoxLoggerRtc", "GroupBoxLoggerState"})
        EXPECT_FALSE(Shown(box)) << box;
    Tick();   // nothing there: still not connected
    EXPECT_EQ(ConnectionTag(), 0);
    EXPECT_EQ(StatusPanel(0), "Com: ---");

    ASSERT_TRUE(sim.Replug(8));
    Tick();
    EXPECT_TRUE(QZLogCalls->PortOpen);
    EXPECT_EQ(ConnectionTag(), 1);
    EXPECT_EQ(StatusPanel(0), "Com: 8");
    EXPECT_EQ(Text("LabelOnline"), "bereit");
    EXPECT_EQ(Text("StaticTextIdnDevicename"), "LOGGER");
    EXPECT_TRUE(Shown("GroupBoxLoggerState"));
}

// Two ports, the logger on the second: the first start tries both and keeps a
// map of the other one; the next start opens the logger's port alone.
TEST_F(OnlinePanelEndToEnd, TwoPortsTheNextStartOpensOnlyTheLoggersPort)
{
    simlogger::SimLogger other;   // a device on COM3 that is no logger
    ASSERT_TRUE(other.Start(PortsFolder(), 3));
    simlogger::Fault mute;
    mute.kind = simlogger::FaultKind::Silence;
    mute.prefix = "";
    mute.count = 1000;
    other.AddFault(mute);

    StartProgram();
    DelayedStart();
    ASSERT_TRUE(QZLogCalls->PortOpen);
    EXPECT_EQ(StatusPanel(0), "Com: 5");
    // COM3 was tried first, asked for its self-test only, and stayed silent.
    EXPECT_FALSE(other.TranscriptText().isEmpty());
    EXPECT_EQ(other.TranscriptText().filter("*TST?").size(), other.TranscriptText().size())
        << other.TranscriptText().join(", ").toStdString();
    platform::TIniFile ini(UserIni());
    EXPECT_EQ(ini.ReadString("COM", "Default", ""), QStringLiteral("04") + QString(62, '0'))
        << "the known ports: COM3 alone";
    StopProgram();

    other.ClearTranscript();
    sim.ClearTranscript();
    StartProgram();
    DelayedStart();
    EXPECT_TRUE(QZLogCalls->PortOpen);
    EXPECT_EQ(StatusPanel(0), "Com: 5");
    EXPECT_TRUE(other.TranscriptText().isEmpty()) << other.TranscriptText().join(", ").toStdString();
    EXPECT_EQ(sim.TranscriptText().value(0), "*TST?");
    other.Stop();
}

// A port scan opens and closes the ports present and sends nothing; a COM
// number whose device is gone is not even opened.
TEST_F(OnlinePanelEndToEnd, ScanSendsNothing)
{
    QFile::link(m_root.path() + "/no-such-device", PortsFolder() + "/COM9");
    EXPECT_TRUE(platform::ComDevicePath(9).isEmpty());
    StartProgram();
    sim.ClearTranscript();
    EXPECT_EQ(MainForm->ScanComPorts(4), 1);
    EXPECT_TRUE(sim.TranscriptText().isEmpty());
}

// Whatever goes wrong on the line while the refresh cycle reads an idle
// logger's status ends in the disconnected state, with the port closed.
TEST_F(OnlinePanelEndToEnd, LineFaultsEndInTheDisconnectedState)
{
    struct Case {
        const char *what;
        simlogger::FaultKind kind;
        int param;
        QByteArray text;
    };
    const Case cases[] = {
        {"garbage instead of the reply", simlogger::FaultKind::Garbage, 0, "#?%&*\r\n"},
        {"the reply stops in the middle", simlogger::FaultKind::NoLineEnd, 0, {}},
        {"the logger stops answering", simlogger::FaultKind::Silence, 0, {}},
        {"the port disappears in the reply", simlogger::FaultKind::UnplugInReply, 2, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (!sim.Plugged()) {
            ASSERT_TRUE(sim.Replug(kLoggerCom));
        }
        sim.ClearFaults();
        StartProgram();
        DelayedStart();
        ASSERT_EQ(ConnectionTag(), 1);
        simlogger::Fault fault;
        fault.kind = c.kind;
        fault.prefix = GetCommand(ImageArea::ByteS, 12).toLatin1();
        fault.count = 3;   // every attempt of the query
        fault.param = c.param;
        fault.text = c.text;
        sim.AddFault(fault);
        Tick();
        EXPECT_FALSE(QZLogCalls->PortOpen);
        EXPECT_EQ(ConnectionTag(), 0);
        EXPECT_EQ(StatusPanel(1), "nicht verbunden");
        EXPECT_FALSE(Shown("GroupBoxLoggerState"));
        EXPECT_FALSE(QZLogCalls->RefreshOwnsPort);
        // Once the line is sound again, the next tick connects anew.
        sim.ClearFaults();
        if (!sim.Plugged()) {
            ASSERT_TRUE(sim.Replug(kLoggerCom));
        }
        Tick();
        EXPECT_EQ(ConnectionTag(), 1);
        StopProgram();
    }
}
