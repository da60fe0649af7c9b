// The table's rows of the measurement window logic: marking by clicks and by
// a time range, the statistics of the marked rows, the go-to commands, the
// appended rows that keep the last one in view, and the records-info figures.
#include "GrafTestSupport.h"
#include "recordings/GrafTab.h"
#include "recordings/RecordsInfo.h"

#include <cmath>

using namespace recordings;
using namespace graf_fixtures;

namespace {
const double NaN = std::nan("");
constexpr double kMinute = 1.0 / 1440.0;
const double kStart = 45352.5;

// The form's side as the logic sees it: a table of `visible` rows.
struct FakeView : GrafTabView {
    int top = 1;
    int visible = 10;
    int stops = 0;
    bool timer = false;
    int TopRow() const override { return top; }
    int VisibleRowCount() const override { return visible; }
    void SetTopRow(int row) override { top = row; }
    bool RefreshTimerRunning() const override { return timer; }
    void StopRefreshTimer() override
    {
        timer = false;
        ++stops;
    }
};

class GrafSelection : public GrafTabTest {
protected:
    // Temperatures only, one record a minute from kStart.
    TGrafTab &OpenTemperatures(const std::vector<double> &temps)
    {
        std::vector<std::vector<double>> values;
        for (double t : temps)
            values.push_back({t});
        TGrafTab &tab = Open(WriteRecords(QStringLiteral("sel.dbf"), ReadOutFields(false, false), values, kStart));
        tab.SetView(&view_);
        return tab;
    }
    TGrafTab &OpenRows(int count)
    {
        std::vector<double> temps;
        for (int i = 0; i < count; ++i)
            temps.push_back(20.0 + (i % 7) * 0.5);
        return OpenTemperatures(temps);
    }
    static std::vector<int> Marked(const TGrafTab &tab)
    {
        std::vector<int> rows;
        for (int r = 0; r <= tab.LastTableRow(); ++r)
            if (tab.RowMarked(r))
                rows.push_back(r);
        return rows;
    }
    static std::vector<int> Range(int from, int to)
    {
        std::vector<int> rows;
        for (int r = from; r <= to; ++r)
            rows.push_back(r);
        return rows;
    }
    void Click(TGrafTab &tab, int row)
    {
        tab.StringGridMeasSelectCell(row);
        tab.UpdateRowSelection();
    }
    FakeView view_;
};

} // namespace

TEST_F(GrafSelection, ClicksMarkMoveAndShrinkTheRange)
{
    TGrafTab &tab = OpenRows(40);
    Click(tab, 10);
    EXPECT_EQ(Marked(tab), Range(10, 10));
    EXPECT_EQ(tab.StatsCell(0, 0), QStringLiteral("Statistik"));
    Click(tab, 20);
    EXPECT_EQ(Marked(tab), Range(10, 20));
    EXPECT_EQ(tab.StatsCell(0, 0), QStringLiteral("Statistik (Auswahl)"));
    // Three rows or more zoom the time axis to their times.
    EXPECT_DOUBLE_EQ(chart_.BottomAxis().Minimum(), tab.RowTime(10));
    EXPECT_DOUBLE_EQ(chart_.BottomAxis().Maximum(), tab.RowTime(20));
    EXPECT_FALSE(chart_.BottomAxis().AutomaticMinimum());
    EXPECT_EQ(tab.SelectionStats.Count[GrafTint], 11);

    struct Case {
        const char *what;
        std::vector<int> before;  // clicks that make the range
        int click;
        std::vector<int> marked;
        int start, end, anchor;
    };
    const Case cases[] = {
        {"the end again", {10, 20}, 20, Range(10, 19), 10, 19, 19},
        {"nearer the end", {10, 20, 20}, 15, Range(10, 15), 10, 15, 15},
        {"nearer the start", {10, 20, 20}, 12, Range(12, 19), 12, 19, 12},
        {"the start again", {10, 20}, 10, Range(11, 20), 11, 20, 11},
        {"before the start", {10, 20}, 5, Range(5, 20), 5, 20, 5},
        {"the title row", {10, 20}, 0, Range(10, 20), 10, 20, 20},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TGrafTab &t = OpenRows(40);
        for (int r : c.before)
            Click(t, r);
        Click(t, c.click);
        EXPECT_EQ(Marked(t), c.marked);
        EXPECT_EQ(t.SelStartRow, c.start);
        EXPECT_EQ(t.SelEndRow, c.end);
        EXPECT_EQ(t.SelAnchorRow, c.anchor);
    }

    // The only marked row clicked again: unmarked, the start one past the
    // end, and the statistics of the whole file again.
    TGrafTab &one = OpenRows(40);
    Click(one, 10);
    Click(one, 11);  // two rows: fewer than three
    EXPECT_EQ(Marked(one), Range(10, 11));
    EXPECT_EQ(one.StatsCell(0, 0), QStringLiteral("Statistik"));
    EXPECT_EQ(one.ShownStats.Count[GrafTint], one.FileStats.Count[GrafTint]);
    Click(one, 11);
    Click(one, 10);
    EXPECT_TRUE(Marked(one).empty());
    EXPECT_EQ(one.SelStartRow, one.SelEndRow + 1);
}

TEST_F(GrafSelection, ATimeRangeMarksItsRowsWithTheSameToleranceAtBothEnds)
{
    // Row r at minute r - 1.
    TGrafTab &tab = OpenRows(30);
    const double tolerance = TGrafTab::kRowTimeTolerance;
    // Ends on a row take its time as the table holds it (an end equal to a
    // row time includes the row).
    auto row = [&tab](int r) { return tab.RowTime(r); };
    struct Case {
        const char *what;
        double from, to;
        std::vector<int> marked;
    };
    const Case cases[] = {
        {"minute 5.5 to 9", row(6) + 0.5 * kMinute, row(10), Range(7, 10)},
        {"an end between rows", row(6), row(10) + 0.5 * kMinute, Range(6, 10)},
        {"a start a moment after its row", row(6) + 0.9 * tolerance, row(9), Range(6, 9)},
        {"a start beyond the tolerance", row(6) + 2 * tolerance, row(9), Range(7, 9)},
        // The zoom-range dialog's times are whole seconds; a stored time of
        // nine decimals lies up to some 43 microseconds above its second.
        {"an end on its row's second, below its stored time", row(6), row(9) - 5e-10, Range(6, 9)},
        {"an end a moment before its row", row(6), row(9) - 0.9 * tolerance, Range(6, 9)},
        {"an end beyond the tolerance before its row", row(6), row(9) - 2 * tolerance, Range(6, 8)},
        {"an end a moment after its row", row(6), row(9) + 0.9 * tolerance, Range(6, 9)},
        {"beyond the last row", row(26), row(30) + 10 * kMinute, Range(26, 30)},
        {"no row inside", row(6) + 0.2 * kMinute, row(6) + 0.8 * kMinute, {}},
        {"after every row", row(30) + kMinute, row(30) + 5 * kMinute, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        tab.SelectTimeRange(c.from, c.to);
        EXPECT_EQ(Marked(tab), c.marked);
        EXPECT_DOUBLE_EQ(chart_.BottomAxis().Minimum(), c.from);
        EXPECT_DOUBLE_EQ(chart_.BottomAxis().Maximum(), c.to);
        if (c.marked.empty()) {
            // The grid shows the whole file, not what was selected before.
            EXPECT_EQ(tab.StatsCell(0, 0), QStringLiteral("Statistik"));
            EXPECT_EQ(tab.ShownStats.Count[GrafTint], 30);
        } else {
            EXPECT_EQ(tab.StatsCell(0, 0), QStringLiteral("Statistik (Auswahl)"));
            EXPECT_EQ(tab.SelectionStats.Count[GrafTint], int(c.marked.size()));
            EXPECT_EQ(view_.top, c.marked.front());
            EXPECT_EQ(tab.StatsWorkGrid.StatsRows[3].Marked, 1);
        }
    }
}

TEST_F(GrafSelection, MarkedRowsShowTheirStatistics)
{
    // Rows 3 to 7 are the selection: temperatures 20, 21, 23, 22, 24.
    std::vector<std::vector<double>> values = {{10.0, 70.0, 1.0}, {11.0, 71.0, 1.5}, {20.0, 40.0, 5.0},
                                               {21.0, 44.0, 6.0}, {23.0, 50.0, NaN},  {22.0, 46.0, 7.0},
                                               {24.0, 45.0, 8.0}, {30.0, 90.0, 20.0}};
    TGrafTab &tab = Open(WriteRecords(QStringLiteral("five.dbf"), ReadOutFields(true, false), values, kStart));
    tab.SetView(&view_);
    tab.SelectTimeRange(tab.RowTime(3), tab.RowTime(7));
    EXPECT_EQ(Marked(tab), Range(3, 7));
    // By hand: mean 110 / 5; variance (2430 - 110² / 5) / 4 = 2.5; the MKT
    // over the midpoints 20.5, 22, 22.5, 23.
    long double mkt = 0;
    for (double m : {20.5, 22.0, 22.5, 23.0})
        mkt += std::exp(-10000.0L / (m + 273.15L));
    const double mktC = double(-10000.0L / std::log(mkt / 4) - 273.15L);
    const QString expected[][6] = {
        {QString(), QStringLiteral("20,0"), QStringLiteral("22,00"), QStringLiteral("24,0"), QStringLiteral("1,58"),
         platform::FormatFloat(QStringLiteral("#0.00"), mktC)},
        // Humidity 40, 44, 50, 46, 45: mean 45, deviations -5 -1 5 1 0.
        {QString(), QStringLiteral("40,0"), QStringLiteral("45,00"), QStringLiteral("50,0"), QStringLiteral("3,61"),
         QString()},
        // Dew point 5, 6, missing, 7, 8.
        {QString(), QStringLiteral("5,00"), QStringLiteral("6,50"), QStringLiteral("8,00"), QStringLiteral("1,29"),
         QString()},
    };
    for (int column = 1; column <= 3; ++column)
        for (int row = 1; row <= 5; ++row)
            EXPECT_EQ(tab.StatsCell(column, row), expected[column - 1][row]) << column << "/" << row;
    EXPECT_EQ(tab.SelectionStats.Missing[GrafDint], 1);

    // The records info of the table and of the marked rows.
    RecordsInfo info;
    tab.FillRecordsInfo(info);
    EXPECT_EQ(info.TableCount, 8);
    EXPECT_EQ(info.MarkedCount, 5);
    EXPECT_DOUBLE_EQ(info.TableStart, tab.RowTime(1));
    EXPECT_DOUBLE_EQ(info.TableStop, tab.RowTime(8));
    EXPECT_DOUBLE_EQ(info.MarkedStart, tab.RowTime(3));
    EXPECT_DOUBLE_EQ(info.MarkedStop, tab.RowTime(7));
    EXPECT_EQ(info.MarkedMissing[GrafDint], 1);
}

TEST_F(GrafSelection, GoToCommandsScrollTheTable)
{
    TGrafTab &tab = OpenRows(100);
    view_.visible = 10;
    tab.mnuGoTableStoppRowClick();
    EXPECT_EQ(view_.top, 91);  // rows 91-100 in view
    tab.mnuGoTableStartRowClick();
    EXPECT_EQ(view_.top, 1);
    // Without marks the marked-range commands do nothing.
    view_.top = 50;
    tab.mnuGoSelectedStartRowClick();
    tab.mnuGoSelectedStoppRowClick();
    EXPECT_EQ(view_.top, 50);
    EXPECT_FALSE(tab.PopupSelectionItemsEnabled());

    struct Case {
        int start, end;
        int startTop, endTop;
    };
    const Case cases[] = {{40, 60, 40, 51}, {3, 6, 3, 1}, {5, 10, 5, 1}, {90, 100, 90, 91}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.end);
        tab.SelectTimeRange(tab.RowTime(c.start), tab.RowTime(c.end));
        EXPECT_TRUE(tab.PopupSelectionItemsEnabled());
        view_.top = 70;
        tab.mnuGoSelectedStartRowClick();
        EXPECT_EQ(view_.top, c.startTop);
        tab.mnuGoSelectedStoppRowClick();
        EXPECT_EQ(view_.top, c.endTop);
    }
}

TEST_F(GrafSelection, AppendedRowsKeepTheLastRowInViewWhileTheUserLooksAtTheEnd)
{
    const auto fields = ReadOutFields(false, false);
    std::vector<QStringList> rows;
    for (int i = 0; i < 50; ++i)
        rows.push_back(Row(i + 1, kStart + i * kMinute, {20.0}));
    const QString path = Path(QStringLiteral("grow.dbf"));
    auto write = [&](int count) {
        ASSERT_TRUE(WriteFile(path, MeasurementBytes(fields, std::vector<QStringList>(rows.begin(), rows.begin() + count))));
    };
    write(30);
    TGrafTab &tab = Open(path);
    tab.SetView(&view_);
    view_.visible = 10;
    // Looking at the end: rows 21-30 in view, the next records follow.
    tab.SelectTimeRange(tab.RowTime(5), tab.RowTime(8));
    view_.top = 21;
    write(31);
    tab.FormActivate();
    EXPECT_EQ(tab.TableRowCount(), 32);
    EXPECT_EQ(tab.FollowLastRow, 1);
    EXPECT_EQ(view_.top, 22);
    EXPECT_EQ(tab.TableCell(0, 31), QStringLiteral("31"));
    EXPECT_NEAR(tab.RowTime(31), kStart + 30 * kMinute, 1e-9);
    EXPECT_TRUE(Marked(tab).empty());  // an append unmarks every row
    // Scrolled up: the table stays where it is.
    view_.top = 5;
    write(33);
    tab.FormActivate();
    EXPECT_EQ(tab.FollowLastRow, 0);
    EXPECT_EQ(view_.top, 5);
    // A resize in between keeps the following as it was.
    tab.FollowLastRow = 1;
    tab.Resized = 1;
    write(35);
    tab.FormActivate();
    EXPECT_EQ(tab.FollowLastRow, 1);
    EXPECT_EQ(tab.Resized, 0);
    EXPECT_EQ(view_.top, 36 - 10);
}

TEST_F(GrafSelection, RecordsInfoCountsTheGapsOfEachSensor)
{
    // Gaps: internal temperature 4, humidity 2, dew point 3, external 1.
    const std::vector<std::vector<double>> values = {
        {NaN, 50.0, 9.0, 5.0}, {NaN, NaN, NaN, 5.1}, {20.0, 51.0, 9.1, NaN}, {NaN, 52.0, 9.2, 5.2},
        {21.0, NaN, NaN, 5.3}, {NaN, 53.0, NaN, 5.4}, {22.0, 54.0, 9.3, 5.5}};
    TGrafTab &tab = Open(WriteRecords(QStringLiteral("gaps.dbf"), ReadOutFields(true, true), values, kStart));
    tab.SetView(&view_);
    RecordsInfo info;
    tab.FillRecordsInfo(info);
    EXPECT_EQ(info.TableCount, 7);
    EXPECT_EQ(std::vector<int>(info.TableMissing, info.TableMissing + 4), (std::vector<int>{4, 2, 3, 1}));
    // Nothing marked: count and times 0, the group hidden.
    EXPECT_EQ(info.MarkedCount, 0);
    EXPECT_EQ(info.MarkedStart, 0);
    EXPECT_EQ(info.MarkedStop, 0);
    EXPECT_FALSE(info.MarkedGroupShown());
    EXPECT_EQ(info.TableMissingLine().Text,
              QStringLiteral("In der Tabelle fehlen Messwerte: (Ti: 4)(Fi: 2)(Di: 3)(Te: 1)"));
    EXPECT_TRUE(info.TableMissingLine().Warns);

    tab.SelectTimeRange(tab.RowTime(5), tab.RowTime(7));
    tab.FillRecordsInfo(info);
    EXPECT_EQ(info.MarkedCount, 3);
    EXPECT_EQ(std::vector<int>(info.MarkedMissing, info.MarkedMissing + 4), (std::vector<int>{1, 1, 2, 0}));
    EXPECT_EQ(info.MarkedMissingLine().Text,
              QStringLiteral("Im markierten Bereich fehlen Messwerte: (Ti: 1)(Fi: 1)(Di: 2)"));
    // Undo zoom clears the marks: the records info has none again.
    tab.ChartMeasUndoZoom();
    tab.FillRecordsInfo(info);
    EXPECT_EQ(info.MarkedCount, 0);
    EXPECT_TRUE(Marked(tab).empty());
    EXPECT_EQ(view_.top, 1);
}
