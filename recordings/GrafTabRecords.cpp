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
    // Rows of the store that lie among the first `end` records of the file.
    while (m_chartRow < m_data.Count()) {
        m_currentRow = m_chartRow;
        if (m_data.State(m_chartRow, TimeFieldIndex) != ValueState::Valid) {
            // The load stops at a time that is no number; the rest of the
            // file is not loaded again by later loads (set before the
            // message, whose box lets events run).
            flushPoints();
            const int32_t bad = m_chartRow;
            m_chartRow = m_data.Count();
            conversionError(bad, TimeFieldIndex);
            break;
        }
        AddRecordPoints(m_data.Value(m_chartRow, TimeFieldIndex));
        ++m_chartRow;
    }
    flushPoints();
    ShownStats = FileStats;
    ShowStatistics();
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
            if (PrevValid[s]) {
                out.push_back(ChartPoint{x, v, clTeeColor});
            } else {
                // The curve starts again one second before the value, so the
                // restart shows as a step, not a line across the gap.
                out.push_back(ChartPoint{x, v, clNone});
                out.push_back(ChartPoint{x - kOneSecond, v, clTeeColor});
                out.push_back(ChartPoint{x, v, clTeeColor});
            }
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
        Series(s).AddPoints(m_pending[size_t(s)]);
        m_pending[size_t(s)].clear();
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

void TGrafTab::DrawLimitLines(int sensor, TColor color)
{
    // The lines span the internal temperature's times; when that series has
    // no points they span the other curves, so that a line never reaches back
    // to day 0 and squeezes the time axis.
    double x0 = SeriesTint.MinXValue(), x1 = SeriesTint.MaxXValue();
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
    for (int high = 1; high >= 0; --high) {
        TLineSeries &line = *LimitLines[size_t(high ? sensor : sensor + 3)];
        line.SetParentChart(&m_chart);
        line.SetShowInLegend(false);
        line.SetActive(AlarmEnabled[high ? sensor + 3 : sensor] != 0);
        line.Clear();
        line.SetSeriesColor(color);
        line.SetPenStyle(Qt::DashLine);
        line.SetLineWidth(2);
        if (haveSpan) {
            const double limit = high ? HighLimits[sensor] : LowLimits[sensor];
            line.AddPoints({ChartPoint{x0, limit, clTeeColor}, ChartPoint{x1, limit, clTeeColor}});
        }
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
