/*
 * Keeps the range of an axis, turns values into label text and works out where ticks go. The range
 * setters pass through setRange, which stores the ends, copies them to a partner axis and then
 * tells the chart; SetRangeFromData fills the automatic ends without telling it. ComputeAxisTicks
 * picks a step, lets the tick helpers place the marks, measures their labels through LabelText and
 * takes larger steps until neighbours no longer touch.
 */
#include "platform/chart/ChartAxis.h"
#include "platform/chart/ChartModel.h"
#include "platform/DateTime.h"
#include "platform/Format.h"

#include <algorithm>
#include <cmath>

namespace platform::chart {

namespace {
// Date-time values count days, so a second is this fraction of 1.
constexpr double kSecond = 1.0 / 86400.0;
// The date-time steps, in days; from half a month on the ticks follow the calendar.
const double kDateTimeSteps[] = {
    kSecond,        5 * kSecond,    10 * kSecond,  15 * kSecond,  30 * kSecond,
    60 * kSecond,   300 * kSecond,  600 * kSecond, 900 * kSecond, 1800 * kSecond,
    1.0 / 24,       2.0 / 24,       6.0 / 24,      12.0 / 24,     1.0,
    2.0,            3.0,            7.0,           15.0,          30.0,
    60.0,           90.0,           120.0,         180.0,         365.0,
};
// Bounds the tick loops, so a tiny step over a huge range still ends.
constexpr int kMaxTicks = 2000;
} // namespace

TChartAxis::TChartAxis(TChartModel *chart, bool horizontal) : m_chart(chart), m_horizontal(horizontal) {}

void TChartAxis::changed()
{
    if (m_chart)
        m_chart->Changed();
}

void TChartAxis::copyRangeToPartner()
{
    if (!m_partner)
        return;
    TChartAxis *p = m_partner;
    m_partner = nullptr;  // no echo back
    // The fields are written directly, not through the partner's setters, so the partner sends no
    // notice of its own.
    p->m_min = m_min;
    p->m_max = m_max;
    p->m_autoMin = m_autoMin;
    p->m_autoMax = m_autoMax;
    m_partner = p;
}

// The range setters tell the chart only of a change: a load that sets the
// ends the axis already has costs no repaint.
bool TChartAxis::sameRange(double min, double max, bool autoMin, bool autoMax) const
{
    // The comparison is exact. The partner is compared too, so a partner that differs is brought
    // back in line even when this axis already has the wanted range.
    auto same = [&](const TChartAxis &a) {
        return a.m_min == min && a.m_max == max && a.m_autoMin == autoMin && a.m_autoMax == autoMax;
    };
    return same(*this) && (!m_partner || same(*m_partner));
}

void TChartAxis::setRange(double min, double max, bool autoMin, bool autoMax)
{
    if (sameRange(min, max, autoMin, autoMax))
        return;
    m_min = min;
    m_max = max;
    m_autoMin = autoMin;
    m_autoMax = autoMax;
    // The partner is updated before the notice goes out, so whoever reacts to it finds both axes
    // with the same range.
    copyRangeToPartner();
    changed();
}

// The order of the ends is not checked: going from 0..10 to 20..30 with this call first passes
// through 20..10, for which ComputeAxisTicks gives no ticks. SetMinMax moves both at once.
void TChartAxis::SetMinimum(double value) { setRange(value, m_max, false, m_autoMax); }

void TChartAxis::SetMaximum(double value) { setRange(m_min, value, m_autoMin, false); }

bool TChartAxis::SetMinMax(double min, double max)
{
    // Written as a negation so that NaN is refused too; equal ends are accepted.
    if (!(min <= max))
        return false;
    setRange(min, max, false, false);
    return true;
}

// The current numbers stay in place until SetRangeFromData replaces them.
void TChartAxis::SetAutomatic(bool on) { setRange(m_min, m_max, on, on); }

void TChartAxis::SetAutomaticMinimum(bool on) { setRange(m_min, m_max, on, m_autoMax); }

void TChartAxis::SetAutomaticMaximum(bool on) { setRange(m_min, m_max, m_autoMin, on); }

// A fixed end keeps its value: with a fixed minimum of 0 and an automatic maximum, data from 3 to
// 17 gives 0..17. No change is reported, so the call does not itself ask for a repaint.
void TChartAxis::SetRangeFromData(double min, double max)
{
    if (m_autoMin)
        m_min = min;
    if (m_autoMax)
        m_max = max;
    copyRangeToPartner();
}

// Each generated setter reports real changes only. Unlike the range, these values are not copied
// to the partner.
#define AXIS_SETTER(name, member, type) \
    void TChartAxis::name(type value)   \
    {                                   \
        if (member == value)            \
            return;                     \
        member = value;                 \
        changed();                      \
    }
AXIS_SETTER(SetIncrement, m_increment, double)
AXIS_SETTER(SetMinorTickCount, m_minorTicks, int)
AXIS_SETTER(SetGridVisible, m_grid, bool)
AXIS_SETTER(SetVisible, m_visible, bool)
AXIS_SETTER(SetTitle, m_title, const QString &)
AXIS_SETTER(SetTitleFontColor, m_titleColor, TColor)
AXIS_SETTER(SetLabelsFontColor, m_labelColor, TColor)
AXIS_SETTER(SetValueFormat, m_valueFormat, const QString &)
AXIS_SETTER(SetDateTime, m_dateTime, bool)
AXIS_SETTER(SetDateTimeFormat, m_dateTimeFormat, const QString &)
AXIS_SETTER(SetLabelsMultiLine, m_multiLine, bool)
#undef AXIS_SETTER

QString TChartAxis::LabelText(double value) const
{
    if (m_dateTime) {
        QString pattern = m_dateTimeFormat;
        if (pattern.isEmpty())
            pattern = m_calcIncrement >= 1.0 ? QStringLiteral("dd.mm.yy") : QStringLiteral("hh:mm:ss");
        QString text = platform::FormatDateTime(pattern, value);
        // The pair must go before the lone carriage return, or one line break would become two.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        if (!m_multiLine)
            text.replace(QLatin1Char('\n'), QLatin1Char(' '));
        return text;
    }
    return platform::FormatFloat(m_valueFormat, (long double)value);
}

// Walks the 1-2-5 sequence upwards: 0.2 gives 0.5, 5 gives 10, and a value in between such as 3
// gives 5. A step that is zero, negative or not finite restarts at 1.
double NextValueStep(double inc)
{
    if (!(inc > 0) || !std::isfinite(inc))
        return 1.0;
    const double magnitude = std::pow(10.0, std::floor(std::log10(inc)));
    const double mantissa = inc / magnitude;
    // The limits lie just below 2 and 5 because the division may yield 1.9999999 for a step of 2;
    // with an exact limit the same step would come back and the caller's loop would not advance.
    if (mantissa < 1.999999)
        return 2 * magnitude;
    if (mantissa < 4.999999)
        return 5 * magnitude;
    return 10 * magnitude;
}

double NextDateTimeStep(double inc)
{
    // The margin skips a step that equals inc up to rounding, so the result is truly larger. Past
    // the table, 365 gives 730.
    for (double step : kDateTimeSteps)
        if (step > inc * (1 + 1e-9))
            return step;
    // Whole years beyond the table.
    const double years = std::floor(inc / 365.0 + 1e-9);
    return (years + 1) * 365.0;
}

namespace {

// The smallest table step that is at least the desired one.
double FirstDateTimeStep(double desired)
{
    for (double step : kDateTimeSteps)
        if (step >= desired * (1 - 1e-9))
            return step;
    // Rounds up to whole years: 500 days become 730.
    return std::ceil(desired / 365.0 - 1e-9) * 365.0;
}

void MultiplesIn(double min, double max, double inc, std::vector<double> &out)
{
    // For min 0.3 and inc 0.25 the quotient 1.2 rounds up to 2, so the ticks begin at 0.5. The
    // small allowance keeps a tick that lies on the minimum itself.
    const double first = std::ceil(min / inc - 1e-7);
    for (double k = first; int(out.size()) < kMaxTicks; k += 1) {
        // Multiplying instead of adding inc repeatedly keeps rounding errors from piling up.
        double t = k * inc;
        if (t > max + std::abs(inc) * 1e-7)
            break;
        // Rounding up can give a negative zero, as with min -0.3 and inc 1; a plain 0 keeps a
        // minus sign out of the label.
        if (std::abs(t) < std::abs(inc) * 1e-9)
            t = 0;
        out.push_back(t);
    }
}

// Calendar ticks for steps of half a month and more: months stepping by
// `months` (0 = half months: the 1st and the 15th).
void CalendarTicks(double min, double max, int months, std::vector<double> &out)
{
    // Starts at the first of the month that holds min, so candidates before min are passed over
    // below.
    DateTimeParts p = DecodeDateTime(min);
    int year = p.year, month = p.month;
    for (int guard = 0; guard < kMaxTicks * 2 && int(out.size()) < kMaxTicks; ++guard) {
        if (months == 0) {
            for (int day : {1, 15}) {
                double t = EncodeDateTime(year, month, day);
                if (t > max + 1e-9)
                    return;
                if (t >= min - 1e-9)
                    out.push_back(t);
            }
            ++month;
        } else {
            double t = EncodeDateTime(year, month, 1);
            if (t > max + 1e-9)
                return;
            // Months are counted from January, so a step of 3 gives January, April, July and
            // October wherever the range begins.
            if (t >= min - 1e-9 && ((month - 1) % months == 0 || months == 1))
                out.push_back(t);
            ++month;
        }
        if (month > 12) {
            month = 1;
            ++year;
        }
        if (year > 9999)
            return;
    }
}

void DateTimeTicks(double min, double max, double inc, std::vector<double> &out)
{
    // The limits lie between table steps: up to 7 days plain multiples, 15 half months, 30 to 180
    // months, from 365 years.
    if (inc < 14.5) {
        MultiplesIn(min, max, inc, out);
        return;
    }
    if (inc < 29)
        CalendarTicks(min, max, 0, out);
    else if (inc < 364) {
        const int months = std::max(1, int(std::lround(inc / 30.0)));
        // Five does not divide a year and would leave uneven gaps at its end, so six is used.
        CalendarTicks(min, max, months == 5 ? 6 : months, out);
    } else {
        const int years = std::max(1, int(std::lround(inc / 365.0)));
        DateTimeParts p = DecodeDateTime(min);
        for (int y = p.year; y <= 9999 && int(out.size()) < kMaxTicks; ++y) {
            // Years are taken by divisibility, so the ticks stay on the same years while the range
            // scrolls.
            if (y % years)
                continue;
            double t = EncodeDateTime(y, 1, 1);
            if (t > max + 1e-9)
                break;
            if (t >= min - 1e-9)
                out.push_back(t);
        }
    }
}

} // namespace

AxisTicks ComputeAxisTicks(const TChartAxis &axis, double min, double max, int lengthPx,
                           const std::function<int(const QString &)> &labelExtent)
{
    AxisTicks result;
    if (!std::isfinite(min) || !std::isfinite(max) || max < min)
        return result;
    // Keeps the divisions below defined when both ends are equal.
    const double range = std::max(max - min, 1e-300);
    // How many labels fit: each needs its extent and a gap.
    const QString sample = axis.LabelText(axis.DateTime() ? min : (std::abs(max) > std::abs(min) ? max : min));
    const int extent = std::max(1, labelExtent ? labelExtent(sample) : 10);
    const int gap = axis.Horizontal() ? 12 : 8;
    // An estimate from one sample label: 400 pixels, an extent of 38 and a gap of 12 allow 8
    // labels.
    const double maxLabels = std::max(1.0, double(std::max(lengthPx, 1)) / double(extent + gap));

    double inc;
    if (axis.DateTime()) {
        // A desired increment is a lower bound: it is enlarged when its labels would not fit.
        inc = FirstDateTimeStep(axis.Increment() > 0 ? axis.Increment() : range / maxLabels);
        for (int i = 0; i < 200 && range / inc > maxLabels; ++i)
            inc = NextDateTimeStep(inc);
    } else {
        inc = axis.Increment() > 0 ? axis.Increment() : 0;
        if (!(inc > 0)) {
            // No desired increment: a 1-2-5 step near range / labels.
            inc = std::pow(10.0, std::floor(std::log10(range / maxLabels)));
        }
        // With a range of 100 and room for 8 labels, the start is 10; that makes 10 intervals, so
        // the step becomes 20.
        for (int i = 0; i < 1000 && range / inc > maxLabels; ++i)
            inc = NextValueStep(inc);
    }
    // Calendar steps are uneven (half months, months) and labels differ in
    // width, so the placed labels are measured too: while two neighbours would
    // touch, the next larger step is taken.
    const double pxPerUnit = double(std::max(lengthPx, 1)) / range;
    for (int attempt = 0; attempt < 64; ++attempt) {
        result.Major.clear();
        if (axis.DateTime())
            DateTimeTicks(min, max, inc, result.Major);
        else
            MultiplesIn(min, max, inc, result.Major);
        bool fits = true;
        int prevExtent = 0;
        for (size_t i = 0; i < result.Major.size() && fits && labelExtent; ++i) {
            const int e = std::max(1, labelExtent(axis.LabelText(result.Major[i])));
            // Labels are taken as centred on their ticks, so two neighbours need half of each
            // extent plus the gap: two of 38 with a gap of 12 need 50 pixels.
            if (i > 0 && (result.Major[i] - result.Major[i - 1]) * pxPerUnit < (prevExtent + e) / 2.0 + gap)
                fits = false;
            prevExtent = e;
        }
        if (fits || result.Major.size() < 2)
            break;
        inc = axis.DateTime() ? NextDateTimeStep(inc) : NextValueStep(inc);
    }
    result.Increment = inc;

    const int minor = std::max(0, axis.MinorTickCount());
    if (minor > 0 && !result.Major.empty()) {
        std::vector<double> marks;
        marks.reserve(result.Major.size() + 2);
        // An assumed mark one step outside each end lets minor ticks also fill the stretches
        // before the first and after the last major tick; those outside the range are dropped
        // below.
        marks.push_back(result.Major.front() - inc);
        marks.insert(marks.end(), result.Major.begin(), result.Major.end());
        marks.push_back(result.Major.back() + inc);
        for (size_t i = 0; i + 1 < marks.size() && int(result.Minor.size()) < kMaxTicks * 4; ++i) {
            // Three minor ticks between 0 and 20 divide the interval by four and fall on 5, 10 and
            // 15.
            const double step = (marks[i + 1] - marks[i]) / (minor + 1);
            for (int j = 1; j <= minor; ++j) {
                const double t = marks[i] + j * step;
                if (t >= min && t <= max)
                    result.Minor.push_back(t);
            }
        }
    }
    result.Labels.reserve(result.Major.size());
    // Labels keep the order of Major, so equal indexes belong together.
    for (double t : result.Major)
        result.Labels.push_back(axis.LabelText(t));
    return result;
}

} // namespace platform::chart
