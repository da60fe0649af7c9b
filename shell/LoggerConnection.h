#pragma once
// Port scan and logger connection: finds the COM ports present, decides which
// port to try, opens it, checks that a logger answers and hands over to the
// status read of the online panel. It also keeps the port settings with which
// the port is opened and their copy in section COM of the per-user ini file.
//
// The logic needs three things of its surroundings, each behind an interface
// so that tests drive it without a display or a logger: the main window
// (MainWindowView), the link object and the parameter image (LoggerLink), and
// the probe of a COM port (PortProber).
#include "link/dialogs/FormLogComSet.h"
#include "shell/LoggerLink.h"
#include "shell/MainWindowView.h"
#include "shell/PortProber.h"

namespace shell {

// What the connection needs of the online panel (the status read and the
// three display states), implemented by OnlinePanel.
class LoggerStatusDisplay {
public:
    virtual ~LoggerStatusDisplay() = default;
    virtual bool ReadLoggerStatus(bool &recording, bool &changed) = 0;
    virtual void ShowConnected() = 0;
    virtual void ShowDisconnected() = 0;
    virtual void ShowSearching() = 0;
    // TakeCurrentValues followed by ShowCurrentValues.
    virtual void TakeAndShowCurrentValues() = 0;
};

class LoggerConnection {
public:
    static constexpr int kDefaultBaud = 115200;
    static constexpr int kStopBits = 1;

    LoggerConnection(LoggerLink &link, MainWindowView &view, qzlink::LogComSetLogic &comSet, PortProber &prober,
                     MainWindowFields fields);

    // Set by the online panel.
    LoggerStatusDisplay *Status = nullptr;

    // Who asks for a connection. The refresh cycle asks while it owns the port;
    // any other caller that comes in while the refresh cycle is inside a query
    // (its queries process events, so a menu command or a timer can run there)
    // is refused, and so is a connection asked for while one is running: two
    // conversations on the one port would mix their replies.
    enum class Caller { Program, RefreshCycle };

    // Clears the given map and the latest-scan map, probes ports 1..256 and
    // marks every port present in both; returns their number. A scan asked for
    // while one runs probes nothing, leaves the maps alone and returns 0.
    int ScanComPorts(int map);
    void FillPortList(int map);
    bool ProbePort(int port) { return m_prober.ProbePort(port); }

    // False, touching nothing, when refused (see Caller).
    bool ConnectLogger(bool &recording, bool &changed, Caller caller = Caller::Program);
    // A connection is running (it may be waiting inside a query).
    bool Connecting() const { return m_connecting; }
    // Shows the stored port settings and loads the known-port map; false when
    // the per-user ini file does not exist.
    bool ReadComSettings();
    void TakeComSettings();
    void SaveComSettings();
    void ConnectAndShowValues();

    LoggerLink &Link() { return m_link; }
    MainWindowView &View() { return m_view; }
    qzlink::LogComSetLogic &ComSet() { return m_comSet; }
    MainWindowFields &Fields() { return m_fields; }

private:
    // "Open the port": the stored number and baud rate, DTR on, one stop bit.
    void openPort();
    bool loggerAnswers();
    void showPort();
    void showNoPort();
    void showDisconnected();
    void showSearching();
    // A logger answered on the port just opened: remember the other ports.
    void rememberAfterTrial();
    bool connectByTrial(int skipPort);
    bool connectLogger(bool &recording, bool &changed);

    LoggerLink &m_link;
    MainWindowView &m_view;
    qzlink::LogComSetLogic &m_comSet;
    PortProber &m_prober;
    MainWindowFields m_fields;
    bool m_connecting = false;
    bool m_scanning = false;
};

} // namespace shell
