/*
 * Computes the panel's width and the places of its lower elements from the given measures alone,
 * without touching a widget; applying the result is up to the caller.
 */
#include "shell/OnlinePanelLayout.h"

namespace shell {

OnlinePanelPlacement PlaceOnlinePanel(const OnlinePanelMetrics &m)
{
    // The lowest element that is shown decides whether the panel fits.
    int height = m.LoggerStateHeight;
    int savedTop = m.SavedLoggerStateTop;
    if (m.CurrentValuesShown) {
        height = m.CurrentValuesHeight;
        savedTop = m.SavedCurrentValuesTop;
    } else if (m.DispMinMaxShown) {
        height = m.DispMinMaxHeight;
        savedTop = m.SavedDispMinMaxTop;
    }
    // Strictly less: height 100 at top 300 does not fit a panel of 400.
    const bool fits = height + savedTop < m.PanelHeight;

    OnlinePanelPlacement p;
    p.TwoColumns = !m.AnyMeasurementWindow && !fits;
    if (p.TwoColumns) {
        p.PanelWidth = 2 * m.SavedPanelWidth;
        p.LoggerState = QPoint(m.BatteryLeft + m.SavedPanelWidth, m.Image2Top);
        p.DispMinMax = QPoint(p.LoggerState.x(), m.BatteryTop + 2);
        // Keeps the designed distance between box and table: saved tops of 400 and 425 put the
        // table 25 below the box.
        p.CurrentValues =
            QPoint(p.LoggerState.x(), m.BatteryTop + m.SavedCurrentValuesTop - m.SavedDispMinMaxTop + 2);
    } else {
        p.PanelWidth = m.SavedPanelWidth;
        p.LoggerState = QPoint(m.BatteryLeft, m.SavedLoggerStateTop);
        p.DispMinMax = QPoint(m.BatteryLeft, m.SavedDispMinMaxTop);
        p.CurrentValues = QPoint(m.BatteryLeft, m.SavedCurrentValuesTop);
    }
    return p;
}

} // namespace shell
