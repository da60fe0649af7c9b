/*
 * Drives LoggerConnection on the fakes and checks which ports it opens, what it writes to section
 * COM of the ini file and what the window then shows. Each test sets up the present ports, the
 * logger's port and, where needed, a stored port map, then connects and compares the link's log,
 * the fields and the file. The map comparison decides between trying all ports, trying one and
 * trying none. FakeStatus stands at the end of that path and determines whether an opened port is
 * kept.
 */
#include "ConnectFixture.h"

#include "platform/AppContext.h"
#include "platform/IniFile.h"
#include "platform/gui/MessageBox.h"
#include "shell/PrgMainTexts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace qzlink;
using namespace shell;

namespace {
// Records the order of the display calls and hands back the prepared status, so a test can make
// the status read fail while the port itself works.
class FakeStatus : public LoggerStatusDisplay {
public:
    bool readOk = true;
    bool recording = false;
    QStringList calls;
    // `rec` is filled in even when the read reports failure, which lets a test check that the
    // caller discards it.
    bool ReadLoggerStatus(bool &rec, bool &changed) override
    {
        calls << "status";
        rec = recording;
        changed = false;
        return readOk;
    }
    void ShowConnected() override { calls << "connected"; }
    void ShowDisconnected() override { calls << "disconnected"; }
    void ShowSearching() override { calls << "searching"; }
    void TakeAndShowCurrentValues() override { calls << "values"; }
};

class ConnectLoggerTest : public FakeConnectionTest {
protected:
    FakeStatus status;

    // The base class must run first: it sets the ini path and the message responder that the tests
    // depend on.
    void SetUp() override
    {
        FakeConnectionTest::SetUp();
        connection.Status = &status;
    }

    // Creates the folder first, because the temporary directory starts without an "ini" subfolder.
    // The file's existence alone matters to the tests, so a test of the first start must not call
    // this.
    void writeIni(int port, int baud, const QString &known)
    {
        QDir().mkpath(dir.path() + "/ini");
        platform::TIniFile ini(platform::App().UserIniFile);
        ini.WriteInteger("COM", "Port", port);
        ini.WriteInteger("COM", "Baud", baud);
        ini.WriteString("COM", "Default", known);
    }
    QString stored(const char *key) const
    {
        return platform::TIniFile(platform::App().UserIniFile).ReadString("COM", key, "<none>");
    }
    // Drops both output flags; tests that check them call ConnectLogger directly.
    bool connect()
    {
        bool recording = true, changed = true;
        return connection.ConnectLogger(recording, changed);
    }
};

// Builds a map from an empty one, so ports not named are absent. Port n is bit n-1: port 3 alone
// gives 4, hence hex text starting with "04". With 256 ports the text has 64 digits.
PortMap mapOf(std::initializer_list<int> ports)
{
    PortMap map{};
    for (int p : ports)
        SetPortIn(map, p, true);
    return map;
}
} // namespace

// The decision table: ports found and stored settings decide which ports are
// opened, in which order and at which baud rate, and what section COM holds
// afterwards (only a connection by trial or to the one changed port writes it;
// the baud written is the baud box's, which the stored rate selected).
TEST_F(ConnectLoggerTest, DecisionTable)
{
    struct Case {
        const char *what;
        std::set<int> ports;
        int logger;
        bool ini;                 // a per-user ini file exists
        int storedBaud;
        QString known;            // Default of section COM
        QStringList opens;        // the ports opened, with their baud rates
        bool connected;
        QString defaultAfter;     // Default afterwards ("<none>": no file)
        QString baudAfter;
    };
    const QString none = QStringLiteral("<none>");
    const QString known3 = PortMapToHex(mapOf({3}));
    const QString known3and5 = PortMapToHex(mapOf({3, 5}));
    const QString known3and7 = PortMapToHex(mapOf({3, 7}));
    const QString known3and9 = PortMapToHex(mapOf({3, 9}));
    // Ports {3, 7} against a stored {3} differ in 7 alone, so just 7 is opened, at the stored
    // 9600. Ports {3, 7, 9} against {3} differ in two, so all are tried in ascending order at
    // 115200. When 9 answers, the map stored is the found ports without it, {3, 7}, so that 9
    // stands out at the next start.
    const Case cases[] = {
        {"no port", {}, 0, true, 9600, known3, {}, false, known3, "9600"},
        {"one port, stored 9600", {3}, 3, true, 9600, known3, {"open 3 115200"}, true, known3, "9600"},
        {"one silent port", {3}, 0, false, 0, {}, {"open 3 115200"}, false, none, none},
        {"no ini file: every port until one answers", {3, 7, 9}, 7, false, 0, {},
         {"open 3 115200", "open 7 115200"}, true, known3and9, "115200"},
        {"map of 63 digits is no map", {3, 7}, 7, true, 9600, QString(63, '0'),
         {"open 3 115200", "open 7 115200"}, true, known3, "9600"},
        {"damaged map digits", {3, 7}, 7, true, 9600, "ZZ" + QString(62, '0'),
         {"open 3 115200", "open 7 115200"}, true, known3, "9600"},
        {"one port differs: only it, stored baud", {3, 7}, 7, true, 9600, known3, {"open 7 9600"}, true, known3,
         "9600"},
        {"one port differs but silent: no other", {3, 7}, 0, true, 9600, known3, {"open 7 9600"}, false, known3,
         "9600"},
        {"no port differs: none", {3, 5}, 5, true, 9600, known3and5, {}, false, known3and5, "9600"},
        {"two ports differ: all at 115200", {3, 7, 9}, 9, true, 9600, known3,
         {"open 3 115200", "open 7 115200", "open 9 115200"}, true, known3and7, "9600"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // File, settings and link are renewed for each case, because a successful connection
        // writes the ini file and would otherwise decide the next case.
        QFile::remove(platform::App().UserIniFile);
        comSet = LogComSetLogic();
        link = FakeLink();
        link.presentPorts = c.ports;
        link.loggerPort = c.logger;
        // Stored port 1 is in none of the port sets, so a case cannot succeed merely because the
        // stored port was the right one.
        if (c.ini)
            writeIni(1, c.storedBaud, c.known);

        EXPECT_TRUE(connect()) << "without a failed status read the connection reports success";
        EXPECT_EQ(link.opens(), c.opens);
        EXPECT_EQ(link.PortOpen(), c.connected);
        // `fields` is not reset between cases, so its port number says something just after a
        // connection.
        if (c.connected) {
            EXPECT_EQ(link.openPort, c.logger);
            EXPECT_EQ(fields.ComPortNumber, c.logger);
        }
        // The status is queried exactly when a port was kept open; a silent port must not lead to
        // a query.
        EXPECT_EQ(status.calls.contains("status"), c.connected);
        EXPECT_EQ(stored("Default"), c.defaultAfter);
        EXPECT_EQ(stored("Baud"), c.baudAfter);
        // `status` lives through the whole loop, so its calls are cleared here or the next case
        // would see them.
        status.calls.clear();
    }
}

// Follows two program starts in a row: the first finds the logger by trial, the second must go
// straight to its port by means of the stored map.
TEST_F(ConnectLoggerTest, FirstStartStoresTheMapWithoutTheLoggersPort)
{
    link.presentPorts = {3, 7};
    link.loggerPort = 7;
    ASSERT_TRUE(connect());
    EXPECT_EQ(link.openPort, 7);
    EXPECT_EQ(stored("Default"), PortMapToHex(mapOf({3})));
    EXPECT_TRUE(stored("Default").startsWith("04"));
    EXPECT_EQ(stored("Baud"), "115200");
    EXPECT_EQ(stored("Port"), "3") << "the port box keeps its first item";
    EXPECT_TRUE(comSet.PortsKnown);
    EXPECT_EQ(view.panels[0], "Com: 7");
    EXPECT_EQ(view.panels[1], "verbunden");
    EXPECT_EQ(view.colours[Control::PanelOnline], PanelColour::Green);
    EXPECT_EQ(view.texts[Control::LabelOnline], "bereit");
    EXPECT_EQ(view.loggerMenusOn, 1);
    EXPECT_EQ(fields.ReidentifyRequested, 1) << "a new connection reads the addresses";

    // Next start, logger plugged in again: only its port, at the stored rate.
    link.ClosePort();
    // Leaves just the second start's openings in the log.
    link.log.clear();
    {
        // The block ends the ini object's life before the connection reads the file again.
        platform::TIniFile ini(platform::App().UserIniFile);
        ini.WriteInteger("COM", "Baud", 19200);
    }
    // A fresh object forgets the maps and the selection, as a new program start does, so the file
    // is the only memory left.
    comSet = LogComSetLogic();
    ASSERT_TRUE(connect());
    // Found {3, 7} against stored {3} leaves 7, opened at the rate just changed to 19200.
    EXPECT_EQ(link.opens(), QStringList{"open 7 19200"});
    EXPECT_EQ(fields.BaudRate, 19200);
}

TEST_F(ConnectLoggerTest, NoPortLeavesTheRefreshRunning)
{
    ASSERT_TRUE(connect());
    EXPECT_EQ(fields.OnlineRefreshActive, 1);
    EXPECT_TRUE(view.refreshTimer);
    EXPECT_EQ(view.panels[0], "Com: ---");
    EXPECT_EQ(view.panels[1], "nicht verbunden");
    EXPECT_EQ(comSet.PortItems, QStringList{"---"});
    EXPECT_FALSE(QFile::exists(platform::App().UserIniFile)) << "nothing is written without a connection";
}

TEST_F(ConnectLoggerTest, FailedStatusReadClosesThePort)
{
    link.presentPorts = {4};
    link.loggerPort = 4;
    status.readOk = false;
    // The status claims a recording although its read fails, and the caller's flag starts as true.
    // The false expected below therefore proves that the connection clears it.
    status.recording = true;
    bool recording = true, changed = false;
    EXPECT_FALSE(connection.ConnectLogger(recording, changed));
    EXPECT_FALSE(recording);
    EXPECT_FALSE(link.PortOpen());
    EXPECT_EQ(view.panels[1], "nicht verbunden");
    EXPECT_FALSE(view.checked[Control::mnuAutoRefresh]);
}

TEST_F(ConnectLoggerTest, AnOpenPortIsNotScannedAgain)
{
    link.presentPorts = {4};
    link.loggerPort = 4;
    link.openPort = 4;
    // With the addresses already read and the port open, neither a scan nor a new address read is
    // due; clearing this flag would void the check on "addresses".
    link.addressesRead = true;
    status.recording = true;
    bool recording = false, changed = false;
    EXPECT_TRUE(connection.ConnectLogger(recording, changed));
    EXPECT_TRUE(recording);
    EXPECT_EQ(prober.probes, 0);
    EXPECT_TRUE(link.opens().isEmpty());
    EXPECT_FALSE(link.log.contains("addresses"));
    EXPECT_TRUE(view.checked[Control::mnuAutoRefresh]);
}

TEST_F(ConnectLoggerTest, ScanProbesEveryPortAndMarksBothMaps)
{
    link.presentPorts = {1, 100, 256};
    link.openPort = 100;   // held by this program: counts as absent
    // Port 50 is left over from an earlier scan and is not present. It must vanish, which shows
    // that a scan replaces the map rather than adding to it.
    comSet.PortMaps[LogComSetLogic::RefreshScan] = mapOf({50});
    // Three ports exist, but the prober reports the open port 100 as busy, so 2 are counted.
    EXPECT_EQ(connection.ScanComPorts(LogComSetLogic::RefreshScan), 2);
    EXPECT_EQ(prober.probes, 256);
    EXPECT_EQ(comSet.PortMaps[LogComSetLogic::RefreshScan], mapOf({1, 256}));
    EXPECT_EQ(comSet.PortMaps[LogComSetLogic::LatestScan], mapOf({1, 256}));
}

TEST_F(ConnectLoggerTest, ReadComSettingsSelectsWhatIsStored)
{
    EXPECT_FALSE(connection.ReadComSettings());
    EXPECT_EQ(view.texts[Control::LabelOnline], "einrichten");

    // The list has to be filled before the settings are read, because the stored port is selected
    // among its items.
    comSet.FillPortList(mapOf({3, 7}));
    writeIni(7, 9600, PortMapToHex(mapOf({3})));
    EXPECT_TRUE(connection.ReadComSettings());
    EXPECT_EQ(fields.ComPortNumber, 7);
    EXPECT_EQ(fields.BaudRate, 9600);
    EXPECT_TRUE(comSet.PortsKnown);

    // A stored port that was not found leaves the first found port selected.
    comSet.FillPortList(mapOf({3, 5}));
    // "00" is too short for a port map, so PortsKnown turns false, yet the call still succeeds
    // because the file exists.
    writeIni(7, 4711, QStringLiteral("00"));
    EXPECT_TRUE(connection.ReadComSettings());
    EXPECT_EQ(fields.ComPortNumber, 3);
    EXPECT_EQ(fields.BaudRate, 9600) << "a rate not in the list keeps the selection";
    EXPECT_FALSE(comSet.PortsKnown);
}

TEST_F(ConnectLoggerTest, SaveRefusesAPortTextThatIsNoNumber)
{
    // An empty map yields the single item "---", which cannot be turned into a port number; saving
    // must stop before writing.
    comSet.FillPortList(PortMap{});   // "---"
    connection.SaveComSettings();
    ASSERT_EQ(platform::gui::AskedMessages().size(), 1u);
    EXPECT_EQ(platform::gui::AskedMessages()[0].text, "--- ist keine gültige Port-Nr.");
    EXPECT_EQ(platform::gui::AskedMessages()[0].title, ".ini-Datei schreiben ...");
    EXPECT_EQ(stored("Port"), "<none>");
}

TEST_F(ConnectLoggerTest, ConnectAndShowValuesReadsDataSOfARecordingLogger)
{
    link.presentPorts = {2};
    link.loggerPort = 2;
    status.recording = false;
    connection.ConnectAndShowValues();
    EXPECT_EQ(view.comLogClears, 1);
    EXPECT_FALSE(link.log.contains("areas 16")) << "an idle logger: no values";
    EXPECT_FALSE(status.calls.contains("values"));

    status.recording = true;
    // Set back to 0 so that the 1 expected below can come only from the second call.
    fields.OnlineRefreshActive = 0;
    connection.ConnectAndShowValues();
    EXPECT_TRUE(link.log.contains("areas 16"));
    EXPECT_TRUE(status.calls.contains("values"));
    EXPECT_EQ(fields.OnlineRefreshActive, 1);
}
