/*
 * Replaces the three interfaces the connection logic talks to with in-memory objects that tests
 * fill beforehand and inspect afterwards. FakeView keeps the last value handed to it for each
 * control. FakeLink copies parts of `logger` into `image` as each read method is called, provided
 * the open port is the logger's, so a test can tell what was read from what the device holds. Port
 * parameters must be set before OpenPort, which takes its number from them. FakeProber answers
 * from the same FakeLink, so scanning and opening agree about which ports exist.
 */
#pragma once
// Stand-ins for the main window, the link and the port probe, so that the
// connection, the online panel and the actions run without a display or a
// logger. The fake link keeps a log of what reached the "port".
#include "shell/LoggerConnection.h"

#include <QStringList>
#include <functional>
#include <map>
#include <set>
#include <vector>

using namespace qzlink;
using namespace shell;

// A control that was not set reads back as empty text, hidden, disabled and unchecked, so a test
// must set whatever state the code under test expects to find.
class FakeView : public MainWindowView {
public:
    std::map<Control, QString> texts;
    std::map<Control, bool> visible, enabled, checked;
    std::map<Control, PanelColour> colours;
    std::map<Control, int> widths;
    QString panels[3];
    int picture = -1;
    int gridColumns = 0;
    std::map<std::pair<int, int>, QString> cells;
    bool refreshTimer = false;
    int comLogClears = 0;
    // -1 until EnableLoggerMenus is called, then 0 or 1, so "not called" differs from "switched
    // off".
    int loggerMenusOn = -1;
    int beeps = 0;

    void SetText(Control c, const QString &t) override { texts[c] = t; }
    // Uses find because operator[] would insert an entry and cannot be called in a const method.
    QString Text(Control c) const override { auto i = texts.find(c); return i == texts.end() ? QString() : i->second; }
    void SetVisible(Control c, bool v) override { visible[c] = v; }
    bool IsVisible(Control c) const override { auto i = visible.find(c); return i != visible.end() && i->second; }
    void SetEnabled(Control c, bool v) override { enabled[c] = v; }
    bool IsEnabled(Control c) const override { auto i = enabled.find(c); return i != enabled.end() && i->second; }
    void SetChecked(Control c, bool v) override { checked[c] = v; }
    bool IsChecked(Control c) const override { auto i = checked.find(c); return i != checked.end() && i->second; }
    void SetColour(Control c, PanelColour colour) override { colours[c] = colour; }
    void SetWidth(Control c, int w) override { widths[c] = w; }
    void SetStatusPanel(int p, const QString &t) override { panels[p] = t; }
    void RedrawStatusBar() override {}
    void SetConnectionPicture(int index) override { picture = index; }
    void SetGridColumns(int columns) override { gridColumns = columns; }
    void SetGridCell(int col, int row, const QString &t) override { cells[{col, row}] = t; }
    void SetRefreshTimerEnabled(bool on) override { refreshTimer = on; }
    void ClearComLog() override { ++comLogClears; }
    // Also records the state under mnuLogger, so that IsEnabled(mnuLogger) agrees with the last
    // call.
    void EnableLoggerMenus(bool on) override { loggerMenusOn = on; enabled[Control::mnuLogger] = on; }
    void ErrorBeep() override { ++beeps; }
};

// A logger behind one COM number and the other ports present.
class FakeLink : public LoggerLink {
public:
    // A port listed here can be opened even if no logger is behind it. loggerPort must be in this
    // set too, or OpenPort cannot reach the logger.
    std::set<int> presentPorts;
    int loggerPort = 0;                 // 0: no logger anywhere
    LoggerParameterImage logger;        // what the logger holds
    LoggerParameterImage image;         // ReadImage
    bool imageValid = false;
    bool addressesRead = false;
    bool failStatusFlags = false, failIdentification = false;
    int batteryMillivolts = 0;
    QStringList log;                    // "open 7 115200", "close", "LOG:CMD 3 1", ...
    std::map<QString, QString> replies; // command -> payload; a missing command fails
    std::set<QString> refused;          // queries that fail
    bool setValueFails = false;

    // 0 means closed. A test may set it directly to begin with a port already open, without an
    // entry in the log.
    int openPort = 0;
    int paramPort = 0, paramBaud = 0;
    bool appOwns = false, refreshOwns = false;
    int transferState = 0;
    bool dumpRunning = false;

    bool PortOpen() const override { return openPort != 0; }
    void SetPortParameters(int port, int baud, bool, int) override { paramPort = port; paramBaud = baud; }
    // The attempt is logged before the port is looked up, so opens() lists failed attempts too. A
    // missing port leaves openPort as it was.
    void OpenPort() override
    {
        log << QStringLiteral("open %1 %2").arg(paramPort).arg(paramBaud);
        if (presentPorts.count(paramPort))
            openPort = paramPort;
    }
    // Closing a closed port leaves no entry, so each "close" in the log stands for a port that
    // really was open.
    void ClosePort() override
    {
        if (openPort)
            log << QStringLiteral("close");
        openPort = 0;
    }
    QString SelfTest() override { return openPort && openPort == loggerPort ? QStringLiteral("0") : QString(); }
    bool AppOwnsPort() const override { return appOwns; }
    void SetAppOwnsPort(bool v) override { appOwns = v; }
    bool RefreshOwnsPort() const override { return refreshOwns; }
    void SetRefreshOwnsPort(bool v) override { refreshOwns = v; }
    int TransferState() const override { return transferState; }
    bool DumpRunning() const override { return dumpRunning; }

    // The test for a nonzero openPort is needed: with no logger and no open port both numbers are
    // 0 and would compare equal.
    bool answering() const { return openPort && openPort == loggerPort; }
    // A failed read also clears the result of an earlier successful one.
    bool ReadAccessAddresses() override { log << "addresses"; addressesRead = answering(); return addressesRead; }
    bool ReadIdentification() override
    {
        log << "*IDN?";
        if (!answering() || failIdentification)
            return false;
        image.IDN = logger.IDN;
        return true;
    }
    bool ReadStringSName() override
    {
        if (!answering()) return false;
        std::copy(logger.StringS.begin(), logger.StringS.begin() + 16, image.StringS.begin());
        return true;
    }
    platform::TDateTime ReadLoggerClock() override { return 0; }
    platform::TDateTime LoggerNow() const override { return 0; }
    // Refreshes just elements 12 to 15 of WordS in the image and builds the result from them; 0
    // stands for no answer.
    uint32_t ReadBatteryWord() override
    {
        if (!answering()) return 0;
        std::copy(logger.WordS.begin() + 12, logger.WordS.begin() + 16, image.WordS.begin() + 12);
        return ReadGroup(image.WordS, 12);
    }
    int ReadBatteryVoltage() override { log << "LOG:CMD 35"; return answering() ? batteryMillivolts : 0; }
    // Gets one entry per ReadStatusFlags call, failed ones included, showing whether the refresh
    // held the port at that moment.
    std::vector<bool> refreshOwnedAtFlagReads;
    // Runs inside the status-flag query, as an event processed while it waits.
    std::function<void()> duringStatusFlags;
    bool ReadStatusFlags() override
    {
        log << "flags";
        refreshOwnedAtFlagReads.push_back(refreshOwns);
        if (duringStatusFlags) {
            // The callback is taken out and the member cleared before it runs, so a nested
            // ReadStatusFlags call from inside it does not start it again. It runs ahead of the
            // answering check, so closing the port in it makes this read fail.
            auto once = std::move(duringStatusFlags);
            duringStatusFlags = nullptr;
            once();
        }
        if (!answering() || failStatusFlags) return false;
        // Elements 0 to 11 of the image keep their old values; ReadByteS is the call that copies
        // the whole area.
        std::copy(logger.ByteS.begin() + 12, logger.ByteS.end(), image.ByteS.begin() + 12);
        return true;
    }
    bool ReadByteS() override { log << "ByteS"; if (!answering()) return false; image.ByteS = logger.ByteS; return true; }
    bool ReadLongS() override { log << "LongS"; if (!answering()) return false; image.LongS = logger.LongS; return true; }
    // Updates the one group at offset 40 of LongS and leaves the rest of the image's LongS stale.
    bool ReadRecordCount() override
    {
        log << "FLCNT";
        if (!answering()) return false;
        WriteGroup(image.LongS, 40, ReadGroup(logger.LongS, 40));
        return true;
    }
    bool ReadDataS() override { log << "DataS"; if (!answering()) return false; image.DataS = logger.DataS; return true; }
    bool ReadCurrentValues() override
    {
        log << "current";
        if (!answering()) return false;
        std::copy(logger.DataS.begin(), logger.DataS.begin() + 8, image.DataS.begin());
        return true;
    }
    // Bit 16 selects DataS; mask 24 (16 + 8) would copy it as well. Other bits are logged and
    // reported as success without copying anything.
    bool ReadAreas(int mask) override
    {
        log << QStringLiteral("areas %1").arg(mask);
        if (!answering()) return false;
        if (mask & 16) image.DataS = logger.DataS;
        return true;
    }
    // The command is logged even when it fails, and payload then stays untouched. An entry in
    // `refused` wins over a prepared reply.
    bool Query(const QString &command, QString &payload) override
    {
        log << command;
        if (!answering() || refused.count(command) || !replies.count(command))
            return false;
        payload = replies[command];
        return true;
    }
    // The value goes into the log and not into `logger`, so a later read does not show it.
    bool SetValue(int32_t address, int32_t offset, uint32_t value) override
    {
        log << QStringLiteral("SET %1+%2=%3").arg(address).arg(offset).arg(value);
        return answering() && !setValueFails;
    }
    LoggerParameterImage &ReadImage() override { return image; }
    bool ImageValid() const override { return imageValid; }
    void SetImageValid(bool v) override { imageValid = v; }
    bool AddressesRead() const override { return addressesRead; }
    void MarkAddressesUnread() override { addressesRead = false; }
    // Gives each area its own base address, 100 apart: area number 2 starts at 1200, so a logged
    // SET address identifies its area.
    int32_t AreaAddress(ImageArea area) const override { return 1000 + 100 * int(area); }
    void CopyEditableAreasToEdit() override { log << "copy to EditImage"; }

    QStringList opens() const { return log.filter(QStringLiteral("open ")); }
};

// Present ports as the link sees them: a port the link holds open is busy.
class FakeProber : public PortProber {
public:
    // Keeps a reference, so the link must outlive the prober. Assigning a new FakeLink to the same
    // variable is fine, since the object stays in place.
    explicit FakeProber(FakeLink &link) : m_link(link) {}
    int probes = 0;
    std::function<void(int port)> duringProbe;
    bool ProbePort(int port) override
    {
        ++probes;
        // Runs before the answer is worked out, so ports added or removed by the callback already
        // count for this probe.
        if (duringProbe)
            duringProbe(port);
        return m_link.presentPorts.count(port) && m_link.openPort != port;
    }
private:
    FakeLink &m_link;
};
