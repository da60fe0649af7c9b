#pragma once
// Where the online panel's lower elements go: one column as designed, or two
// columns when the window is too low for the panel and no measurement window
// covers the client area.
#include <QPoint>

namespace shell {

struct OnlinePanelMetrics {
    // Saved from the design.
    int SavedPanelWidth = 0;
    int SavedLoggerStateTop = 0;
    int SavedDispMinMaxTop = 0;
    int SavedCurrentValuesTop = 0;
    // Now.
    int PanelHeight = 0;
    bool AnyMeasurementWindow = false;
    bool CurrentValuesShown = false;     // not hidden
    bool DispMinMaxShown = false;
    int CurrentValuesHeight = 0;
    int DispMinMaxHeight = 0;
    int LoggerStateHeight = 0;
    int Image2Top = 0;
    int BatteryLeft = 0;
    int BatteryTop = 0;
};

struct OnlinePanelPlacement {
    bool TwoColumns = false;
    int PanelWidth = 0;
    QPoint LoggerState;
    QPoint DispMinMax;
    QPoint CurrentValues;
};

OnlinePanelPlacement PlaceOnlinePanel(const OnlinePanelMetrics &m);

} // namespace shell
