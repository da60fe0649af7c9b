/*
 * Keeps a series' points sorted by x and passes changes on to the chart model it is attached to.
 * Points come in singly or as runs; a run that continues the order is appended or taken over
 * whole, and other points go through a sorted insert. The y extremes are updated on the way in,
 * while the x extremes and the visible index range are read from the sort order, so the order must
 * hold at all times.
 */
#include "platform/chart/LineSeries.h"
#include "platform/chart/ChartModel.h"

#include <algorithm>

namespace platform::chart {

TLineSeries::TLineSeries(const QString &title, TColor color) : m_title(title), m_color(color) {}

TLineSeries::~TLineSeries()
{
    // Detaches while the members are still alive, so the model keeps no pointer to a dead series.
    if (m_chart)
        m_chart->RemoveSeries(this);
}

void TLineSeries::changed()
{
    if (m_chart)
        m_chart->Changed();
}

// Scans just the points from index `from` on. With from 0 the old extremes are dropped; otherwise
// they are widened: 2..5 with new y values 1 and 4 becomes 1..5.
void TLineSeries::takeYExtremes(const std::vector<ChartPoint> &points, size_t from)
{
    if (from >= points.size())
        return;
    // The fields of a packed point are read by value: a reference to one
    // (as std::min takes its arguments) may be misaligned.
    double lo = from == 0 ? points[0].Y : m_minY;
    double hi = from == 0 ? points[0].Y : m_maxY;
    for (size_t i = from; i < points.size(); ++i) {
        const double y = points[i].Y;
        lo = std::min(lo, y);
        hi = std::max(hi, y);
    }
    m_minY = lo;
    m_maxY = hi;
}

// The run must not be empty, which both callers check first. In an empty series the first point is
// compared with itself, so only the order inside the run counts. Equal x values pass.
bool TLineSeries::continuesInOrder(const std::vector<ChartPoint> &points) const
{
    double x = m_points.empty() ? points.front().X : m_points.back().X;
    for (const ChartPoint &p : points) {
        if (!(p.X >= x))
            return false;
        x = p.X;
    }
    return true;
}

void TLineSeries::insertSorted(const ChartPoint &p)
{
    const double x = p.X, y = p.Y;   // by value, as in takeYExtremes
    // Must come before the insertion: an empty list means the stored extremes are stale.
    m_minY = m_points.empty() ? y : std::min(m_minY, y);
    m_maxY = m_points.empty() ? y : std::max(m_maxY, y);
    if (m_points.empty() || x >= m_points.back().X) {
        m_points.push_back(p);
        return;
    }
    // upper_bound: a point whose x is already present goes after those points.
    auto at = std::upper_bound(m_points.begin(), m_points.end(), x,
                               [](double value, const ChartPoint &q) { return value < q.X; });
    // With x values 1, 2, 2, 3 a new 2 lands at index 3, before the 3.
    m_points.insert(at, p);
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
    if (continuesInOrder(points)) {
        const size_t from = m_points.size();
        m_points.insert(m_points.end(), points.begin(), points.end());
        takeYExtremes(m_points, from);
    } else {
        // Out of order: one allocation up front, then each point finds its own place.
        m_points.reserve(m_points.size() + points.size());
        for (const ChartPoint &p : points)
            insertSorted(p);
    }
    changed();
}

void TLineSeries::AddPoints(std::vector<ChartPoint> &&points)
{
    if (!m_points.empty() || points.empty() || !continuesInOrder(points)) {
        AddPoints(static_cast<const std::vector<ChartPoint> &>(points));
        return;
    }
    m_points = std::move(points);
    // Leaves the caller's vector definitely empty after the move.
    points = {};
    takeYExtremes(m_points, 0);
    changed();
}

void TLineSeries::Clear()
{
    // The y extremes may stay stale: the getters return 0 while empty, and the next points start
    // them afresh.
    m_points.clear();
    changed();
}

double TLineSeries::MinXValue() const { return m_points.empty() ? 0.0 : m_points.front().X; }
double TLineSeries::MaxXValue() const { return m_points.empty() ? 0.0 : m_points.back().X; }

double TLineSeries::MinYValue() const { return m_points.empty() ? 0.0 : m_minY; }
double TLineSeries::MaxYValue() const { return m_points.empty() ? 0.0 : m_maxY; }

int TLineSeries::FirstVisibleIndex() const
{
    if (!m_chart || m_points.empty())
        return -1;
    const double lo = m_chart->BottomAxis().Minimum();
    const double hi = m_chart->BottomAxis().Maximum();
    auto it = std::lower_bound(m_points.begin(), m_points.end(), lo,
                               [](const ChartPoint &q, double x) { return q.X < x; });
    // Both range ends are inclusive. With points at 1 and 10 and a range of 3..5, the search finds
    // 10, which lies past the end, so the result is -1.
    if (it == m_points.end() || it->X > hi)
        return -1;
    return int(it - m_points.begin());
}

int TLineSeries::LastVisibleIndex() const
{
    if (!m_chart || m_points.empty())
        return -1;
    const double lo = m_chart->BottomAxis().Minimum();
    const double hi = m_chart->BottomAxis().Maximum();
    auto it = std::upper_bound(m_points.begin(), m_points.end(), hi,
                               [](double x, const ChartPoint &q) { return x < q.X; });
    // Every point lies right of the range, so there is none to step back to.
    if (it == m_points.begin())
        return -1;
    --it;
    if (it->X < lo)
        return -1;
    return int(it - m_points.begin());
}

void TLineSeries::SetShowInLegend(bool show)
{
    if (m_showInLegend == show)
        return;
    m_showInLegend = show;
    // The legend gains or loses an entry, so a plain repaint request is not enough.
    if (m_chart)
        m_chart->StructureChanged();
}

void TLineSeries::SetParentChart(TChartModel *chart)
{
    if (chart == m_chart)
        return;
    // Leaves the old chart first, so the series is never listed in two; a null chart only
    // detaches.
    if (m_chart)
        m_chart->RemoveSeries(this);
    if (chart)
        chart->AddSeries(this);
}

// Setting an equal value requests no repaint; a new one is stored before the model is told, so
// handlers already see it.
#define SERIES_SETTER(name, member, type)       \
    void TLineSeries::name(type value)          \
    {                                           \
        if (member == value)                    \
            return;                             \
        member = value;                         \
        changed();                              \
    }

SERIES_SETTER(SetActive, m_active, bool)
SERIES_SETTER(SetTitle, m_title, const QString &)
SERIES_SETTER(SetSeriesColor, m_color, TColor)
SERIES_SETTER(SetLineWidth, m_lineWidth, int)
SERIES_SETTER(SetPenStyle, m_penStyle, Qt::PenStyle)
SERIES_SETTER(SetOutlineVisible, m_outlineVisible, bool)
SERIES_SETTER(SetVerticalAxis, m_vertAxis, VertAxis)
#undef SERIES_SETTER

} // namespace platform::chart
