#pragma once
// Port scan and logger connection: finds the COM ports present, decides which
// port to try, opens it, checks that a logger answers and hands over to the
// status read of the online panel. It also keeps the port settings with which
// the port is opened and their copy in section COM of the per-user ini file.
//
// The logic needs three things of its surroundings, each behind an interface
// so that tests drive it without a display or a logger: the main window's
// controls (MainWindowView, by the controls' object names), the link object and
// the parameter image (LoggerLink), and the probe of a COM port (PortProber).
#include "link/dialogs/FormLogComSet.h"
#include "link/ParameterImage.h"
#include "platform/DateTime.h"

#include <QString>
#include <cstdint>
#include <functional>

class QWidget;
class TFormUlvra;
class TQZLogCalls;

// Colours of the state dot PanelOnline and of the lamps.
enum class PanelColour { ButtonFace, Lime, Green, Red, Yellow };

// The main window as the connection, the online panel and the actions see it.
// Controls are named by their object names (labels, static texts, check boxes,
// group boxes, pictures, menu items and actions alike).
class MainWindowView {
public:
    virtual ~MainWindowView() = default;

    virtual void SetText(const char *control, const QString &text) = 0;
    virtual QString Text(const char *control) const = 0;
    virtual void SetVisible(const char *control, bool visible) = 0;
    virtual bool IsVisible(const char *control) const = 0;
    virtual void SetEnabled(const char *control, bool enabled) = 0;
    virtual bool IsEnabled(const char *control) const = 0;
    virtual void SetChecked(const char *control, bool checked) = 0;
    virtual bool IsChecked(const char *control) const = 0;
    virtual void SetColour(const char *control, PanelColour colour) = 0;
    virtual void SetWidth(const char *control, int width) = 0;

    // Panels 0 to 2 of StatusBarMain.
    virtual void SetStatusPanel(int panel, const QString &text) = 0;
    virtual void RedrawStatusBar() = 0;
    // ImageConnected shows picture 0 (not connected), 1 (connected) or 2 (searching).
    virtual void SetConnectionPicture(int index) = 0;
    // The value table StringGridCurrentValues, column first.
    virtual void SetGridColumns(int columns) = 0;
    virtual void SetGridCell(int column, int row, const QString &text) = 0;
    // TimerRefreshOnline.
    virtual void SetRefreshTimerEnabled(bool enabled) = 0;
    virtual void ClearComLog() = 0;
    // The main window's enabling of its logger commands.
    virtual void EnableLoggerMenus(bool on) = 0;
    // The system's error sound.
    virtual void ErrorBeep() = 0;
};

// A MainWindowView over a widget tree: every control is found by its object
// name below the root (widgets and actions). What the tree cannot say by itself
// (status panels, the connection picture, the table, the timer, the menus) goes
// through the functions, which the main window fills.
class WidgetTreeView : public MainWindowView {
public:
    explicit WidgetTreeView(QWidget *root) : m_root(root) {}

    std::function<void(int, const QString &)> StatusPanel;
    std::function<void()> RedrawStatus;
    std::function<void(int)> ConnectionPicture;
    std::function<void(int)> GridColumns;
    std::function<void(int, int, const QString &)> GridCell;
    std::function<void(bool)> RefreshTimer;
    std::function<void()> ComLogClear;
    std::function<void(bool)> LoggerMenus;

    void SetText(const char *control, const QString &text) override;
    QString Text(const char *control) const override;
    void SetVisible(const char *control, bool visible) override;
    bool IsVisible(const char *control) const override;
    void SetEnabled(const char *control, bool enabled) override;
    bool IsEnabled(const char *control) const override;
    void SetChecked(const char *control, bool checked) override;
    bool IsChecked(const char *control) const override;
    void SetColour(const char *control, PanelColour colour) override;
    void SetWidth(const char *control, int width) override;
    void SetStatusPanel(int panel, const QString &text) override;
    void RedrawStatusBar() override;
    void SetConnectionPicture(int index) override;
    void SetGridColumns(int columns) override;
    void SetGridCell(int column, int row, const QString &text) override;
    void SetRefreshTimerEnabled(bool enabled) override;
    void ClearComLog() override;
    void EnableLoggerMenus(bool on) override;
    void ErrorBeep() override;

private:
    QWidget *m_root;
};

// The link object and the parameter image, as the shell's logger logic uses
// them. BindLoggerLink gives the binding to QZLogCalls and FormUlvra.
class LoggerLink {
public:
    virtual ~LoggerLink() = default;

    // Port.
    virtual bool PortOpen() const = 0;
    virtual void SetPortParameters(int port, int baud, bool dtrOn, int stopBits) = 0;
    virtual void OpenPort() = 0;
    virtual void ClosePort() = 0;
    virtual QString SelfTest() = 0;

    // Ownership and transfer flags.
    virtual bool AppOwnsPort() const = 0;
    virtual void SetAppOwnsPort(bool owns) = 0;
    virtual bool RefreshOwnsPort() const = 0;
    virtual void SetRefreshOwnsPort(bool owns) = 0;
    virtual int TransferState() const = 0;
    virtual bool DumpRunning() const = 0;

    // Reads into ReadImage.
    virtual bool ReadAccessAddresses() = 0;
    virtual bool ReadIdentification() = 0;
    virtual bool ReadStringSName() = 0;
    virtual platform::TDateTime ReadLoggerClock() = 0;
    virtual platform::TDateTime LoggerNow() const = 0;
    virtual uint32_t ReadBatteryWord() = 0;
    virtual int ReadBatteryVoltage() = 0;
    virtual bool ReadStatusFlags() = 0;
    virtual bool ReadByteS() = 0;
    virtual bool ReadLongS() = 0;
    virtual bool ReadRecordCount() = 0;
    virtual bool ReadDataS() = 0;
    virtual bool ReadCurrentValues() = 0;
    virtual bool ReadAreas(int mask) = 0;

    // Commands and writes.
    virtual bool Query(const QString &command, QString &payload) = 0;
    virtual bool SetValue(int32_t areaAddress, int32_t byteOffset, uint32_t value) = 0;

    // The parameter image.
    virtual LoggerParameterImage &ReadImage() = 0;
    virtual bool ImageValid() const = 0;
    virtual void SetImageValid(bool valid) = 0;
    virtual bool AddressesRead() const = 0;
    virtual void MarkAddressesUnread() = 0;
    virtual int32_t AreaAddress(ImageArea area) const = 0;
    virtual void CopyEditableAreasToEdit() = 0;
};

// The LoggerLink of the program: a link object (QZLogCalls when none is
// given) and the image holder it fills.
class QZLogCallsLink : public LoggerLink {
public:
    explicit QZLogCallsLink(TQZLogCalls *link = nullptr) : m_link(link) {}

    bool PortOpen() const override;
    void SetPortParameters(int port, int baud, bool dtrOn, int stopBits) override;
    void OpenPort() override;
    void ClosePort() override;
    QString SelfTest() override;
    bool AppOwnsPort() const override;
    void SetAppOwnsPort(bool owns) override;
    bool RefreshOwnsPort() const override;
    void SetRefreshOwnsPort(bool owns) override;
    int TransferState() const override;
    bool DumpRunning() const override;
    bool ReadAccessAddresses() override;
    bool ReadIdentification() override;
    bool ReadStringSName() override;
    platform::TDateTime ReadLoggerClock() override;
    platform::TDateTime LoggerNow() const override;
    uint32_t ReadBatteryWord() override;
    int ReadBatteryVoltage() override;
    bool ReadStatusFlags() override;
    bool ReadByteS() override;
    bool ReadLongS() override;
    bool ReadRecordCount() override;
    bool ReadDataS() override;
    bool ReadCurrentValues() override;
    bool ReadAreas(int mask) override;
    bool Query(const QString &command, QString &payload) override;
    bool SetValue(int32_t areaAddress, int32_t byteOffset, uint32_t value) override;
    LoggerParameterImage &ReadImage() override;
    bool ImageValid() const override;
    void SetImageValid(bool valid) override;
    bool AddressesRead() const override;
    void MarkAddressesUnread() override;
    int32_t AreaAddress(ImageArea area) const override;
    void CopyEditableAreasToEdit() override;

private:
    TQZLogCalls &link() const;
    TFormUlvra &holder() const;
    TQZLogCalls *m_link;
};

// Tells whether a COM port is present: opened exclusively and closed again.
class PortProber {
public:
    virtual ~PortProber() = default;
    virtual bool ProbePort(int port) = 0;
};

// The system's ports (platform/ComPorts.h): a COM number without a device
// behind it costs no open attempt; a port open elsewhere, or by this program,
// cannot be opened and counts as absent.
class SystemPortProber : public PortProber {
public:
    bool ProbePort(int port) override;
};

// Fields of the main window that the connection, the online panel and the
// actions read and set. They are the main window's own fields (other windows
// read them there); the logic holds references to them.
struct MainWindowFields {
    unsigned char &OnlineRefreshActive;
    unsigned char &ReidentifyRequested;
    int &ComPortNumber;
    int &BaudRate;
    double &TempNow, &TempMin, &TempMax;
    double &HumNow, &HumMin, &HumMax;
};

// Storage for the fields where no main window holds them (tests).
struct MainWindowFieldStorage {
    unsigned char OnlineRefreshActive = 0;
    unsigned char ReidentifyRequested = 0;
    int ComPortNumber = 0;
    int BaudRate = 0;
    double TempNow = 0, TempMin = 0, TempMax = 0;
    double HumNow = 0, HumMin = 0, HumMax = 0;
    MainWindowFields Fields()
    {
        return MainWindowFields{OnlineRefreshActive, ReidentifyRequested, ComPortNumber, BaudRate,
                                TempNow, TempMin, TempMax, HumNow, HumMin, HumMax};
    }
};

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

    LoggerConnection(LoggerLink &link, MainWindowView &view, LogComSetLogic &comSet, PortProber &prober,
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
    LogComSetLogic &ComSet() { return m_comSet; }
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
    LogComSetLogic &m_comSet;
    PortProber &m_prober;
    MainWindowFields m_fields;
    bool m_connecting = false;
    bool m_scanning = false;
};
