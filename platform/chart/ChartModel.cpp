#include "platform/chart/ChartModel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::chart {

TChartModel::TChartModel() : left_(this, false), right_(this, false), bottom_(this, true)
{
    SetValueAxesShareRange(true);
}

TChartModel::~TChartModel()
{
    onChange_ = nullptr;
    onRemoved_ = nullptr;
    for (TLineSeries *s : series_)
        s->chart_ = nullptr;
}

void TChartModel::SetValueAxesShareRange(bool on)
{
    left_.SetRangePartner(on ? &right_ : nullptr);
    right_.SetRangePartner(on ? &left_ : nullptr);
}

void TChartModel::AddSeries(TLineSeries *series)
{
    if (!series || series->chart_ == this)
        return;
    if (series->chart_)
        series->chart_->RemoveSeries(series);
    series_.push_back(series);
    series->chart_ = this;
    ++generation_;
    Changed();
}

void TChartModel::RemoveSeries(TLineSeries *series)
{
    auto it = std::find(series_.begin(), series_.end(), series);
    if (it == series_.end())
        return;
    if (onRemoved_)
        onRemoved_(series);
    series_.erase(it);
    series->chart_ = nullptr;
    ++generation_;
    Changed();
}

void TChartModel::StructureChanged()
{
    ++generation_;
    Changed();
}

void TChartModel::Changed()
{
    if (onChange_)
        onChange_();
}

#define MODEL_SETTER(name, member, type, structural) \
    void TChartModel::name(type value)               \
    {                                                \
        if (member == value)                         \
            return;                                  \
        member = value;                              \
        if (structural)                              \
            ++generation_;                           \
        Changed();                                   \
    }
MODEL_SETTER(SetTitle, title_, const QString &, true)
MODEL_SETTER(SetLegendVisible, legendVisible_, bool, true)
MODEL_SETTER(SetLegendAlignment, legendPos_, LegendPosition, true)
MODEL_SETTER(SetLegendCheckBoxes, legendChecks_, bool, true)
MODEL_SETTER(SetView3D, view3D_, bool, false)
MODEL_SETTER(SetChart3DPercent, percent3D_, int, false)
MODEL_SETTER(SetMarginLeft, marginLeft_, int, false)
#undef MODEL_SETTER

bool TChartModel::SeriesUseAxis(const TLineSeries &series, const TChartAxis &axis) const
{
    if (&axis == &bottom_)
        return true;
    switch (series.VerticalAxis()) {
    case VertAxis::Both:
        return true;
    case VertAxis::Left:
        return &axis == &left_;
    case VertAxis::Right:
        return &axis == &right_;
    }
    return false;
}

double TChartModel::MinXValue() const
{
    double m = std::numeric_limits<double>::infinity();
    for (const TLineSeries *s : series_)
        if (s->Active() && s->Count() > 0)
            m = std::min(m, s->MinXValue());
    return std::isinf(m) ? 0.0 : m;
}

double TChartModel::MaxXValue() const
{
    double m = -std::numeric_limits<double>::infinity();
    for (const TLineSeries *s : series_)
        if (s->Active() && s->Count() > 0)
            m = std::max(m, s->MaxXValue());
    return std::isinf(m) ? 0.0 : m;
}

double TChartModel::MinYValue(const TChartAxis &axis) const
{
    double m = std::numeric_limits<double>::infinity();
    for (const TLineSeries *s : series_)
        if (s->Active() && s->Count() > 0 && SeriesUseAxis(*s, axis))
            m = std::min(m, s->MinYValue());
    return std::isinf(m) ? 0.0 : m;
}

double TChartModel::MaxYValue(const TChartAxis &axis) const
{
    double m = -std::numeric_limits<double>::infinity();
    for (const TLineSeries *s : series_)
        if (s->Active() && s->Count() > 0 && SeriesUseAxis(*s, axis))
            m = std::max(m, s->MaxYValue());
    return std::isinf(m) ? 0.0 : m;
}

void TChartModel::ApplyAutomaticRanges()
{
    bool anyData = false;
    for (const TLineSeries *s : series_)
        anyData = anyData || (s->Active() && s->Count() > 0);
    if (!anyData)
        return;
    bottom_.SetRangeFromData(MinXValue(), MaxXValue());
    // One range for both value axes: the data of every series on either axis.
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    for (const TLineSeries *s : series_)
        if (s->Active() && s->Count() > 0) {
            lo = std::min(lo, s->MinYValue());
            hi = std::max(hi, s->MaxYValue());
        }
    left_.SetRangeFromData(lo, hi);
    right_.SetRangeFromData(lo, hi);
}

} // namespace platform::chart
