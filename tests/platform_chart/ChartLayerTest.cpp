// The chart layer: point order and null points, axis ranges and ticks, the
// shared value range, and the widget's painting, zoom, scroll and legend.
#include "platform/chart/Chart.h"
#include "platform/DateTime.h"
#include "platform/Format.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QSet>
#include <QMouseEvent>
#include <QPainter>
#include <QPicture>
#include <gtest/gtest.h>
#include <memory>

using namespace platform::chart;

namespace {

// Counts the emissions of a signal.
struct Counter {
    int n = 0;
    int count() const { return n; }
};
// Counts from the moment of the call, so emissions during the fixture's set-up are left out. The
// lambda shares ownership of the counter, which therefore stays valid for as long as the
// connection does, even if the test drops its pointer.
template <class Signal>
std::shared_ptr<Counter> Spy(TChart *chart, Signal signal)
{
    auto c = std::make_shared<Counter>();
    QObject::connect(chart, signal, chart, [c]() { ++c->n; });
    return c;
}

void SendMouse(QWidget *w, QEvent::Type type, Qt::MouseButton button, QPoint pos)
{
    // Qt reports the buttons held after the event, so a release carries none while a press or a
    // move still carries the button.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
    // sendEvent delivers at once; the effect can be checked on the next line without turning the
    // event loop.
    QCoreApplication::sendEvent(w, &e);
}

// Moves in two steps, half way and then to the end, so a handler that acts on each move acts twice
// per drag.
void Drag(QWidget *w, Qt::MouseButton button, QPoint from, QPoint to)
{
    SendMouse(w, QEvent::MouseButtonPress, button, from);
    SendMouse(w, QEvent::MouseMove, button, (from + to) / 2);
    SendMouse(w, QEvent::MouseMove, button, to);
    SendMouse(w, QEvent::MouseButtonRelease, button, to);
}

// A shown chart, painted once, with one active line of 101 points: x runs from 0 to 100 and y
// cycles through 10 to 19. The first paint lets a test ask for pixel positions and automatic
// ranges straight away.
struct ChartFixture : ::testing::Test {
    ChartFixture()
    {
        platform::SetFormatLocale(QStringLiteral("en_US"));
        chart.resize(600, 400);
        chart.Model().SetTitle(QStringLiteral("Chart"));
        // With animation off, a zoom has its final range as soon as the mouse event returns, which
        // the zoom tests rely on.
        chart.Model().SetAnimatedZoom(false);
        series.SetParentChart(&chart.Model());
        std::vector<ChartPoint> pts;
        for (int i = 0; i <= 100; ++i)
            pts.push_back({double(i), 10.0 + (i % 10), clTeeColor});
        series.AddPoints(pts);
        chart.show();
        chart.RepaintNow();
    }
    TChart chart;
    // Declared after the chart and so destroyed before it, while the model it is attached to still
    // exists.
    TLineSeries series{QStringLiteral("Ti"), clRed};
};

} // namespace

// Points are sorted by x on insertion, and the sort is stable: the later {3, 7} lands right behind
// {3, 4}, not at the end. The point coloured clNone keeps its place among the three at x = 5,
// which makes it index 5.
TEST(ChartSeries, PointsStayInAscendingOrderEqualXAfterTheOthers)
{
    TLineSeries s;
    s.AddPoints({{5, 1}, {1, 2}, {5, 3, clNone}, {3, 4}, {5, 5}, {0, 6}});
    s.AddXY(3, 7);
    std::vector<std::pair<double, double>> got;
    for (const ChartPoint &p : s.Points())
        got.push_back({p.X, p.Y});
    const std::vector<std::pair<double, double>> expected = {{0, 6}, {1, 2}, {3, 4}, {3, 7}, {5, 1}, {5, 3}, {5, 5}};
    EXPECT_EQ(got, expected);
    EXPECT_TRUE(s.IsNull(5));
    EXPECT_EQ(s.MinXValue(), 0);
    EXPECT_EQ(s.MaxXValue(), 5);
    EXPECT_EQ(s.MinYValue(), 1);
    EXPECT_EQ(s.MaxYValue(), 7);
}

TEST(ChartSeries, AWholeMemoryIsOneChangeAndTheVisibleRangeIsFound)
{
    TChartModel model;
    int changes = 0;
    model.SetChangeHandler([&changes]() { ++changes; });
    TLineSeries s;
    s.SetParentChart(&model);
    // Attaching the series may itself count as a change, so the counter starts again just before
    // the bulk add.
    changes = 0;
    std::vector<ChartPoint> pts(60416);
    for (size_t i = 0; i < pts.size(); ++i)
        pts[i] = {45352.0 + double(i) / 1440.0, 20.0, clTeeColor};
    // Must notify once for the whole block; one notice per point would mean 60416 of them.
    s.AddPoints(pts);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(s.Count(), 60416);
    // Points lie one minute apart, so a window from minute 10 to minute 20.5 holds indices 10 to
    // 20. The lower end is computed with the same expression as the point itself and matches it
    // exactly.
    model.BottomAxis().SetMinMax(45352.0 + 10.0 / 1440.0, 45352.0 + 20.5 / 1440.0);
    EXPECT_EQ(s.FirstVisibleIndex(), 10);
    EXPECT_EQ(s.LastVisibleIndex(), 20);
}

// Both series use both value axes, so left and right share one range, the union of the active
// series: y from -3 (b) to 15 (a), x from 0 to 4 (b).
TEST(ChartAxisTest, RangesAutomaticEndsAndTheSharedValueRange)
{
    TChartModel model;
    TLineSeries a, b;
    a.SetVerticalAxis(VertAxis::Both);
    b.SetVerticalAxis(VertAxis::Both);
    a.SetParentChart(&model);
    b.SetParentChart(&model);
    a.AddPoints({{1, 5}, {2, 15}});
    b.AddPoints({{0, -3}, {4, 8}});
    model.ApplyAutomaticRanges();
    EXPECT_EQ(model.BottomAxis().Minimum(), 0);
    EXPECT_EQ(model.BottomAxis().Maximum(), 4);
    EXPECT_EQ(model.LeftAxis().Minimum(), -3);
    EXPECT_EQ(model.RightAxis().Maximum(), 15);

    // An inactive series takes no part; a manual end stays.
    b.SetActive(false);
    // Only series a, with x from 1 to 2, still counts. Fixing the minimum at -1 leaves the maximum
    // automatic, so that end shrinks from 4 to 2.
    model.BottomAxis().SetMinimum(-1);
    model.ApplyAutomaticRanges();
    EXPECT_EQ(model.BottomAxis().Minimum(), -1);
    EXPECT_EQ(model.BottomAxis().Maximum(), 2);
    EXPECT_EQ(model.LeftAxis().Minimum(), 5);

    // Setting one value axis sets the other; a reversed range is refused.
    EXPECT_TRUE(model.LeftAxis().SetMinMax(0, 50));
    EXPECT_EQ(model.RightAxis().Minimum(), 0);
    EXPECT_EQ(model.RightAxis().Maximum(), 50);
    // Setting an end by hand also turns its automatic mode off, on the partner axis too.
    EXPECT_FALSE(model.RightAxis().Automatic());
    // A refused range returns false and leaves both ends as they were.
    EXPECT_FALSE(model.LeftAxis().SetMinMax(10, 9));
    EXPECT_EQ(model.LeftAxis().Maximum(), 50);
    // The automatic flags are shared between the value axes for each end separately: the maximum
    // becomes automatic on the left as well, while the minimum stays manual.
    model.RightAxis().SetAutomaticMaximum(true);
    EXPECT_TRUE(model.LeftAxis().AutomaticMaximum());
    EXPECT_FALSE(model.LeftAxis().AutomaticMinimum());
}

TEST(ChartAxisTest, IncrementIsTheDesiredOneWidenedUntilLabelsFit)
{
    TChartModel model;
    TChartAxis &left = model.LeftAxis();
    auto extent = [](const QString &) { return 12; };  // 20 px per label
    struct Case {
        double desired, min, max;
        int length;
        double expected;
    };
    // What counts is the room from one label to the next. Over 0 to 1000 in 200 px a step of 100
    // leaves exactly the 20 px needed, while 50 would leave 10. In the third case 0.01 leaves 22
    // px, so the desired step stays.
    const Case cases[] = {
        {1, 0, 10, 400, 1},       // 11 labels fit in 400 px
        {0.1, 0, 10, 400, 0.5},   // 101 do not: 0.2 gives 51, 0.5 gives 21
        {0.01, 19.9, 20.1, 440, 0.01},
        {1, 0, 1000, 200, 100},
    };
    for (const Case &c : cases) {
        left.SetIncrement(c.desired);
        const AxisTicks t = ComputeAxisTicks(left, c.min, c.max, c.length, extent);
        EXPECT_DOUBLE_EQ(t.Increment, c.expected) << c.desired << " " << c.max;
        ASSERT_FALSE(t.Major.empty());
        // Tick positions are computed in floating point, so an end tick may miss the limit by a
        // rounding error.
        EXPECT_GE(t.Major.front(), c.min - 1e-9);
        EXPECT_LE(t.Major.back(), c.max + 1e-9);
        EXPECT_EQ(t.Major.size(), t.Labels.size());
    }
    left.SetIncrement(1);
    left.SetMinorTickCount(3);
    const AxisTicks t = ComputeAxisTicks(left, 0, 4, 400, extent);
    EXPECT_EQ(t.Minor.size(), 12u);  // three between each of the five labels
    // Label texts are made when the ticks are computed: t keeps the old ones, and a second call is
    // needed to see "1.0".
    left.SetValueFormat(QStringLiteral("#0.0"));
    EXPECT_EQ(t.Labels.size(), 5u);
    EXPECT_EQ(ComputeAxisTicks(left, 0, 4, 400, extent).Labels[1], QStringLiteral("1.0"));
}

TEST(ChartAxisTest, DateTimeStepsAndLabelsOnTwoLines)
{
    TChartModel model;
    TChartAxis &bottom = model.BottomAxis();
    bottom.SetDateTime(true);
    bottom.SetDateTimeFormat(QStringLiteral("hh:mm:ss\rdd.mm.yy"));
    bottom.SetLabelsMultiLine(true);
    // Date values count in days, so one second is 1/86400; the ranges and expected increments
    // below are day fractions too.
    bottom.SetIncrement(1.0 / 86400);
    auto extent = [](const QString &) { return 50; };
    const double day = platform::EncodeDateTime(2024, 3, 1);
    const AxisTicks oneDay = ComputeAxisTicks(bottom, day, day + 1, 600, extent);
    // 1 s widened until the labels fit: 9 of 62 px in 600 px, so 6 hours.
    EXPECT_DOUBLE_EQ(oneDay.Increment, 6.0 / 24);
    // The carriage return in the format comes out as a line feed in the label.
    EXPECT_EQ(oneDay.Labels.front(), QStringLiteral("00:00:00\n01.03.24"));
    EXPECT_EQ(oneDay.Labels[1], QStringLiteral("06:00:00\n01.03.24"));
    // One minute over 600 px: steps of 5 s would leave 50 px, no more than the bare text, while 10
    // s leaves 100.
    const AxisTicks minute = ComputeAxisTicks(bottom, day, day + 1.0 / 1440, 600, extent);
    EXPECT_DOUBLE_EQ(minute.Increment, 10.0 / 86400);
    const AxisTicks months = ComputeAxisTicks(bottom, day, day + 200, 600, extent);
    ASSERT_FALSE(months.Major.empty());
    EXPECT_EQ(platform::DecodeDateTime(months.Major.front()).day, 1);
}

TEST(ChartAxisTest, DateTimeLabelsDoNotOverlapOnANarrowAxis)
{
    // Labels of a real font on a narrow side-by-side chart: for every range
    // the increment actually used grows until neighbouring labels keep apart,
    // also for the uneven calendar steps (half months, months).
    TChartModel model;
    TChartAxis &bottom = model.BottomAxis();
    bottom.SetDateTime(true);
    bottom.SetDateTimeFormat(QStringLiteral("hh:mm:ss\rdd.mm.yy"));
    bottom.SetLabelsMultiLine(true);
    bottom.SetIncrement(1.0 / 86400);
    const QFontMetrics fm(QFont(QStringLiteral("Sans"), 8));
    // Measures both lines of the label together, so the wider one decides.
    auto extent = [&](const QString &text) { return fm.boundingRect(QRect(), Qt::TextDontClip, text).width(); };
    const double start = platform::EncodeDateTime(2024, 2, 1);
    for (double days : {1.0 / 24, 1.0, 7.0, 37.0, 60.0, 120.0, 400.0, 3000.0})
        for (int length : {120, 250, 400}) {
            const AxisTicks t = ComputeAxisTicks(bottom, start, start + days, length, extent);
            // Widening starts from the desired second and never goes below it.
            EXPECT_GE(t.Increment, 1.0 / 86400);
            const double px = length / days;
            for (size_t i = 1; i < t.Major.size(); ++i) {
                // Labels are centred on their ticks, so two neighbours need half of each width
                // between them. Real tick distances are used instead of the increment, because
                // months differ in length.
                const double room = (extent(t.Labels[i - 1]) + extent(t.Labels[i])) / 2.0;
                EXPECT_GE((t.Major[i] - t.Major[i - 1]) * px, room)
                    << days << " days in " << length << " px: " << t.Labels[i].toStdString();
            }
        }
}

TEST_F(ChartFixture, NullPointsAreNotPaintedAndBreakTheLine)
{
    TLineSeries flat(QStringLiteral("flat"), clBlue);
    flat.SetParentChart(&chart.Model());
    flat.SetLineWidth(3);
    flat.AddPoints({{10, 5}, {20, 5}, {30, 5, clNone}, {40, 5}, {50, 5}, {60, 5}});
    // The fixture's own line is switched off so that it cannot cross the pixels sampled here.
    series.SetActive(false);
    chart.BottomAxis().SetMinMax(0, 100);
    chart.LeftAxis().SetMinMax(0, 10);
    chart.RepaintNow();
    const QImage image = chart.ToImage();
    // All points of the flat line have y = 5, so one pixel row serves every sample.
    const int y = chart.YPixel(5, chart.LeftAxis());
    // Thresholds instead of an exact colour leave room for blending at the edge of the line.
    auto blueAt = [&](double x) {
        const QColor c = image.pixelColor(chart.XPixel(x), y);
        return c.blue() > 200 && c.red() < 80;
    };
    EXPECT_TRUE(blueAt(15));
    EXPECT_FALSE(blueAt(25));  // into the null point
    EXPECT_FALSE(blueAt(35));  // out of it
    EXPECT_TRUE(blueAt(45));
    EXPECT_TRUE(blueAt(55));
    // A point in another colour paints the segment leading to it.
    flat.AddXY(70, 5, clLime);
    chart.RepaintNow();
    // 65 lies midway on the new segment from 60 to 70, clear of both points.
    const QColor c = chart.ToImage().pixelColor(chart.XPixel(65), y);
    EXPECT_GT(c.green(), 200);
    EXPECT_LT(c.blue(), 80);
}

TEST_F(ChartFixture, RectangleZoomNeedsTwelvePixelsAndDraggingBackUndoesIt)
{
    auto zoomed = Spy(&chart, &TChart::Zoomed);
    auto undone = Spy(&chart, &TChart::UndoZoomed);
    const QRect r = chart.ChartRect();
    const QPoint start = r.topLeft() + QPoint(50, 40);
    // 30 px high but only 11 px wide: one side that is too short is enough to refuse the zoom.
    Drag(chart.Canvas(), Qt::LeftButton, start, start + QPoint(11, 30));
    EXPECT_EQ(zoomed->count(), 0);
    EXPECT_TRUE(chart.BottomAxis().Automatic());

    // Read before the drag, since the zoom changes which value a pixel stands for.
    const double x0 = chart.XValueAt(start.x()), x1 = chart.XValueAt(start.x() + 120);
    Drag(chart.Canvas(), Qt::LeftButton, start, start + QPoint(120, 60));
    ASSERT_EQ(zoomed->count(), 1);
    EXPECT_TRUE(chart.IsZoomed());
    EXPECT_FALSE(chart.BottomAxis().Automatic());
    EXPECT_NEAR(chart.BottomAxis().Minimum(), x0, 1e-9);
    EXPECT_NEAR(chart.BottomAxis().Maximum(), x1, 1e-9);
    EXPECT_EQ(chart.LeftAxis().Minimum(), chart.RightAxis().Minimum());

    // The drag ends to the left of and above its start, which undoes the zoom and makes the axes
    // automatic again instead of zooming further.
    Drag(chart.Canvas(), Qt::LeftButton, start + QPoint(100, 100), start);
    EXPECT_EQ(undone->count(), 1);
    EXPECT_FALSE(chart.IsZoomed());
    EXPECT_TRUE(chart.BottomAxis().Automatic());
    EXPECT_TRUE(chart.LeftAxis().Automatic());
}

TEST_F(ChartFixture, ZoomByPercentAndRightButtonScroll)
{
    chart.BottomAxis().SetMinMax(0, 100);
    chart.LeftAxis().SetMinMax(0, 20);
    // 110 takes 5 % of the range off each end: 0 to 100 becomes 5 to 95, and 0 to 20 becomes 1 to
    // 19.
    chart.ZoomPercent(110);
    EXPECT_NEAR(chart.BottomAxis().Minimum(), 5, 1e-9);
    EXPECT_NEAR(chart.BottomAxis().Maximum(), 95, 1e-9);
    EXPECT_NEAR(chart.LeftAxis().Maximum(), 19, 1e-9);
    // 90 adds 5 % of the present range at each end, here 4.5 of 90, so the maximum goes from 95 to
    // 99.5. The two calls do not cancel out.
    chart.ZoomPercent(90);
    EXPECT_NEAR(chart.BottomAxis().Maximum(), 99.5, 1e-9);

    chart.RepaintNow();
    auto scrolled = Spy(&chart, &TChart::Scrolled);
    // Value per pixel on the zoomed axis; dragging 40 px to the left must raise the minimum by 40
    // times this.
    const double perPixel = (chart.BottomAxis().Maximum() - chart.BottomAxis().Minimum()) / chart.ChartRect().width();
    const double before = chart.BottomAxis().Minimum();
    const QPoint p = chart.ChartRect().center();
    Drag(chart.Canvas(), Qt::RightButton, p, p + QPoint(-40, 0));
    // One signal for each of the two moves in Drag, none for the press or the release.
    EXPECT_EQ(scrolled->count(), 2);
    EXPECT_NEAR(chart.BottomAxis().Minimum(), before + 40 * perPixel, 1e-6);
}

TEST_F(ChartFixture, LegendCheckBoxSwitchesItsSeries)
{
    TLineSeries hidden(QStringLiteral("limit"), clRed);
    hidden.SetShowInLegend(false);
    hidden.SetParentChart(&chart.Model());
    chart.RepaintNow();
    // A series kept out of the legend has an empty rectangle rather than a stale or shared one.
    EXPECT_TRUE(chart.LegendItemRect(&hidden).isEmpty());
    const QRect item = chart.LegendItemRect(&series);
    ASSERT_FALSE(item.isEmpty());
    auto checked = Spy(&chart, &TChart::LegendCheckChanged);
    SendMouse(chart.Canvas(), QEvent::MouseButtonPress, Qt::LeftButton, item.center());
    SendMouse(chart.Canvas(), QEvent::MouseButtonRelease, Qt::LeftButton, item.center());
    EXPECT_EQ(checked->count(), 1);
    EXPECT_FALSE(series.Active());
    // The click belongs to the legend and must not start a rectangle zoom.
    EXPECT_FALSE(chart.IsZoomed());
    // The press alone switches the series; no release is sent before the check.
    SendMouse(chart.Canvas(), QEvent::MouseButtonPress, Qt::LeftButton, item.center());
    EXPECT_TRUE(series.Active());
}

// A legend above the plot keeps its entries on one row while they fit and
// wraps them into more rows on a narrow chart, cutting no title off.
TEST_F(ChartFixture, LegendAboveThePlotWrapsOnANarrowChart)
{
    chart.Model().SetLegendCheckBoxes(true);
    TLineSeries more[] = {TLineSeries(QStringLiteral("RH/%RH"), clBlue), TLineSeries(QStringLiteral("Td/°C"), clFuchsia),
                          TLineSeries(QStringLiteral("Te/°C"), clLime)};
    for (TLineSeries &s : more) {
        s.SetParentChart(&chart.Model());
        s.AddXY(1, 1);
    }
    const TLineSeries *all[] = {&series, &more[0], &more[1], &more[2]};
    for (const int width : {600, 250, 120}) {
        SCOPED_TRACE(width);
        chart.resize(width, 400);
        chart.RepaintNow();
        QSet<int> rows;
        for (const TLineSeries *s : all) {
            const QRect item = chart.LegendItemRect(s);
            ASSERT_FALSE(item.isEmpty());
            EXPECT_TRUE(chart.Canvas()->rect().contains(item)) << s->Title().toStdString();
            // Entries in the same row share their top edge, so the number of distinct tops is the
            // number of rows.
            rows << item.top();
        }
        // One row at 600 px, and more than one at both narrower widths.
        EXPECT_EQ(rows.size() == 1, width == 600);
    }
}

// Three entries wrapped two to a row leave an empty cell in the legend's
// grid: widening the chart again, and moving the legend to the right, work
// on the entries alone, and at the right they stand in one column.
TEST_F(ChartFixture, AWrappedLegendWithAnEmptyCellWidensAndMovesToTheRight)
{
    TLineSeries more[] = {TLineSeries(QStringLiteral("RH/%RH"), clBlue), TLineSeries(QStringLiteral("Td/°C"), clFuchsia)};
    for (TLineSeries &s : more) {
        s.SetParentChart(&chart.Model());
        s.AddXY(1, 1);
    }
    const TLineSeries *all[] = {&series, &more[0], &more[1]};
    // Counts distinct top and left edges, giving the rows and columns really occupied, without any
    // regard to empty cells.
    auto rowsAndColumns = [&]() {
        QSet<int> rows, columns;
        for (const TLineSeries *s : all) {
            const QRect item = chart.LegendItemRect(s);
            EXPECT_FALSE(item.isEmpty());
            rows << item.top();
            columns << item.left();
        }
        return std::pair{int(rows.size()), int(columns.size())};
    };
    // The width at which two entries share the first row (whatever the font).
    int twoPerRow = 0;
    // Narrows the chart 4 px at a time until three entries occupy two rows and two columns, which
    // is the layout with one cell empty.
    for (int width = 600; width >= 60 && !twoPerRow; width -= 4) {
        chart.resize(width, 400);
        chart.RepaintNow();
        if (rowsAndColumns() == std::pair{2, 2})
            twoPerRow = width;
    }
    // Without such a width the steps below would never meet the empty cell.
    ASSERT_GT(twoPerRow, 0);
    chart.resize(600, 400);
    chart.RepaintNow();
    EXPECT_EQ(rowsAndColumns(), (std::pair{1, 3}));
    chart.resize(twoPerRow, 400);
    chart.RepaintNow();
    // The legend moves while its grid still has the empty cell; widening the chart first would
    // fill a single row and miss the case.
    chart.Model().SetLegendAlignment(LegendPosition::Right);
    chart.resize(600, 400);
    chart.RepaintNow();
    EXPECT_EQ(rowsAndColumns(), (std::pair{3, 1}));
}

// A handler may change an axis range in the middle of a paint. Only the first two entries and the
// last one are pinned, so further events between them are allowed.
TEST_F(ChartFixture, DrawEventsComeInOrderAndHandlersMayMoveTheAxes)
{
    std::vector<QString> order;
    QObject::connect(&chart, &TChart::BeforeDrawAxes, [&]() {
        order.push_back(QStringLiteral("axes"));
        chart.LeftAxis().SetMinMax(-220, 350);
    });
    QObject::connect(&chart, &TChart::BeforeDrawSeries, [&]() { order.push_back(QStringLiteral("series")); });
    QObject::connect(&chart, &TChart::AfterDraw, [&]() { order.push_back(QStringLiteral("after")); });
    chart.RepaintNow();
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[0], QStringLiteral("axes"));
    EXPECT_EQ(order[1], QStringLiteral("series"));
    EXPECT_EQ(order.back(), QStringLiteral("after"));
    // The increment must also be usable for the range the handler has just set, -220 to 350.
    EXPECT_EQ(chart.LeftAxis().CalcIncrement() > 0, true);
}

TEST_F(ChartFixture, ThreeDViewPaintsRibbonsAndAWholeMemory)
{
    const QImage flat = chart.ToImage();
    chart.Model().SetView3D(true);
    const QImage deep = chart.ToImage();
    EXPECT_NE(flat, deep);
    std::vector<ChartPoint> pts(60416);
    // Every 500th point drops to 0, and every second one of those is also a null point, so the
    // ribbons meet both deep drops and gaps.
    for (size_t i = 0; i < pts.size(); ++i)
        pts[i] = {double(i), (i % 500 == 0) ? 0.0 : 20.0 + (i % 37) * 0.1, i % 1000 == 0 ? clNone : clTeeColor};
    // AddPoints merges into what is there, so the fixture's points have to go first.
    series.Clear();
    series.AddPoints(pts);
    series.SetOutlineVisible(false);
    EXPECT_FALSE(chart.ToImage().isNull());
    chart.Model().SetView3D(false);
    EXPECT_FALSE(chart.ToImage().isNull());
}

TEST_F(ChartFixture, ChangesUntilThePaintAreDrawnOnceAndAHiddenChartStillDraws)
{
    const auto drawn = Spy(&chart, &TChart::AfterDraw);
    // The automatic maximum after the fixture's paint; the added points lie far enough above it to
    // show whether the ranges were worked out again.
    const double lastY = chart.LeftAxis().Maximum();
    series.AddPoints({{101.0, lastY + 50, clTeeColor}});
    chart.Repaint();
    chart.LeftAxis().SetTitle(QStringLiteral("°C"));  // an axis title widens the layout
    chart.Repaint();
    // Several rounds, so that a second paint caused by the wider layout would be served too and
    // show up in the count.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(drawn->count(), 1);
    EXPECT_GT(chart.LeftAxis().Maximum(), lastY + 49);

    // Hidden, the chart draws soon all the same: its handlers see the ranges.
    chart.hide();
    series.AddPoints({{102.0, lastY + 100, clTeeColor}});
    chart.Repaint();
    chart.Repaint();
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    // Both requests made while hidden end in a single draw, on top of the one counted before.
    EXPECT_EQ(drawn->count(), 2);
    EXPECT_GT(chart.LeftAxis().Maximum(), lastY + 99);
}

// A whole memory swinging within each pixel column, with gaps and points of
// their own colour, and a zigzag: the picture of pixels draws wide lines in
// pieces, a vector picture in one polyline; played back, both give the same
// pixels.
TEST_F(ChartFixture, WideLinesInPiecesGiveThePixelsOfOnePolyline)
{
    std::vector<ChartPoint> pts(60416);
    for (size_t i = 0; i < pts.size(); ++i) {
        // 7919 and 1000 share no factor, so the values jump about over 0 to 39.96 and repeat only
        // after 1000 points, which makes the line swing many times within one pixel column.
        const double swing = (i * 7919 % 1000) / 25.0;
        // Blocks of 3000 points alternate between a small and a full swing. The first 40 of every
        // 9000 points are null, and points 20000 to 39999 are blue, so pieces must also end
        // correctly at gaps and colour changes.
        pts[i] = {double(i), 20.0 + swing * ((i / 3000) % 2 ? 1.0 : 0.3),
                  i % 9000 < 40 ? clNone : (i / 20000 == 1 ? clBlue : clTeeColor)};
    }
    series.Clear();
    series.AddPoints(pts);
    series.SetLineWidth(2);
    // And a sparse zigzag, whose sharp joins show at this width.
    TLineSeries zigzag(QStringLiteral("Te"), clGreen);
    zigzag.SetParentChart(&chart.Model());
    zigzag.SetLineWidth(6);
    std::vector<ChartPoint> zig;
    // y alternates between 80 and 99 to 115, above the other line's highest value of about 60, so
    // the joins are not covered by it. The uneven x offsets vary the angles.
    for (int i = 0; i < 40; ++i)
        zig.push_back({i * 1500.0 + (i % 3) * 200, i % 2 ? 80.0 : 115.0 - (i % 5) * 4, clTeeColor});
    zigzag.AddPoints(zig);
    const QImage pixels = chart.ToImage();
    QPicture vector;
    // Rendered at the size of the image, so that both pictures get the same layout.
    chart.RenderTo(&vector, pixels.width(), pixels.height());
    QImage played(pixels.size(), QImage::Format_RGB32);
    played.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&played);
        painter.drawPicture(0, 0, vector);
    }
    // Only the plot area is compared; titles and axis labels outside it play no part.
    const QRect area = chart.ChartRect();
    EXPECT_EQ(pixels.copy(area), played.copy(area));
}
