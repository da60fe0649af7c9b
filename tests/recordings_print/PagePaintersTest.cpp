// The print's page painters on a recording device: the columns scaled to the
// body width and the statistics under them, the page head with its
// alignments and the page number, the title rows and grid lines, the records
// page by page, and the chart's place on page 1.
#include "PrintTestSupport.h"

#include "recordings/GrafTab.h"
#include "recordings/GrafTabPrint.h"

#include <QFontMetrics>

using namespace recordings;
using namespace print_test;

namespace {

// Cells as "c<column>r<row>", titles as "T<column>", statistics as "s<column>r<row>".
class FakeGrids : public GrafTabPrintSource {
public:
    // Row 0 is the title row and records begin at row 1. Each text names its own place, so c5r300
    // is record 300 in column 5.
    QString TableCell(int column, int row) const override
    {
        return row == 0 ? QStringLiteral("T%1").arg(column) : QStringLiteral("c%1r%2").arg(column).arg(row);
    }
    // Statistics begin with a letter of their own, so a test can tell them from table cells by the
    // first character.
    QString StatsCell(int column, int row) const override
    {
        return row == 0 ? QStringLiteral("S%1").arg(column) : QStringLiteral("s%1r%2").arg(column).arg(row);
    }
};

// Measuring and painting both use this font. With different fonts the line height in the layout
// would not fit the baselines that the tests compute.
QFont printFont()
{
    QFont font(QStringLiteral("MS Sans Serif"), 8);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// Takes the page layout from the real print dialog, paints onto a recorder and reads back the
// texts, lines and fills. Layout comes first in a test, since its line height and record counts
// are what the checks are made from.
class PagePaintersTest : public PrintFixture {
protected:
    // The layout of the dialog for `records` records on a page of the
    // recorder's measures at the print font.
    PagePropStructure Layout(int records, GrafPrint::Contents contents, int pageWidth = 794, int pageHeight = 1123)
    {
        GrafPrint dialog;
        const QFontMetrics metrics(printFont(), &page);
        // The measures are supplied by this callback and not by a printer, so it must be set
        // before FormActivate.
        dialog.MeasurePage = [&] {
            return GrafPrint::PageMetrics{pageWidth, pageHeight, metrics.height(),
                                          metrics.horizontalAdvance(QStringLiteral("0000000000"))};
        };
        dialog.PageProps.RecordCount = records;
        // One title row and five rows of values.
        dialog.PageProps.StatsRows = 6;
        dialog.ChartWidth[1] = 598;
        dialog.ChartHeight[1] = 344;
        // Chart and table together are what the dialog starts with, so only the table alone needs
        // a click.
        if (contents == GrafPrint::Contents::TableOnly)
            dialog.RadioButtonTableOnlyClick();
        dialog.FormActivate();
        dialog.ButtonPrintClick();
        // The structure is returned by value, as the dialog ends with this function.
        return dialog.PageProps;
    }
    // Number, date, time and three values, as the screen shows them.
    static std::vector<TableSet> ScreenColumns()
    {
        // The widths add up to 320. Left is 0 throughout until ScaleTableColumns sets it.
        return {{0, QStringLiteral("Nr."), 40, 0},   {1, QStringLiteral("Datum"), 70, 0},
                {2, QStringLiteral("Uhrzeit"), 60, 0}, {3, QStringLiteral("Ti/°C"), 50, 0},
                {4, QStringLiteral("rF/%r.F."), 50, 0}, {5, QStringLiteral("Td/°C"), 50, 0}};
    }
    // Prints every page of the layout, one recorded page after another.
    struct Printed {
        std::vector<std::vector<DrawnText>> texts;
        std::vector<std::vector<QLineF>> lines;
        std::vector<QRect> charts;
    };
    Printed PrintAll(GrafTabPrint &print)
    {
        Printed out;
        // Stores what the recorder holds and empties it, so that each entry of the result is one
        // page.
        auto take = [&] {
            out.texts.push_back(page.texts);
            out.lines.push_back(page.lines);
            page.Clear();
        };
        QPainter painter(&page);
        // The first callback runs between two pages and returns true to go on; the second receives
        // the chart's place.
        print.PrintPages(
            painter, [&] { take(); return true; }, [&](const QRect &r) { out.charts.push_back(r); });
        painter.end();
        // No page change follows the last page, so its drawings are still in the recorder and are
        // taken here.
        take();
        return out;
    }
    static int LineOf(const PagePropStructure &pp, const DrawnText &t, int ascent)
    {
        return int(t.at.y() - ascent) / pp.LineHeight;
    }
    // The texts keep the order in which they were drawn, so front() is the first cell painted on
    // that line. A line without text gives an empty list.
    static std::vector<QString> TextsOnLine(const PagePropStructure &pp, const std::vector<DrawnText> &texts,
                                            int line, int ascent)
    {
        std::vector<QString> out;
        for (const DrawnText &t : texts)
            if (LineOf(pp, t, ascent) == line)
                out.push_back(t.text);
        return out;
    }

    // The same size as the default page of Layout, so measures and painting agree.
    PageRecorder page{794, 1123};
    FakeGrids grids;
};

TEST_F(PagePaintersTest, TheTableSpansTheBodyAndEachStatisticStandsUnderItsColumn)
{
    PagePropStructure pp;
    pp.LeftMargin = 60;
    pp.BodyWidth = 640;
    pp.RightEdge = 700;
    std::vector<TableSet> table = ScreenColumns();   // 320 screen pixels: twice as wide printed
    ScaleTableColumns(table, pp);
    // The factor is 640 / 320 = 2, and each column begins where the one before it ends: 60 + 40 *
    // 2 = 140, then 140 + 70 * 2 = 280, and so on up to 600.
    const int lefts[] = {60, 140, 280, 400, 500, 600};
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(table[i].Left, lefts[i]) << i;
        EXPECT_EQ(table[i].Width, ScreenColumns()[i].Width * 2) << i;
    }
    // The table has three values, the statistics four. The last of them, Te/°C, has no column
    // above it.
    std::vector<TableSet> stats = {{0, QStringLiteral("Statistik"), 0, 0},
                                   {1, QStringLiteral("Ti/°C"), 0, 0},
                                   {2, QStringLiteral("rF/%r.F."), 0, 0},
                                   {3, QStringLiteral("Td/°C"), 0, 0},
                                   {4, QStringLiteral("Te/°C"), 0, 0}};
    PlaceStatsColumns(stats, table, pp);
    // The row titles across number, date and time.
    EXPECT_EQ(stats[0].Left, 60);
    // From the left margin at 60 to the first value column at 400, which is 80 + 140 + 120 = 340.
    EXPECT_EQ(stats[0].Width, 340);
    for (size_t k = 1; k <= 3; ++k) {
        // The first value stands in table column 3 and in statistics column 1, hence the offset of
        // 2.
        EXPECT_EQ(stats[k].Left, table[k + 2].Left) << k;
        EXPECT_EQ(stats[k].Width, table[k + 2].Width) << k;
    }
    // A width of 0 marks the column as one that has no place on the page.
    EXPECT_EQ(stats[4].Width, 0) << "a value without a table column is left out";
}

TEST_F(PagePaintersTest, PageHeadsCarryTheHeadlinesAlignedAndThePageNumberCentred)
{
    ASSERT_TRUE(writeFile(path(QStringLiteral("head.txt")), "Labor 3\r\nKuehlraum B\r\n"));
    PagePropStructure pp = Layout(10, GrafPrint::Contents::TableOnly);
    pp.HeadlineFile = path(QStringLiteral("head.txt"));
    // Set by hand after Layout, because the dialog was given no headline file. The three headlines
    // need to fit into these lines.
    pp.HeaderLines = 4;
    pp.StandardHeadline = 1;
    QPainter painter(&page);
    // The font is set before the metrics are taken, so that widths and ascent belong to the font
    // used for painting.
    painter.setFont(printFont());
    const QFontMetrics metrics = painter.fontMetrics();
    const int ascent = metrics.ascent();
    for (const int16_t alignment : {int16_t(0), int16_t(1), int16_t(2)}) {
        pp.HeadlineAlignment = alignment;
        GrafTabPrint print(pp, grids, printFont());
        print.MakeHeadlines(QStringLiteral("Datei: SN_1.dbf"), QStringLiteral("05.03.2024 10:11:12"));
        // The standard headline with file and date comes first, then the two lines of head.txt.
        ASSERT_EQ(print.Headlines.size(), 3);
        EXPECT_EQ(print.Headlines[0], QStringLiteral("Datei: SN_1.dbf Dateidatum: 05.03.2024 10:11:12"));
        // The same texts are drawn for each alignment, so without clearing TextAt could find those
        // of the pass before.
        page.Clear();
        print.PrintPageHead(painter, 3);
        for (int i = 0; i < 3; ++i) {
            const DrawnText *t = page.TextAt(print.Headlines[i]);
            ASSERT_NE(t, nullptr) << i;
            const int width = metrics.horizontalAdvance(print.Headlines[i]);
            // 0 is left, 1 right and 2 centred. With a margin of 60, a body of 640 and a text 100
            // wide, x is 60, 600 or 60 + 540 / 2 = 330.
            const int x = alignment == 0 ? pp.LeftMargin
                          : alignment == 1 ? pp.RightEdge - width
                                           : pp.LeftMargin + (pp.BodyWidth - width) / 2;
            EXPECT_EQ(t->at, QPointF(x, i * pp.LineHeight + ascent)) << "line " << i << " alignment " << alignment;
        }
        const DrawnText *number = page.TextAt(QStringLiteral("Seite 3"));
        ASSERT_NE(number, nullptr);
        const int width = metrics.horizontalAdvance(QStringLiteral("Seite 3"));
        // The page number stands on the last line of the paper and stays centred whatever the
        // alignment of the headlines.
        EXPECT_EQ(number->at, QPointF(pp.LeftMargin + (pp.BodyWidth - width) / 2,
                                      (pp.PageLines - 1) * pp.LineHeight + ascent));
    }
    painter.end();
}

TEST_F(PagePaintersTest, TitleRowsAreSilverBandsInOneBoldFontThatFitsEveryColumn)
{
    const PagePropStructure pp = Layout(10, GrafPrint::Contents::TableOnly);
    GrafTabPrint print(pp, grids, printFont());
    print.PrintTableColumns = ScreenColumns();
    ScaleTableColumns(print.PrintTableColumns, pp);
    QPainter painter(&page);
    painter.setFont(printFont());
    print.PrintTableTitles(painter, 5);
    ASSERT_EQ(page.fills.size(), 1u);
    EXPECT_EQ(page.fills[0].rect, QRectF(pp.LeftMargin, 4 * pp.LineHeight, pp.BodyWidth, pp.LineHeight));
    EXPECT_EQ(page.fills[0].color, QColor(192, 192, 192));
    for (const TableSet &c : print.PrintTableColumns) {
        const DrawnText *t = page.TextAt(c.Title);
        ASSERT_NE(t, nullptr) << c.Title;
        EXPECT_TRUE(t->bold);
        // Titles are set in by 4 from the column's left edge, as the cells are.
        EXPECT_EQ(t->at.x(), c.Left + 4);
    }
    // The bold title font must not stay in the painter, or the records drawn next would be bold
    // too.
    EXPECT_EQ(painter.font(), printFont()) << "the print font again after the titles";

    // A column narrower than its title makes every title smaller.
    const double wide = page.TextAt(QStringLiteral("Datum"))->width;
    print.PrintTableColumns[0].Title = QStringLiteral("Nummer des Datensatzes");
    // At 60 the long title does not fit in the full size, so a smaller font has to be found.
    print.PrintTableColumns[0].Width = 60;
    page.Clear();
    print.PrintTableTitles(painter, 5);
    EXPECT_LE(page.TextAt(QStringLiteral("Nummer des Datensatzes"))->width, 60);
    // Datum has room enough but shrinks as well, because all titles share one font.
    EXPECT_LT(page.TextAt(QStringLiteral("Datum"))->width, wide);
    painter.end();
}

TEST_F(PagePaintersTest, TheGridFramesTheTitleRowAndEveryPrintedRow)
{
    const PagePropStructure pp = Layout(10, GrafPrint::Contents::TableOnly);
    GrafTabPrint print(pp, grids, printFont());
    print.PrintTableColumns = ScreenColumns();
    ScaleTableColumns(print.PrintTableColumns, pp);
    QPainter painter(&page);
    // Rows 5 to 9 counted from 1, the title row included. The frame therefore runs from the top of
    // row 5, 4 * lh, to the bottom of row 9, 9 * lh.
    print.PrintTableGrid(painter, 5, 9);
    painter.end();
    const int lh = pp.LineHeight;
    int vertical = 0, horizontal = 0;
    for (const QLineF &l : page.lines) {
        if (l.x1() == l.x2()) {
            ++vertical;
            EXPECT_EQ(l.y1(), 4 * lh);
            EXPECT_EQ(l.y2(), 9 * lh);
        } else {
            ++horizontal;
            EXPECT_EQ(l.x1(), pp.LeftMargin);
            // The last pixel inside the table; RightEdge itself is already outside.
            EXPECT_EQ(l.x2(), pp.RightEdge - 1);
        }
    }
    // Six columns have six left edges, and the right edge closes the table.
    EXPECT_EQ(vertical, 7) << "one a column and one at the right edge";
    // Five rows need six lines, at 4, 5, 6, 7, 8 and 9 line heights.
    EXPECT_EQ(horizontal, 6) << "lines 4 to 9";
    for (const QColor &color : page.lineColors)
        EXPECT_EQ(color, QColor(128, 128, 128));
}

TEST_F(PagePaintersTest, RecordsFollowTheChartAndTheStatisticsAndFillEachPage)
{
    const PagePropStructure pp = Layout(300, GrafPrint::Contents::DiagramAndTable);
    const PageCapacity capacity = PageCapacityOf(pp);
    ASSERT_GT(capacity.FirstPage, 5);
    // Adding LaterPages - 1 rounds the division up. With 30 records on page 1 and 70 on later
    // ones, the other 270 need (270 + 69) / 70 = 4 pages, so 5 in all.
    ASSERT_EQ(pp.PageCount, 1 + (300 - capacity.FirstPage + capacity.LaterPages - 1) / capacity.LaterPages);
    GrafTabPrint print(pp, grids, printFont());
    print.PrintTableColumns = ScreenColumns();
    ScaleTableColumns(print.PrintTableColumns, pp);
    // Column 0 carries the row titles and has no title itself, which is why the title line shows
    // only Ti and rF.
    print.PrintStatsColumns = {{0, QString(), 0, 0}, {1, QStringLiteral("Ti"), 0, 0}, {2, QStringLiteral("rF"), 0, 0}};
    PlaceStatsColumns(print.PrintStatsColumns, print.PrintTableColumns, pp);
    const Printed printed = PrintAll(print);
    ASSERT_EQ(int(printed.texts.size()), pp.PageCount);
    EXPECT_EQ(print.PagesPrinted(), pp.PageCount);
    ASSERT_EQ(printed.charts.size(), 1u);
    const TRect &r = pp.ChartRect;
    // TRect keeps its right and bottom edges, QRect a width and a height, so the differences are
    // passed.
    EXPECT_EQ(printed.charts[0], QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top));

    const int ascent = QFontMetrics(printFont(), &page).ascent();
    // Page 1: statistics titles on the line above FirstTableLine, their
    // five rows, an empty line, the table titles and the first records.
    const std::vector<DrawnText> &first = printed.texts[0];
    const int t = pp.FirstTableLine;
    EXPECT_EQ(TextsOnLine(pp, first, t - 1, ascent), (std::vector<QString>{QStringLiteral("Ti"), QStringLiteral("rF")}));
    EXPECT_EQ(TextsOnLine(pp, first, t, ascent),
              (std::vector<QString>{QStringLiteral("s0r1"), QStringLiteral("s1r1"), QStringLiteral("s2r1")}));
    // The five value rows take lines t to t + 4. Line t + 5 stays empty, the table titles follow
    // on t + 6 and the first record on t + 7.
    EXPECT_EQ(TextsOnLine(pp, first, t + 4, ascent).front(), QStringLiteral("s0r5"));
    EXPECT_TRUE(TextsOnLine(pp, first, t + 5, ascent).empty());
    EXPECT_EQ(TextsOnLine(pp, first, t + 6, ascent).front(), QStringLiteral("Nr."));
    EXPECT_EQ(TextsOnLine(pp, first, t + 7, ascent).front(), QStringLiteral("c0r1"));
    const DrawnText *cell = nullptr;
    for (const DrawnText &d : first)
        if (d.text == QStringLiteral("c3r1"))
            cell = &d;
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->at.x(), print.PrintTableColumns[3].Left + 4);
    // The last record of page 1 on its last line.
    const QString lastOnFirst = QStringLiteral("c0r%1").arg(capacity.FirstPage);
    // Record number and line are checked together: if PageCapacityOf and the painter disagreed,
    // records would be lost or repeated at the page break.
    EXPECT_EQ(TextsOnLine(pp, first, pp.LinesPerPage - 1, ascent).front(), lastOnFirst);
    // Page 2: titles under the headlines, records from SecondPageRecord.
    const std::vector<DrawnText> &second = printed.texts[1];
    EXPECT_EQ(TextsOnLine(pp, second, pp.HeaderLines, ascent).front(), QStringLiteral("Nr."));
    // Page 2 must go on with the record after the last one of page 1, as the layout has worked it
    // out.
    EXPECT_EQ(TextsOnLine(pp, second, pp.HeaderLines + 1, ascent).front(),
              QStringLiteral("c0r%1").arg(pp.SecondPageRecord));
    // The last page ends with the last record and its number.
    const std::vector<DrawnText> &last = printed.texts.back();
    bool lastRecord = false, number = false;
    for (const DrawnText &d : last) {
        // Column 5 is the last column, so finding it shows that the last record was printed to its
        // end.
        lastRecord |= d.text == QStringLiteral("c5r300");
        number |= d.text == QStringLiteral("Seite %1").arg(pp.PageCount);
        // The rest of the last page stays empty; asking the source for a row after 300 would print
        // a record that does not exist.
        EXPECT_NE(d.text, QStringLiteral("c0r301"));
    }
    EXPECT_TRUE(lastRecord);
    EXPECT_TRUE(number);
    // Grid lines around the statistics and the table on page 1.
    EXPECT_FALSE(printed.lines[0].empty());
}

TEST_F(PagePaintersTest, ChosenPagesStartWithTheirRecordAndLeaveTheChartAndStatistics)
{
    PagePropStructure pp = Layout(300, GrafPrint::Contents::DiagramAndTable);
    // The range is set before the print is built from pp. Both ends belong to it, so 2 to 3 means
    // two pages.
    pp.FirstPage = 2;
    pp.LastPage = 3;
    GrafTabPrint print(pp, grids, printFont());
    print.PrintTableColumns = ScreenColumns();
    ScaleTableColumns(print.PrintTableColumns, pp);
    // A statistics column is given all the same, so that its absence on page 2 comes from the page
    // range and not from an empty list.
    print.PrintStatsColumns = {{0, QString(), 0, 0}};
    // The start is known before anything is printed: skipping page 1 also skips the records that
    // page 1 would have held.
    EXPECT_EQ(print.StartRecord(), pp.SecondPageRecord);
    const Printed printed = PrintAll(print);
    ASSERT_EQ(printed.texts.size(), 2u);
    // The chart belongs to page 1, and a print that begins later must not move it to its own first
    // page.
    EXPECT_TRUE(printed.charts.empty());
    const int ascent = QFontMetrics(printFont(), &page).ascent();
    EXPECT_EQ(TextsOnLine(pp, printed.texts[0], pp.HeaderLines + 1, ascent).front(),
              QStringLiteral("c0r%1").arg(pp.SecondPageRecord));
    for (const DrawnText &d : printed.texts[0])
        EXPECT_FALSE(d.text.startsWith(QLatin1Char('s'))) << "no statistics on page 2";
    bool two = false, three = false;
    for (const DrawnText &d : printed.texts[0])
        two |= d.text == QStringLiteral("Seite 2");
    for (const DrawnText &d : printed.texts[1])
        three |= d.text == QStringLiteral("Seite 3");
    EXPECT_TRUE(two);
    EXPECT_TRUE(three);

    // Without grid lines the tables have none.
    pp.PrintGridLines = 0;
    // A new print is built from the changed structure. The page range is still 2 to 3.
    GrafTabPrint plain(pp, grids, printFont());
    // These columns are already scaled to the body width and can be taken over as they are.
    plain.PrintTableColumns = print.PrintTableColumns;
    const Printed bare = PrintAll(plain);
    for (const auto &lines : bare.lines)
        EXPECT_TRUE(lines.empty());
}

TEST_F(PagePaintersTest, OnALandscapePageTheTablesBeginOnPageTwo)
{
    // The page is wide and only 700 high, so the chart leaves too little room for the tables below
    // it.
    const PagePropStructure pp = Layout(120, GrafPrint::Contents::DiagramAndTable, 1123, 700);
    // The rest of the test relies on this case; with tables on page 1 the expected lines would be
    // wrong.
    ASSERT_TRUE(PageCapacityOf(pp).TablesOnSecondPage);
    GrafTabPrint print(pp, grids, printFont());
    print.PrintTableColumns = ScreenColumns();
    ScaleTableColumns(print.PrintTableColumns, pp);
    print.PrintStatsColumns = {{0, QString(), 0, 0}, {1, QStringLiteral("Ti"), 0, 0}};
    PlaceStatsColumns(print.PrintStatsColumns, print.PrintTableColumns, pp);
    const Printed printed = PrintAll(print);
    ASSERT_EQ(int(printed.texts.size()), pp.PageCount);
    ASSERT_EQ(printed.charts.size(), 1u);
    // QRect::bottom is top + height - 1, hence the + 1 to compare it with the edge kept in TRect.
    EXPECT_EQ(printed.charts[0].bottom() + 1, pp.ChartRect.Bottom);
    // The chart must end within the lines meant for content, above the page number.
    EXPECT_LE(pp.ChartRect.Bottom, (pp.LinesPerPage) * pp.LineHeight);
    // Page 1: the head and the chart, nothing of the tables.
    for (const DrawnText &d : printed.texts[0])
        EXPECT_TRUE(d.text.startsWith(QLatin1String("Seite"))) << d.text;
    const int ascent = QFontMetrics(printFont(), &page).ascent();
    // The statistics titles stand right under the headlines on line t - 1, so t is the first row
    // of values, as on a page with a chart.
    const int t = pp.HeaderLines + 1;
    EXPECT_EQ(TextsOnLine(pp, printed.texts[1], t - 1, ascent).front(), QStringLiteral("Ti"));
    // With six statistics rows the values end on t + 4, t + 5 is empty and the table titles are on
    // t + 6, which puts the first record on t + 7.
    EXPECT_EQ(TextsOnLine(pp, printed.texts[1], t + pp.StatsRows + 1, ascent).front(), QStringLiteral("c0r1"));
    // Moving the tables to page 2 changes the page count, so this makes sure that the last of the
    // 120 records is still printed.
    bool last = false;
    for (const DrawnText &d : printed.texts.back())
        last |= d.text == QStringLiteral("c0r120");
    EXPECT_TRUE(last);
}

} // namespace
