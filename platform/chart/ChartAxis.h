#pragma once
// One axis of the chart: its range with automatic ends, the desired label
// increment and the one used at the last paint, minor ticks, grid, title,
// label formats (a FormatFloat pattern for values, a FormatDateTime pattern for
// date-time values, where a carriage return starts another label line).
#include "platform/chart/ChartTypes.h"

#include <QString>
#include <functional>
#include <vector>

namespace platform::chart {

class TChartModel;

class TChartAxis {
public:
    TChartAxis(TChartModel *chart, bool horizontal);
    TChartAxis(const TChartAxis &) = delete;
    TChartAxis &operator=(const TChartAxis &) = delete;

    bool Horizontal() const { return horizontal_; }

    double Minimum() const { return min_; }
    double Maximum() const { return max_; }
    // Setting an end switches its automatic mode off.
    void SetMinimum(double value);
    void SetMaximum(double value);
    // Both ends; refused (false, nothing changed) when min > max.
    bool SetMinMax(double min, double max);

    // Automatic is both ends automatic; setting it sets both.
    bool Automatic() const { return autoMin_ && autoMax_; }
    void SetAutomatic(bool on);
    bool AutomaticMinimum() const { return autoMin_; }
    void SetAutomaticMinimum(bool on);
    bool AutomaticMaximum() const { return autoMax_; }
    void SetAutomaticMaximum(bool on);

    // Desired label increment (0: chosen from the range), and the increment
    // that the last paint used (the desired one, widened until the labels fit).
    double Increment() const { return increment_; }
    void SetIncrement(double value);
    double CalcIncrement() const { return calcIncrement_; }

    int MinorTickCount() const { return minorTicks_; }
    void SetMinorTickCount(int count);
    bool GridVisible() const { return grid_; }
    void SetGridVisible(bool visible);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    QString Title() const { return title_; }
    void SetTitle(const QString &title);
    TColor TitleFontColor() const { return titleColor_; }
    void SetTitleFontColor(TColor color);
    TColor LabelsFontColor() const { return labelColor_; }
    void SetLabelsFontColor(TColor color);
    QString ValueFormat() const { return valueFormat_; }
    void SetValueFormat(const QString &format);
    bool DateTime() const { return dateTime_; }
    void SetDateTime(bool on);
    QString DateTimeFormat() const { return dateTimeFormat_; }
    void SetDateTimeFormat(const QString &format);
    bool LabelsMultiLine() const { return multiLine_; }
    void SetLabelsMultiLine(bool on);

    // For the chart: the range computed by the automatic ends (flags untouched),
    // and the increment used by a paint.
    void SetRangeFromData(double min, double max);
    void SetCalcIncrement(double value) { calcIncrement_ = value; }
    // Another axis that always takes the same range (the two value axes).
    void SetRangePartner(TChartAxis *partner) { partner_ = partner; }

    // The text of a label at value v.
    QString LabelText(double value) const;

private:
    void changed();
    void copyRangeToPartner();

    TChartModel *chart_;
    TChartAxis *partner_ = nullptr;
    bool horizontal_;
    double min_ = 0, max_ = 0;
    bool autoMin_ = true, autoMax_ = true;
    double increment_ = 0, calcIncrement_ = 0;
    int minorTicks_ = 3;
    bool grid_ = true, visible_ = true;
    QString title_;
    TColor titleColor_ = clBlack, labelColor_ = clBlack;
    QString valueFormat_ = QStringLiteral("#,##0.###");
    bool dateTime_ = false;
    QString dateTimeFormat_;
    bool multiLine_ = false;
};

struct AxisTicks {
    double Increment = 0;
    std::vector<double> Major;
    std::vector<double> Minor;
    std::vector<QString> Labels;
};

// Chooses the increment and places the ticks for a range: starting from the
// desired increment, the next larger step is taken while more labels would
// stand on the axis than fit (lengthPx / (label extent + a gap)). Date-time
// axes step through seconds, minutes, hours, days, weeks, months and years.
AxisTicks ComputeAxisTicks(const TChartAxis &axis, double min, double max, int lengthPx,
                           const std::function<int(const QString &)> &labelExtent);

// The step after inc in the 1-2-5 sequence, and in the date-time step table.
double NextValueStep(double inc);
double NextDateTimeStep(double inc);

} // namespace platform::chart
