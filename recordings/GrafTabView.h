#pragma once
// What the measurement window's logic (TGrafTab) needs of its form: the
// table's scroll position and repaints, the four auto buttons on the chart,
// the automatic refresh and the busy cursor. The form implements it; without
// a form (tests, the fuzz target) the logic keeps a view that shows nothing
// and has as many visible rows as NoViewVisibleRows says.
#include <Qt>

namespace recordings {

class GrafTabView {
public:
    virtual ~GrafTabView() = default;

    // The table's rows or cells changed (their count, their texts).
    virtual void TableChanged() {}
    // The statistics grid's texts or marks changed.
    virtual void StatsChanged() {}
    // Marks changed: paint the rows anew.
    virtual void RepaintTable() {}
    virtual void RepaintStatistics() {}

    // The table's first visible data row (grid row, 1 = the first record) and
    // the number of data rows that fit its height.
    virtual int TopRow() const { return m_topRow; }
    virtual int VisibleRowCount() const { return NoViewVisibleRows; }
    // Scrolls the table so that row becomes the top row, as far as the grid
    // can scroll (the logic clamps the row to the table first).
    virtual void SetTopRow(int row) { m_topRow = row; }

    // The logic's flags of the four auto buttons changed: show them.
    virtual void AutoButtonsChanged() {}
    // The automatic refresh: whether its timer runs, and stopping it (the
    // action unticked, the timer off).
    virtual bool RefreshTimerRunning() const { return false; }
    virtual void StopRefreshTimer() {}
    // The hourglass while a long step runs, the default cursor after it.
    virtual void SetBusyCursor(bool) {}
    // The chart's cursor during a right-button drag; Qt::ArrowCursor at its end.
    virtual void SetChartCursor(Qt::CursorShape) {}
    // Repaint the chart now (the table's marks zoom it).
    virtual void RepaintChart() {}

    int NoViewVisibleRows = 20;

private:
    int m_topRow = 1;
};

} // namespace recordings
