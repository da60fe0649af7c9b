#pragma once
// The main window as the connection, the online panel and the logger actions
// see it: its controls by name, the status bar, the value table, the refresh
// timer, and the fields of the window that they read and set. The logic is
// written against this interface, so that tests drive it without a display;
// WidgetTreeView is the program's implementation over the real window.
#include <QString>

#include <iterator>

namespace shell {

// Colours of the state dot PanelOnline and of the lamps.
enum class PanelColour { ButtonFace, Lime, Green, Red, Yellow };

// The controls the logic addresses, named as their objects are (labels, static
// texts, check boxes, group boxes, pictures, menu items and actions alike).
// One list makes both the enumeration and the object names, so that they
// cannot fall out of step.
#define QUORVEL_MAIN_WINDOW_CONTROLS(X) \
    X(ActionLoggerStarten) \
    X(ActionLoggerStoppAndRead) \
    X(ActionLoggerStoppen) \
    X(CheckBoxDispMinMax) \
    X(CheckBoxRefreshMinMax) \
    X(GroupBoxBattery) \
    X(GroupBoxLoggerRtc) \
    X(GroupBoxLoggerState) \
    X(ImageAttention) \
    X(ImageBatteryVoltage) \
    X(LabelDumpMaxCount) \
    X(LabelDumpStatus) \
    X(LabelLogRtcMeas) \
    X(LabelLogStartTime) \
    X(LabelLogStoppPeriod) \
    X(LabelLogStoppTime) \
    X(LabelOnline) \
    X(PanelAppCom) \
    X(PanelAutoRun) \
    X(PanelMainDisp) \
    X(PanelOnline) \
    X(StaticTextBatteryVoltage) \
    X(StaticTextIdnDevicename) \
    X(StaticTextIdnIdentname) \
    X(StaticTextIsLog) \
    X(StaticTextLoggerDateTime) \
    X(StringGridCurrentValues) \
    X(mnuAutoRefresh) \
    X(mnuLogStart) \
    X(mnuLogStopp) \
    X(mnuLogger)

enum class Control {
#define QUORVEL_CONTROL_ENUM(name) name,
    QUORVEL_MAIN_WINDOW_CONTROLS(QUORVEL_CONTROL_ENUM)
#undef QUORVEL_CONTROL_ENUM
};

// The object names, in the order of the enumeration.
inline constexpr const char *kControlNames[] = {
#define QUORVEL_CONTROL_NAME(name) #name,
    QUORVEL_MAIN_WINDOW_CONTROLS(QUORVEL_CONTROL_NAME)
#undef QUORVEL_CONTROL_NAME
};
inline constexpr int kControlCount = static_cast<int>(std::size(kControlNames));

inline const char *ControlName(Control control)
{
    return kControlNames[static_cast<int>(control)];
}

class MainWindowView {
public:
    virtual ~MainWindowView() = default;

    virtual void SetText(Control control, const QString &text) = 0;
    virtual QString Text(Control control) const = 0;
    virtual void SetVisible(Control control, bool visible) = 0;
    virtual bool IsVisible(Control control) const = 0;
    virtual void SetEnabled(Control control, bool enabled) = 0;
    virtual bool IsEnabled(Control control) const = 0;
    virtual void SetChecked(Control control, bool checked) = 0;
    virtual bool IsChecked(Control control) const = 0;
    virtual void SetColour(Control control, PanelColour colour) = 0;
    virtual void SetWidth(Control control, int width) = 0;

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

} // namespace shell
