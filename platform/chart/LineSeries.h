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

    // Points. AddPoints hands a whole run over in one call (one repaint
    // request); a run that continues the series in order is appended as it
    // stands, and an empty series takes a moved run's storage over.
    void AddXY(double x, double y, TColor color = clTeeColor);
    void AddNullXY(double x, double y) { AddXY(x, y, clNone); }
    void AddPoints(const std::vector<ChartPoint> &points);
    void AddPoints(std::vector<ChartPoint> &&points);
    void Clear();
    int Count() const { return int(m_points.size()); }
    const ChartPoint &Point(int index) const { return m_points[size_t(index)]; }
    const std::vector<ChartPoint> &Points() const { return m_points; }
    bool IsNull(int index) const { return m_points[size_t(index)].IsNull(); }

    // Extremes over all points, null points included (their y is a real value
    // too); 0 for an empty series. The y extremes are kept as points come.
    double MinXValue() const;
    double MaxXValue() const;
    double MinYValue() const;
    double MaxYValue() const;
    // First and last point index inside the bottom axis range of the chart
    // (-1 when none or not attached).
    int FirstVisibleIndex() const;
    int LastVisibleIndex() const;

    // Chart membership: attaching appends the series to the chart's series list.
    TChartModel *ParentChart() const { return m_chart; }
    void SetParentChart(TChartModel *chart);

    bool Active() const { return m_active; }
    void SetActive(bool active);
    bool ShowInLegend() const { return m_showInLegend; }
    void SetShowInLegend(bool show);
    QString Title() const { return m_title; }
    void SetTitle(const QString &title);
    TColor SeriesColor() const { return m_color; }
    void SetSeriesColor(TColor color);
    int LineWidth() const { return m_lineWidth; }
    void SetLineWidth(int width);
    Qt::PenStyle PenStyle() const { return m_penStyle; }
    void SetPenStyle(Qt::PenStyle style);
    // The outline of the 3D ribbon.
    bool OutlineVisible() const { return m_outlineVisible; }
    void SetOutlineVisible(bool visible);
    VertAxis VerticalAxis() const { return m_vertAxis; }
    void SetVerticalAxis(VertAxis axis);
    bool XValuesDateTime() const { return m_xDateTime; }
    void SetXValuesDateTime(bool dateTime) { m_xDateTime = dateTime; }
    QString YValuesName() const { return m_yName; }
    void SetYValuesName(const QString &name) { m_yName = name; }
    int Tag() const { return m_tag; }
    void SetTag(int tag) { m_tag = tag; }

private:
    friend class TChartModel;
    void changed();
    void insertSorted(const ChartPoint &p);
    // True when the run starts at or after the last point and rises.
    bool continuesInOrder(const std::vector<ChartPoint> &points) const;
    void takeYExtremes(const std::vector<ChartPoint> &points, size_t from);

    std::vector<ChartPoint> m_points;
    double m_minY = 0, m_maxY = 0;
    TChartModel *m_chart = nullptr;
    QString m_title;
    QString m_yName;
    TColor m_color;
    int m_lineWidth = 1;
    Qt::PenStyle m_penStyle = Qt::SolidLine;
    bool m_outlineVisible = true;
    bool m_active = true;
    bool m_showInLegend = true;
    bool m_xDateTime = false;
    VertAxis m_vertAxis = VertAxis::Left;
    int m_tag = 0;
};

} // namespace platform::chart
