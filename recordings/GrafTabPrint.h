#pragma once
// The print of a measurement window onto pages of lines one text height
// high, with the page layout the print dialog computed: each page has a head
// with the headlines and its page number; page 1 carries the chart and the
// statistics table above the first records, the later pages continue the
// table. The cell texts come from the window's grids (GrafTabPrintSource);
// the chart is drawn by the window into its rectangle. Nothing here knows a
// widget: tests print a file's grids straight into a PDF.
#include "recordings/GrafPrint.h"

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

class QPainter;

namespace recordings {

// One printed column.
struct TableSet {
    int32_t ColumnIndex = 0;  // the column of the screen grid
    QString Title;            // its title cell
    int32_t Width = 0;        // printer pixels
    int32_t Left = 0;
};

// The table's columns (each with its screen width) scaled so that together
// they span the body width from the left margin.
void ScaleTableColumns(std::vector<TableSet> &columns, const PagePropStructure &pp);
// The statistics columns under the table's: the row titles across the first
// three table columns (number, date, time), each value under the table
// column of the same value.
void PlaceStatsColumns(std::vector<TableSet> &stats, const std::vector<TableSet> &table,
                       const PagePropStructure &pp);

// The texts of the window's two grids (row 0 the titles; grid row r of the
// table holds record r).
class GrafTabPrintSource {
public:
    virtual ~GrafTabPrintSource() = default;
    virtual QString TableCell(int column, int row) const = 0;
    virtual QString StatsCell(int column, int row) const = 0;
};

class GrafTabPrint {
public:
    GrafTabPrint(const PagePropStructure &pp, const GrafTabPrintSource &source, const QFont &printFont);

    PagePropStructure Props;                  // the copy of the dialog's layout
    std::vector<TableSet> PrintTableColumns;
    std::vector<TableSet> PrintStatsColumns;
    // The head of every page, from its first line: the standard headline
    // (when set), then the lines of the headline file.
    QStringList Headlines;
    // The standard headline: the window's caption, a blank, msgFileDate and
    // the date and time of the file's last change; and the headline file's lines.
    void MakeHeadlines(const QString &caption, const QString &fileDateTime);

    // The page painters, on the line numbers of the page.
    void PrintPageHead(QPainter &canvas, int page) const;
    void PrintTableTitles(QPainter &canvas, int line) const;
    void PrintStatsTitles(QPainter &canvas, int line) const;
    void PrintTableGrid(QPainter &canvas, int firstLine, int endLine) const;
    void PrintStatsGrid(QPainter &canvas, int firstLine, int endLine) const;

    // Pages FirstPage to LastPage. newPage starts the next page (false stops
    // the print); drawChart paints the chart into its rectangle on page 1.
    // False when a page could not be started.
    bool PrintPages(QPainter &canvas, const std::function<bool()> &newPage,
                    const std::function<void(const QRect &)> &drawChart);
    int PagesPrinted() const { return m_pagesPrinted; }

    // The first record a print of pages FirstPage on begins with.
    int32_t StartRecord() const;

private:
    void printTitles(QPainter &canvas, const std::vector<TableSet> &columns, int line) const;
    void printGrid(QPainter &canvas, const std::vector<TableSet> &columns, int firstLine, int endLine) const;
    void printText(QPainter &canvas, int x, int line, const QString &text) const;
    // The statistics rows from line t; returns the line after the last.
    int printStatistics(QPainter &canvas, int t) const;
    // Records from line t while the page and the records last; returns the
    // line after the last printed.
    int printRecords(QPainter &canvas, int t, int32_t &record, int32_t lastRecord, int32_t capacity) const;

    const GrafTabPrintSource &m_source;
    QFont m_font;
    mutable int m_ascent = 0;  // of the print font on the page being printed
    int m_pagesPrinted = 0;
};

} // namespace recordings
