#include "shell/LoggerConnection.h"

#include "shell/PrgMainTexts.h"

#include "link/FormUlvra.h"
#include "link/QZLogCalls.h"

#include "platform/AppContext.h"
#include "platform/ComPorts.h"
#include "platform/Cp1252.h"
#include "platform/Events.h"
#include "platform/Format.h"
#include "platform/IniFile.h"
#include "platform/gui/Beep.h"
#include "platform/gui/MessageBox.h"
#include "platform/SerialPort.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

using namespace UnitPrgMain;

namespace {
const char *const kComSection = "COM";
const char *const kNotReady = "Schnittstelle nicht bereit!";
constexpr int kDataSMask = 16;
}

// ---------------------------------------------------------------------------
// WidgetTreeView

namespace {
QWidget *widgetNamed(QWidget *root, const char *name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == QLatin1String(name))
        return root;
    return root->findChild<QWidget *>(QString::fromLatin1(name));
}

QAction *actionNamed(QWidget *root, const char *name)
{
    return root ? root->findChild<QAction *>(QString::fromLatin1(name)) : nullptr;
}

QColor colourOf(PanelColour colour)
{
    switch (colour) {
    case PanelColour::Lime: return QColor(0, 255, 0);
    case PanelColour::Green: return QColor(0, 128, 0);
    case PanelColour::Red: return QColor(255, 0, 0);
    case PanelColour::Yellow: return QColor(255, 255, 0);
    case PanelColour::ButtonFace: break;
    }
    return QColor();
}
}

void WidgetTreeView::SetText(const char *control, const QString &text)
{
    QWidget *w = widgetNamed(m_root, control);
    if (auto *label = qobject_cast<QLabel *>(w))
        label->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(w))
        button->setText(text);
    else if (auto *group = qobject_cast<QGroupBox *>(w))
        group->setTitle(text);
    else if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->setText(text);
    else if (QAction *action = actionNamed(m_root, control))
        action->setText(text);
}

QString WidgetTreeView::Text(const char *control) const
{
    QWidget *w = widgetNamed(m_root, control);
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text();
    if (auto *group = qobject_cast<QGroupBox *>(w))
        return group->title();
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (QAction *action = actionNamed(m_root, control))
        return action->text();
    return QString();
}

void WidgetTreeView::SetVisible(const char *control, bool visible)
{
    if (QWidget *w = widgetNamed(m_root, control))
        w->setVisible(visible);
    else if (QAction *action = actionNamed(m_root, control))
        action->setVisible(visible);
}

bool WidgetTreeView::IsVisible(const char *control) const
{
    // The design's Visible property: visible unless hidden itself, whatever
    // its parents show.
    if (QWidget *w = widgetNamed(m_root, control))
        return !w->isHidden();
    if (QAction *action = actionNamed(m_root, control))
        return action->isVisible();
    return false;
}

void WidgetTreeView::SetEnabled(const char *control, bool enabled)
{
    if (QAction *action = actionNamed(m_root, control))
        action->setEnabled(enabled);
    else if (QWidget *w = widgetNamed(m_root, control))
        w->setEnabled(enabled);
}

bool WidgetTreeView::IsEnabled(const char *control) const
{
    if (QAction *action = actionNamed(m_root, control))
        return action->isEnabled();
    if (QWidget *w = widgetNamed(m_root, control))
        return w->isEnabled();
    return false;
}

void WidgetTreeView::SetChecked(const char *control, bool checked)
{
    if (auto *button = qobject_cast<QAbstractButton *>(widgetNamed(m_root, control)))
        button->setChecked(checked);
    else if (QAction *action = actionNamed(m_root, control))
        action->setChecked(checked);
}

bool WidgetTreeView::IsChecked(const char *control) const
{
    if (auto *button = qobject_cast<QAbstractButton *>(widgetNamed(m_root, control)))
        return button->isChecked();
    if (QAction *action = actionNamed(m_root, control))
        return action->isChecked();
    return false;
}

void WidgetTreeView::SetColour(const char *control, PanelColour colour)
{
    QWidget *w = widgetNamed(m_root, control);
    if (!w)
        return;
    const QColor c = colourOf(colour);
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, c.isValid() ? c : QApplication::palette().color(QPalette::Button));
    w->setAutoFillBackground(true);
    w->setPalette(palette);
    // As the main window's own lamp painting keeps it: invalid is the button face.
    w->setProperty("PanelColor", c);
}

void WidgetTreeView::SetWidth(const char *control, int width)
{
    if (QWidget *w = widgetNamed(m_root, control))
        w->setFixedWidth(width);
}

void WidgetTreeView::SetStatusPanel(int panel, const QString &text)
{
    if (StatusPanel)
        StatusPanel(panel, text);
}

void WidgetTreeView::RedrawStatusBar()
{
    if (RedrawStatus)
        RedrawStatus();
}

void WidgetTreeView::SetConnectionPicture(int index)
{
    if (ConnectionPicture)
        ConnectionPicture(index);
}

void WidgetTreeView::SetGridColumns(int columns)
{
    if (GridColumns)
        GridColumns(columns);
}

void WidgetTreeView::SetGridCell(int column, int row, const QString &text)
{
    if (GridCell)
        GridCell(column, row, text);
}

void WidgetTreeView::SetRefreshTimerEnabled(bool enabled)
{
    if (RefreshTimer)
        RefreshTimer(enabled);
}

void WidgetTreeView::ClearComLog()
{
    if (ComLogClear)
        ComLogClear();
}

void WidgetTreeView::EnableLoggerMenus(bool on)
{
    if (LoggerMenus)
        LoggerMenus(on);
}

void WidgetTreeView::ErrorBeep()
{
    platform::gui::MessageBeep();
}

// ---------------------------------------------------------------------------
// QZLogCallsLink

TQZLogCalls &QZLogCallsLink::link() const
{
    return m_link ? *m_link : *QZLogCalls;
}

TFormUlvra &QZLogCallsLink::holder() const
{
    return *link().ImageHolder();
}

bool QZLogCallsLink::PortOpen() const { return link().PortOpen; }
void QZLogCallsLink::SetPortParameters(int port, int baud, bool dtrOn, int stopBits)
{
    link().SetPortParameters(uint32_t(port), uint32_t(baud), dtrOn, uint32_t(stopBits));
}
void QZLogCallsLink::OpenPort() { link().OpenPort(); }
void QZLogCallsLink::ClosePort() { link().ClosePort(); }
QString QZLogCallsLink::SelfTest() { return platform::fromCp1252(link().SelfTest()); }
bool QZLogCallsLink::AppOwnsPort() const { return link().AppOwnsPort; }
void QZLogCallsLink::SetAppOwnsPort(bool owns) { link().AppOwnsPort = owns; }
bool QZLogCallsLink::RefreshOwnsPort() const { return link().RefreshOwnsPort; }
void QZLogCallsLink::SetRefreshOwnsPort(bool owns) { link().RefreshOwnsPort = owns; }
int QZLogCallsLink::TransferState() const { return link().TransferState; }
bool QZLogCallsLink::DumpRunning() const { return link().DumpRunning; }
bool QZLogCallsLink::ReadAccessAddresses() { return link().ReadAccessAddresses(); }
bool QZLogCallsLink::ReadIdentification() { return link().ReadIdentification(); }
bool QZLogCallsLink::ReadStringSName() { return link().ReadStringSName(); }
platform::TDateTime QZLogCallsLink::ReadLoggerClock() { return link().ReadLoggerClock(); }
platform::TDateTime QZLogCallsLink::LoggerNow() const { return link().LoggerNow(); }
uint32_t QZLogCallsLink::ReadBatteryWord() { return link().ReadBatteryWord(); }
int QZLogCallsLink::ReadBatteryVoltage() { return link().ReadBatteryVoltage(); }
bool QZLogCallsLink::ReadStatusFlags() { return link().ReadStatusFlags(link().StatusFlagOffsets); }
bool QZLogCallsLink::ReadByteS() { return link().ReadByteS(); }
bool QZLogCallsLink::ReadLongS() { return link().ReadLongS(); }
bool QZLogCallsLink::ReadRecordCount() { return link().ReadRecordCount(link().RecordCountOffsets); }
bool QZLogCallsLink::ReadDataS() { return link().ReadDataS(); }
bool QZLogCallsLink::ReadCurrentValues() { return link().ReadCurrentValues(link().CurrentValueOffsets); }
bool QZLogCallsLink::ReadAreas(int mask) { return link().ReadAreas(mask); }
bool QZLogCallsLink::Query(const QString &command, QString &payload)
{
    QByteArray reply;
    const bool ok = link().Query(platform::toCp1252(command), reply);
    payload = platform::fromCp1252(reply);
    return ok;
}
bool QZLogCallsLink::SetValue(int32_t areaAddress, int32_t byteOffset, uint32_t value)
{
    return link().SetValue(areaAddress, byteOffset, value);
}
LoggerParameterImage &QZLogCallsLink::ReadImage() { return holder().ReadImage; }
bool QZLogCallsLink::ImageValid() const { return holder().ImageValid != 0; }
void QZLogCallsLink::SetImageValid(bool valid) { holder().ImageValid = valid ? 1 : 0; }
bool QZLogCallsLink::AddressesRead() const { return holder().AddressesRead(); }
void QZLogCallsLink::MarkAddressesUnread() { holder().AddrS[0] = -1; }
int32_t QZLogCallsLink::AreaAddress(ImageArea area) const { return holder().AreaAddresses.at(size_t(area)); }
void QZLogCallsLink::CopyEditableAreasToEdit() { holder().CopyEditableAreasToEdit(); }

// ---------------------------------------------------------------------------
// Port probe

bool SystemPortProber::ProbePort(int port)
{
    const QString device = platform::ComDevicePath(port);
    if (device.isEmpty())
        return false;
    platform::SerialPort probe;
    if (!probe.open(device, LoggerConnection::kDefaultBaud))
        return false;
    probe.close();
    return true;
}

// ---------------------------------------------------------------------------
// LoggerConnection

LoggerConnection::LoggerConnection(LoggerLink &link, MainWindowView &view, LogComSetLogic &comSet,
                                   PortProber &prober, MainWindowFields fields)
    : m_link(link), m_view(view), m_comSet(comSet), m_prober(prober), m_fields(fields)
{
}

namespace {
// Sets a flag for the lifetime of a scope.
class FlagScope {
public:
    explicit FlagScope(bool &flag) : m_flag(flag) { m_flag = true; }
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope &) = delete;
    FlagScope &operator=(const FlagScope &) = delete;
private:
    bool &m_flag;
};
}

int LoggerConnection::ScanComPorts(int map)
{
    if (m_scanning)
        return 0;
    FlagScope scanning(m_scanning);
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

void LoggerConnection::openPort()
{
    m_link.SetPortParameters(m_fields.ComPortNumber, m_fields.BaudRate, true, kStopBits);
    m_link.OpenPort();
}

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

void LoggerConnection::rememberAfterTrial()
{
    // The open port is absent from this scan, so the remembered map holds
    // every port but the logger's own.
    ScanComPorts(LogComSetLogic::AfterConnect);
    m_comSet.RememberPorts();
    SaveComSettings();
}

bool LoggerConnection::connectByTrial(int skipPort)
{
    const QStringList ports = m_comSet.PortItems;
    for (const QString &item : ports) {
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

bool LoggerConnection::ConnectLogger(bool &recording, bool &changed, Caller caller)
{
    if (m_connecting || (caller == Caller::Program && m_link.RefreshOwnsPort())) {
        recording = false;
        changed = false;
        return false;
    }
    FlagScope connecting(m_connecting);
    return connectLogger(recording, changed);
}

bool LoggerConnection::connectLogger(bool &recording, bool &changed)
{
    bool success = true;
    recording = false;
    m_view.SetColour("PanelOnline", PanelColour::Lime);

    if (!m_link.PortOpen()) {
        m_view.SetText("LabelOnline", msgCheckConnection);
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
                    m_comSet.PortsKnown = 0;
                }
            }
            if (!m_comSet.PortsKnown && !m_link.PortOpen())
                connectByTrial(triedPort);
        }
    }

    if (m_link.PortOpen()) {
        if (Status)
            Status->ShowConnected();
        showPort();
        m_view.SetStatusPanel(1, msgIsConnected);
        m_view.SetColour("PanelOnline", PanelColour::Lime);
        if (!m_link.AddressesRead()) {
            m_view.SetStatusPanel(1, msgReadAddresses);
            m_link.ReadAccessAddresses();   // a failure shows in the status read below
            m_fields.ReidentifyRequested = 1;
        }
        m_view.SetStatusPanel(1, msgReadParams);
        success = Status ? Status->ReadLoggerStatus(recording, changed) : false;
        if (success) {
            m_view.SetStatusPanel(1, msgIsConnected);
            m_view.SetColour("PanelOnline", PanelColour::Green);
            m_view.SetText("LabelOnline", msgIsReady);
            if (!m_view.IsEnabled("mnuLogger"))
                m_view.EnableLoggerMenus(true);
        } else {
            m_view.SetStatusPanel(1, msgNotConnected);
            showDisconnected();
            m_link.ClosePort();
            recording = false;
        }
    } else {
        showNoPort();
        m_view.SetStatusPanel(1, msgNotConnected);
        showDisconnected();
    }

    m_view.RedrawStatusBar();
    m_view.SetChecked("mnuAutoRefresh", recording);
    return success;
}

bool LoggerConnection::ReadComSettings()
{
    const QString iniPath = platform::App().UserIniFile;
    if (iniPath.isEmpty() || !QFileInfo::exists(iniPath)) {
        m_view.SetText("LabelOnline", msgSetupConnection);
        return false;
    }
    platform::TIniFile ini(iniPath);
    const int port = ini.ReadInteger(kComSection, QStringLiteral("Port"), 1);
    const int baud = ini.ReadInteger(kComSection, QStringLiteral("Baud"), kDefaultBaud);
    const QString known = ini.ReadString(kComSection, QStringLiteral("Default"), QStringLiteral("00"));

    // A stored map whose digits are damaged counts as no map: every port is
    // then tried, as on a first start.
    PortMap &map = m_comSet.PortMaps[LogComSetLogic::KnownPorts];
    if (known.size() > 2 * kPortMapBytes - 1 && PortMapFromHex(known, map))
        m_comSet.PortsKnown = 1;
    else {
        map.fill(0);
        m_comSet.PortsKnown = 0;
    }

    m_comSet.SelectPort(QString::number(port));
    m_comSet.SelectBaud(QString::number(baud));
    TakeComSettings();
    return true;
}

void LoggerConnection::TakeComSettings()
{
    m_fields.ComPortNumber = platform::StrToIntDef(m_comSet.PortText(), 0);
    m_fields.BaudRate = platform::StrToIntDef(m_comSet.BaudText(), 0);
}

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
    if (!QFileInfo::exists(iniPath))
        QDir().mkpath(QFileInfo(iniPath).absolutePath());

    int port = 0, baud = 0;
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
        warn();
    }
}

void LoggerConnection::ConnectAndShowValues()
{
    m_view.ClearComLog();
    m_view.SetText("LabelOnline", msgCheckConnection);
    m_view.SetStatusPanel(1, msgDoConnection);

    bool recording = false, changed = false;
    if (!ConnectLogger(recording, changed) || !recording)
        return;
    if (m_link.PortOpen())
        m_link.ReadAreas(kDataSMask);
    else
        platform::gui::ShowMessage(QString::fromLatin1(kNotReady));
    if (Status)
        Status->TakeAndShowCurrentValues();
    m_fields.OnlineRefreshActive = 1;
}
