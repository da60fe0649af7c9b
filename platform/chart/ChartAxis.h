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

    bool Horizontal() const { return m_horizontal; }

    double Minimum() const { return m_min; }
    double Maximum() const { return m_max; }
    // Setting an end switches its automatic mode off.
    void SetMinimum(double value);
    void SetMaximum(double value);
    // Both ends; refused (false, nothing changed) when min > max.
    bool SetMinMax(double min, double max);

    // Automatic is both ends automatic; setting it sets both.
    bool Automatic() const { return m_autoMin && m_autoMax; }
    void SetAutomatic(bool on);
    bool AutomaticMinimum() const { return m_autoMin; }
    void SetAutomaticMinimum(bool on);
    bool AutomaticMaximum() const { return m_autoMax; }
    void SetAutomaticMaximum(bool on);

    // Desired label increment (0: chosen from the range), and the increment
    // that the last paint used (the desired one, widened until the labels fit).
    double Increment() const { return m_increment; }
    void SetIncrement(double value);
    double CalcIncrement() const { return m_calcIncrement; }

    int MinorTickCount() const { return m_minorTicks; }
    void SetMinorTickCount(int count);
    bool GridVisible() const { return m_grid; }
    void SetGridVisible(bool visible);
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    QString Title() const { return m_title; }
    void SetTitle(const QString &title);
    TColor TitleFontColor() const { return m_titleColor; }
    void SetTitleFontColor(TColor color);
    TColor LabelsFontColor() const { return m_labelColor; }
    void SetLabelsFontColor(TColor color);
    QString ValueFormat() const { return m_valueFormat; }
    void SetValueFormat(const QString &format);
    bool DateTime() const { return m_dateTime; }
    void SetDateTime(bool on);
    QString DateTimeFormat() const { return m_dateTimeFormat; }
    void SetDateTimeFormat(const QString &format);
    bool LabelsMultiLine() const { return m_multiLine; }
    void SetLabelsMultiLine(bool on);

    // For the chart: the range computed by the automatic ends (flags untouched),
    // and the increment used by a paint.
    void SetRangeFromData(double min, double max);
    void SetCalcIncrement(double value) { m_calcIncrement = value; }
    // Another axis that always takes the same range (the two value axes).
    void SetRangePartner(TChartAxis *partner) { m_partner = partner; }

    // The text of a label at value v.
    QString LabelText(double value) const;

private:
    void changed();
    void copyRangeToPartner();
    bool sameRange(double min, double max, bool autoMin, bool autoMax) const;
    void setRange(double min, double max, bool autoMin, bool autoMax);

    TChartModel *m_chart;
    TChartAxis *m_partner = nullptr;
    bool m_horizontal;
    double m_min = 0, m_max = 0;
    bool m_autoMin = true, m_autoMax = true;
    double m_increment = 0, m_calcIncrement = 0;
    int m_minorTicks = 3;
    bool m_grid = true, m_visible = true;
    QString m_title;
    TColor m_titleColor = clBlack, m_labelColor = clBlack;
    QString m_valueFormat = QStringLiteral("#,##0.###");
    bool m_dateTime = false;
    QString m_dateTimeFormat;
    bool m_multiLine = false;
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
