/*
 * Finds the port the logger is on, opens it and has the logger's status read, reporting each step
 * to the view. ConnectLogger is the way in: with the port closed it scans, then opens the only
 * port found, or the one that differs from the stored port map, or tries the listed ports in turn.
 * Once a port is open, addresses and status are read, and a failed status read closes it again.
 * The port and baud rate in use live in m_fields, from which openPort takes them; the selection
 * and the port maps live in m_comSet and are kept in the user's ini file.
 */
#include "shell/LoggerConnection.h"

#include "shell/PrgMainTexts.h"

#include "platform/AppContext.h"
#include "platform/FlagScope.h"
#include "platform/Format.h"
#include "platform/IniFile.h"
#include "platform/gui/MessageBox.h"

#include <QDir>
#include <QFileInfo>

using namespace qzlink;

namespace shell {

using namespace UnitPrgMain;

namespace {
const char *const kComSection = "COM";
const char *const kNotReady = "Schnittstelle nicht bereit!";
constexpr int kDataSMask = 16;
}

LoggerConnection::LoggerConnection(LoggerLink &link, MainWindowView &view, LogComSetLogic &comSet,
                                   PortProber &prober, MainWindowFields fields)
    : m_link(link), m_view(view), m_comSet(comSet), m_prober(prober), m_fields(fields)
{
}

// Probes the ports from 1 up to kPortMapPorts and marks those found both in the chosen map and in
// the latest-scan map. A call during a running scan returns 0 and leaves the maps alone, so 0 can
// also mean that nothing was scanned.
int LoggerConnection::ScanComPorts(int map)
{
    if (m_scanning)
        return 0;
    platform::FlagScope scanning(m_scanning);
    PortMap &target = m_comSet.PortMaps.at(map);
    PortMap &latest = m_comSet.PortMaps[LogComSetLogic::LatestScan];
    target.fill(0);
    latest.fill(0);
    int count = 0;
    for (int port = 1; port <= kPortMapPorts; ++port) {
        if (ProbePort(port)) {
            SetPortIn(target, port, true);
            SetPortIn(latest, port, true);
            ++count;
        }
    }
    return count;
}

void LoggerConnection::FillPortList(int map)
{
    m_comSet.FillPortList(m_comSet.PortMaps.at(map));
}

// Returns no result: callers set port and baud rate in m_fields first and ask the link afterwards
// whether it is open.
void LoggerConnection::openPort()
{
    m_link.SetPortParameters(m_fields.ComPortNumber, m_fields.BaudRate, true, kStopBits);
    m_link.OpenPort();
}

// An open port does not prove that a logger is there; an empty self-test reply counts as silence.
// The test is sent only over an open port.
bool LoggerConnection::loggerAnswers()
{
    return m_link.PortOpen() && !m_link.SelfTest().isEmpty();
}

void LoggerConnection::showPort()
{
    m_view.SetStatusPanel(0, msgCom + QString::number(m_fields.ComPortNumber));
}

void LoggerConnection::showNoPort()
{
    m_view.SetStatusPanel(0, msgCom + QStringLiteral("---"));
}

void LoggerConnection::showDisconnected()
{
    if (Status)
        Status->ShowDisconnected();
}

void LoggerConnection::showSearching()
{
    if (Status)
        Status->ShowSearching();
}

// Must be called while the logger's port is open. With ports 1, 3 and 5 present and the logger
// open on 5, the scan finds 1 and 3; a later scan that finds all three differs from this map in
// just port 5.
void LoggerConnection::rememberAfterTrial()
{
    // The open port is absent from this scan, so the remembered map holds
    // every port but the logger's own.
    ScanComPorts(LogComSetLogic::AfterConnect);
    m_comSet.RememberPorts();
    SaveComSettings();
}

// Opens the listed ports one after the other at the default baud rate until one answers, and
// leaves that one open. A skipPort of 0 skips nothing. On false the port is closed, and m_fields
// still names the last one tried.
bool LoggerConnection::connectByTrial(int skipPort)
{
    // A copy, so the loop keeps its list even if the port items are filled anew meanwhile.
    const QStringList ports = m_comSet.PortItems;
    for (const QString &item : ports) {
        // Text that is not a number becomes 0 and is passed over.
        const int port = platform::StrToIntDef(item, 0);
        if (port <= 0 || port == skipPort)
            continue;
        m_fields.BaudRate = kDefaultBaud;
        m_fields.ComPortNumber = port;
        showPort();
        m_view.SetStatusPanel(1, msgCheckConnection);
        showSearching();
        openPort();
        if (loggerAnswers()) {
            rememberAfterTrial();
            return true;
        }
        m_link.ClosePort();
        showDisconnected();
    }
    return false;
}

// Turns away a call made while another is still connecting, and a call from the program while the
// refresh cycle owns the port. The false returned then says nothing about the connection, which is
// left as it is.
bool LoggerConnection::ConnectLogger(bool &recording, bool &changed, Caller caller)
{
    if (m_connecting || (caller == Caller::Program && m_link.RefreshOwnsPort())) {
        recording = false;
        changed = false;
        return false;
    }
    platform::FlagScope connecting(m_connecting);
    return connectLogger(recording, changed);
}

// The result turns false when the status read fails. If no port could be opened it stays true with
// recording false, so callers also have to look at recording or at the port.
bool LoggerConnection::connectLogger(bool &recording, bool &changed)
{
    bool success = true;
    recording = false;
    m_view.SetColour(Control::PanelOnline, PanelColour::Lime);

    if (!m_link.PortOpen()) {
        m_view.SetText(Control::LabelOnline, msgCheckConnection);
        // With the image invalid, ConnectForDialog shows the connection sequence before any dialog
        // of the logger opens.
        m_link.SetImageValid(false);
        showNoPort();
        m_view.SetStatusPanel(1, msgNotConnected);
        m_view.RedrawStatusBar();
        showSearching();

        const int found = ScanComPorts(LogComSetLogic::ConnectScan);
        FillPortList(LogComSetLogic::ConnectScan);

        if (found == 0) {
            showDisconnected();
            m_link.ClosePort();
            m_fields.OnlineRefreshActive = 1;
            m_view.SetRefreshTimerEnabled(true);
            showNoPort();
            m_view.SetStatusPanel(1, msgNotConnected);
        } else if (found == 1) {
            // With a single port there is nothing to choose, so the ini file is not read and the
            // default baud rate is used.
            m_fields.ComPortNumber = platform::StrToIntDef(m_comSet.PortItems.value(0), 0);
            m_fields.BaudRate = kDefaultBaud;
            showPort();
            m_view.SetStatusPanel(1, msgDoConnection);
            openPort();
            if (!loggerAnswers()) {
                m_link.ClosePort();
                showDisconnected();
            }
        } else {
            int triedPort = 0;
            // Has to come before FindNewPort: it loads the known port map and puts the stored baud
            // rate into m_fields, which the port opened below uses.
            if (ReadComSettings()) {
                int newPort = 0;
                const int differing = m_comSet.FindNewPort(newPort);
                if (differing == 1) {
                    // The logger's port, plugged in again: opened with the stored
                    // baud rate, and no other port is tried when it stays silent.
                    m_fields.ComPortNumber = newPort;
                    triedPort = newPort;
                    showPort();
                    m_view.SetStatusPanel(1, msgCheckConnection);
                    openPort();
                    if (!loggerAnswers()) {
                        m_link.ClosePort();
                        showDisconnected();
                    } else {
                        rememberAfterTrial();
                    }
                } else if (differing >= 2) {
                    // Several ports differ, so the map cannot tell which is the logger's; dropping
                    // it leads to the trial below.
                    m_comSet.PortsKnown = 0;
                }
            }
            // The trial needs the map to be absent or dropped. With a known map and no differing
            // port, none is tried and the port stays closed. A port that was already silent above
            // is not opened again.
            if (!m_comSet.PortsKnown && !m_link.PortOpen())
                connectByTrial(triedPort);
        }
    }

    if (m_link.PortOpen()) {
        if (Status)
            Status->ShowConnected();
        showPort();
        m_view.SetStatusPanel(1, msgIsConnected);
        m_view.SetColour(Control::PanelOnline, PanelColour::Lime);
        // Addresses already read are not read again. The request for identification is set before
        // the status read that follows.
        if (!m_link.AddressesRead()) {
            m_view.SetStatusPanel(1, msgReadAddresses);
            m_link.ReadAccessAddresses();   // a failure shows in the status read below
            m_fields.ReidentifyRequested = 1;
        }
        m_view.SetStatusPanel(1, msgReadParams);
        // Without a Status object nothing can be read, which counts as a failure.
        success = Status ? Status->ReadLoggerStatus(recording, changed) : false;
        if (success) {
            m_view.SetStatusPanel(1, msgIsConnected);
            m_view.SetColour(Control::PanelOnline, PanelColour::Green);
            m_view.SetText(Control::LabelOnline, msgIsReady);
            if (!m_view.IsEnabled(Control::mnuLogger))
                m_view.EnableLoggerMenus(true);
        } else {
            m_view.SetStatusPanel(1, msgNotConnected);
            showDisconnected();
            // Closing the port makes the next call start with a fresh scan.
            m_link.ClosePort();
            recording = false;
        }
    } else {
        showNoPort();
        m_view.SetStatusPanel(1, msgNotConnected);
        showDisconnected();
    }

    m_view.RedrawStatusBar();
    m_view.SetChecked(Control::mnuAutoRefresh, recording);
    return success;
}

// Returns false, with the fields and maps untouched, if there is no ini file. Missing entries fall
// back to port 1, the default baud rate and no known map.
bool LoggerConnection::ReadComSettings()
{
    const QString iniPath = platform::App().UserIniFile;
    if (iniPath.isEmpty() || !QFileInfo::exists(iniPath)) {
        m_view.SetText(Control::LabelOnline, msgSetupConnection);
        return false;
    }
    platform::TIniFile ini(iniPath);
    const int port = ini.ReadInteger(kComSection, QStringLiteral("Port"), 1);
    const int baud = ini.ReadInteger(kComSection, QStringLiteral("Baud"), kDefaultBaud);
    const QString known = ini.ReadString(kComSection, QStringLiteral("Default"), QStringLiteral("00"));

    // A stored map whose digits are damaged counts as no map: every port is
    // then tried, as on a first start.
    PortMap &map = m_comSet.PortMaps[LogComSetLogic::KnownPorts];
    // Each map byte takes two hex digits, so a map of n bytes needs at least 2n characters;
    // shorter text is not converted at all.
    if (known.size() > 2 * kPortMapBytes - 1 && PortMapFromHex(known, map))
        m_comSet.PortsKnown = 1;
    else {
        // Cleared because a failed conversion may have filled part of the map.
        map.fill(0);
        m_comSet.PortsKnown = 0;
    }

    m_comSet.SelectPort(QString::number(port));
    m_comSet.SelectBaud(QString::number(baud));
    TakeComSettings();
    return true;
}

// Text that is not a number becomes 0 in m_fields.
void LoggerConnection::TakeComSettings()
{
    m_fields.ComPortNumber = platform::StrToIntDef(m_comSet.PortText(), 0);
    m_fields.BaudRate = platform::StrToIntDef(m_comSet.BaudText(), 0);
}

// Stores the port and baud rate selected in m_comSet together with the known port map. Every
// failure ends in the same warning and none is passed on, so callers cannot tell whether the file
// was written.
void LoggerConnection::SaveComSettings()
{
    const QString iniPath = platform::App().UserIniFile;
    auto warn = [this] {
        platform::gui::MessageRequest box;
        box.title = msgWriteToIniFile;
        box.text = m_comSet.PortText() + msgIsNotValidPortNr;
        box.type = platform::gui::MsgType::Warning;
        box.buttons = platform::gui::mbOK;
        platform::gui::ShowMessageBox(box);
    };
    if (iniPath.isEmpty()) {
        warn();
        return;
    }
    // Only the folder is made here, as a file cannot be created in a folder that does not exist.
    if (!QFileInfo::exists(iniPath))
        QDir().mkpath(QFileInfo(iniPath).absolutePath());

    int port = 0, baud = 0;
    // Checked before the file is opened, so an invalid port leaves the stored settings as they
    // were.
    if (!platform::TryStrToInt(m_comSet.PortText(), port)) {
        warn();
        return;
    }
    try {
        platform::TIniFile ini(iniPath);
        ini.WriteInteger(kComSection, QStringLiteral("Port"), port);
        if (!platform::TryStrToInt(m_comSet.BaudText(), baud)) {
            warn();
            return;
        }
        ini.WriteInteger(kComSection, QStringLiteral("Baud"), baud);
        ini.WriteString(kComSection, QStringLiteral("Default"),
                        PortMapToHex(m_comSet.PortMaps[LogComSetLogic::KnownPorts]));
    } catch (const platform::IniWriteError &) {
        // A failed write must not break off the connection in progress, from which this is also
        // called.
        warn();
    }
}

// Reads and shows current values only for a logger that is recording; otherwise it stops after
// connecting and leaves OnlineRefreshActive as it is.
void LoggerConnection::ConnectAndShowValues()
{
    m_view.ClearComLog();
    m_view.SetText(Control::LabelOnline, msgCheckConnection);
    m_view.SetStatusPanel(1, msgDoConnection);

    bool recording = false, changed = false;
    if (!ConnectLogger(recording, changed) || !recording)
        return;
    if (m_link.PortOpen())
        m_link.ReadAreas(kDataSMask);
    else
        platform::gui::ShowMessage(QString::fromLatin1(kNotReady));
    // Comes after the areas have been read, so that the values shown are the new ones.
    if (Status)
        Status->TakeAndShowCurrentValues();
    m_fields.OnlineRefreshActive = 1;
}

} // namespace shell
