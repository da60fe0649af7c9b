#pragma once
// A line series: points in ascending x (a point with an x already present goes
// after the points with that x), each with a colour or the null mark, painted
// as a polyline that breaks at every null point. The series holds no widget; a
// chart model it is attached to is told of every change so that it repaints.
#include "platform/chart/ChartTypes.h"

#include <QString>
#include <Qt>
#include <vector>

namespace platform::chart {

class TChartModel;

enum class VertAxis { Left, Right, Both };

class TLineSeries {
public:
    explicit TLineSeries(const QString &title = QString(), TColor color = clRed);
    ~TLineSeries();
    TLineSeries(const TLineSeries &) = delete;
    TLineSeries &operator=(const TLineSeries &) = delete;

    // Points. AddPoints hands a whole run over in one call (one repaint request).
    void AddXY(double x, double y, TColor color = clTeeColor);
    void AddNullXY(double x, double y) { AddXY(x, y, clNone); }
    void AddPoints(const std::vector<ChartPoint> &points);
    void Clear();
    int Count() const { return int(points_.size()); }
    const ChartPoint &Point(int index) const { return points_[size_t(index)]; }
    const std::vector<ChartPoint> &Points() const { return points_; }
    bool IsNull(int index) const { return points_[size_t(index)].IsNull(); }

    // Extremes over all points, null points included (their y is a real value
    // too); 0 for an empty series.
    double MinXValue() const;
    double MaxXValue() const;
    double MinYValue() const;
    double MaxYValue() const;
    // First and last point index inside the bottom axis range of the chart
    // (-1 when none or not attached).
    int FirstVisibleIndex() const;
    int LastVisibleIndex() const;

    // Chart membership: attaching appends the series to the chart's series list.
    TChartModel *ParentChart() const { return chart_; }
    void SetParentChart(TChartModel *chart);

    bool Active() const { return active_; }
    void SetActive(bool active);
    bool ShowInLegend() const { return showInLegend_; }
    void SetShowInLegend(bool show);
    QString Title() const { return title_; }
    void SetTitle(const QString &title);
    TColor SeriesColor() const { return color_; }
    void SetSeriesColor(TColor color);
    int LineWidth() const { return lineWidth_; }
    void SetLineWidth(int width);
    Qt::PenStyle PenStyle() const { return penStyle_; }
    void SetPenStyle(Qt::PenStyle style);
    // The outline of the 3D ribbon.
    bool OutlineVisible() const { return outlineVisible_; }
    void SetOutlineVisible(bool visible);
    VertAxis VerticalAxis() const { return vertAxis_; }
    void SetVerticalAxis(VertAxis axis);
    bool XValuesDateTime() const { return xDateTime_; }
    void SetXValuesDateTime(bool dateTime) { xDateTime_ = dateTime; }
    QString YValuesName() const { return yName_; }
    void SetYValuesName(const QString &name) { yName_ = name; }
    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

private:
    friend class TChartModel;
    void changed();
    void insertSorted(const ChartPoint &p);

    std::vector<ChartPoint> points_;
    TChartModel *chart_ = nullptr;
    QString title_;
    QString yName_;
    TColor color_;
    int lineWidth_ = 1;
    Qt::PenStyle penStyle_ = Qt::SolidLine;
    bool outlineVisible_ = true;
    bool active_ = true;
    bool showInLegend_ = true;
    bool xDateTime_ = false;
    VertAxis vertAxis_ = VertAxis::Left;
    int tag_ = 0;
};

} // namespace platform::chart
