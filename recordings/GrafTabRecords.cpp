// The measurement window's records: loading new records into the table, the
// chart and the statistics, the limit lines and the statistics of the whole
// file or a selection.
#include "recordings/GrafTab.h"
#include "recordings/GrafTabHost.h"
#include "link/QZLogDecode.h"
#include "platform/FlagScope.h"
#include "platform/Format.h"

#include <algorithm>
#include <cmath>

using namespace qzlink;

using platform::chart::ChartPoint;
using platform::chart::clNone;
using platform::chart::clTeeColor;
using platform::chart::TColor;

namespace recordings {

// ---------------------------------------------------------------- loads

void TGrafTab::resetFileStatistics()
{
    ResetSums(FileStats, true);
}

void TGrafTab::FormActivate()
{
    // The whole-file statistics are built over all records at the first load
    // and kept after it, so that undo zoom and the records info always see
    // the whole file; later activations add only appended records.
    if (LoadedCount == 0)
        resetFileStatistics();
    MktExponent = MktExponentValue();
    for (uint8_t &p : PrevValid)
        p = 1;
    LoadNewRecords();
}

bool TGrafTab::ensureRecords(int32_t upTo)
{
    if (m_data.PhysicalCount() >= upTo)
        return true;
    if (!ChartReader->IsOpen() && ChartReader->Reopen(LoadedCount) <= 0)
        return false;
    return m_data.ReadUpTo(*ChartReader, upTo);
}

void TGrafTab::LoadNewRecords()
{
    if (!m_opened || !m_seriesReady || m_loading)
        return;
    const platform::FlagScope loading(m_loading);
    // The reader that the selection run may have closed is opened again here:
    // a load never reads through a closed reader.
    if (!ChartReader->IsOpen() && ChartReader->Reopen(LoadedCount) <= 0)
        return;
    if (!ChartReader->ReadRecordCount())
        return;
    const int32_t n = ChartReader->Structure.RecordCount;
    const int32_t L = LoadedCount;
    // AddRecordRange shows the whole-file statistics when it is done.
    if ((L > 0 || n == 1) && n > L) {
        AddRecordRange(n);
        AppendTableRows(n);
    }
    if (L == 0) {
        m_chartRow = 0;
        AddRecordRange(n);
        if (m_fillStopRow < 0 && m_data.Count() > 0)
            FillTable();
    }
    // One record shows as a short flat line: it was added twice above and is
    // added once more a moment later; the statistics count it once. Only at
    // the load that brought it, so that later activations add nothing.
    if (n == 1 && L == 0) {
        ResetSums(FileStats, true);
        RepeatLastRecord();
        ShownStats = FileStats;
        ShowStatistics();
    }
    LoadedCount = std::max(n, L);
    // An activation that brought no records repaints nothing: what follows
    // tells the chart only of what it changes.
    if (L == 0 || LoadedCount != L)
        m_chart.Changed();

    platform::chart::TChartAxis &bottom = m_chart.BottomAxis();
    const double maxX = m_chart.MaxXValue();
    if (AutoTimeMaxDown) {
        bottom.SetAutomaticMaximum(maxX >= bottom.Maximum());
    } else if (maxX > bottom.Maximum()) {
        AutoTimeMaxDown = true;
        bottom.SetAutomaticMaximum(true);
    } else {
        bottom.SetAutomaticMaximum(false);
    }
    AutoRangeValueAxes();
    if (HasInternalTemp)
        DrawLimitLines(0, platform::chart::clRed);
    if (HasExternalTemp)
        DrawLimitLines(1, platform::chart::clLime);
    if (HasHumidity)
        DrawLimitLines(2, platform::chart::clBlue);
}

void TGrafTab::AddRecordRange(int32_t end)
{
    ensureRecords(end);
    // Rows of the store that lie among the first `end` records of the file,
    // up to the first time that is no number.
    const int32_t count = m_data.Count();
    const int32_t from = m_chartRow;
    int32_t stop = from;
    if (from < count) {
        const ValueState *times = m_data.States(TimeFieldIndex);
        while (stop < count && times[stop] == ValueState::Valid)
            ++stop;
        // Series by series: each keeps its own gaps and sums, so this is the
        // record-by-record load in another order.
        for (int s = 0; s < 4; ++s)
            addSeriesPoints(s, from, stop);
        m_currentRow = stop < count ? stop : count - 1;
        m_chartRow = stop;
    }
    if (stop < count) {
        // The load stops at a time that is no number; the rest of the
        // file is not loaded again by later loads (set before the
        // message, whose box lets events run).
        flushPoints();
        m_chartRow = count;
        conversionError(stop, TimeFieldIndex);
    }
    flushPoints();
    ShownStats = FileStats;
    ShowStatistics();
}

namespace {
// The curve starts again one second before the value, so the restart shows
// as a step, not a line across the gap. The earlier point moves back over
// the points of later times only, to where the series sorts it (the run then
// joins the series in one piece; points of equal time keep their order).
void addRestart(std::vector<ChartPoint> &out, double x, double v, double oneSecond)
{
    out.push_back(ChartPoint{x, v, clNone});
    const ChartPoint before{x - oneSecond, v, clTeeColor};
    auto at = out.end();
    while (at != out.begin() && (at - 1)->X > before.X)
        --at;
    out.insert(at, before);
    out.push_back(ChartPoint{x, v, clTeeColor});
}
} // namespace

void TGrafTab::addSeriesPoints(int s, int32_t from, int32_t to)
{
    TLineSeries &series = Series(s);
    if (!series.Active() || !m_present[size_t(s)] || from >= to)
        return;
    const int field = series.Tag();
    const ValueState *states = field >= 0 && field < m_data.FieldCount() ? m_data.States(field) : nullptr;
    const double *values = states && m_data.HasValues(field) ? m_data.Values(field) : nullptr;
    const double *times = m_data.Values(TimeFieldIndex);
    auto &out = m_pending[size_t(s)];
    const size_t need = out.size() + size_t(to - from) + 64;
    if (out.capacity() < need)
        out.reserve(need);
    const bool fahrenheit = Fahrenheit != 0;
    uint8_t &prevValid = PrevValid[s];
    double &lastValue = LastValue[s];
    for (int32_t row = from; row < to; ++row) {
        const double x = times[row];
        if (values && states[row] == ValueState::Valid) {
            const double v = values[row];
            if (prevValid)
                out.push_back(ChartPoint{x, v, clTeeColor});
            else
                addRestart(out, x, v, kOneSecond);
            prevValid = 1;
            lastValue = v;
            AccumulateValue(FileStats, s, v, fahrenheit, MktExponent);
        } else {
            if (FileStats.Count[s] > 0) {
                out.push_back(ChartPoint{x, lastValue, prevValid ? clTeeColor : clNone});
                prevValid = 0;
            }
            AccumulateMissing(FileStats, s);
        }
    }
    // Many gaps may have grown the run beyond its reserve: the chart keeps
    // this storage, so it keeps no more than the points.
    if (out.capacity() > out.size() + out.size() / 8 + 64)
        out.shrink_to_fit();
}

void TGrafTab::AddRecordPoints(double x)
{
    if (m_currentRow < 0 || m_currentRow >= m_data.Count())
        return;
    for (int s = 0; s < 4; ++s) {
        TLineSeries &series = Series(s);
        if (!series.Active() || !m_present[size_t(s)])
            continue;
        const int field = series.Tag();
        auto &out = m_pending[size_t(s)];
        if (hasValue(m_currentRow, field)) {
            const double v = m_data.Value(m_currentRow, field);
            if (PrevValid[s])
                out.push_back(ChartPoint{x, v, clTeeColor});
            else
                addRestart(out, x, v, kOneSecond);
            PrevValid[s] = 1;
            LastValue[s] = v;
            AccumulateValue(FileStats, s, v, Fahrenheit != 0, MktExponent);
        } else {
            if (FileStats.Count[s] > 0) {
                out.push_back(ChartPoint{x, LastValue[s], PrevValid[s] ? clTeeColor : clNone});
                PrevValid[s] = 0;
            }
            AccumulateMissing(FileStats, s);
        }
    }
}

bool TGrafTab::hasValue(int32_t row, int field) const
{
    return field >= 0 && field < m_data.FieldCount() && m_data.State(row, field) == ValueState::Valid;
}

void TGrafTab::flushPoints()
{
    for (int s = 0; s < 4; ++s) {
        if (m_pending[size_t(s)].empty())
            continue;
        // The first load hands its storage to the series.
        Series(s).AddPoints(std::move(m_pending[size_t(s)]));
        m_pending[size_t(s)] = {};
    }
}

void TGrafTab::RepeatLastRecord()
{
    if (m_data.Count() == 0)
        return;
    m_currentRow = m_data.Count() - 1;
    if (m_data.State(m_currentRow, TimeFieldIndex) != ValueState::Valid)
        return;
    AddRecordPoints(m_data.Value(m_currentRow, TimeFieldIndex) + kSingleRecordSpan);
    flushPoints();
}

bool TGrafTab::limitLineSpan(double &x0, double &x1)
{
    // The lines span the internal temperature's times; when that series has
    // no points they span the other curves, so that a line never reaches back
    // to day 0 and squeezes the time axis.
    x0 = SeriesTint.MinXValue();
    x1 = SeriesTint.MaxXValue();
    bool haveSpan = SeriesTint.Count() > 0;
    if (!haveSpan) {
        for (int s = 0; s < 4; ++s) {
            TLineSeries &series = Series(s);
            if (series.Count() == 0)
                continue;
            x0 = haveSpan ? std::min(x0, series.MinXValue()) : series.MinXValue();
            x1 = haveSpan ? std::max(x1, series.MaxXValue()) : series.MaxXValue();
            haveSpan = true;
        }
    }
    return haveSpan;
}

void TGrafTab::DrawLimitLines(int sensor, TColor color)
{
    double x0 = 0, x1 = 0;
    const bool haveSpan = limitLineSpan(x0, x1);
    for (int high = 1; high >= 0; --high) {
        TLineSeries &line = *LimitLines[size_t(high ? sensor : sensor + 3)];
        line.SetParentChart(&m_chart);
        line.SetShowInLegend(false);
        line.SetActive(AlarmEnabled[high ? sensor + 3 : sensor] != 0);
        line.SetSeriesColor(color);
        line.SetPenStyle(Qt::DashLine);
        line.SetLineWidth(2);
        const double limit = high ? HighLimits[sensor] : LowLimits[sensor];
        auto at = [&line](int i, double x, double y) {
            const ChartPoint &p = line.Point(i);
            return p.X == x && p.Y == y && p.Color == clTeeColor;
        };
        const bool unchanged = haveSpan ? line.Count() == 2 && at(0, x0, limit) && at(1, x1, limit) : line.Count() == 0;
        if (unchanged)
            continue;
        line.Clear();
        if (haveSpan)
            line.AddPoints({ChartPoint{x0, limit, clTeeColor}, ChartPoint{x1, limit, clTeeColor}});
    }
}

void TGrafTab::ChartMeasBeforeDrawSeries()
{
    const struct { int sensor; int series; } pairs[] = {{0, GrafTint}, {1, GrafText}, {2, GrafFint}};
    for (const auto &p : pairs) {
        TLineSeries *high = LimitLines[size_t(p.sensor)].get();
        TLineSeries *low = LimitLines[size_t(p.sensor + 3)].get();
        if (!high || !low)
            continue;
        if (Series(p.series).Active()) {
            if (AlarmEnabled[p.sensor + 3])
                high->SetActive(true);
            if (AlarmEnabled[p.sensor])
                low->SetActive(true);
        } else {
            high->SetActive(false);
            low->SetActive(false);
        }
    }
}

// ---------------------------------------------------------------- statistics

void TGrafTab::ShowStatistics()
{
    for (int s = 0; s < 4; ++s) {
        if (!m_present[size_t(s)])
            continue;
        const int column = Series(s).Tag() - 3;
        const StatsCellTexts cells = StatisticsTexts(ShownStats, s, Fahrenheit != 0, MktExponent);
        if (cells.HasBasic) {
            setStatsCell(column, 1, cells.Minimum);
            setStatsCell(column, 2, cells.Mean);
            setStatsCell(column, 3, cells.Maximum);
        }
        if (cells.HasSpread)
            setStatsCell(column, 4, cells.StandardDeviation);
        if (cells.HasMkt)
            setStatsCell(column, 5, cells.Mkt);
    }
    View().StatsChanged();
}

void TGrafTab::ShowStatisticsHeader(bool selection)
{
    if (!m_statsCells.empty())
        m_statsCells[0][0] = selection ? UnitGrafTab::msgStatisticSelection : UnitGrafTab::msgStatistic;
    for (size_t r = 1; r < StatsWorkGrid.StatsRows.size(); ++r)
        StatsWorkGrid.StatsRows[r].Marked = selection ? 1 : 0;
    View().StatsChanged();
}

void TGrafTab::AccumulateSelectionRecord(int32_t row)
{
    for (int s = 0; s < 4; ++s) {
        TLineSeries &series = Series(s);
        if (!series.Active() || !m_present[size_t(s)])
            continue;
        const int field = series.Tag();
        if (hasValue(row, field))
            AccumulateValue(SelectionStats, s, m_data.Value(row, field), Fahrenheit != 0, MktExponent);
        else
            AccumulateMissing(SelectionStats, s);
    }
}

void TGrafTab::ComputeSelectionStatistics()
{
    ResetSums(SelectionStats, true);
    MktExponent = MktExponentValue();
    // Table row r shows record r - 1; the records come from the store, so the
    // chart reader is not touched.
    const int32_t end = std::min<int32_t>(SelEndRow, std::min<int32_t>(m_data.Count(), std::max(LoadedCount, 0)));
    for (int32_t row = std::max(SelStartRow - 1, 0); row < end; ++row) {
        if (m_data.State(row, TimeFieldIndex) != ValueState::Valid)
            break;
        AccumulateSelectionRecord(row);
    }
    ShownStats = SelectionStats;
    ShowStatistics();
}

} // namespace recordings
