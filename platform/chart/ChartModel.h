#pragma once
// The chart without its widget: axes, the series list in the order of
// attaching, title, legend, 3D view and margins, and the data extremes of the
// active series. Everything that changes tells the change handler, through
// which the widget repaints; logic that drives a chart works on this model.
#include "platform/chart/ChartAxis.h"
#include "platform/chart/LineSeries.h"

#include <QString>
#include <functional>
#include <vector>

namespace platform::chart {

enum class LegendPosition { Top, Right };

class TChartModel {
public:
    TChartModel();
    ~TChartModel();
    TChartModel(const TChartModel &) = delete;
    TChartModel &operator=(const TChartModel &) = delete;

    TChartAxis &LeftAxis() { return m_left; }
    TChartAxis &RightAxis() { return m_right; }
    TChartAxis &BottomAxis() { return m_bottom; }
    const TChartAxis &LeftAxis() const { return m_left; }
    const TChartAxis &RightAxis() const { return m_right; }
    const TChartAxis &BottomAxis() const { return m_bottom; }

    // Series in the order they were attached (TLineSeries::SetParentChart).
    const std::vector<TLineSeries *> &SeriesList() const { return m_series; }
    int SeriesCount() const { return int(m_series.size()); }
    TLineSeries *Series(int index) const { return m_series[size_t(index)]; }
    void AddSeries(TLineSeries *series);
    void RemoveSeries(TLineSeries *series);

    QString Title() const { return m_title; }
    void SetTitle(const QString &title);
    bool LegendVisible() const { return m_legendVisible; }
    void SetLegendVisible(bool visible);
    LegendPosition LegendAlignment() const { return m_legendPos; }
    void SetLegendAlignment(LegendPosition position);
    bool LegendCheckBoxes() const { return m_legendChecks; }
    void SetLegendCheckBoxes(bool on);
    bool View3D() const { return m_view3D; }
    void SetView3D(bool on);
    int Chart3DPercent() const { return m_percent3D; }
    void SetChart3DPercent(int percent);
    // Room left of the axes, in percent of the chart width.
    int MarginLeft() const { return m_marginLeft; }
    void SetMarginLeft(int percent);
    bool AnimatedZoom() const { return m_animatedZoom; }
    void SetAnimatedZoom(bool on) { m_animatedZoom = on; }
    int MinimumZoomPixels() const { return m_minZoomPixels; }
    void SetMinimumZoomPixels(int pixels) { m_minZoomPixels = pixels; }
    // The two value axes take one range (on by default).
    void SetValueAxesShareRange(bool on);

    // Extremes of the active attached series with points (0 when none).
    double MinXValue() const;
    double MaxXValue() const;
    double MinYValue(const TChartAxis &axis) const;
    double MaxYValue(const TChartAxis &axis) const;
    bool SeriesUseAxis(const TLineSeries &series, const TChartAxis &axis) const;

    // Sets the automatic ends of the axes from the data, as a paint does first.
    void ApplyAutomaticRanges();

    // Change notification; handlers are called on every change, a removal
    // handler before a series leaves the list.
    void Changed();
    // A change of the series list or the legend: the layout is built anew.
    void StructureChanged();
    void SetChangeHandler(std::function<void()> handler) { m_onChange = std::move(handler); }
    void SetSeriesRemovedHandler(std::function<void(TLineSeries *)> handler) { m_onRemoved = std::move(handler); }
    // Bumped when the series list or a legend-relevant property changes.
    unsigned Generation() const { return m_generation; }

private:
    TChartAxis m_left, m_right, m_bottom;
    std::vector<TLineSeries *> m_series;
    QString m_title;
    bool m_legendVisible = true;
    LegendPosition m_legendPos = LegendPosition::Top;
    bool m_legendChecks = true;
    bool m_view3D = false;
    int m_percent3D = 10;
    int m_marginLeft = 3;
    bool m_animatedZoom = true;
    int m_minZoomPixels = 12;
    unsigned m_generation = 0;
    std::function<void()> m_onChange;
    std::function<void(TLineSeries *)> m_onRemoved;
};

} // namespace platform::chart
