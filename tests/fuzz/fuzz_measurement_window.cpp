// Fuzz target: the measurement window's logic (TGrafTab, no display) on any
// bytes as its file: opening, the columns, the table and statistics cells, the
// first and a later activation, the selection statistics and the axes, the
// row marks by clicks and by time ranges, the go-to commands, the records
// info and the axis buttons. Then
// the file grows as a read-out appending to it would (its last bytes again,
// the header count raised) and the window loads what came.
#include "FuzzFile.h"

#include "platform/gui/MessageBox.h"
#include "platform/chart/ChartModel.h"
#include "recordings/GrafTab.h"
#include "recordings/RecordsInfo.h"

#include <algorithm>
#include <cstdlib>

using recordings::TGrafTab;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Every cell a view could ask for, one past each end included.
void readCells(TGrafTab &tab)
{
    const int rows = std::min(tab.TableRowCount(), 300);
    for (int column = -1; column <= tab.TableColumnCount(); ++column) {
        tab.TableColumnWidth(column);
        for (int row = -1; row <= rows; ++row)
            tab.TableCell(column, row);
        tab.TableCell(column, tab.TableRowCount() - 1);
        tab.TableCell(column, tab.TableRowCount());
    }
    for (int column = -1; column <= tab.StatsColumnCount(); ++column) {
        tab.StatsColumnWidth(column);
        for (int row = -1; row <= 6; ++row)
            tab.StatsCell(column, row);
    }
    tab.StatsWidthSum();
}

void useWindow(TGrafTab &tab)
{
    readCells(tab);
    tab.ChartMeasBeforeDrawSeries();
    tab.ChartMeasBeforeDrawAxes();
    tab.AutoRangeValueAxes();
    const int32_t loaded = tab.LoadedCount;
    for (const auto &range : {std::pair{0, 1}, std::pair{1, 3}, std::pair{2, loaded + 2}, std::pair{loaded, loaded + 1}}) {
        tab.SelStartRow = range.first;
        tab.SelEndRow = range.second;
        tab.ComputeSelectionStatistics();
        tab.ShowStatisticsHeader(true);
    }
    tab.ShowStatisticsHeader(false);
    check(tab.Data().Count() >= 0 && tab.Data().Count() <= tab.Data().PhysicalCount());

    // Rows a click or a time range may name, one past each end included.
    const int last = tab.LastTableRow();
    for (int row : {0, 1, last / 2, last, last + 1, 2, last - 1}) {
        tab.StringGridMeasSelectCell(row);
        tab.UpdateRowSelection();
    }
    tab.SelectTimeRange(tab.RowTime(1), tab.RowTime(last));
    tab.SelectTimeRange(tab.RowTime(last) + 1, tab.RowTime(1));
    tab.SelectTimeRange(tab.RowTime(last / 2), tab.RowTime(last / 2));
    recordings::RecordsInfo info;
    tab.FillRecordsInfo(info);
    check(info.MarkedCount >= 0 && info.MarkedCount <= info.TableCount);
    info.TableMissingLine();
    info.MarkedMissingLine();
    tab.mnuGoSelectedStartRowClick();
    tab.mnuGoSelectedStoppRowClick();
    tab.mnuGoTableStoppRowClick();
    for (bool raise : {true, false}) {
        tab.UpDownGradMaxClick(raise);
        tab.UpDownGradMinClick(raise);
        tab.UpDownTimeMinClick(raise);
        tab.UpDownTimeMaxClick(raise);
    }
    tab.ChartMeasUndoZoom();
    check(tab.SelAnchorRow == 0);
    for (int r = 0; r <= last; ++r)
        check(!tab.RowMarked(r));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    platform::gui::SetMessageResponder([](const platform::gui::MessageRequest &) { return int(platform::gui::mrOk); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    platform::gui::ClearAskedMessages();
    FuzzFile file(data, size);
    platform::chart::TChartModel chart;
    TGrafTab tab(chart);
    tab.FileName = file.path();
    const bool opened = tab.OpenFile(file.path());
    tab.FormActivate();
    useWindow(tab);
    tab.FormActivate();
    useWindow(tab);
    // At most: the damage notice, and one bad value each for the table and the chart.
    check(platform::gui::AskedMessages().size() <= 3);

    if (opened && size >= 8) {
        // The tail again behind the file, and a count that says so.
        const size_t tail = std::min<size_t>(size - 8, 4096);
        file.writeAt(size, data + size - tail, tail);
        const uint8_t count[4] = {0xFF, 0xFF, 0x00, 0x00};
        file.writeAt(4, count, 4);
        tab.FormActivate();
        useWindow(tab);
        tab.AppendTableRows(tab.LoadedCount);
        readCells(tab);
    }
    tab.FormCloseQuery();
    return 0;
}
