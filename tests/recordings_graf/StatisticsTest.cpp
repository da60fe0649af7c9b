// The statistics blocks and their texts: extremes, mean, deviation and MKT
// over crafted series, in the German and the English locale.
#include "recordings/Statistics.h"
#include "platform/Format.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <vector>

using namespace recordings;

namespace {

// NaN compares unequal even to itself, so a gap has to be recognised with std::isnan, never with
// ==.
const double kMissing = std::numeric_limits<double>::quiet_NaN();

// Feeds one series into a fresh block, value by value. The order matters for temperatures, because
// the MKT is built from the midpoints of consecutive values.
StatsBlock Accumulate(int series, const std::vector<double> &values, bool fahrenheit = false)
{
    StatsBlock b;
    for (double v : values) {
        if (std::isnan(v))
            AccumulateMissing(b, series);
        else
            AccumulateValue(b, series, v, fahrenheit, MktExponentValue());
    }
    return b;
}

// A null min means that no basic texts are expected, so mean and max are then not looked at
// either; deviation and mkt each stand for their own cell.
struct Case {
    const char *name;
    int series;
    std::vector<double> values;
    bool fahrenheit;
    const char *min, *mean, *max, *deviation, *mkt;  // nullptr: the cell keeps its content
};

} // namespace

TEST(GrafStatistics, CellTextsOfCraftedSeries)
{
    // The expected texts below have decimal commas, and another test in this file selects en_US.
    platform::SetFormatLocale(QStringLiteral("de_DE"));
    // The deviation divides by n - 1: 40 and 60 give sqrt(200 / 1) = 14.14, and a single value
    // gives none. With gaps, 20 and 22 still form the midpoint 21 although two missing values lie
    // between them. Ties round away from zero: the mean of 22.0 and 22.25 is 22.125 and reads
    // 22,13, while the maximum 22.25 reads 22,3.
    const Case cases[] = {
        {"three temperatures", StatsTint, {20.0, 22.0, 24.0}, false, "20,0", "22,00", "24,0", "2,00", "22,05"},
        {"the same in Fahrenheit", StatsTint, {20.0, 22.0, 24.0}, true, "20,0", "22,00", "24,0", "2,00", "22,04"},
        {"gaps are skipped, midpoints join the valid neighbours", StatsTint,
         {kMissing, 20.0, kMissing, kMissing, 22.0, 24.0, kMissing}, false, "20,0", "22,00", "24,0", "2,00", "22,05"},
        {"one value", StatsTint, {19.5}, false, "19,5", "19,50", "19,5", nullptr, nullptr},
        {"equal values: no spread, MKT equals the value", StatsTint, {25.0, 25.0, 25.0, 25.0}, false,
         "25,0", "25,00", "25,0", "0,00", "25,00"},
        {"external temperature has an MKT too", StatsText, {-5.0, -5.0}, false, "-5,0", "-5,00", "-5,0", "0,00", "-5,00"},
        {"humidity has no MKT", StatsFint, {40.0, 60.0}, false, "40,0", "50,00", "60,0", "14,14", nullptr},
        {"dew point extremes have two decimals", StatsDint, {9.734, 10.0}, false, "9,73", "9,87", "10,00", "0,19", nullptr},
        {"a mean tie in the last decimal rounds away from zero", StatsFint, {22.0, 22.25}, false,
         "22,0", "22,13", "22,3", "0,18", nullptr},
        {"and so does a negative one", StatsFint, {-22.0, -22.25}, false, "-22,3", "-22,13", "-22,0", "0,18", nullptr},
        {"only missing values", StatsTint, {kMissing, kMissing}, false, nullptr, nullptr, nullptr, nullptr, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const StatsBlock b = Accumulate(c.series, c.values, c.fahrenheit);
        const StatsCellTexts t = StatisticsTexts(b, c.series, c.fahrenheit, MktExponentValue());
        // ASSERT ends the whole test on a mismatch, so the cases after it are not run; the case
        // name is in the trace.
        ASSERT_EQ(t.HasBasic, c.min != nullptr);
        if (c.min) {
            EXPECT_EQ(t.Minimum, QString::fromUtf8(c.min));
            EXPECT_EQ(t.Mean, QString::fromUtf8(c.mean));
            EXPECT_EQ(t.Maximum, QString::fromUtf8(c.max));
        }
        ASSERT_EQ(t.HasSpread, c.deviation != nullptr);
        if (c.deviation) {
            EXPECT_EQ(t.StandardDeviation, QString::fromUtf8(c.deviation));
        }
        ASSERT_EQ(t.HasMkt, c.mkt != nullptr);
        if (c.mkt) {
            EXPECT_EQ(t.Mkt, QString::fromUtf8(c.mkt));
        }
    }
}

TEST(GrafStatistics, MktFollowsTheMidpointFormula)
{
    // The value itself, not only its rounded text, against the definition.
    const StatsBlock b = Accumulate(StatsTint, {20.0, 22.0, 24.0});
    // 294.15 and 296.15 are the midpoints 21 and 23 °C in kelvin. The exponentials are averaged,
    // the mean is turned back into a temperature, and 273.15 leads back to °C.
    const long double expected =
        -10000.0L / std::log((std::exp(-10000.0L / 294.15L) + std::exp(-10000.0L / 296.15L)) / 2) - 273.15L;
    EXPECT_NEAR(double(MktDisplayValue(b, StatsTint, false, MktExponentValue())), double(expected), 1e-6);
    const StatsBlock f = Accumulate(StatsTint, {20.0, 22.0, 24.0}, true);
    // The same numbers read as °F lie closer together in kelvin, so the result exceeds 22 by less
    // than in °C and is given back in °F.
    EXPECT_NEAR(double(MktDisplayValue(f, StatsTint, true, MktExponentValue())), 22.0366802551, 1e-6);
    // The exponent is exactly one double step below -10000. A plain -10000 would pass the
    // tolerances above but fail here.
    EXPECT_EQ(double(MktExponentValue()), std::nextafter(-10000.0, -20000.0));
}

TEST(GrafStatistics, CountsResetsAndEnglishLocale)
{
    platform::SetFormatLocale(QStringLiteral("en_US"));
    StatsBlock b = Accumulate(StatsFint, {50.0, kMissing, 52.0, kMissing, kMissing});
    EXPECT_EQ(b.Count[StatsFint], 2);
    EXPECT_EQ(b.Missing[StatsFint], 3);
    EXPECT_EQ(StatisticsTexts(b, StatsFint, false, MktExponentValue()).Mean, QStringLiteral("51.00"));

    // A reset keeps the extremes until the next value overwrites them.
    ResetSums(b, false);
    // With false only the sums start again and the count of missing values stays at 3; with true,
    // further down, that count is cleared too.
    EXPECT_EQ(b.Count[StatsFint], 0);
    EXPECT_EQ(b.Missing[StatsFint], 3);
    EXPECT_EQ(b.Maximum(StatsFint), 52.0);
    AccumulateValue(b, StatsFint, 10.0, false, MktExponentValue());
    EXPECT_EQ(b.Minimum(StatsFint), 10.0);
    // 10 replaces the old maximum 52 although it is smaller, because the first value after a reset
    // sets both extremes. Until then they are left over from before, so Count tells whether they
    // are valid.
    EXPECT_EQ(b.Maximum(StatsFint), 10.0);
    ResetSums(b, true);
    EXPECT_EQ(b.Missing[StatsFint], 0);

    // After a reset the MKT starts from the next value, not from the last one before.
    StatsBlock t = Accumulate(StatsTint, {0.0, 100.0});
    ResetSums(t, true);
    for (double v : {25.0, 25.0})
        AccumulateValue(t, StatsTint, v, false, MktExponentValue());
    // Had 100 been kept as the previous value, the first midpoint would be (100 + 25) / 2 = 62.5
    // and the MKT would be far above 25.
    EXPECT_EQ(StatisticsTexts(t, StatsTint, false, MktExponentValue()).Mkt, QStringLiteral("25.00"));
}
