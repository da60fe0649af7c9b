#include "platform/chart/LineSeries.h"
#include "platform/chart/ChartModel.h"

#include <algorithm>

namespace platform::chart {

TLineSeries::TLineSeries(const QString &title, TColor color) : title_(title), color_(color) {}

TLineSeries::~TLineSeries()
{
    if (chart_)
        chart_->RemoveSeries(this);
}

void TLineSeries::changed()
{
    if (chart_)
        chart_->Changed();
}

void TLineSeries::insertSorted(const ChartPoint &p)
{
    if (points_.empty() || p.X >= points_.back().X) {
        points_.push_back(p);
        return;
    }
    // upper_bound: a point whose x is already present goes after those points.
    auto at = std::upper_bound(points_.begin(), points_.end(), p.X,
                               [](double x, const ChartPoint &q) { return x < q.X; });
    points_.insert(at, p);
}

void TLineSeries::AddXY(double x, double y, TColor color)
{
    insertSorted(ChartPoint{x, y, color});
    changed();
}

void TLineSeries::AddPoints(const std::vector<ChartPoint> &points)
{
    if (points.empty())
        return;
    points_.reserve(points_.size() + points.size());
    for (const ChartPoint &p : points)
        insertSorted(p);
    changed();
}

void TLineSeries::Clear()
{
    points_.clear();
    changed();
}

double TLineSeries::MinXValue() const { return points_.empty() ? 0.0 : points_.front().X; }
double TLineSeries::MaxXValue() const { return points_.empty() ? 0.0 : points_.back().X; }

double TLineSeries::MinYValue() const
{
    if (points_.empty())
        return 0.0;
    double m = points_.front().Y;
    for (const ChartPoint &p : points_)
        m = std::min(m, p.Y);
    return m;
}

double TLineSeries::MaxYValue() const
{
    if (points_.empty())
        return 0.0;
    double m = points_.front().Y;
    for (const ChartPoint &p : points_)
        m = std::max(m, p.Y);
    return m;
}

int TLineSeries::FirstVisibleIndex() const
{
    if (!chart_ || points_.empty())
        return -1;
    const double lo = chart_->BottomAxis().Minimum();
    const double hi = chart_->BottomAxis().Maximum();
    auto it = std::lower_bound(points_.begin(), points_.end(), lo,
                               [](const ChartPoint &q, double x) { return q.X < x; });
    if (it == points_.end() || it->X > hi)
        return -1;
    return int(it - points_.begin());
}

int TLineSeries::LastVisibleIndex() const
{
    if (!chart_ || points_.empty())
        return -1;
    const double lo = chart_->BottomAxis().Minimum();
    const double hi = chart_->BottomAxis().Maximum();
    auto it = std::upper_bound(points_.begin(), points_.end(), hi,
                               [](double x, const ChartPoint &q) { return x < q.X; });
    if (it == points_.begin())
        return -1;
    --it;
    if (it->X < lo)
        return -1;
    return int(it - points_.begin());
}

void TLineSeries::SetShowInLegend(bool show)
{
    if (showInLegend_ == show)
        return;
    showInLegend_ = show;
    if (chart_)
        chart_->StructureChanged();
}

void TLineSeries::SetParentChart(TChartModel *chart)
{
    if (chart == chart_)
        return;
    if (chart_)
        chart_->RemoveSeries(this);
    if (chart)
        chart->AddSeries(this);
}

#define SERIES_SETTER(name, member, type)       \
    void TLineSeries::name(type value)          \
    {                                           \
        if (member == value)                    \
            return;                             \
        member = value;                         \
        changed();                              \
    }

SERIES_SETTER(SetActive, active_, bool)
SERIES_SETTER(SetTitle, title_, const QString &)
SERIES_SETTER(SetSeriesColor, color_, TColor)
SERIES_SETTER(SetLineWidth, lineWidth_, int)
SERIES_SETTER(SetPenStyle, penStyle_, Qt::PenStyle)
SERIES_SETTER(SetOutlineVisible, outlineVisible_, bool)
SERIES_SETTER(SetVerticalAxis, vertAxis_, VertAxis)
#undef SERIES_SETTER

} // namespace platform::chart
