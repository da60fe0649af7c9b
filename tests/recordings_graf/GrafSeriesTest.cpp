// The chart series of the measurement window: which column feeds which
// series, the gap rule, the single-record rule, the incremental load, the
// limit lines and the axis set-up, on crafted files.
#include "GrafTestSupport.h"
#include "recordings/GrafTab.h"

#include <cmath>

using namespace recordings;

using namespace graf_fixtures;
using platform::chart::ChartPoint;
using platform::chart::TChartModel;

namespace {
const double NaN = std::nan("");
constexpr double kMinute = 1.0 / 1440.0;
constexpr double kSecond = 1.0 / 86400.0;
const double kStart = 45352.5;

struct Expected {
    double x;
    double y;
    bool null;
};

void ExpectPoints(const platform::chart::TLineSeries &s, const std::vector<Expected> &expected)
{
    ASSERT_EQ(s.Count(), int(expected.size())) << s.Title().toStdString();
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(s.Point(int(i)).X, expected[i].x, 1e-9);
        EXPECT_DOUBLE_EQ(s.Point(int(i)).Y, expected[i].y);
        EXPECT_EQ(s.IsNull(int(i)), expected[i].null);
    }
}

class GrafSeriesLoad : public GrafTabTest {};

} // namespace

TEST_F(GrafSeriesLoad, GapsBreakTheCurveAndRestartWithAStep)
{
    // Temperature: 20, missing, missing, 21; humidity always valid; the dew
    // point misses once on its own.
    const QString f = WriteRecords(QStringLiteral("gap.dbf"), ReadOutFields(true, false),
                                   {{20.0, 50.0, 9.0}, {NaN, 51.0, NaN}, {NaN, 52.0, 9.5}, {21.0, 53.0, 9.6}});
    TGrafTab &tab = Open(f);
    const double t1 = kStart, t2 = kStart + kMinute, t3 = kStart + 2 * kMinute, t4 = kStart + 3 * kMinute;
    ExpectPoints(tab.SeriesTint, {{t1, 20.0, false}, {t2, 20.0, false}, {t3, 20.0, true},
                                  {t4 - kSecond, 21.0, false}, {t4, 21.0, true}, {t4, 21.0, false}});
    // A gap in the dew point leaves the humidity unbroken, and vice versa.
    ExpectPoints(tab.SeriesFint, {{t1, 50.0, false}, {t2, 51.0, false}, {t3, 52.0, false}, {t4, 53.0, false}});
    ExpectPoints(tab.SeriesDint, {{t1, 9.0, false}, {t2, 9.0, false}, {t3 - kSecond, 9.5, false},
                                  {t3, 9.5, true}, {t3, 9.5, false}, {t4, 9.6, false}});
    EXPECT_EQ(tab.FileStats.Count[GrafTint], 2);
    EXPECT_EQ(tab.FileStats.Missing[GrafTint], 2);
    EXPECT_EQ(tab.FileStats.Missing[GrafDint], 1);
}

TEST_F(GrafSeriesLoad, MergedReadOutsWhoseTimesStepBackSortLikePointByPoint)
{
    // Two read-outs in one file, the second starting before the first ended,
    // with gaps on both sides of the step back and two records of one time.
    // The load hands each series over in one run; the points must stand as
    // the series' own rule puts them one by one (equal times keep their order).
    const std::vector<double> times = {0, 1, 2, 3, 4, 1.5, 1.5, 2.5, 3.5, 5};
    const std::vector<double> temps = {20.0, NaN, NaN, 21.0, 22.0, NaN, 23.0, 24.0, NaN, 25.0};
    std::vector<QStringList> rows;
    for (size_t i = 0; i < times.size(); ++i)
        rows.push_back(Row(int(i) + 1, kStart + times[i] * kMinute, {temps[i]}));
    TGrafTab &tab = Open(Write(QStringLiteral("merged.dbf"), MeasurementBytes(ReadOutFields(false, false), rows)));

    platform::chart::TLineSeries expected;
    bool prevValid = true, any = false;
    double last = 0;
    ASSERT_EQ(tab.Data().Count(), int(times.size()));
    for (size_t i = 0; i < times.size(); ++i) {
        const double x = tab.Data().Value(int(i), 1);  // the time as stored, nine decimals
        if (!std::isnan(temps[i])) {
            if (!prevValid) {
                expected.AddNullXY(x, temps[i]);
                expected.AddXY(x - kSecond, temps[i]);
            }
            expected.AddXY(x, temps[i]);
            prevValid = any = true;
            last = temps[i];
        } else if (any) {
            expected.AddXY(x, last, prevValid ? platform::chart::clTeeColor : platform::chart::clNone);
            prevValid = false;
        }
    }
    ASSERT_EQ(tab.SeriesTint.Count(), expected.Count());
    for (int i = 0; i < expected.Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tab.SeriesTint.Point(i).X, expected.Point(i).X);
        EXPECT_EQ(tab.SeriesTint.Point(i).Y, expected.Point(i).Y);
        EXPECT_EQ(tab.SeriesTint.Point(i).Color, expected.Point(i).Color);
    }
    EXPECT_EQ(tab.SeriesTint.MinYValue(), 20.0);
    EXPECT_EQ(tab.SeriesTint.MaxYValue(), 25.0);
}

TEST_F(GrafSeriesLoad, MissingValuesAtTheStartLeaveTheCurveEmpty)
{
    const QString f = WriteRecords(QStringLiteral("start.dbf"), ReadOutFields(false, false), {{NaN}, {NaN}, {19.5}});
    TGrafTab &tab = Open(f);
    ExpectPoints(tab.SeriesTint, {{kStart + 2 * kMinute, 19.5, false}});
    EXPECT_EQ(tab.FileStats.Missing[GrafTint], 2);
    EXPECT_EQ(tab.FileStats.Count[GrafTint], 1);
}

TEST_F(GrafSeriesLoad, OneRecordShowsAsAShortLineCountedOnce)
{
    const QString f = WriteRecords(QStringLiteral("one.dbf"), ReadOutFields(false, false), {{21.5}});
    TGrafTab &tab = Open(f);
    ExpectPoints(tab.SeriesTint, {{kStart, 21.5, false}, {kStart, 21.5, false}, {kStart + 0.0000115, 21.5, false}});
    EXPECT_EQ(tab.FileStats.Count[GrafTint], 1);
    EXPECT_EQ(tab.StatsCell(1, 2), QStringLiteral("21,50"));
    // Rows 4 and 5 keep what the record, added twice on its way in, gave them.
    EXPECT_EQ(tab.StatsCell(1, 4), QStringLiteral("0,00"));
    EXPECT_EQ(tab.StatsCell(1, 5), QStringLiteral("21,50"));
    // Further activations add nothing.
    tab.FormActivate();
    tab.FormActivate();
    EXPECT_EQ(tab.SeriesTint.Count(), 3);
    EXPECT_EQ(tab.FileStats.Count[GrafTint], 1);
}

TEST_F(GrafSeriesLoad, LaterActivationsAddOnlyAppendedRecords)
{
    std::vector<std::vector<double>> values = {{20.0}, {21.0}, {22.0}};
    const QString f = WriteRecords(QStringLiteral("grow.dbf"), ReadOutFields(false, false), values);
    TGrafTab &tab = Open(f);
    tab.FormActivate();
    EXPECT_EQ(tab.SeriesTint.Count(), 3);
    EXPECT_EQ(tab.TableRowCount(), 4);

    values.push_back({NaN});
    values.push_back({26.0});
    WriteRecords(QStringLiteral("grow.dbf"), ReadOutFields(false, false), values);
    tab.FormActivate();
    EXPECT_EQ(tab.LoadedCount, 5);
    EXPECT_EQ(tab.TableRowCount(), 6);
    EXPECT_EQ(tab.TableCell(3, 5), QStringLiteral("26,0"));
    const double t4 = kStart + 3 * kMinute, t5 = kStart + 4 * kMinute;
    ASSERT_EQ(tab.SeriesTint.Count(), 7);
    // The missing appended record ends the curve flat at its time; the next restarts it.
    EXPECT_DOUBLE_EQ(tab.SeriesTint.Point(3).Y, 22.0);
    EXPECT_NEAR(tab.SeriesTint.Point(3).X, t4, 1e-9);
    EXPECT_NEAR(tab.SeriesTint.Point(4).X, t5 - kSecond, 1e-9);
    EXPECT_TRUE(tab.SeriesTint.IsNull(5));
    // The whole-file statistics cover all five records.
    EXPECT_EQ(tab.FileStats.Count[GrafTint], 4);
    EXPECT_EQ(tab.FileStats.Missing[GrafTint], 1);
    EXPECT_EQ(tab.StatsCell(1, 3), QStringLiteral("26,0"));
}

TEST_F(GrafSeriesLoad, LimitLinesFollowTheAlarmEnablesAndTheSeries)
{
    const QString f = WriteRecords(QStringLiteral("lim.dbf"), ReadOutFields(true, false),
                                   {{20.0, 50.0, 9.0}, {22.0, 52.0, 9.5}, {24.0, 54.0, 9.9}});
    SetImage s;
    s.words[0] = 1500;   // low 15.00, not enabled
    s.words[3] = 2300;   // high 23.00
    s.words[5] = 6000;   // humidity high 60.00
    s.enables = 0x08 | 0x20;
    WriteSet(QStringLiteral("lim.dbf"), s);
    TGrafTab &tab = Open(f);
    auto &high = *tab.LimitLines[0];
    auto &low = *tab.LimitLines[3];
    EXPECT_TRUE(high.Active());
    EXPECT_FALSE(low.Active());
    EXPECT_FALSE(high.ShowInLegend());
    EXPECT_EQ(high.SeriesColor(), platform::chart::clRed);
    EXPECT_EQ(high.PenStyle(), Qt::DashLine);
    EXPECT_EQ(high.LineWidth(), 2);
    ExpectPoints(high, {{kStart, 23.0, false}, {kStart + 2 * kMinute, 23.0, false}});
    EXPECT_TRUE(tab.LimitLines[2]->Active());
    EXPECT_EQ(tab.LimitLines[2]->SeriesColor(), platform::chart::clBlue);
    EXPECT_DOUBLE_EQ(tab.LimitLines[2]->Point(0).Y, 60.0);
    EXPECT_EQ(tab.LimitLines[1]->ParentChart(), nullptr);  // no external sensor: no lines drawn

    // Unticking the curve in the legend takes its lines away; ticking brings back the enabled one.
    tab.SeriesTint.SetActive(false);
    tab.ChartMeasBeforeDrawSeries();
    EXPECT_FALSE(high.Active());
    tab.SeriesTint.SetActive(true);
    tab.ChartMeasBeforeDrawSeries();
    EXPECT_TRUE(high.Active());
    EXPECT_FALSE(low.Active());
}

TEST_F(GrafSeriesLoad, AxisSetUpFollowsTheColumns)
{
    struct Case {
        const char *name;
        std::vector<Field> fields;
        bool rightVisible;
        double leftIncrement;
        const char *leftFormat;
        const char *leftTitle;
    };
    const Case cases[] = {
        {"temperature and external", {{"NUMBER", 'N', 10, 0}, {"DATETIME", 'N', 18, 9}, {"DATE", 'C', 12, 0},
                                      {"TIME", 'C', 12, 0}, {"TEMPCELS", 'N', 8, 2}, {"TEXTCELS", 'N', 8, 2}},
         false, 0.1, "#0.0", "Temperatur /°C"},
        {"with humidity and dew point", ReadOutFields(true, false), true, 0.01, "#0.00", "Temperatur /°C"},
        {"Fahrenheit", ReadOutFields(false, false, true), false, 0.01, "#0.00", "Temperatur /°F"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> one(c.fields.size() - 4, 20.0);
        TChartModel chart;
        TGrafTab tab(chart);
        tab.OpenFile(WriteRecords(QStringLiteral("axes.dbf"), c.fields, {one, one}));
        EXPECT_TRUE(chart.LeftAxis().Visible());
        EXPECT_EQ(chart.RightAxis().Visible(), c.rightVisible);
        EXPECT_DOUBLE_EQ(tab.LeftIncrement, c.leftIncrement);
        EXPECT_EQ(chart.LeftAxis().ValueFormat(), QString::fromUtf8(c.leftFormat));
        EXPECT_EQ(chart.LeftAxis().Title(), QString::fromUtf8(c.leftTitle));
        EXPECT_EQ(chart.LeftAxis().TitleFontColor(), tab.SeriesTint.SeriesColor());
        if (c.rightVisible) {
            EXPECT_EQ(chart.RightAxis().Title(), QStringLiteral("Feuchte/%r.F."));
            EXPECT_EQ(chart.RightAxis().TitleFontColor(), platform::chart::clBlue);
        }
        EXPECT_TRUE(chart.BottomAxis().DateTime());
        EXPECT_DOUBLE_EQ(chart.BottomAxis().Increment(), kSecond);
        EXPECT_EQ(chart.MarginLeft(), 3);
        // Series in the table's column order, each on both value axes.
        ASSERT_GE(chart.SeriesCount(), 1);
        EXPECT_EQ(chart.Series(0), &tab.SeriesTint);
        EXPECT_EQ(tab.SeriesTint.Tag(), 4);
        EXPECT_EQ(tab.SeriesTint.Title(), c.fields[4].name == QByteArray("TEMPFAHR") ? QStringLiteral("Ti/°F")
                                                                                       : QStringLiteral("Ti/°C"));
    }
}

TEST_F(GrafSeriesLoad, ValueAxesShareAnAutomaticRangeWithMargins)
{
    struct Case {
        const char *what;
        bool humidity;
        std::vector<std::vector<double>> values;
        double low, high;
    };
    const Case cases[] = {
        {"10 to 30", false, {{10.0}, {30.0}, {20.0}}, 8.0, 32.0},
        {"all equal", false, {{20.0}, {20.0}}, 19.988, 20.012},
        // Humidity 40 to 60 with its dew point 5 to 8 on the same range.
        {"humidity", true, {{20.0, 40.0, 5.0}, {22.0, 60.0, 8.0}}, -0.5, 65.5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TChartModel chart;
        TGrafTab tab(chart);
        tab.OpenFile(WriteRecords(QStringLiteral("range.dbf"), ReadOutFields(c.humidity, false), c.values));
        tab.FormActivate();
        EXPECT_NEAR(chart.LeftAxis().Minimum(), c.low, 1e-9);
        EXPECT_NEAR(chart.LeftAxis().Maximum(), c.high, 1e-9);
        EXPECT_NEAR(chart.RightAxis().Minimum(), c.low, 1e-9);
        EXPECT_NEAR(chart.RightAxis().Maximum(), c.high, 1e-9);
        EXPECT_FALSE(chart.LeftAxis().AutomaticMinimum());
    }
}
