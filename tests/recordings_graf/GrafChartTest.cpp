// The measurement window's chart, offscreen: the buttons on the chart and
// their places, the automatic axes and their bounds, the zoom commands, the
// rectangle zoom and the right-button drag with the table rows they mark,
// the four views, and the display options.
#include "GrafTestSupport.h"
#include "platform/chart/Chart.h"
#include "platform/gui/UpDown.h"
#include "recordings/GrafTabForm.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <cmath>

using namespace recordings;
using namespace graf_fixtures;
using platform::chart::TChartAxis;
using UDBtnType = platform::gui::UpDown::Button;

namespace {
// Times on the chart count in days, so a minute is 1/1440 of one; 200 records a minute apart span
// about 0.139.
constexpr double kMinute = 1.0 / 1440.0;
const double kStart = 45352.5;

// The fixture brings its own expectations: RowsIn works out from the row times which rows a time
// range should mark, and Marked reads which ones are marked, so a test can compare the two without
// repeating the window's marking code.
class GrafChart : public GrafWindowTest {
protected:
    // Temperatures 10 to 30 and humidity 40 to 60 over `count` minutes.
    TGrafTabForm *OpenSwing(int count = 200)
    {
        std::vector<std::vector<double>> values;
        for (int i = 0; i < count; ++i) {
            // A step of 0.05 rad takes 200 records through about one and a half waves. Record 31
            // (1.55 rad) comes to within 0.01 of the peak and record 94 (4.7 rad) to within 0.01
            // of the trough, so a much smaller count would not reach both ends of the range.
            const double phase = std::sin(i * 0.05);
            values.push_back({20.0 + 10.0 * phase, 50.0 + 10.0 * phase, 5.0 + phase});
        }
        TGrafTabForm *w = OpenWindow(WriteRecords(QStringLiteral("swing.dbf"), ReadOutFields(true, false), values, kStart),
                                     true);
        // The axis limits are applied before a paint, so the chart is painted once here and a test
        // reads settled axis ranges from its first line on.
        w->ChartMeas->RepaintNow();
        return w;
    }
    static std::vector<int> Marked(TGrafTab &tab)
    {
        std::vector<int> rows;
        // Table rows count from 1 and LastTableRow is included. The result is in ascending order,
        // which lets a test take front() and back() as the first and the last marked row.
        for (int r = 1; r <= tab.LastTableRow(); ++r)
            if (tab.RowMarked(r))
                rows.push_back(r);
        return rows;
    }
    // The rows a time range takes: from a moment before its start to a
    // moment after its end.
    static std::vector<int> RowsIn(TGrafTab &tab, double from, double to)
    {
        std::vector<int> rows;
        for (int r = 1; r <= tab.LastTableRow(); ++r)
            if (tab.RowTime(r) + TGrafTab::kRowTimeTolerance >= from && tab.RowTime(r) - TGrafTab::kRowTimeTolerance <= to)
                rows.push_back(r);
        return rows;
    }
    static bool AllAutoButtons(TGrafTabForm *w, bool down)
    {
        // With down false this asks that all four are up, which is stricter than the negation of
        // the call with true: that one would already hold with a single button up.
        for (QToolButton *b : {w->SpeedButtonAutoMax, w->SpeedButtonAutoMin, w->SpeedButtonAutoTimeMin,
                               w->SpeedButtonAutoTimeMax})
            if (b->isChecked() != down)
                return false;
        return true;
    }
};

} // namespace

TEST_F(GrafChart, EachButtonMovesItsAxisEndAndUndoZoomRestoresTheAutomaticAxes)
{
    TGrafTabForm *w = OpenSwing();
    TChartAxis &left = w->ChartMeas->LeftAxis();
    TChartAxis &bottom = w->ChartMeas->BottomAxis();
    // timeAxis picks the bottom axis, otherwise the left one; minimum picks the end of it; sign is
    // the way that end travels. toggle names the automatic button of the same end, which has to
    // come up once the end is set by hand. Both names are object names, looked up with findChild.
    struct Case {
        const char *name;
        UDBtnType arrow;
        bool timeAxis, minimum;
        int sign;
        const char *toggle;
    };
    const Case cases[] = {
        {"UpDownGradMax", UDBtnType::Up, false, false, +1, "SpeedButtonAutoMax"},
        {"UpDownGradMax", UDBtnType::Down, false, false, -1, "SpeedButtonAutoMax"},
        {"UpDownGradMin", UDBtnType::Up, false, true, +1, "SpeedButtonAutoMin"},
        {"UpDownGradMin", UDBtnType::Down, false, true, -1, "SpeedButtonAutoMin"},
        {"UpDownTimeMin", UDBtnType::Up, true, true, +1, "SpeedButtonAutoTimeMin"},
        {"UpDownTimeMin", UDBtnType::Down, true, true, -1, "SpeedButtonAutoTimeMin"},
        {"UpDownTimeMax", UDBtnType::Up, true, false, +1, "SpeedButtonAutoTimeMax"},
        {"UpDownTimeMax", UDBtnType::Down, true, false, -1, "SpeedButtonAutoTimeMax"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.sign > 0 ? " up" : " down"));
        // Undo zoom: the axes automatic again and the four toggles down.
        w->AnsichtUnZoomExecute();
        // The reset and the paint come before the ranges and the increment are read, so each case
        // starts from the automatic axes and not from the end the case before it moved.
        w->ChartMeas->RepaintNow();
        EXPECT_TRUE(AllAutoButtons(w, true));
        EXPECT_TRUE(bottom.Automatic());
        EXPECT_TRUE(left.Automatic());
        TChartAxis &axis = c.timeAxis ? bottom : left;
        // The left and right axes share one range, so one step has to suit both: the larger of the
        // two increments counts. With 2 on the left and 5 on the right, a click moves the value
        // range by 5.
        const double inc = c.timeAxis ? bottom.CalcIncrement()
                                      : std::max(left.CalcIncrement(), w->ChartMeas->RightAxis().CalcIncrement());
        ASSERT_GT(inc, 0);
        // Both ends are kept from before the click, because the one the arrow does not belong to
        // must come out unchanged.
        const double min = axis.Minimum(), max = axis.Maximum();
        w->findChild<platform::gui::UpDown *>(QString::fromLatin1(c.name))->ClickButton(c.arrow);
        // For the minimum with the down arrow this expects min - inc and the old maximum; for the
        // maximum with the up arrow, the old minimum and max + inc.
        EXPECT_NEAR(axis.Minimum(), c.minimum ? min + c.sign * inc : min, 1e-9);
        EXPECT_NEAR(axis.Maximum(), c.minimum ? max : max + c.sign * inc, 1e-9);
        EXPECT_FALSE(w->findChild<QToolButton *>(QString::fromLatin1(c.toggle))->isChecked());
        // Only the flag of the moved end is looked at; the other end of the same axis may still be
        // automatic.
        EXPECT_EQ((c.minimum ? axis.AutomaticMinimum() : axis.AutomaticMaximum()), false);
        // The value axes keep one range.
        EXPECT_EQ(w->ChartMeas->RightAxis().Maximum(), left.Maximum());
    }
    w->close();
}

TEST_F(GrafChart, ValueButtonsStopAtTheBoundsAndNeverCrossTheOtherEnd)
{
    TGrafTabForm *w = OpenSwing();
    TChartAxis &left = w->ChartMeas->LeftAxis();
    // Read once, before the first click. Nothing is painted while the loop below runs, and each
    // click is held to this same step although the range grows with it.
    const double inc = std::max(left.CalcIncrement(), w->ChartMeas->RightAxis().CalcIncrement());
    // Lowering the minimum: one increment a click until the first value at
    // or below -220, clipped to -220 when painted.
    double previous = left.Minimum();
    // Counts the clicks that had an effect. Without it, a button that did nothing at all would
    // leave the loop at once, and the loop's own checks would never have run.
    int moves = 0;
    for (int i = 0; i < 2000; ++i) {
        w->UpDownGradMin->ClickButton(UDBtnType::Down);
        // A refused click leaves the minimum exactly as it was, so plain equality ends the loop;
        // the 2000 is only a cap.
        if (left.Minimum() == previous)
            break;
        EXPECT_NEAR(previous - left.Minimum(), inc, 1e-9);
        previous = left.Minimum();
        ++moves;
    }
    EXPECT_LE(left.Minimum(), -220.0);
    // Together with the line above, this pins the stopping place to the first step at or below the
    // bound. From 4 with an increment of 5 the clicks give -1, -6 and so on to -216 and -221;
    // there they stop, and the paint turns -221 into -220.
    EXPECT_GT(left.Minimum() + inc, -220.0);
    EXPECT_GT(moves, 0);
    w->ChartMeas->RepaintNow();
    EXPECT_EQ(left.Minimum(), -220.0);
    // Raising the maximum likewise stops at 350.
    for (int i = 0; i < 2000; ++i)
        w->UpDownGradMax->ClickButton(UDBtnType::Up);
    // The last step may overshoot, so before the paint only 350 or more is asked for; the exact
    // 350 comes from the clipping in the paint.
    EXPECT_GE(left.Maximum(), 350.0);
    w->ChartMeas->RepaintNow();
    EXPECT_EQ(left.Maximum(), 350.0);
    // A narrow range: neither end moves onto the other.
    left.SetMinMax(20.0, 20.0 + inc * 0.5);
    // The range is half an increment wide, so either click would pass the other end. With an
    // increment of 5 it runs from 20 to 22.5: the maximum would land on 17.5 and the minimum on
    // 25, and both clicks must be refused.
    const double lo = left.Minimum(), hi = left.Maximum();
    w->UpDownGradMax->ClickButton(UDBtnType::Down);
    w->UpDownGradMin->ClickButton(UDBtnType::Up);
    EXPECT_EQ(left.Minimum(), lo);
    EXPECT_EQ(left.Maximum(), hi);
    w->close();
}

TEST_F(GrafChart, AxesAreWidenedAndClippedBeforeTheyArePainted)
{
    // The logic alone: the bounds it applies before a paint.
    platform::chart::TChartModel chart;
    // The tab needs only a chart model, no window, so the bounds can be tested by calling the
    // handler directly, with no paint that could change the axes in between.
    TGrafTab tab(chart);
    tab.OpenFile(WriteRecords(QStringLiteral("flat.dbf"), ReadOutFields(true, false), {{20.0, 50.0, 9.0}, {20.0, 50.0, 9.0}}));
    tab.FormActivate();
    struct Case {
        const char *what;
        double lo, hi, t0, t1;
        double expectLo, expectHi, expectT0, expectT1;
    };
    const double t = kStart;
    // A range that is too narrow is widened on both sides. The values 20 to 20.0005 gain 0.001 at
    // each end, giving 19.999 to 20.0015; the times gain 0.0000115 day at each end, just under a
    // second. In the middle case both value ends lie outside -220 to 350 and are cut back to them.
    const Case cases[] = {
        {"narrow value range", 20.0, 20.0005, t, t + 1, 19.999, 20.0015, t, t + 1},
        {"beyond the bounds", -300.0, 400.0, t, t + 1, -220.0, 350.0, t, t + 1},
        {"narrow time range", 0.0, 10.0, t, t + 0.00001, 0.0, 10.0, t - 0.0000115, t + 0.00001 + 0.0000115},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Only the left and the bottom axis are set. The right axis has to take its maximum from
        // the left one inside the handler, which the check on it below shows.
        chart.LeftAxis().SetMinMax(c.lo, c.hi);
        chart.BottomAxis().SetMinMax(c.t0, c.t1);
        tab.ChartMeasBeforeDrawAxes();
        EXPECT_NEAR(chart.LeftAxis().Minimum(), c.expectLo, 1e-9);
        EXPECT_NEAR(chart.LeftAxis().Maximum(), c.expectHi, 1e-9);
        EXPECT_NEAR(chart.RightAxis().Maximum(), c.expectHi, 1e-9);
        EXPECT_NEAR(chart.BottomAxis().Minimum(), c.expectT0, 1e-9);
        EXPECT_NEAR(chart.BottomAxis().Maximum(), c.expectT1, 1e-9);
    }
    // Read after the last case, the narrow time range: the handler also hands both axes their
    // increments, and the bottom one equals the margin used for widening.
    EXPECT_EQ(chart.LeftAxis().Increment(), tab.LeftIncrement);
    EXPECT_EQ(chart.BottomAxis().Increment(), 0.0000115);
}

TEST_F(GrafChart, RectangleZoomMarksTheRowsOfItsTimeAndUndoZoomClearsThem)
{
    TGrafTabForm *w = OpenSwing();
    TGrafTab &tab = w->Tab();
    // The running automatic refresh is set up by hand, timer and tick together, so that the checks
    // after the zoom can see both being ended by it.
    w->TimerDispRefresh->start();
    w->Action(QStringLiteral("AnsichtAktualisieren"))->setChecked(true);
    const QRect r = w->ChartMeas->ChartRect();
    QWidget *canvas = w->ChartMeas->Canvas();
    // A drag under 12 pixels does nothing.
    Drag(canvas, Qt::LeftButton, r.center(), r.center() + QPoint(11, 40));
    // The drag was 11 pixels wide and 40 high: the height does not make up for a width under the
    // limit, and the automatic axes stay as well.
    EXPECT_TRUE(Marked(tab).empty());
    EXPECT_TRUE(AllAutoButtons(w, true));

    // From a quarter to half of the chart's width, left to right, which is about a quarter of the
    // time range and so roughly 50 of the 200 rows.
    Drag(canvas, Qt::LeftButton, QPoint(r.left() + r.width() / 4, r.top() + 20),
         QPoint(r.left() + r.width() / 2, r.bottom() - 20));
    const TChartAxis &bottom = w->ChartMeas->BottomAxis();
    // The expected rows come from the range the axis shows after the zoom, not from the pixels of
    // the drag, so rounding from pixels to times cannot make the two lists differ.
    const std::vector<int> expected = RowsIn(tab, bottom.Minimum(), bottom.Maximum());
    // An ASSERT, because front() and back() below are undefined on an empty vector, and two empty
    // lists would compare equal.
    ASSERT_GT(expected.size(), 30u);
    EXPECT_EQ(Marked(tab), expected);
    EXPECT_EQ(tab.SelStartRow, expected.front());
    EXPECT_EQ(tab.SelEndRow, expected.back());
    EXPECT_EQ(tab.StatsCell(0, 0), QStringLiteral("Statistik (Auswahl)"));
    // The records carry a temperature in each row, so the count of the selection's statistics is
    // the number of marked rows.
    EXPECT_EQ(tab.SelectionStats.Count[GrafTint], int(expected.size()));
    // The zoom ended the automatic refresh: the newest records lie outside.
    EXPECT_TRUE(AllAutoButtons(w, false));
    EXPECT_FALSE(w->TimerDispRefresh->isActive());
    EXPECT_FALSE(w->Action(QStringLiteral("AnsichtAktualisieren"))->isChecked());
    EXPECT_FALSE(bottom.AutomaticMaximum());

    // Undo zoom (the popup's "Auswahl aufheben" does the same).
    w->AnsichtBeideLeftRightExecute();
    // The popup's handler brings the enabled state of its entries up to date, so it is called
    // before each look at the entry: enabled while rows are marked, disabled once they are
    // cleared.
    w->PopupMenuGridMeasPopup();
    QAction *deselect = w->PopupMenuGridMeas->findChild<QAction *>(QStringLiteral("mnuDeselect"));
    EXPECT_TRUE(deselect->isEnabled());
    deselect->trigger();
    EXPECT_TRUE(Marked(tab).empty());
    EXPECT_EQ(tab.SelAnchorRow, 0);
    EXPECT_EQ(tab.StatsCell(0, 0), QStringLiteral("Statistik"));
    // With the selection gone, the grid's statistics are those of the whole file again.
    EXPECT_EQ(tab.ShownStats.Count[GrafTint], tab.FileStats.Count[GrafTint]);
    EXPECT_EQ(w->TopRow(), 1);
    EXPECT_TRUE(AllAutoButtons(w, true));
    EXPECT_TRUE(bottom.Automatic());
    w->PopupMenuGridMeasPopup();
    EXPECT_FALSE(deselect->isEnabled());
    w->close();
}

TEST_F(GrafChart, RightDragIsHeldToTheNinthItBeganInAndAClickOpensThePopup)
{
    TGrafTabForm *w = OpenSwing();
    TGrafTab &tab = w->Tab();
    QWidget *canvas = w->ChartMeas->Canvas();
    TChartAxis &bottom = w->ChartMeas->BottomAxis();
    TChartAxis &left = w->ChartMeas->LeftAxis();
    // The three flags that are false for an end say it must hold still, not merely move less.
    // upToggles lists the automatic buttons expected up after the drag; those not named must still
    // be down.
    struct Case {
        const char *what;
        double fx, fy;   // where the drag begins, as a part of the chart rectangle
        QPoint move;     // pixels
        bool timeMinMoves, timeMaxMoves, valueMinMoves, valueMaxMoves;
        Qt::CursorShape cursor;
        std::vector<const char *> upToggles;
    };
    // The toggles do not simply mirror the moving ends. A drag from a corner releases the two ends
    // it moves. A drag from the middle of a side releases the end it moves and also both ends of
    // the other axis, although those hold their values: from the top middle, both time toggles
    // come up while the time range stays.
    const Case cases[] = {
        {"centre: pans freely", 0.5, 0.5, {-60, 30}, true, true, true, true, Qt::SizeAllCursor,
         {"SpeedButtonAutoMax", "SpeedButtonAutoMin", "SpeedButtonAutoTimeMin", "SpeedButtonAutoTimeMax"}},
        {"top left: the left and top ends", 0.1, 0.1, {-40, 25}, true, false, false, true, Qt::SizeFDiagCursor,
         {"SpeedButtonAutoTimeMin", "SpeedButtonAutoMax"}},
        {"bottom right: the right and bottom ends", 0.9, 0.9, {-40, 25}, false, true, true, false,
         Qt::SizeFDiagCursor, {"SpeedButtonAutoTimeMax", "SpeedButtonAutoMin"}},
        {"top middle: only the top", 0.5, 0.1, {-40, 25}, false, false, false, true, Qt::SizeVerCursor,
         {"SpeedButtonAutoMax", "SpeedButtonAutoTimeMin", "SpeedButtonAutoTimeMax"}},
        {"middle left: only the left end", 0.1, 0.5, {-40, 25}, true, false, false, false, Qt::SizeHorCursor,
         {"SpeedButtonAutoTimeMin", "SpeedButtonAutoMax", "SpeedButtonAutoMin"}},
        {"bottom left", 0.1, 0.9, {-40, 25}, true, false, true, false, Qt::SizeBDiagCursor,
         {"SpeedButtonAutoTimeMin", "SpeedButtonAutoMin"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        w->AnsichtUnZoomExecute();
        w->ChartMeas->RepaintNow();
        const QRect r = w->ChartMeas->ChartRect();
        const QPoint from(r.left() + int(r.width() * c.fx), r.top() + int(r.height() * c.fy));
        const double t0 = bottom.Minimum(), t1 = bottom.Maximum(), v0 = left.Minimum(), v1 = left.Maximum();
        // The content follows the pointer, so the range goes the opposite way. On a rectangle 600
        // pixels wide, a move of -60 makes both times later by a tenth of the span. Screen y grows
        // downwards, so a move down raises the values and dv has no minus sign.
        const double dt = -c.move.x() * (t1 - t0) / r.width(), dv = c.move.y() * (v1 - v0) / r.height();
        // One move: each step of a drag is taken from the range the step before left.
        SendMouse(canvas, QEvent::MouseButtonPress, Qt::RightButton, from);
        SendMouse(canvas, QEvent::MouseMove, Qt::RightButton, from + c.move);
        EXPECT_EQ(canvas->cursor().shape(), c.cursor);
        // This flag tells a drag from a click while the button is held. The release clears it
        // together with the button state, so the next press starts afresh.
        EXPECT_EQ(tab.RightDragMoved, 1);
        SendMouse(canvas, QEvent::MouseButtonRelease, Qt::RightButton, from + c.move);
        EXPECT_EQ(canvas->cursor().shape(), Qt::ArrowCursor);
        EXPECT_EQ(tab.RightButtonDown, 0);
        EXPECT_EQ(tab.RightDragMoved, 0);
        // Each end moved by the dragged time or value, or held.
        EXPECT_NEAR(bottom.Minimum(), c.timeMinMoves ? t0 + dt : t0, 1e-7);
        // The tolerance of 1e-7 day is under a hundredth of a second.
        EXPECT_NEAR(bottom.Maximum(), c.timeMaxMoves ? t1 + dt : t1, 1e-7);
        EXPECT_NEAR(left.Minimum(), c.valueMinMoves ? v0 + dv : v0, 1e-6);
        EXPECT_NEAR(left.Maximum(), c.valueMaxMoves ? v1 + dv : v1, 1e-6);
        // The search takes in all tool buttons below the chart; only the automatic toggles carry
        // the SpeedButton prefix, so the others are passed over.
        for (QToolButton *b : w->ChartMeas->findChildren<QToolButton *>()) {
            if (!b->objectName().startsWith(QLatin1String("SpeedButton")))
                continue;
            const bool up = std::find_if(c.upToggles.begin(), c.upToggles.end(), [b](const char *n) {
                                return b->objectName() == QLatin1String(n);
                            }) != c.upToggles.end();
            EXPECT_EQ(b->isChecked(), !up) << b->objectName().toStdString();
        }
        // A changed time range marks its rows.
        if (c.timeMinMoves || c.timeMaxMoves)
            EXPECT_EQ(Marked(tab), RowsIn(tab, bottom.Minimum(), bottom.Maximum()));
        else
            EXPECT_TRUE(Marked(tab).empty());
    }

    // The held end is a bound: the moving one never passes it.
    w->AnsichtUnZoomExecute();
    w->ChartMeas->RepaintNow();
    {
        const QRect r = w->ChartMeas->ChartRect();
        const double t1 = bottom.Maximum();
        const QPoint from(r.left() + r.width() / 10, r.center().y());
        // The drag starts in the middle left ninth, where only the left end moves. Twice the
        // chart's width, measured on the range at the start, asks for a beginning two spans later,
        // far beyond the right end, which has to hold it back.
        Drag(canvas, Qt::RightButton, from, from + QPoint(-r.width() * 2, 0), 20);
        EXPECT_LE(bottom.Minimum(), bottom.Maximum());
        EXPECT_GE(bottom.Maximum(), t1);
    }

    // A right click without a move opens the popup instead, and marks nothing.
    w->AnsichtUnZoomExecute();
    w->ChartMeas->RepaintNow();
    const double t0 = bottom.Minimum();
    const QPoint at = w->ChartMeas->ChartRect().center();
    // Press and release at the same point with no move between them, so nothing is taken for a
    // drag and the release is left to open the popup.
    SendMouse(canvas, QEvent::MouseButtonPress, Qt::RightButton, at);
    SendMouse(canvas, QEvent::MouseButtonRelease, Qt::RightButton, at);
    EXPECT_TRUE(w->PopupMenuGridMeas->isVisible());
    EXPECT_EQ(bottom.Minimum(), t0);
    EXPECT_TRUE(Marked(tab).empty());
    w->PopupMenuGridMeas->hide();
    w->close();
}

TEST_F(GrafChart, ZoomInAndOutAroundTheCentre)
{
    TGrafTabForm *w = OpenSwing();
    TGrafTab &tab = w->Tab();
    TChartAxis &bottom = w->ChartMeas->BottomAxis();
    for (auto [action, factor] : {std::pair{"AnsichtZoomIn", 0.9}, std::pair{"AnsichtZoomOut", 1.1}}) {
        SCOPED_TRACE(action);
        w->AnsichtUnZoomExecute();
        w->ChartMeas->RepaintNow();
        const double t0 = bottom.Minimum(), t1 = bottom.Maximum();
        w->Action(QString::fromLatin1(action))->trigger();
        // The factor applies to the whole span, shared evenly between the ends. A range of 200
        // minutes becomes 180 with 10 taken from each end, or 220 with 10 added to each.
        EXPECT_NEAR(bottom.Maximum() - bottom.Minimum(), (t1 - t0) * factor, 1e-9);
        EXPECT_NEAR((bottom.Maximum() + bottom.Minimum()) / 2, (t1 + t0) / 2, 1e-9);
        // The range from before the command is kept in the tab, so it must be saved before the
        // axis is changed.
        EXPECT_EQ(tab.SavedTimeMin, t0);
        EXPECT_EQ(tab.SavedTimeMax, t1);
        EXPECT_TRUE(AllAutoButtons(w, false));
    }
    w->close();
}

TEST_F(GrafChart, FourViewsTakeTheirPlacesAndTheButtonsFollowTheChart)
{
    TGrafTabForm *w = OpenSwing();
    const int W = w->width(), H = w->height();
    const int tb = w->ToolBarGraphTab->height();
    // A function and not a number, so the column widths are measured afresh after each switch of
    // view.
    auto statsWidth = [w]() {
        int sum = 0;
        for (int c = 0; c < w->StringGridMinMax->model()->columnCount(); ++c)
            sum += w->StringGridMinMax->columnWidth(c);
        return sum;
    };
    struct Case {
        const char *action;
        bool chart, table;
    };
    for (const Case &c : {Case{"AnsichtBeideLeftRight", true, true}, Case{"AnsichtBeideUpDown", true, true},
                          Case{"AnsichtTabelle", false, true}, Case{"AnsichtDiagramm", true, false}}) {
        SCOPED_TRACE(c.action);
        w->Action(QString::fromLatin1(c.action))->trigger();
        EXPECT_TRUE(w->Action(QString::fromLatin1(c.action))->isChecked());
        EXPECT_EQ(w->ChartMeas->isVisible(), c.chart);
        EXPECT_EQ(w->StringGridMeas->isVisible(), c.table);
        EXPECT_EQ(w->StringGridMinMax->isVisible(), c.table);
        const QRect chart = w->ChartMeas->geometry(), table = w->StringGridMeas->geometry(),
                    stats = w->StringGridMinMax->geometry();
        // The table's width follows from the columns of the statistics grid: columns of 300 pixels
        // in all give a table of 325 and a statistics grid of 307.
        const int tableWidth = statsWidth() + 25;
        if (c.table) {
            EXPECT_EQ(table.width(), tableWidth);
            EXPECT_EQ(stats.width(), tableWidth - 18);
        }
        const QString name = QString::fromLatin1(c.action);
        if (name == QLatin1String("AnsichtBeideLeftRight")) {
            EXPECT_EQ(chart, QRect(0, tb, W - tableWidth, H - tb));
            EXPECT_EQ(stats.topLeft(), QPoint(chart.width(), tb));
            EXPECT_EQ(table.topLeft(), QPoint(chart.width(), tb + stats.height()));
            EXPECT_EQ(table.height(), chart.height() - stats.height());
            EXPECT_EQ(w->ChartMeas->Model().LegendAlignment(), platform::chart::LegendPosition::Top);
        } else if (name == QLatin1String("AnsichtBeideUpDown")) {
            // Two thirds of the whole window height, in integers and without taking off the
            // toolbar: at a height of 800 the chart gets 533, and the table what is left below
            // toolbar and chart.
            EXPECT_EQ(chart, QRect(0, tb, W, H * 2 / 3));
            EXPECT_EQ(table, QRect(0, tb + chart.height(), tableWidth, H - tb - chart.height()));
            EXPECT_EQ(stats.topLeft(), QPoint(tableWidth, table.top()));
            EXPECT_EQ(w->ChartMeas->Model().LegendAlignment(), platform::chart::LegendPosition::Right);
            // The statistics grid shows every row.
            EXPECT_GE(stats.height(), w->StringGridMinMax->horizontalHeader()->height() + 5 * 17);
        } else if (name == QLatin1String("AnsichtTabelle")) {
            EXPECT_EQ(table, QRect(0, tb, tableWidth, H - tb));
            EXPECT_EQ(stats.topLeft(), QPoint(tableWidth, tb));
        } else {
            EXPECT_EQ(chart, QRect(0, tb, W, H - tb));
        }
        if (c.chart) {
            const int cw = chart.width(), ch = chart.height();
            // Places are relative to the chart, measured from its nearest edges, so they have to
            // be set again whenever the view changes its size. In a chart 600 high, the arrows of
            // the minimum sit at y 542 and their toggle above them at 524.
            const struct {
                QWidget *button;
                QPoint place;
            } places[] = {{w->UpDownGradMax, {2, 2}},           {w->SpeedButtonAutoMax, {2, 20}},
                          {w->UpDownGradMin, {2, ch - 58}},     {w->SpeedButtonAutoMin, {2, ch - 76}},
                          {w->UpDownTimeMin, {20, ch - 20}},    {w->SpeedButtonAutoTimeMin, {38, ch - 20}},
                          {w->UpDownTimeMax, {cw - 20, ch - 20}}, {w->SpeedButtonAutoTimeMax, {cw - 38, ch - 20}}};
            for (const auto &p : places)
                EXPECT_EQ(p.button->pos(), p.place) << p.button->objectName().toStdString();
        }
    }
    w->close();
}

TEST_F(GrafChart, LegendGridsAnd3DFollowTheirTicks)
{
    // 1000 records, because the 3D drawing below depends on how many points are in view.
    TGrafTabForm *w = OpenSwing(1000);
    platform::chart::TChartModel &m = w->ChartMeas->Model();
    auto *legendButton = w->ToolBarGraphTab->findChild<QToolButton *>(QStringLiteral("ToolButtonLegend"));
    w->Action(QStringLiteral("AnsichtLegende"))->trigger();
    EXPECT_FALSE(m.LegendVisible());
    EXPECT_FALSE(legendButton->isChecked());
    w->Action(QStringLiteral("AnsichtLegende"))->trigger();
    EXPECT_TRUE(m.LegendVisible());
    EXPECT_TRUE(legendButton->isChecked());
    w->Action(QStringLiteral("AnsichtHorzGrid"))->trigger();
    // The horizontal lines belong to the two value axes, so one command switches both; the
    // vertical lines are those of the time axis and stay until their own command.
    EXPECT_FALSE(m.LeftAxis().GridVisible());
    EXPECT_FALSE(m.RightAxis().GridVisible());
    EXPECT_TRUE(m.BottomAxis().GridVisible());
    w->Action(QStringLiteral("AnsichtVertGrid"))->trigger();
    EXPECT_FALSE(m.BottomAxis().GridVisible());

    // 3D with 1000 points of the second series in view: no outlines, line
    // width 0; zoomed to fewer than 400 points, outlines again.
    w->Action(QStringLiteral("Ansicht3D"))->trigger();
    w->ChartMeas->RepaintNow();
    EXPECT_TRUE(m.View3D());
    EXPECT_EQ(m.Series(1), &w->Tab().SeriesFint);
    for (int s = 0; s < 3; ++s) {
        EXPECT_FALSE(w->Tab().Series(s).OutlineVisible());
        EXPECT_EQ(w->Tab().Series(s).LineWidth(), 0);
    }
    // Minutes 100 to 300 hold about 201 records, under the limit of 400. The outline is decided
    // during a paint, so each change of the axis is followed by a repaint before the series are
    // read.
    m.BottomAxis().SetMinMax(kStart + 100 * kMinute, kStart + 300 * kMinute);
    w->ChartMeas->RepaintNow();
    EXPECT_TRUE(w->Tab().SeriesTint.OutlineVisible());
    m.BottomAxis().SetAutomatic(true);
    w->ChartMeas->RepaintNow();
    EXPECT_FALSE(w->Tab().SeriesTint.OutlineVisible());
    w->Action(QStringLiteral("Ansicht3D"))->trigger();
    w->ChartMeas->RepaintNow();
    EXPECT_FALSE(m.View3D());
    for (int s = 0; s < 3; ++s) {
        // Leaving 3D gives the outlines back whatever the number of points, and the line width
        // returns from 0 to the tab's own setting.
        EXPECT_TRUE(w->Tab().Series(s).OutlineVisible());
        EXPECT_EQ(w->Tab().Series(s).LineWidth(), w->Tab().LineWidth);
    }
    w->close();
}
