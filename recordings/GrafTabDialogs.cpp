// The measurement window's side of its three small dialogs: what the chart
// settings, the alarm limits and the zoom range change in the window once
// the user accepted them.
#include "recordings/GrafSettingsValues.h"
#include "recordings/GrafTab.h"
#include "platform/Format.h"
#include "platform/gui/MessageBox.h"

#include <cmath>
#include <utility>

namespace recordings {

const QString msgWrongDataFormat = QStringLiteral("Falsches Datenformat");

using platform::chart::ChartPoint;
using platform::chart::TChartAxis;
using platform::chart::clTeeColor;

void TGrafTab::ApplyChartSettings(const ChartSettingsChoice &choice)
{
    TChartAxis &left = m_chart.LeftAxis(), &right = m_chart.RightAxis(), &bottom = m_chart.BottomAxis();
    left.SetMinorTickCount(choice.LeftTicks);
    right.SetMinorTickCount(choice.LeftTicks);
    bottom.SetMinorTickCount(choice.BottomTicks);

    // Each end is applied when its edit was changed; an edit the user left
    // as it was filled reads as the value it showed, not as a change of the
    // digits beyond the three it shows.
    auto valueEnd = [&](bool minimum) {
        long double own = 0, lo = 0, hi = 0;
        if (!platform::TryStrToFloat(minimum ? choice.TempMinimum : choice.TempMaximum, own)) {
            platform::gui::ShowMessage(msgWrongDataFormat);
            return;
        }
        if (double(own) == GrafSettingsValues::ShownValue(minimum ? choice.ValueMin : choice.ValueMax))
            return;
        if (!platform::TryStrToFloat(choice.TempMinimum, lo) || !platform::TryStrToFloat(choice.TempMaximum, hi) ||
            !left.SetMinMax(double(lo), double(hi))) {
            platform::gui::ShowMessage(msgWrongDataFormat);
            return;
        }
        right.SetMinMax(double(lo), double(hi));
        (minimum ? AutoMinDown : AutoMaxDown) = false;
    };
    valueEnd(true);
    valueEnd(false);

    // Both ends against the range the axis had: the first one set moves the other.
    const double shownMin = bottom.Minimum(), shownMax = bottom.Maximum();
    if (choice.NewStartTime != shownMin) {
        bottom.SetMinMax(choice.NewStartTime, choice.NewStopTime);
        bottom.SetAutomaticMinimum(false);
        AutoTimeMinDown = false;
    }
    if (choice.NewStopTime != shownMax) {
        bottom.SetMinMax(choice.NewStartTime, choice.NewStopTime);
        bottom.SetAutomaticMaximum(false);
        AutoTimeMaxDown = false;
    }
    View().AutoButtonsChanged();

    LineWidth = choice.LineWidth;
    SetSeriesLineWidth(m_chart.View3D() ? 0 : LineWidth);
    FixedAxisMinutes = choice.TimeLength;
    FixedAxisSpan = FixedAxisMinutes / 1440.0;
    View().RepaintChart();
}

void TGrafTab::ApplyLimits(const double (&limits)[6], const uint8_t (&enabled)[6])
{
    double x0 = 0, x1 = 0;
    const bool haveSpan = limitLineSpan(x0, x1);
    for (int s = 0; s < 3; ++s) {
        LowLimits[s] = limits[s];
        HighLimits[s] = limits[s + 3];
    }
    for (int i = 0; i < 6; ++i)
        AlarmEnabled[i] = enabled[i] ? 1 : 0;
    // The lines take their activation at the next paint (BeforeDrawSeries).
    for (int s = 0; s < 3; ++s) {
        for (int high = 1; high >= 0; --high) {
            TLineSeries *line = LimitLines[size_t(high ? s : s + 3)].get();
            if (!line)
                continue;
            line->Clear();
            const double limit = high ? HighLimits[s] : LowLimits[s];
            if (haveSpan && AlarmEnabled[high ? s + 3 : s])
                line->AddPoints({ChartPoint{x0, limit, clTeeColor}, ChartPoint{x1, limit, clTeeColor}});
        }
    }
    BuildColumnDescriptors();
    View().RepaintTable();
    View().RepaintChart();
}

std::vector<DatesStruct> TGrafTab::BuildDayList() const
{
    std::vector<DatesStruct> days;
    const int32_t last = LastTableRow();
    for (int32_t row = 1; row <= last; ++row) {
        const platform::TDateTime t = RowTime(row);
        const int32_t day = int32_t(std::floor(t));
        if (!days.empty() && days.back().DayNumber == day)
            continue;
        if (!days.empty())
            days.back().LastTimeText = platform::TimeToStr(RowTime(row - 1));
        DatesStruct d;
        d.DayNumber = day;
        d.DateText = platform::DateToStr(t);
        d.FirstTimeText = platform::TimeToStr(t);
        days.push_back(d);
    }
    if (!days.empty())
        days.back().LastTimeText = platform::TimeToStr(RowTime(last));
    return days;
}

bool TGrafTab::PrepareZoomRange(SetZoomFromTo &dialog)
{
    // The dialog serves every window: each keeps its own list and hands it over.
    if (!DayListBuilt) {
        m_days = BuildDayList();
        DayListBuilt = 1;
    }
    if (m_days.empty())
        return false;
    dialog.Days = m_days;
    dialog.HasSelection = SelAnchorRow;
    dialog.FromTime = RowTime(SelAnchorRow ? SelStartRow : 1);
    dialog.ToTime = RowTime(SelAnchorRow ? SelEndRow : LastTableRow());
    return true;
}

void TGrafTab::ApplyZoomRange(const SetZoomFromTo &dialog)
{
    if (!dialog.Accepted)
        return;
    platform::TDateTime from = dialog.FromTime, to = dialog.ToTime;
    if (from > to)
        std::swap(from, to);
    SelectTimeRange(from, to);
}

} // namespace recordings
