/*
 * Turns a finished page layout and the grids' cell texts into painted pages. ScaleTableColumns
 * fits the table columns to the body width, PlaceStatsColumns then aligns the statistics columns
 * with them, and PrintPages draws head, chart, statistics and records page by page. The record
 * counter runs on from page to page, while the layout says how many records a page takes.
 * PrintPageHead has to come first on a page, because the text drawing relies on the ascent it
 * stores. Title and grid painters count page lines from 1, while printText counts from 0.
 */
#include "recordings/GrafTabPrint.h"
#include "recordings/GrafTab.h"
#include "recordings/NotesDocument.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace recordings {

namespace {

const QColor kSilver(192, 192, 192);
const QColor kGridGrey(128, 128, 128);
// Grid lines a little under a pixel wide: hairlines on the page.
constexpr double kGridPenWidth = 0.6;

} // namespace

// Widths 50, 70 and 80 on a body of 500 give a factor of 2.5 and become 125, 175 and 200. Each
// Left adds up the truncated widths, so the columns meet without gaps and any rounding loss stays
// at the right edge.
void ScaleTableColumns(std::vector<TableSet> &columns, const PagePropStructure &pp)
{
    long long sum = 0;
    for (const TableSet &c : columns)
        sum += c.Width;
    if (sum <= 0)
        return;
    const double f = double(pp.BodyWidth) / double(sum);
    int32_t left = pp.LeftMargin;
    for (TableSet &c : columns) {
        c.Left = left;
        c.Width = int32_t(c.Width * f);
        left += c.Width;
    }
}

// With six table columns the row titles span table columns 0 to 2, values 1 to 3 take the places
// of table columns 3 to 5, and a fourth value gets width 0, which the painters skip.
void PlaceStatsColumns(std::vector<TableSet> &stats, const std::vector<TableSet> &table,
                       const PagePropStructure &pp)
{
    for (size_t k = 0; k < stats.size(); ++k) {
        TableSet &s = stats[k];
        if (k == 0) {
            s.Left = pp.LeftMargin;
            s.Width = (table.size() > 3 ? table[3].Left : pp.RightEdge) - pp.LeftMargin;
        } else if (k + 2 < table.size()) {
            s.Left = table[k + 2].Left;
            s.Width = table[k + 2].Width;
        } else {
            // A value without a table column: not printed.
            s.Left = pp.RightEdge;
            s.Width = 0;
        }
    }
}

GrafTabPrint::GrafTabPrint(const PagePropStructure &pp, const GrafTabPrintSource &source, const QFont &printFont)
    : Props(pp), m_source(source), m_font(printFont)
{
}

// Surplus lines are cut from the end, so the standard headline is the last to go; HeaderLines = 4
// keeps three lines.
void GrafTabPrint::MakeHeadlines(const QString &caption, const QString &fileDateTime)
{
    Headlines.clear();
    if (Props.StandardHeadline)
        Headlines << caption + QLatin1Char(' ') + UnitGrafTab::msgFileDate + fileDateTime;
    NotesDocument file;
    if (!Props.HeadlineFile.isEmpty() && QFileInfo::exists(Props.HeadlineFile) && file.Load(Props.HeadlineFile))
        Headlines << file.Lines();
    // The layout made room for the lines the file had when the dialog counted them.
    while (Headlines.size() > std::max(Props.HeaderLines - 1, 0))
        Headlines.removeLast();
}

int32_t GrafTabPrint::StartRecord() const
{
    const int32_t start = Props.FirstPage <= 1 ? Props.FirstRecord
                                               : PageCapacityOf(Props).FirstRecordOf(Props.FirstPage, Props.FirstRecord);
    // Grid row 0 holds the titles, so no print starts below record 1.
    return std::max(start, 1);
}

void GrafTabPrint::printText(QPainter &canvas, int x, int line, const QString &text) const
{
    if (!text.isEmpty())
        canvas.drawText(QPoint(x, line * Props.LineHeight + m_ascent), text);
}

void GrafTabPrint::PrintPageHead(QPainter &canvas, int page) const
{
    // Every page begins here: the print font and the baseline of its lines.
    canvas.setFont(m_font);
    const QFontMetrics metrics = canvas.fontMetrics();
    m_ascent = metrics.ascent();
    // Alignment 0 is left, 1 is right and other values centre: a text 200 wide in a body of 1000
    // starts 400 after the left margin.
    auto place = [&](const QString &text, int16_t alignment) {
        const int width = metrics.horizontalAdvance(text);
        if (alignment == 0)
            return Props.LeftMargin;
        if (alignment == 1)
            return Props.RightEdge - width;
        return Props.LeftMargin + (Props.BodyWidth - width) / 2;
    };
    for (int i = 0; i < Headlines.size(); ++i)
        printText(canvas, place(Headlines[i], Props.HeadlineAlignment), i, Headlines[i]);
    const QString number = UnitGrafTab::msgPage + QString::number(page);
    printText(canvas, place(number, 2), Props.PageLines - 1, number);
}

void GrafTabPrint::printTitles(QPainter &canvas, const std::vector<TableSet> &columns, int line) const
{
    if (columns.empty())
        return;
    QFont bold = m_font;
    bold.setBold(true);
    // One font for all titles: the size the widest title of its column needs.
    for (const TableSet &c : columns) {
        if (c.Title.isEmpty() || c.Width <= 0)
            continue;
        // Measured for the canvas device, as print and screen metrics differ. The size only
        // shrinks from column to column, down to 1 point at the least.
        while (bold.pointSize() > 1 && c.Width < QFontMetrics(bold, canvas.device()).horizontalAdvance(c.Title))
            bold.setPointSize(bold.pointSize() - 1);
    }
    const int lh = Props.LineHeight;
    canvas.fillRect(QRect(columns.front().Left, (line - 1) * lh, Props.BodyWidth, lh), kSilver);
    canvas.setFont(bold);
    const int ascent = canvas.fontMetrics().ascent();
    for (const TableSet &c : columns)
        if (c.Width > 0 && !c.Title.isEmpty())
            canvas.drawText(QPoint(c.Left + 4, (line - 1) * lh + ascent), c.Title);
    canvas.setFont(m_font);
}

void GrafTabPrint::PrintTableTitles(QPainter &canvas, int line) const { printTitles(canvas, PrintTableColumns, line); }
void GrafTabPrint::PrintStatsTitles(QPainter &canvas, int line) const { printTitles(canvas, PrintStatsColumns, line); }

void GrafTabPrint::printGrid(QPainter &canvas, const std::vector<TableSet> &columns, int firstLine,
                             int endLine) const
{
    const int lh = Props.LineHeight;
    const int top = (firstLine - 1) * lh, bottom = endLine * lh;
    const int right = Props.RightEdge - 1;
    canvas.save();
    canvas.setPen(QPen(kGridGrey, kGridPenWidth));
    for (const TableSet &c : columns)
        if (c.Width > 0)
            canvas.drawLine(c.Left, top, c.Left, bottom);
    // The right edge has its own line because the truncated column widths may end short of it.
    canvas.drawLine(right, top, right, bottom);
    for (int k = firstLine - 1; k <= endLine; ++k)
        canvas.drawLine(Props.LeftMargin, k * lh, right, k * lh);
    canvas.restore();
}

void GrafTabPrint::PrintTableGrid(QPainter &canvas, int firstLine, int endLine) const
{
    printGrid(canvas, PrintTableColumns, firstLine, endLine);
}

void GrafTabPrint::PrintStatsGrid(QPainter &canvas, int firstLine, int endLine) const
{
    printGrid(canvas, PrintStatsColumns, firstLine, endLine);
}

int GrafTabPrint::printStatistics(QPainter &canvas, int t) const
{
    PrintStatsTitles(canvas, t);
    int line = t;
    for (int row = 1; row < Props.StatsRows; ++row, ++line)
        for (const TableSet &c : PrintStatsColumns)
            if (c.Width > 0)
                printText(canvas, c.Left + 4, line, m_source.StatsCell(c.ColumnIndex, row));
    if (Props.PrintGridLines)
        PrintStatsGrid(canvas, t, line);
    // One empty line, then the table's titles.
    return t + Props.StatsRows + 1;
}

int GrafTabPrint::printRecords(QPainter &canvas, int t, int32_t &record, int32_t lastRecord, int32_t capacity) const
{
    int line = t;
    // record advances in the caller too, so the next page goes on where this one stopped.
    for (int32_t n = 0; n < capacity && record <= lastRecord; ++n, ++line, ++record)
        for (const TableSet &c : PrintTableColumns)
            printText(canvas, c.Left + 4, line, m_source.TableCell(c.ColumnIndex, record));
    return line;
}

bool GrafTabPrint::PrintPages(QPainter &canvas, const std::function<bool()> &newPage,
                              const std::function<void(const QRect &)> &drawChart)
{
    const PagePropStructure &pp = Props;
    m_pagesPrinted = 0;
    const PageCapacity capacity = PageCapacityOf(pp);
    const int statisticsPage = capacity.TablesOnSecondPage ? 2 : 1;
    int32_t record = StartRecord();
    // Capped at the record count, so no rows beyond the file are asked for.
    const int32_t lastRecord = std::min(pp.LastRecord, pp.RecordCount);
    for (int page = pp.FirstPage; page <= pp.LastPage; ++page) {
        if (page > pp.FirstPage && !newPage())
            return false;
        ++m_pagesPrinted;
        PrintPageHead(canvas, page);
        if (page == 1 && pp.PrintChart) {
            const TRect &r = pp.ChartRect;
            if (drawChart)
                drawChart(QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top));
            // The callback may have left another font on the canvas.
            canvas.setFont(m_font);
            canvas.save();
            canvas.setPen(QPen(Qt::black, 1));
            canvas.setBrush(Qt::NoBrush);
            canvas.drawRect(QRectF(r.Left - 0.5, r.Top - 0.5, r.Right - r.Left + 1, r.Bottom - r.Top + 1));
            canvas.restore();
        }
        // With the statistics moved to page 2, page 1 carries no table at all.
        if (!pp.PrintTable || page < statisticsPage)
            continue;
        int t = pp.HeaderLines + 1;
        // A print that begins after statisticsPage never gets here and holds records only.
        if (page == statisticsPage)
            t = printStatistics(canvas, page == 1 && pp.PrintChart ? pp.FirstTableLine : pp.HeaderLines + 1);
        PrintTableTitles(canvas, t);
        const int end = printRecords(canvas, t, record, lastRecord, capacity.RecordsOn(page));
        if (pp.PrintGridLines)
            PrintTableGrid(canvas, t, end);
    }
    return true;
}

} // namespace recordings
