// The measurement window's axes: the automatic ranges of the value and time
// axes, the bounds applied before painting, the eight buttons on the chart,
// zooming by percent and by rectangle and undoing it, the right-button drag
// held to the ninth of the chart it began in, and the 3D view's outlines.
#include "recordings/GrafTab.h"

#include <algorithm>
#include <cmath>

using platform::chart::TChartAxis;

namespace recordings {

// ---------------------------------------------------------------- ranges

void TGrafTab::ChartMeasBeforeDrawAxes()
{
    platform::chart::TChartAxis &left = m_chart.LeftAxis();
    platform::chart::TChartAxis &right = m_chart.RightAxis();
    platform::chart::TChartAxis &bottom = m_chart.BottomAxis();
    // The automatic flags of an axis are read before SetMinMax and put back after it, so widening
    // or clipping a range just for painting does not change whether that end counts as automatic.
    struct { platform::chart::TChartAxis *axis; double inc; } values[] = {{&left, LeftIncrement}, {&right, RightIncrement}};
    for (auto &v : values) {
        if (!v.axis->Visible())
            continue;
        // A flat curve would leave the axis without height. A range of 20.0 to 20.0 becomes 19.999
        // to 20.001, and the labels get the axis's own configured increment. Hidden axes are
        // passed over here, but not by the bounds check further down.
        if (v.axis->Maximum() - v.axis->Minimum() < 0.001) {
            const bool autoMin = v.axis->AutomaticMinimum(), autoMax = v.axis->AutomaticMaximum();
            const double lo = v.axis->Minimum() - 0.001, hi = v.axis->Maximum() + 0.001;
            v.axis->SetMinMax(lo, hi);
            v.axis->SetAutomaticMinimum(autoMin);
            v.axis->SetAutomaticMaximum(autoMax);
            v.axis->SetIncrement(v.inc);
        }
    }
    // The same for time: a file with a single instant t gets t - 0.0000115 to t + 0.0000115 days,
    // about one second on each side.
    if (bottom.Maximum() - bottom.Minimum() < kSingleRecordSpan) {
        const bool autoMin = bottom.AutomaticMinimum(), autoMax = bottom.AutomaticMaximum();
        bottom.SetMinMax(bottom.Minimum() - kSingleRecordSpan, bottom.Maximum() + kSingleRecordSpan);
        bottom.SetAutomaticMinimum(autoMin);
        bottom.SetAutomaticMaximum(autoMax);
        bottom.SetIncrement(kSingleRecordSpan);
    }
    // The bounds come last so that the widening above cannot push an end past them: 350 to 350 is
    // first widened to 349.999 to 350.001, then cut to 349.999 to 350 with the default top of 350.
    for (platform::chart::TChartAxis *a : {&left, &right}) {
        if (a->Minimum() < ValueAxisBottom) {
            const bool autoMin = a->AutomaticMinimum();
            a->SetMinimum(ValueAxisBottom);
            a->SetAutomaticMinimum(autoMin);
        }
        if (a->Maximum() > ValueAxisTop) {
            const bool autoMax = a->AutomaticMaximum();
            a->SetMaximum(ValueAxisTop);
            a->SetAutomaticMaximum(autoMax);
        }
    }
}

// An end whose button is down is taken from the curves, the other keeps its place on the axes.
// Both axes get the same ends, so the two scales stay comparable. Data from 20 to 25 with both
// buttons down gives a margin of 0.5 and axes from 19.5 to 25.5.
void TGrafTab::AutoRangeValueAxes()
{
    if (!AutoMaxDown && !AutoMinDown)
        return;
    platform::chart::TChartAxis &left = m_chart.LeftAxis();
    platform::chart::TChartAxis &right = m_chart.RightAxis();
    // Both ends are worked out before any axis is changed; reading them inside the loop would mix
    // in ends that were already moved.
    double low = AutoMinDown ? std::min(m_chart.MinYValue(left), m_chart.MinYValue(right))
                             : std::min(left.Minimum(), right.Minimum());
    double high = AutoMaxDown ? std::max(m_chart.MaxYValue(left), m_chart.MaxYValue(right))
                              : std::max(left.Maximum(), right.Maximum());
    // Keeps the margin from shrinking to nothing on constant values: a flat 20 becomes 19.99 to
    // 20.01, and with the margin 19.988 to 20.012.
    if (high - low < 0.01) {
        high += 0.01;
        low -= 0.01;
    }
    // The margin is a tenth of the range, a held end included: minimum held at 10 and data up to
    // 30 gives a maximum of 32. A held end itself gets no margin, otherwise it would creep outward
    // with each call.
    const double margin = (high - low) * 0.1;
    for (platform::chart::TChartAxis *a : {&left, &right}) {
        if (AutoMinDown) {
            a->SetAutomatic(false);
            a->SetMinimum(low - margin);
        }
        if (AutoMaxDown) {
            a->SetAutomatic(false);
            a->SetMaximum(high + margin);
        }
    }
}

// Unlike the value axes, time gets no margin, so the curves reach the edges of the chart. The ends
// are independent: one that is held is read but not written.
void TGrafTab::AutoRangeTimeAxis()
{
    if (!AutoTimeMinDown && !AutoTimeMaxDown)
        return;
    TChartAxis &bottom = m_chart.BottomAxis();
    const double low = AutoTimeMinDown ? m_chart.MinXValue() : bottom.Minimum();
    const double high = AutoTimeMaxDown ? m_chart.MaxXValue() : bottom.Maximum();
    if (AutoTimeMinDown) {
        bottom.SetAutomaticMinimum(false);
        bottom.SetMinimum(low);
    }
    if (AutoTimeMaxDown) {
        bottom.SetAutomaticMaximum(false);
        bottom.SetMaximum(high);
    }
}

// Changes the flags and tells the view, nothing else. The axes keep their ranges until
// AutoRangeValueAxes or AutoRangeTimeAxis runs.
void TGrafTab::SetAutoButtons(bool down)
{
    AutoMaxDown = AutoMinDown = AutoTimeMinDown = AutoTimeMaxDown = down;
    View().AutoButtonsChanged();
}

// ---------------------------------------------------------------- buttons

namespace {
// The step of the value buttons: the larger label increment of the two axes.
double ValueStep(const TChartAxis &left, const TChartAxis &right)
{
    return std::max(left.CalcIncrement(), right.CalcIncrement());
}
} // namespace

// The button of the moved end goes up first; left down, the next AutoRangeValueAxes would
// overwrite the step with the data's range.
void TGrafTab::stepValueAxesEnd(bool maximum, bool raise)
{
    (maximum ? AutoMaxDown : AutoMinDown) = false;
    View().AutoButtonsChanged();
    TChartAxis *axes[2] = {&m_chart.LeftAxis(), &m_chart.RightAxis()};
    const double inc = ValueStep(*axes[0], *axes[1]);
    // Each axis's new end from its own range first: the two share one range,
    // and setting one moves the other. An end never passes the value bounds
    // outward nor meets the other end.
    double ends[2];
    for (int i = 0; i < 2; ++i) {
        const double min = axes[i]->Minimum(), max = axes[i]->Maximum();
        double &end = ends[i];
        end = maximum ? max : min;
        // Outward steps test the old end, inward steps the new one. With an increment of 10, a
        // maximum of 345 may still go to 355, which ChartMeasBeforeDrawAxes cuts back to 350. A
        // maximum of 10 over a minimum of 0 is not lowered, since 10 - 10 is not above 0.
        if (maximum && raise && end < ValueAxisTop)
            end += inc;
        else if (maximum && !raise && end - inc > min)
            end -= inc;
        else if (!maximum && raise && end + inc < max)
            end += inc;
        else if (!maximum && !raise && end > ValueAxisBottom)
            end -= inc;
    }
    for (int i = 0; i < 2; ++i) {
        if (maximum)
            axes[i]->SetMaximum(ends[i]);
        else
            axes[i]->SetMinimum(ends[i]);
    }
}

void TGrafTab::UpDownGradMaxClick(bool raise) { stepValueAxesEnd(true, raise); }

void TGrafTab::UpDownGradMinClick(bool raise) { stepValueAxesEnd(false, raise); }

// Time has no outer bounds, so an earlier start is always accepted. A later start is taken only
// while it stays before the end: 10:00 to 11:00 with a step of 10 minutes becomes 10:10 to 11:00.
void TGrafTab::UpDownTimeMinClick(bool raise)
{
    AutoTimeMinDown = false;
    View().AutoButtonsChanged();
    TChartAxis &bottom = m_chart.BottomAxis();
    bottom.SetAutomaticMinimum(false);
    const double inc = bottom.CalcIncrement();
    if (!raise)
        bottom.SetMinimum(bottom.Minimum() - inc);
    else if (bottom.Minimum() + inc < bottom.Maximum())
        bottom.SetMinimum(bottom.Minimum() + inc);
}

void TGrafTab::UpDownTimeMaxClick(bool raise)
{
    AutoTimeMaxDown = false;
    View().AutoButtonsChanged();
    TChartAxis &bottom = m_chart.BottomAxis();
    bottom.SetAutomaticMaximum(false);
    const double inc = bottom.CalcIncrement();
    if (raise)
        bottom.SetMaximum(bottom.Maximum() + inc);
    else if (bottom.Maximum() - inc > bottom.Minimum())
        bottom.SetMaximum(bottom.Maximum() - inc);
}

// Pressing the button fits the end to the data at once. Releasing it leaves that end where it is,
// though the opposite end is still refitted if its own button is down.
void TGrafTab::SpeedButtonAutoMaxClick(bool down)
{
    AutoMaxDown = down;
    AutoRangeValueAxes();
}

void TGrafTab::SpeedButtonAutoMinClick(bool down)
{
    AutoMinDown = down;
    AutoRangeValueAxes();
}

void TGrafTab::SpeedButtonAutoTimeMinClick(bool down)
{
    AutoTimeMinDown = down;
    AutoRangeTimeAxis();
}

void TGrafTab::SpeedButtonAutoTimeMaxClick(bool down)
{
    AutoTimeMaxDown = down;
    AutoRangeTimeAxis();
}

// ---------------------------------------------------------------- zoom

void TGrafTab::BeforeZoomPercent()
{
    // The buttons go up before the zoom, so that no later automatic ranging takes the zoomed range
    // back.
    SavedTimeMin = m_chart.BottomAxis().Minimum();
    SavedTimeMax = m_chart.BottomAxis().Maximum();
    SetAutoButtons(false);
}

// Runs after the chart has taken its new range. The bottom axis is therefore the source of the
// time range whose rows are marked in the table.
void TGrafTab::ChartMeasZoom()
{
    TChartAxis &bottom = m_chart.BottomAxis();
    AutoMinDown = AutoMaxDown = AutoTimeMinDown = false;
    // A zoom that leaves the newest records outside ends the automatic refresh.
    if (AutoTimeMaxDown && m_chart.MaxXValue() >= bottom.Maximum()) {
        // With data up to 12:00, a zoom ending at 11:30 gets here. One ending at 12:05 does not:
        // its button stays down and the refresh goes on.
        AutoTimeMaxDown = false;
        View().StopRefreshTimer();
    }
    View().AutoButtonsChanged();
    bottom.SetAutomaticMaximum(false);
    SelectTimeRange(bottom.Minimum(), bottom.Maximum());
}

// Returns table, statistics and buttons to the whole file. The marks are cleared over all rows, so
// this does not depend on the selection rows, and a zero SelAnchorRow also disables the popup's
// selection items.
void TGrafTab::ChartMeasUndoZoom()
{
    TChartAxis &bottom = m_chart.BottomAxis();
    bottom.SetAutomaticMinimum(true);
    bottom.SetAutomaticMaximum(true);
    markRows(1, LastTableRow(), 0);
    View().RepaintTable();
    ShowStatisticsHeader(false);
    SelStartRow = SelEndRow = SelAnchorRow = 0;
    ShownStats = FileStats;
    ShowStatistics();
    View().RepaintStatistics();
    SetTableTopRow(1);
    View().RepaintTable();
    SetAutoButtons(true);
}

// ---------------------------------------------------------------- drag

Qt::CursorShape TGrafTab::DragCursor() const
{
    // Columns count from the left and rows from the top, 1 to 3. Opposite corners share a diagonal
    // cursor, and 0 in both, a drag begun outside the axes, falls through to the arrow.
    if (DragColumn == 2 && DragRow == 2)
        return Qt::SizeAllCursor;
    if (DragColumn == 2 && (DragRow == 1 || DragRow == 3))
        return Qt::SizeVerCursor;
    if (DragRow == 2 && (DragColumn == 1 || DragColumn == 3))
        return Qt::SizeHorCursor;
    if ((DragColumn == 1 && DragRow == 1) || (DragColumn == 3 && DragRow == 3))
        return Qt::SizeFDiagCursor;
    if ((DragColumn == 1 && DragRow == 3) || (DragColumn == 3 && DragRow == 1))
        return Qt::SizeBDiagCursor;
    return Qt::ArrowCursor;
}

void TGrafTab::ChartMeasMouseDown(Qt::MouseButton button, int x, int y, const QRect &chartRect)
{
    TChartAxis &bottom = m_chart.BottomAxis();
    SavedTimeMin = bottom.Minimum();
    SavedTimeMax = bottom.Maximum();
    if (button != Qt::RightButton)
        return;
    // The left axis stands for both value axes here, as they share one range. ChartMeasScroll puts
    // held ends back to these start values.
    DragStartValue[0] = m_chart.LeftAxis().Minimum();
    DragStartValue[1] = m_chart.LeftAxis().Maximum();
    DragStartTime[0] = bottom.Minimum();
    DragStartTime[1] = bottom.Maximum();
    const QRect &r = chartRect;
    // Points on the left or top edge count as outside. The test also fails for an area without
    // width or height, so the divisions below never meet a zero.
    if (x > r.left() && x < r.left() + r.width() && y > r.top() && y < r.top() + r.height()) {
        // Thirds of the area inside the axes, in percent.
        const int px = int(double(x - r.left()) / double(r.width()) * 100.0);
        const int py = int(double(y - r.top()) / double(r.height()) * 100.0);
        // In an area 600 pixels wide, 200 pixels from the left is 33 percent and thus the middle
        // third; 410 pixels is 68 percent and the right one.
        auto third = [](int percent) { return percent < 33 ? 1 : percent < 67 ? 2 : 3; };
        DragColumn = third(px);
        DragRow = third(py);
        // The buttons of the ends this drag will move go up. The left column moves the start, the
        // right one the end, the middle both; the top row moves the maximum, the bottom row the
        // minimum.
        if (DragColumn != 3)
            AutoTimeMinDown = false;
        if (DragColumn != 1)
            AutoTimeMaxDown = false;
        if (DragRow != 3)
            AutoMaxDown = false;
        if (DragRow != 1)
            AutoMinDown = false;
        View().AutoButtonsChanged();
        View().SetChartCursor(DragCursor());
    } else {
        // Begun on the axes or the legend: the drag pans freely, whatever
        // part an earlier drag held.
        DragColumn = DragRow = 0;
    }
    RightButtonDown = 1;
}

void TGrafTab::ChartMeasMouseMove()
{
    if (RightButtonDown)
        RightDragMoved = 1;
}

// The chart has already panned both ends, and putting the held one back turns the pan into a
// stretch. From 10:00 to 12:00, a pan by 30 minutes in the left column gives 10:30 to 12:30, then
// 10:30 to 12:00. In the centre ninth, or with column and row 0, nothing is put back.
void TGrafTab::ChartMeasScroll()
{
    View().SetChartCursor(DragCursor());
    TChartAxis &bottom = m_chart.BottomAxis();
    TChartAxis &left = m_chart.LeftAxis();
    TChartAxis &right = m_chart.RightAxis();
    const double startMin = DragStartTime[0], startMax = DragStartTime[1];
    // A moving end stays on its side of the end that is held, as the value
    // ends do below: past it the axis would run backwards.
    if (DragColumn == 1 && bottom.Minimum() < startMax)
        bottom.SetMaximum(startMax);
    else if (DragColumn == 2 && DragRow != 2)
        bottom.SetMinMax(startMin, startMax);
    else if (DragColumn == 3 && startMin < bottom.Maximum())
        bottom.SetMinimum(startMin);

    const double valueMin = DragStartValue[0], valueMax = DragStartValue[1];
    if (DragRow == 1) {
        if (valueMin < std::max(left.Maximum(), right.Maximum())) {
            left.SetMinimum(valueMin);
            right.SetMinimum(valueMin);
        }
    } else if (DragRow == 2 && DragColumn != 2) {
        left.SetMinMax(valueMin, valueMax);
        right.SetMinMax(valueMin, valueMax);
    } else if (DragRow == 3) {
        if (valueMax > std::min(left.Minimum(), right.Minimum())) {
            left.SetMaximum(valueMax);
            right.SetMaximum(valueMax);
        }
    }
}

bool TGrafTab::ChartMeasMouseUp(Qt::MouseButton button)
{
    // Worked out before the flags are cleared, as it depends on both.
    const bool click = button == Qt::RightButton && RightButtonDown && !RightDragMoved;
    RightButtonDown = 0;
    View().SetChartCursor(Qt::ArrowCursor);
    if (RightDragMoved) {
        RightDragMoved = 0;
        const TChartAxis &bottom = m_chart.BottomAxis();
        // A purely vertical drag puts the exact start times back, so the comparison finds no
        // change and the table's selection is left alone.
        if (bottom.Minimum() != DragStartTime[0] || bottom.Maximum() != DragStartTime[1])
            SelectTimeRange(bottom.Minimum(), bottom.Maximum());
    }
    return click;
}

// For values just the left axis is switched to automatic, but the button flag set with it makes
// the next AutoRangeValueAxes fit that end on both axes.
void TGrafTab::AxisMenuAutomatic(bool timeAxis, bool minimum, bool maximum)
{
    TChartAxis &axis = timeAxis ? m_chart.BottomAxis() : m_chart.LeftAxis();
    if (minimum) {
        axis.SetAutomaticMinimum(true);
        (timeAxis ? AutoTimeMinDown : AutoMinDown) = true;
    }
    if (maximum) {
        axis.SetAutomaticMaximum(true);
        (timeAxis ? AutoTimeMaxDown : AutoMaxDown) = true;
    }
    View().AutoButtonsChanged();
}

// ---------------------------------------------------------------- 3D

void TGrafTab::Ansicht3DExecute(bool on)
{
    m_chart.SetView3D(on);
    // LineWidth itself is not changed, so leaving 3D restores the chosen width.
    SetSeriesLineWidth(on ? 0 : LineWidth);
    SetOutlinePens(true);
}

void TGrafTab::SetSeriesLineWidth(int width)
{
    for (int s = 0; s < 4; ++s)
        Series(s).SetLineWidth(width);
}

void TGrafTab::SetOutlinePens(bool visible)
{
    for (int s = 0; s < 4; ++s)
        Series(s).SetOutlineVisible(visible);
}

void TGrafTab::UpdateOutlinePens()
{
    bool visible = !m_chart.View3D();
    if (!visible && m_chart.SeriesCount() > 0) {
        // The chart's second series counts; with a single one, that one.
        const int index = m_chart.SeriesCount() > 1 ? 1 : 0;
        const TLineSeries *s = m_chart.Series(index);
        // Indexes 0 to 399 are 400 points and differ by 399, so the outlines stay; one more point
        // hides them. The result applies to all four series.
        visible = s->LastVisibleIndex() - s->FirstVisibleIndex() < kOutlinePointLimit;
    }
    SetOutlinePens(visible);
}

} // namespace recordings
