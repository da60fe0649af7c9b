// The measurement window's table: its cells (made from the records' column
// arrays when a row is seen), the row times and the fill, the appended rows
// and the last row kept in view, the row marks set by clicks and by time
// ranges, the go-to commands and the records-info figures.
#include "recordings/GrafTab.h"
#include "recordings/RecordsInfo.h"
#include "platform/Format.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace recordings {

// ---------------------------------------------------------------- cells

QString TGrafTab::TableCell(int column, int row) const
{
    if (row < 0)
        return QString();
    if (row == 0) {
        const _DTP *d = columnDescriptor(column);
        return d ? d->Title : QString();
    }
    const int32_t record = row - 1;
    // Display column p shows field 0, the date and the time of the row time
    // (fields 2 and 3 stand for them in the fill order), then field p + 1.
    const int fillField = column == 0 ? 0 : column == 1 ? 2 : column == 2 ? 3 : column + 1;
    const int field = column == 1 || column == 2 ? TimeFieldIndex : fillField;
    const bool filled = record < m_data.Count() &&
                        (m_fillStopRow < 0 || record < m_fillStopRow || (record == m_fillStopRow && fillField < m_fillStopField));
    if (!filled)
        return column == 0 && row >= 2 ? QString::number(row - 1) : QString();
    if (field >= m_data.FieldCount())
        return QString();
    if (column == 1 || column == 2) {
        const double t = m_data.Value(record, TimeFieldIndex);
        // The system's short date and long time, as every date of the program.
        return column == 1 ? cachedText(kDateTexts, t, [t]() { return platform::DateToStr(t); })
                           : platform::TimeToStr(t);
    }
    const _DTP *d = TableWorkGrid.DescriptorOfField(field);
    if (m_data.Fields()[size_t(field)].Type == 'N') {
        if (m_data.State(record, field) != ValueState::Valid)
            return QString();
        if (d && !d->DisplayFormat.isEmpty()) {
            // The field's text rounded, not the double it was read into.
            return cachedText(field, m_data.Value(record, field), [this, d, record, field]() {
                return platform::FormatFloat(d->DisplayFormat, m_data.DecimalValue(record, field));
            });
        }
    }
    return m_data.Text(record, field).trimmed();
}

QString TGrafTab::cachedText(int key, double value, const std::function<QString()> &make) const
{
    // The texts of a column repeat (a sensor shows few distinct values, a
    // day one date): each distinct value is formatted once, in a cache of
    // bounded size that starts again when full or when the separators change.
    const platform::FormatSettings &fs = platform::CurrentFormatSettings();
    if (fs.DecimalSeparator != m_cacheDecimal || fs.ShortDateFormat != m_cacheDateFormat) {
        m_textCache.clear();
        m_cacheDecimal = fs.DecimalSeparator;
        m_cacheDateFormat = fs.ShortDateFormat;
    }
    // A date is its day (the whole part after rounding to the millisecond,
    // as the date's text is made); the text of a value depends on its bits.
    const double bits = key == kDateTexts ? std::trunc(std::round(value * 86400000.0) / 86400000.0) : value;
    quint64 k = 0;
    std::memcpy(&k, &bits, sizeof k);
    QHash<quint64, QString> &texts = m_textCache[key];
    auto it = texts.constFind(k);
    if (it != texts.constEnd())
        return *it;
    if (texts.size() >= kTextCacheSize)
        texts.clear();
    return *texts.insert(k, make());
}

int TGrafTab::TableColumnWidth(int column) const
{
    const _DTP *d = columnDescriptor(column);
    return d ? d->Width : 64;
}

const _DTP *TGrafTab::columnDescriptor(int column) const
{
    if (column < 0 || size_t(column) >= TableWorkGrid.ColumnOrder.size())
        return nullptr;
    return TableWorkGrid.DescriptorOfField(TableWorkGrid.ColumnOrder[size_t(column)].FieldIndex);
}
// ---------------------------------------------------------------- fill

bool TGrafTab::FillTableRow(int32_t row)
{
    const int32_t record = row - 1;
    if (record < 0 || record >= m_data.Count() || size_t(row) >= TableWorkGrid.TableRows.size())
        return true;
    // In field order, as the cells are filled: a value that is no number
    // stops the fill there, the cells before it stay.
    for (int q = 0; q < m_data.FieldCount(); ++q) {
        const ValueState st = m_data.State(record, q);
        bool bad;
        if (q == TimeFieldIndex) {
            bad = st != ValueState::Valid;
            if (!bad)
                TableWorkGrid.TableRows[size_t(row)].RowTime = m_data.Value(record, q);
        } else if (q == 2 || q == 3) {
            bad = false;  // the date and time columns are made from the row time
        } else {
            bad = m_data.Fields()[size_t(q)].Type == 'N' && st == ValueState::NotANumber;
        }
        if (bad) {
            m_fillStopRow = record;
            m_fillStopField = q;
            return false;
        }
    }
    return true;
}

void TGrafTab::FillTable()
{
    // A stop is reported once, when it is first met.
    const int32_t oldRow = m_fillStopRow;
    const int oldField = m_fillStopField;
    m_fillStopRow = -1;
    m_fillStopField = 0;
    int32_t row = 1;
    while (row <= m_data.Count() && FillTableRow(row))
        ++row;
    m_filledRows = m_fillStopRow >= 0 ? m_fillStopRow : m_data.Count();
    if (m_fillStopRow >= 0 && (m_fillStopRow != oldRow || m_fillStopField != oldField))
        conversionError(m_fillStopRow, m_fillStopField);
    for (RowPropStruct &r : TableWorkGrid.TableRows)
        r.Marked = 0;
    View().TableChanged();
}

void TGrafTab::AppendTableRows(int32_t n)
{
    if (n + 1 > TableWorkGrid.RowCount) {
        TableWorkGrid.RowCount = n + 1;
        TableWorkGrid.TableRows.resize(size_t(n + 1));
    }
    // The rows of records that came since the last fill; after a value that
    // stopped the fill the table stays as it was.
    if (m_fillStopRow < 0) {
        int32_t row = m_filledRows + 1;
        const int32_t last = std::min(n, m_data.Count());
        while (row <= last && FillTableRow(row))
            ++row;
        m_filledRows = m_fillStopRow >= 0 ? m_fillStopRow : row - 1;
        if (m_fillStopRow >= 0)
            conversionError(m_fillStopRow, m_fillStopField);
    }
    for (RowPropStruct &r : TableWorkGrid.TableRows)
        r.Marked = 0;
    // The last row stays in view while the user looks at the end of the table.
    GrafTabView &view = View();
    const int32_t rows = TableWorkGrid.RowCount;
    if (view.TopRow() >= rows - view.VisibleRowCount() - 2)
        FollowLastRow = 1;
    else if (Resized)
        Resized = 0;
    else
        FollowLastRow = 0;
    View().TableChanged();
    if (FollowLastRow)
        SetTableTopRow(rows - view.VisibleRowCount());
}

platform::TDateTime TGrafTab::RowTime(int32_t row) const
{
    return row >= 0 && size_t(row) < TableWorkGrid.TableRows.size() ? TableWorkGrid.TableRows[size_t(row)].RowTime : 0;
}

bool TGrafTab::RowMarked(int32_t row) const
{
    return row >= 0 && size_t(row) < TableWorkGrid.TableRows.size() && TableWorkGrid.TableRows[size_t(row)].Marked;
}

// ---------------------------------------------------------------- marks

void TGrafTab::markRows(int32_t from, int32_t to, uint8_t mark)
{
    // Never the title row, never beyond the rows.
    from = std::max(from, 1);
    to = std::min(to, LastTableRow());
    for (int32_t r = from; r <= to; ++r)
        TableWorkGrid.TableRows[size_t(r)].Marked = mark;
}

void TGrafTab::showFileStatistics()
{
    ShowStatisticsHeader(false);
    ShownStats = FileStats;
    ShowStatistics();
}

void TGrafTab::showSelectionStatistics()
{
    ShowStatisticsHeader(true);
}

void TGrafTab::UpdateRowSelection()
{
    const int32_t r = ClickedRow;
    // A click on no record row (the title, or before any click) changes nothing.
    if (r < 1 || r > LastTableRow())
        return;
    int32_t &start = SelStartRow, &end = SelEndRow, &anchor = SelAnchorRow;
    if (anchor == 0) {
        start = end = anchor = r;
        markRows(r, r, 1);
    } else if (r > end) {
        markRows(end, r, 1);
        end = anchor = r;
    } else if (r < start) {
        markRows(r, start - 1, 1);
        start = anchor = r;
    } else if (r == start) {
        markRows(r, r, 0);
        start = r + 1;
        anchor = start;
    } else if (r == end) {
        markRows(r, r, 0);
        end = r - 1;
        anchor = end;
    } else {
        // Inside: the nearer end moves to the clicked row.
        if (r - start < end - r) {
            markRows(start, r - 1, 0);
            start = r;
        } else {
            markRows(r + 1, end, 0);
            end = r;
        }
        anchor = r;
    }
    GrafTabView &view = View();
    view.RepaintTable();
    view.RepaintStatistics();
    if (end - start < 2) {
        showFileStatistics();
        return;
    }
    showSelectionStatistics();
    platform::chart::TChartAxis &bottom = m_chart.BottomAxis();
    bottom.SetAutomaticMinimum(false);
    bottom.SetAutomaticMaximum(false);
    view.SetBusyCursor(true);
    bottom.SetMinMax(RowTime(start), RowTime(end));
    view.SetBusyCursor(false);
    view.RepaintChart();
    ComputeSelectionStatistics();
}

void TGrafTab::SelectTimeRange(platform::TDateTime from, platform::TDateTime to)
{
    m_chart.BottomAxis().SetMinMax(from, to);
    const int32_t last = LastTableRow();
    const auto &rows = TableWorkGrid.TableRows;
    // The first row at the start (a zoom's start may lie a moment after the
    // row it was meant for). When every row lies before the start, nothing
    // is marked: the range begins one past the last row.
    int32_t start = last + 1;
    for (int32_t r = 1; r <= last; ++r) {
        if (rows[size_t(r)].RowTime + kRowTimeTolerance >= from) {
            start = r;
            break;
        }
    }
    // The end row the same way: a range that ends on a row's time takes
    // that row, though the stored time lies a moment beside the end.
    int32_t end = last;
    for (int32_t r = std::max(start, 1); r <= last; ++r) {
        const double t = rows[size_t(r)].RowTime;
        if (t + kRowTimeTolerance >= to) {
            end = t - kRowTimeTolerance > to ? r - 1 : r;
            break;
        }
    }
    SelStartRow = start;
    SelEndRow = end;
    SelAnchorRow = end;
    markRows(1, start - 1, 0);
    markRows(start, end, 1);
    markRows(end + 1, last, 0);
    if (start <= last)
        SetTableTopRow(start);
    View().RepaintTable();
    ComputeSelectionStatistics();
    if (end >= start && start <= last) {
        showSelectionStatistics();
    } else {
        // No row lies in the range: the grid shows the whole file again, not
        // what an earlier selection left in its cells.
        showFileStatistics();
    }
    View().RepaintStatistics();
}

// ---------------------------------------------------------------- go-to

void TGrafTab::SetTableTopRow(int32_t row)
{
    const int32_t last = LastTableRow();
    if (last < 1)
        return;
    View().SetTopRow(std::clamp(row, 1, last));
}

void TGrafTab::mnuGoSelectedStartRowClick()
{
    if (SelAnchorRow > 0)
        SetTableTopRow(SelStartRow);
}

void TGrafTab::mnuGoSelectedStoppRowClick()
{
    if (SelAnchorRow <= 0)
        return;
    const int32_t visible = View().VisibleRowCount();
    SetTableTopRow(SelEndRow - visible < 0 ? 1 : SelEndRow - visible + 1);
}

void TGrafTab::mnuGoTableStartRowClick() { SetTableTopRow(1); }

void TGrafTab::mnuGoTableStoppRowClick() { SetTableTopRow(TableWorkGrid.RowCount - View().VisibleRowCount()); }

// ---------------------------------------------------------------- records info

void TGrafTab::FillRecordsInfo(RecordsInfo &info) const
{
    const int32_t last = LastTableRow();
    info.TableCount = std::max(last, 0);
    info.TableStart = RowTime(1);
    info.TableStop = RowTime(last);
    const bool marked = SelAnchorRow > 0;
    info.MarkedCount = marked ? std::max(SelEndRow - SelStartRow + 1, 0) : 0;
    info.MarkedStart = marked ? RowTime(SelStartRow) : 0;
    info.MarkedStop = marked ? RowTime(SelEndRow) : 0;
    for (int s = 0; s < 4; ++s) {
        info.TableMissing[s] = FileStats.Missing[s];
        info.MarkedMissing[s] = SelectionStats.Missing[s];
    }
}

} // namespace recordings
