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

    TChartAxis &LeftAxis() { return left_; }
    TChartAxis &RightAxis() { return right_; }
    TChartAxis &BottomAxis() { return bottom_; }
    const TChartAxis &LeftAxis() const { return left_; }
    const TChartAxis &RightAxis() const { return right_; }
    const TChartAxis &BottomAxis() const { return bottom_; }

    // Series in the order they were attached (TLineSeries::SetParentChart).
    const std::vector<TLineSeries *> &SeriesList() const { return series_; }
    int SeriesCount() const { return int(series_.size()); }
    TLineSeries *Series(int index) const { return series_[size_t(index)]; }
    void AddSeries(TLineSeries *series);
    void RemoveSeries(TLineSeries *series);

    QString Title() const { return title_; }
    void SetTitle(const QString &title);
    bool LegendVisible() const { return legendVisible_; }
    void SetLegendVisible(bool visible);
    LegendPosition LegendAlignment() const { return legendPos_; }
    void SetLegendAlignment(LegendPosition position);
    bool LegendCheckBoxes() const { return legendChecks_; }
    void SetLegendCheckBoxes(bool on);
    bool View3D() const { return view3D_; }
    void SetView3D(bool on);
    int Chart3DPercent() const { return percent3D_; }
    void SetChart3DPercent(int percent);
    // Room left of the axes, in percent of the chart width.
    int MarginLeft() const { return marginLeft_; }
    void SetMarginLeft(int percent);
    bool AnimatedZoom() const { return animatedZoom_; }
    void SetAnimatedZoom(bool on) { animatedZoom_ = on; }
    int MinimumZoomPixels() const { return minZoomPixels_; }
    void SetMinimumZoomPixels(int pixels) { minZoomPixels_ = pixels; }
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
    void SetChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }
    void SetSeriesRemovedHandler(std::function<void(TLineSeries *)> handler) { onRemoved_ = std::move(handler); }
    // Bumped when the series list or a legend-relevant property changes.
    unsigned Generation() const { return generation_; }

private:
    TChartAxis left_, right_, bottom_;
    std::vector<TLineSeries *> series_;
    QString title_;
    bool legendVisible_ = true;
    LegendPosition legendPos_ = LegendPosition::Top;
    bool legendChecks_ = true;
    bool view3D_ = false;
    int percent3D_ = 10;
    int marginLeft_ = 3;
    bool animatedZoom_ = true;
    int minZoomPixels_ = 12;
    unsigned generation_ = 0;
    std::function<void()> onChange_;
    std::function<void(TLineSeries *)> onRemoved_;
};

} // namespace platform::chart
