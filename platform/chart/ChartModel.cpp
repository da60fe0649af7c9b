/*
 * Keeps three axes and a list of series it does not own, and sends changes through one handler.
 * Series and model point at each other, so AddSeries and RemoveSeries update both sides together.
 * Changes to the list also raise the generation number before the handler runs, so the handler
 * already sees the new value. ApplyAutomaticRanges turns the extremes of the active series into
 * axis ranges.
 */
#include "platform/chart/ChartModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::chart {

TChartModel::TChartModel() : m_left(this, false), m_right(this, false), m_bottom(this, true)
{
    SetValueAxesShareRange(true);
}

TChartModel::~TChartModel()
{
    m_onChange = nullptr;
    m_onRemoved = nullptr;
    // A series may outlive the model; without its back pointer, its destructor no longer calls
    // RemoveSeries on a destroyed model.
    for (TLineSeries *s : m_series)
        s->m_chart = nullptr;
}

void TChartModel::SetValueAxesShareRange(bool on)
{
    // The link runs both ways or not at all. Setting it only stores the pointers and copies no
    // range by itself.
    m_left.SetRangePartner(on ? &m_right : nullptr);
    m_right.SetRangePartner(on ? &m_left : nullptr);
}

void TChartModel::AddSeries(TLineSeries *series)
{
    if (!series || series->m_chart == this)
        return;
    // Leaving the old chart first keeps a series in one list at most; the old chart's handlers run
    // too.
    if (series->m_chart)
        series->m_chart->RemoveSeries(series);
    m_series.push_back(series);
    series->m_chart = this;
    ++m_generation;
    Changed();
}

void TChartModel::RemoveSeries(TLineSeries *series)
{
    auto it = std::find(m_series.begin(), m_series.end(), series);
    if (it == m_series.end())
        return;
    // The handler still finds the series listed and attached. It must not alter the list, because
    // the iterator found above is used again for the erase.
    if (m_onRemoved)
        m_onRemoved(series);
    m_series.erase(it);
    series->m_chart = nullptr;
    ++m_generation;
    Changed();
}

void TChartModel::StructureChanged()
{
    ++m_generation;
    Changed();
}

void TChartModel::Changed()
{
    if (m_onChange)
        m_onChange();
}

// Setting an equal value does nothing, so it costs no repaint. The last argument decides whether
// the change also raises the generation number.
#define MODEL_SETTER(name, member, type, structural) \
    void TChartModel::name(type value)               \
    {                                                \
        if (member == value)                         \
            return;                                  \
        member = value;                              \
        if (structural)                              \
            ++m_generation;                           \
        Changed();                                   \
    }
MODEL_SETTER(SetTitle, m_title, const QString &, true)
MODEL_SETTER(SetLegendVisible, m_legendVisible, bool, true)
MODEL_SETTER(SetLegendAlignment, m_legendPos, LegendPosition, true)
MODEL_SETTER(SetLegendCheckBoxes, m_legendChecks, bool, true)
MODEL_SETTER(SetView3D, m_view3D, bool, false)
MODEL_SETTER(SetChart3DPercent, m_percent3D, int, false)
MODEL_SETTER(SetMarginLeft, m_marginLeft, int, false)
#undef MODEL_SETTER

bool TChartModel::SeriesUseAxis(const TLineSeries &series, const TChartAxis &axis) const
{
    // Axes are told apart by address, so the argument has to be one of this model's own axes.
    if (&axis == &m_bottom)
        return true;
    switch (series.VerticalAxis()) {
    case VertAxis::Both:
        return true;
    case VertAxis::Left:
        return &axis == &m_left;
    case VertAxis::Right:
        return &axis == &m_right;
    }
    return false;
}

double TChartModel::MinXValue() const
{
    double m = std::numeric_limits<double>::infinity();
    for (const TLineSeries *s : m_series)
        if (s->Active() && s->Count() > 0)
            m = std::min(m, s->MinXValue());
    // The infinite start value survives only if no series contributed, and becomes 0 here.
    return std::isinf(m) ? 0.0 : m;
}

double TChartModel::MaxXValue() const
{
    double m = -std::numeric_limits<double>::infinity();
    for (const TLineSeries *s : m_series)
        if (s->Active() && s->Count() > 0)
            m = std::max(m, s->MaxXValue());
    return std::isinf(m) ? 0.0 : m;
}

double TChartModel::MinYValue(const TChartAxis &axis) const
{
    double m = std::numeric_limits<double>::infinity();
    for (const TLineSeries *s : m_series)
        if (s->Active() && s->Count() > 0 && SeriesUseAxis(*s, axis))
            m = std::min(m, s->MinYValue());
    return std::isinf(m) ? 0.0 : m;
}

double TChartModel::MaxYValue(const TChartAxis &axis) const
{
    double m = -std::numeric_limits<double>::infinity();
    for (const TLineSeries *s : m_series)
        if (s->Active() && s->Count() > 0 && SeriesUseAxis(*s, axis))
            m = std::max(m, s->MaxYValue());
    return std::isinf(m) ? 0.0 : m;
}

void TChartModel::ApplyAutomaticRanges()
{
    bool anyData = false;
    for (const TLineSeries *s : m_series)
        anyData = anyData || (s->Active() && s->Count() > 0);
    // Without data the extremes would be 0 or infinite, so the axes keep the range they have.
    if (!anyData)
        return;
    m_bottom.SetRangeFromData(MinXValue(), MaxXValue());
    // One range for both value axes: the data of every series on either axis.
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (const TLineSeries *s : m_series)
        if (s->Active() && s->Count() > 0) {
            lo = std::min(lo, s->MinYValue());
            hi = std::max(hi, s->MaxYValue());
        }
    // With series spanning 0 to 10 on the left and 5 to 50 on the right, both axes are given 0 to
    // 50.
    m_left.SetRangeFromData(lo, hi);
    m_right.SetRangeFromData(lo, hi);
}

} // namespace platform::chart
