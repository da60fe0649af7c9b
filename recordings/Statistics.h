#pragma once
// Statistics of the measurement window: minimum, mean, maximum, standard
// deviation of each value series and the mean kinetic temperature (MKT) of the
// two temperature series, accumulated in 80-bit long double.
//
// The MKT averages exp(-dH/R / T) over the midpoints between consecutive valid
// values (each midpoint weighted equally) with dH/R = 10000 K:
//   MKT = -dH/R / ln(sum / (n - 1)).
#include <QString>
#include <cstdint>

namespace recordings {

// The four series, in their order.
enum StatsSeries : int { StatsTint = 0, StatsFint = 1, StatsDint = 2, StatsText = 3, StatsSeriesCount = 4 };

struct StatsBlock {
    double MinMax[8] = {};         // minimum, maximum of each series in series order
    long double Sum[4] = {};       // series order
    long double SumSquares[4] = {};  // order: internal temperature, external, humidity, dew point
    long double MktSum[2] = {};    // internal temperature, external temperature
    int32_t Count[4] = {};         // valid values, series order
    int32_t Missing[4] = {};       // missing values, series order
    double PreviousTemp[2] = {};   // last valid value of each temperature series (midpoints)

    double Minimum(int series) const { return MinMax[2 * series]; }
    double Maximum(int series) const { return MinMax[2 * series + 1]; }
    long double SumOfSquares(int series) const;
};

// -dH/R as the window holds it: the double one unit in the last place beyond
// -10000, i.e. -(10000 + 2^-39).
long double MktExponentValue();

// Index of a temperature series in MktSum/PreviousTemp, or -1.
int MktIndexOf(int series);

void AccumulateValue(StatsBlock &block, int series, double value, bool fahrenheit, long double mktExponent);
void AccumulateMissing(StatsBlock &block, int series);
// Clears sums, sums of squares, MKT sums and counts, and the missing counts
// when asked; minimum and maximum stay (the next value overwrites them).
void ResetSums(StatsBlock &block, bool missingCounts);

// The cells of one series in the statistics grid (rows 1 to 5). A cell
// whose flag is false keeps what the grid showed before.
struct StatsCellTexts {
    bool HasBasic = false;      // rows 1-3: count above 0
    bool HasSpread = false;     // row 4: count above 1
    bool HasMkt = false;        // row 5: a temperature series with count above 1
    QString Minimum, Mean, Maximum, StandardDeviation, Mkt;
};
StatsCellTexts StatisticsTexts(const StatsBlock &block, int series, bool fahrenheit, long double mktExponent);

// The MKT in display units (°C, or °F for a Fahrenheit file), as shown.
long double MktDisplayValue(const StatsBlock &block, int series, bool fahrenheit, long double mktExponent);

} // namespace recordings
