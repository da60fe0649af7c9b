/*
 * Accumulates four value series one value at a time and turns the totals into display texts.
 * AccumulateValue adds to the caller's StatsBlock; StatisticsTexts later derives mean, deviation
 * and MKT from the sums and counts alone. Values of a temperature series must arrive in time
 * order, because each MKT term uses the midpoint with the value before. Accumulating and
 * displaying need the same Fahrenheit flag and exponent.
 */
#include "recordings/Statistics.h"
#include "platform/Format.h"

#include <cmath>
#include <cstring>

namespace recordings {

namespace {
// Where each series keeps its sum of squares.
constexpr int kSquaresIndex[4] = {0, 2, 3, 1};
constexpr long double kKelvinOffset = 273.15L;
constexpr long double kRankineOffset = 459.67L;
const QString kMinMaxFormat = QStringLiteral("#0.0");
const QString kDewMinMaxFormat = QStringLiteral("#0.00");
const QString kMeanFormat = QStringLiteral("#0.00");

// exp(exponent / kelvin). Stored temperatures come in steps of a tenth or a
// hundredth of a degree, so the midpoints take few distinct values: each
// term is computed once and then looked up (the same bits as computed).
long double mktTerm(long double exponent, double kelvin)
{
    struct Entry {
        uint64_t bits = 0;
        long double exponent = 0;
        long double term = 0;
        bool used = false;
    };
    // One table per thread, so lookups need no lock.
    static thread_local Entry cache[1024];
    uint64_t bits = 0;
    std::memcpy(&bits, &kelvin, sizeof bits);
    // The shift by 54 leaves the top 10 bits, an index from 0 to 1023; it must change together
    // with the table size.
    Entry &e = cache[(bits * 0x9E3779B97F4A7C15ull) >> 54];
    // The exponent is part of the key. Another temperature that falls on the same slot overwrites
    // the entry.
    if (!e.used || e.bits != bits || e.exponent != exponent) {
        e.bits = bits;
        e.exponent = exponent;
        e.term = std::exp(exponent / (long double)kelvin);
        e.used = true;
    }
    return e.term;
}
} // namespace

long double StatsBlock::SumOfSquares(int series) const { return SumSquares[kSquaresIndex[series]]; }

long double MktExponentValue() { return -(10000.0L + 0x1p-39L); }

int MktIndexOf(int series)
{
    if (series == StatsTint)
        return 0;
    if (series == StatsText)
        return 1;
    return -1;
}

void AccumulateValue(StatsBlock &b, int s, double v, bool fahrenheit, long double mktExponent)
{
    b.Sum[s] += v;
    b.SumSquares[kSquaresIndex[s]] += (long double)v * (long double)v;
    const int t = MktIndexOf(s);
    // The first value replaces whatever minimum and maximum were there and adds no MKT term, so n
    // values give n - 1 terms.
    if (b.Count[s] <= 0) {
        b.MinMax[2 * s] = b.MinMax[2 * s + 1] = v;
        if (t >= 0)
            b.PreviousTemp[t] = v;
    } else {
        if (v < b.MinMax[2 * s])
            b.MinMax[2 * s] = v;
        if (v > b.MinMax[2 * s + 1])
            b.MinMax[2 * s + 1] = v;
        if (t >= 0) {
            // Values 20 and 21 °C give the midpoint 20.5, or 293.65 K; 68 and 70 °F give 69, about
            // 293.71 K.
            const double mid = double(((long double)b.PreviousTemp[t] + (long double)v) * 0.5L);
            const double kelvin = fahrenheit ? double(((long double)mid + kRankineOffset) * 5.0L * (1.0L / 9.0L))
                                             : double((long double)mid + kKelvinOffset);
            b.MktSum[t] += mktTerm(mktExponent, kelvin);
            b.PreviousTemp[t] = v;
        }
    }
    b.Count[s] += 1;
}

void AccumulateMissing(StatsBlock &b, int s) { b.Missing[s] += 1; }

void ResetSums(StatsBlock &b, bool missingCounts)
{
    for (int i = 0; i < 4; ++i) {
        b.Sum[i] = 0;
        b.SumSquares[i] = 0;
        b.Count[i] = 0;
        if (missingCounts)
            b.Missing[i] = 0;
    }
    // PreviousTemp can stay: with the count at 0 the next value overwrites it before it is read.
    b.MktSum[0] = b.MktSum[1] = 0;
}

long double MktDisplayValue(const StatsBlock &b, int s, bool fahrenheit, long double mktExponent)
{
    const int t = MktIndexOf(s);
    const int n = b.Count[s];
    // A single value has no midpoint, and n - 1 would divide by zero below.
    if (t < 0 || n <= 1)
        return 0;
    // Exponent and logarithm are both negative, so the result is positive: two values of 20 °C
    // give a logarithm near -34.11 and lead back to 293.15 K.
    const double kelvin = double(mktExponent / std::log(b.MktSum[t] / (long double)(n - 1)));
    return fahrenheit ? (long double)kelvin * 9.0L * 0.2L - kRankineOffset : (long double)kelvin - kKelvinOffset;
}

StatsCellTexts StatisticsTexts(const StatsBlock &b, int s, bool fahrenheit, long double mktExponent)
{
    StatsCellTexts cells;
    const int n = b.Count[s];
    if (n <= 0)
        return cells;
    const QString &minMax = s == StatsDint ? kDewMinMaxFormat : kMinMaxFormat;
    cells.HasBasic = true;
    cells.Minimum = platform::FormatFloat(minMax, b.Minimum(s));
    cells.Maximum = platform::FormatFloat(minMax, b.Maximum(s));
    cells.Mean = platform::FormatFloat(kMeanFormat, b.Sum[s] / (long double)n);
    if (n > 1) {
        // Sample variance from the running sums: 1, 2, 3 give (14 - 36 / 3) / 2 = 1.
        const long double variance = (b.SumOfSquares(s) - b.Sum[s] * b.Sum[s] / (long double)n) / (long double)(n - 1);
        // Rounding can push the variance of equal values just below zero, where the root would be
        // NaN.
        const long double deviation = variance > 0 ? std::sqrt(variance) : 0.0L;
        cells.HasSpread = true;
        cells.StandardDeviation = platform::FormatFloat(kMeanFormat, deviation);
        if (MktIndexOf(s) >= 0) {
            cells.HasMkt = true;
            cells.Mkt = platform::FormatFloat(kMeanFormat, MktDisplayValue(b, s, fahrenheit, mktExponent));
        }
    }
    return cells;
}

} // namespace recordings
