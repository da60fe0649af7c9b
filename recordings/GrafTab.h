#pragma once
// The measurement window without its widgets: the file, its settings image,
// the column descriptors and orders, the four measurement series and six limit
// lines with the gap rule and the incremental load, the statistics blocks and
// the cells of the statistics grid, and the texts of the table. The form
// TGrafTabForm builds the widgets, forwards its handlers here and shows what
// this class holds; tests drive it with a chart model and no display.
#include "platform/chart/ChartModel.h"
#include "recordings/DBF.h"
#include "recordings/GrafTabView.h"
#include "recordings/GrafWorkGrid.h"
#include "recordings/MeasurementData.h"
#include "recordings/SetZoomFromTo.h"
#include "recordings/Statistics.h"

#include <QHash>
#include <QRect>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace recordings {

// Texts of section "UnitGrafTab" (German until LoadGrafTabTexts replaces them).
namespace UnitGrafTab {
extern QString msgStatistic;
extern QString msgStatisticSelection;
extern QString msgTemperature;
extern QString msgHumidity;
extern QString msgAverage;
extern QString msgStandardDeviation;
extern QString msgMeanKineticTemperature;
extern QString msgFileExtNotValid1;
extern QString msgFileExtNotValid2;
extern QString msgNoFileEntries;
extern QString msgNoDiagramEntries;
extern QString msgFileDate;
extern QString msgPage;
extern QString msgFixedTimeAxisSwitchedOff;
extern QString msgFixedTimeAxisSwitchedOffTitle;
extern QString msgDewpoint;
extern QString msgChn1;
extern QString msgChn2;
extern QString msgFileHasNoRecords;
extern QString msgNoReadableRecord;
// The main window's texts as this window last loaded them.
extern QString msgUnitHumidity;
extern QString msgMinimum;
extern QString msgMaximum;
} // namespace UnitGrafTab
// Reloads the texts above from the open language file (inside a LanguageScope).
void LoadGrafTabTexts();

// Why the window cannot show a file with these fields, as the message to show;
// empty when it can. The window reads the record number from the first field
// and each record's time from the second, so NUMBER and DATETIME must stand
// there; the further fields are shown by the column rules.
QString MeasurementFieldsProblem(const QString &fileName, const std::vector<dbfIIIFieldDefs> &fields);

// The window's message when a value axis end of the chart settings is no
// number or a range the chart refuses (it has no language key).
extern const QString msgWrongDataFormat;

// The series, by the order of the four statistics series.
enum GrafSeries : int { GrafTint = 0, GrafFint = 1, GrafDint = 2, GrafText = 3 };

class RecordsInfo;

class TGrafTab {
public:
    // One second as a date-time, and the span of the second point of a file
    // with one record, so that it shows as a short line.
    static constexpr double kOneSecond = 1.0 / 86400.0;
    static constexpr double kSingleRecordSpan = 0.0000115;
    // A row belongs to a time range that begins up to this much (in days,
    // about 0.13 s) after it or ends up to this much before it: zoom ends
    // come from pixels, the zoom-range dialog's from whole seconds, and a
    // stored time of nine decimals lies up to some 43 microseconds beside
    // its second.
    static constexpr double kRowTimeTolerance = 0.0000015;
    // The 3D ribbons keep their outlines up to this many points in view.
    static constexpr int kOutlinePointLimit = 400;

    using TLineSeries = platform::chart::TLineSeries;
    using TColor = platform::chart::TColor;

    explicit TGrafTab(platform::chart::TChartModel &chart);
    ~TGrafTab();
    TGrafTab(const TGrafTab &) = delete;
    TGrafTab &operator=(const TGrafTab &) = delete;

    // The form's side; nullptr gives the logic its own view again.
    void SetView(GrafTabView *view) { m_view = view ? view : &m_ownView; }
    GrafTabView &View() { return *m_view; }

    // ---- Members of the window ----
    QString FileName;
    std::unique_ptr<TDBF> ChartReader;
    std::unique_ptr<TDBF> TableReader;
    TWorkGrid TableWorkGrid;
    TWorkGrid StatsWorkGrid;
    int32_t TimeFieldIndex = 0;
    double ValueAxisTop = 350.0;
    double ValueAxisBottom = -220.0;
    double LeftIncrement = 0;
    double RightIncrement = 0;
    int32_t LineWidth = 2;
    int32_t FixedAxisMinutes = 10;
    double FixedAxisSpan = 10.0 / 1440.0;
    int32_t LoadedCount = 0;
    double LowLimits[3] = {};
    double HighLimits[3] = {};
    uint8_t AlarmEnabled[6] = {};
    uint8_t Fahrenheit = 0;
    uint8_t HasInternalTemp = 0;
    uint8_t HasExternalTemp = 0;
    uint8_t HasHumidity = 0;
    uint8_t PrevValid[4] = {1, 1, 1, 1};
    double LastValue[4] = {};
    std::array<std::unique_ptr<TLineSeries>, 6> LimitLines;
    StatsBlock FileStats;
    StatsBlock SelectionStats;
    StatsBlock ShownStats;
    long double MktExponent = 0;
    int32_t SelStartRow = 0, SelEndRow = 0, SelAnchorRow = 0, ClickedRow = 0;
    uint8_t FollowLastRow = 0;
    uint8_t Resized = 0;
    double SavedTimeMin = 0, SavedTimeMax = 0;
    double DragStartTime[2] = {}, DragStartValue[2] = {};
    int32_t DragColumn = 0, DragRow = 0;
    uint8_t RightButtonDown = 0, RightDragMoved = 0;
    uint8_t DayListBuilt = 0;
    int32_t RefreshSlot = 0;

    TLineSeries SeriesTint;
    TLineSeries SeriesFint;
    TLineSeries SeriesDint;
    TLineSeries SeriesText;

    // The four toggle buttons on the chart (down = true).
    bool AutoMaxDown = true;
    bool AutoMinDown = true;
    bool AutoTimeMinDown = true;
    bool AutoTimeMaxDown = true;

    // ---- Creation ----
    // FormCreate's file steps (2, 4 to 7 of the creation, without the
    // widgets): open, settings image, columns, table, chart reader, statistics
    // grid, bottom axis and series. False when the window stays empty.
    bool OpenFile(const QString &path);
    void ReadSettingsFile(const QString &measurementFile);
    void BuildColumnDescriptors();
    void BuildTableColumnOrder();
    void BuildStatsColumnOrder();
    void FillTable();
    void SetupStatsGrid();
    void SetBottomAxisToDateField(bool dateTime);
    void SetupSeries();
    bool FileOpened() const { return m_opened; }
    bool SeriesReady() const { return m_seriesReady; }

    // ---- Activation and loads ----
    void FormActivate();
    void LoadNewRecords();
    void AddRecordRange(int32_t end);
    void AddRecordPoints(double x);
    void RepeatLastRecord();
    void DrawLimitLines(int sensor, TColor color);
    void ChartMeasBeforeDrawSeries();
    void ChartMeasBeforeDrawAxes();
    void AutoRangeValueAxes();

    // ---- Axes, zoom and scroll ----
    void AutoRangeTimeAxis();
    // All four auto buttons down or up.
    void SetAutoButtons(bool down);
    // The buttons on the chart; raise is the upper or the right arrow. Each
    // step is the increment the axis used for its labels at the last paint.
    void UpDownGradMaxClick(bool raise);
    void UpDownGradMinClick(bool raise);
    void UpDownTimeMinClick(bool raise);
    void UpDownTimeMaxClick(bool raise);
    // The toggles, with the state they were clicked into.
    void SpeedButtonAutoMaxClick(bool down);
    void SpeedButtonAutoMinClick(bool down);
    void SpeedButtonAutoTimeMinClick(bool down);
    void SpeedButtonAutoTimeMaxClick(bool down);
    // Zoom in and out: what comes before the chart zooms by its percent.
    void BeforeZoomPercent();
    // The chart's events: it zoomed to a rectangle, undid its zoom, scrolled.
    void ChartMeasZoom();
    void ChartMeasUndoZoom();
    void ChartMeasScroll();
    // The mouse on the chart; chartRect is the area inside the axes.
    void ChartMeasMouseDown(Qt::MouseButton button, int x, int y, const QRect &chartRect);
    void ChartMeasMouseMove();
    // True when a right-button press ends without a move: a click.
    bool ChartMeasMouseUp(Qt::MouseButton button);
    // The cursor of a right-button drag by the ninth of the chart it began in.
    Qt::CursorShape DragCursor() const;
    // The hidden axis menus: the time axis's (or the value axes') ends
    // automatic again with their auto buttons down.
    void AxisMenuAutomatic(bool timeAxis, bool minimum, bool maximum);
    // 3D on or off with the line widths that go with it.
    void Ansicht3DExecute(bool on);
    void SetSeriesLineWidth(int width);
    void SetOutlinePens(bool visible);
    void UpdateOutlinePens();

    // ---- Statistics ----
    void ShowStatistics();
    void ComputeSelectionStatistics();
    void AccumulateSelectionRecord(int32_t row);
    // Row 0 of the grid and the marks of its rows: the selection or the file.
    void ShowStatisticsHeader(bool selection);
    int StatsColumnCount() const { return int(m_statsCells.size()); }
    QString StatsCell(int column, int row) const;
    int StatsColumnWidth(int column) const;
    int StatsWidthSum() const;

    // ---- Table ----
    int TableColumnCount() const { return TableWorkGrid.ColumnCount; }
    int TableRowCount() const { return TableWorkGrid.RowCount; }  // title row included
    QString TableCell(int column, int row) const;
    int TableColumnWidth(int column) const;
    // One row from its record: the row time, and whether the record's
    // values convert (false: the fill stops at this row).
    bool FillTableRow(int32_t row);
    // Grows the table to n records (the loads) and keeps the last row in
    // view while the user looks at the end of the table.
    void AppendTableRows(int32_t n);
    int LastTableRow() const { return int(TableWorkGrid.TableRows.size()) - 1; }
    platform::TDateTime RowTime(int32_t row) const;
    bool RowMarked(int32_t row) const;

    // ---- Row selection ----
    void StringGridMeasSelectCell(int32_t row) { ClickedRow = row; }
    // A mouse-up on the table (any button but the right one) with ClickedRow.
    void UpdateRowSelection();
    // Marks the rows of a time range (zoom, drag, the zoom-range dialog),
    // zooms the time axis to it and shows the rows' statistics.
    void SelectTimeRange(platform::TDateTime from, platform::TDateTime to);
    // The popup's selection items are usable (something is marked).
    bool PopupSelectionItemsEnabled() const { return SelAnchorRow > 0; }
    void mnuGoSelectedStartRowClick();
    void mnuGoSelectedStoppRowClick();
    void mnuGoTableStartRowClick();
    void mnuGoTableStoppRowClick();
    // Scrolls the table, the row clamped to the table.
    void SetTableTopRow(int32_t row);
    // The records-info dialog's fields from the table and the statistics.
    void FillRecordsInfo(RecordsInfo &info) const;

    // ---- The chart settings, limits and zoom-range dialogs ----
    // What the chart settings dialog hands back after OK: its up-downs, the
    // two value edits as typed, the ranges it was opened with and the time
    // range it accepted.
    struct ChartSettingsChoice {
        int LeftTicks = 0, BottomTicks = 0, LineWidth = 0, TimeLength = 0;
        QString TempMinimum, TempMaximum;
        double ValueMin = 0, ValueMax = 0;
        platform::TDateTime NewStartTime = 0, NewStopTime = 0;
    };
    // AnsichtSettingsExecute after OK: minor ticks, value axes (each end that
    // was changed; "Falsches Datenformat" when it is no number or the chart
    // refuses the range), time axis, line width and time length.
    void ApplyChartSettings(const ChartSettingsChoice &choice);
    // ToolButtonLimitsClick after OK: the six limits (low limits of the three
    // sensors, then their high limits) and the six enables in the same order;
    // the limit lines are drawn anew and the table takes the new colours.
    void ApplyLimits(const double (&limits)[6], const uint8_t (&enabled)[6]);
    // The calendar days of the table's rows.
    std::vector<DatesStruct> BuildDayList() const;
    // mnuManualSelectClick before the dialog is shown: its day list (built
    // once per window) and the range to start from. False when the table has
    // no rows to choose from.
    bool PrepareZoomRange(SetZoomFromTo &dialog);
    // After OK: marks the rows of the chosen range (a start after the stop
    // takes the two the other way round).
    void ApplyZoomRange(const SetZoomFromTo &dialog);

    // ---- Closing ----
    void FormCloseQuery();

    // The series of a statistics index, and whether the file has it.
    TLineSeries &Series(int index);
    bool SeriesPresent(int index) const { return m_present[size_t(index)]; }
    const MeasurementData &Data() const { return m_data; }
    platform::chart::TChartModel &Chart() { return m_chart; }

private:
    // The times the limit lines span (false: no curve has points).
    bool limitLineSpan(double &x0, double &x1);
    // The maximum (or minimum) of both value axes one label step up or down.
    void stepValueAxesEnd(bool maximum, bool raise);
    // Marks (or unmarks) table rows from..to, within rows 1 to the last.
    void markRows(int32_t from, int32_t to, uint8_t mark);
    // Shows the whole-file statistics, or those of the marked rows.
    void showFileStatistics();
    void showSelectionStatistics();
    void resetFileStatistics();
    void flushPoints();
    // The points and sums of series s for data rows from..to - 1.
    void addSeriesPoints(int s, int32_t from, int32_t to);
    bool ensureRecords(int32_t upTo);
    void conversionError(int32_t row, int field);
    void setStatsCell(int column, int row, const QString &text);
    // The text of a value of a table column (a field index, or kDateTexts),
    // made by `make` once per distinct value.
    static constexpr int kDateTexts = -1;
    static constexpr int kTextCacheSize = 4096;
    QString cachedText(int key, double value, const std::function<QString()> &make) const;
    // The descriptor of display column `column` of the table, or nullptr.
    const _DTP *columnDescriptor(int column) const;
    // The series field `field` holds a number in data row `row`.
    bool hasValue(int32_t row, int field) const;

    platform::chart::TChartModel &m_chart;
    GrafTabView m_ownView;
    GrafTabView *m_view = &m_ownView;
    MeasurementData m_data;
    bool m_opened = false;
    bool m_seriesReady = false;
    std::array<bool, 4> m_present{};
    int32_t m_chartRow = 0;      // next data row for the chart
    int32_t m_currentRow = -1;   // the record AddRecordPoints reads
    std::array<std::vector<platform::chart::ChartPoint>, 4> m_pending;
    std::vector<std::vector<QString>> m_statsCells;  // [column][row]
    std::vector<int> m_statsWidths;
    // The table fill stops at the first value that is no number.
    int32_t m_fillStopRow = -1;
    int m_fillStopField = 0;
    int32_t m_filledRows = 0;  // table rows filled from their records
    mutable std::map<int, QHash<quint64, QString>> m_textCache;
    mutable QChar m_cacheDecimal;
    mutable QString m_cacheDateFormat;
    // The value whose conversion message was shown: the table fill and the
    // chart load may both meet it, and it is told once.
    int32_t m_reportedRow = -1;
    int m_reportedField = -1;
    // The zoom-range dialog's days of this window's table (DayListBuilt).
    std::vector<DatesStruct> m_days;
    // A load is running; the message box of a bad value lets the window's
    // activation run again, and a second load would add the records twice.
    bool m_loading = false;
};

} // namespace recordings
