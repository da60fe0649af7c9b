// The measurement window's print: the print dialog filled from the window,
// and the pages printed with the layout it leaves.
#include "recordings/GrafTabForm.h"
#include "recordings/GrafPrintForm.h"
#include "platform/DateTime.h"
#include "platform/gui/MessageBox.h"
#include "platform/gui/PrintTarget.h"
#include "platform/chart/Chart.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QTableView>
#include <QToolBar>

namespace recordings {

namespace {

// The window's grids as the print reads them.
class WindowPrintSource : public GrafTabPrintSource {
public:
    // Keeps a reference, so the logic object must outlive the source; printPages creates one on
    // its stack for a single print.
    explicit WindowPrintSource(const TGrafTab &tab) : m_tab(tab) {}
    QString TableCell(int column, int row) const override { return m_tab.TableCell(column, row); }
    QString StatsCell(int column, int row) const override { return m_tab.StatsCell(column, row); }

private:
    const TGrafTab &m_tab;
};

void reportPrintFailure(const QString &text, const QString &detail)
{
    QString message = text;
    if (!detail.isEmpty())
        message += QStringLiteral("\r\n") + detail;
    platform::gui::MessageDlg(message, platform::gui::MsgType::Error, platform::gui::mbOK);
}

// The busy cursor for the lifetime of the scope.
class BusyCursor {
public:
    // The destructor restores the cursor on whichever return printPages leaves by, so the override
    // cursors stay paired.
    explicit BusyCursor(GrafTabView &view) : m_view(view) { m_view.SetBusyCursor(true); }
    ~BusyCursor() { m_view.SetBusyCursor(false); }

private:
    GrafTabView &m_view;
};

} // namespace

// Both the size handed to the print dialog and the size drawChart renders at come from here, each
// less 2 pixels, so the two agree. With a tool bar 30 pixels high the result is 600 x 370, and the
// chart is rendered at 598 x 368.
QSize TGrafTabForm::PrintChartSize() const
{
    // In the chart view the chart fills the window under the tool bar.
    return QSize(600, 400 - ToolBarGraphTab->sizeHint().height());
}

void TGrafTabForm::ExportPrintTabelleExecute()
{
    // Row 0 holds the titles, so a count of 1 is a table without records.
    if (m_tab->TableRowCount() <= 1) {
        platform::gui::MessageRequest request;
        request.title = UnitGrafTab::msgNoFileEntries;
        request.text = UnitGrafTab::msgNoDiagramEntries;
        request.type = platform::gui::MsgType::Warning;
        request.buttons = platform::gui::mbOK;
        platform::gui::ShowMessageBox(request);
        return;
    }
    TGrafPrintForm &dialog = GrafPrintDialog();
    dialog.PageProps.RecordCount = m_tab->TableReader ? m_tab->TableReader->Structure.RecordCount : 0;
    dialog.PageProps.StatsRows = m_tab->StatsWorkGrid.RowCount;
    // Row 0 is the title row, so only an anchor from 1 on stands for marked records; otherwise the
    // dialog starts with all records.
    if (m_tab->SelAnchorRow >= 1) {
        dialog.SelectionFirst = m_tab->SelStartRow;
        dialog.SelectionLast = m_tab->SelEndRow;
        dialog.RadioButtonSelectedRecordsClick();
    } else {
        dialog.RadioButtonAllRecordsClick();
    }
    const QSize chart = PrintChartSize();
    for (int i = 0; i < 2; ++i) {
        dialog.ChartWidth[i] = chart.width() - 2;
        dialog.ChartHeight[i] = chart.height() - 2;
    }
    dialog.FileName = m_tab->FileName;
    // Cleared before the dialog is shown, so that a value left from before cannot start a print
    // when the user cancels.
    dialog.PageProps.PrintConfirmed = 0;
    // The name a print to a file is offered under.
    dialog.Printer().setDocName(QFileInfo(m_tab->FileName).completeBaseName());
    dialog.exec();
    if (!dialog.PageProps.PrintConfirmed)
        return;
    // The result can be dropped because printPages has already shown its own message when it
    // returns false.
    printPages(dialog.Printer(), dialog.PageProps, dialog.PrintFont());
}

// Returns false only after a failure has been reported to the user; an empty page range counts as
// success.
bool TGrafTabForm::printPages(QPrinter &printer, const PagePropStructure &pp, const QFont &font)
{
    // The table's shown columns, scaled to the body width; the statistics
    // columns under them.
    PrintTableColumns.clear();
    for (int c = 0; c < m_tab->TableColumnCount(); ++c) {
        // A hidden column gets width 0 and is left out, while the others keep their grid index.
        // With column 2 of 0 to 3 hidden, the third entry has ColumnIndex 3, so cells are still
        // read from the right column.
        const int width = StringGridMeas->isColumnHidden(c) ? 0 : StringGridMeas->columnWidth(c);
        if (width > 0)
            PrintTableColumns.push_back(TableSet{c, m_tab->TableCell(c, 0), width, 0});
    }
    ScaleTableColumns(PrintTableColumns, pp);
    PrintStatsColumns.clear();
    for (int c = 0; c < m_tab->StatsColumnCount(); ++c)
        PrintStatsColumns.push_back(TableSet{c, m_tab->StatsCell(c, 0), 0, 0});
    // Must follow ScaleTableColumns, since the statistics columns are placed by the scaled table
    // columns.
    PlaceStatsColumns(PrintStatsColumns, PrintTableColumns, pp);
    if (pp.LastPage < pp.FirstPage)
        return true;   // no page to print

    // GrafTabPrint holds the source by reference, so the source is declared first and destroyed
    // last.
    const WindowPrintSource source(*m_tab);
    GrafTabPrint print(pp, source, font);
    print.PrintTableColumns = PrintTableColumns;
    print.PrintStatsColumns = PrintStatsColumns;
    const QFileInfo file(m_tab->FileName);
    print.MakeHeadlines(windowTitle(), platform::DateTimeToStr(platform::FromQDateTime(file.lastModified())));

    BusyCursor busy(*this);
    const QString title = file.fileName();
    platform::gui::PrintTarget target(printer, title);
    const auto fileNotWritten = [&] {
        reportPrintFailure(UnitGrafPrint::msgPrintFileNotWritten, QDir::toNativeSeparators(target.FileName())
                                                                      + QStringLiteral("\r\n\r\n") + target.ErrorString());
        return false;
    };
    if (!target.Open())
        return fileNotWritten();
    QPagedPaintDevice *device = target.Device();

    platform::chart::TChartPrintPainter painter;
    if (!painter.Painter().begin(device)) {
        target.Cancel();
        reportPrintFailure(UnitGrafPrint::msgPrintNotStarted, QString());
        return false;
    }
    // The chart as the chart view shows it, with its legend above it.
    auto drawChart = [this, &painter](const QRect &place) {
        platform::chart::TChartModel &model = ChartMeas->Model();
        const platform::chart::LegendPosition legend = model.LegendAlignment();
        // The model is the one the window shows, so the legend position is changed only for this
        // rendering and put back afterwards.
        model.SetLegendAlignment(platform::chart::LegendPosition::Top);
        ChartMeas->RenderTo(painter, place, PrintChartSize() - QSize(2, 2));
        model.SetLegendAlignment(legend);
    };
    // The painter's begin has already opened the first page, so the newPage callback is needed
    // only for the pages after it.
    const bool printed = print.PrintPages(painter.Painter(), [device] { return device->newPage(); }, drawChart);
    // Ended even when printing stopped early, and before Finish or Cancel, because the paint
    // device completes its output only when the painter ends.
    const bool ended = painter.Painter().end();
    if (target.IsFile()) {
        // Finish is reached only when all pages were printed and the painter ended well; a failure
        // of any of the three cancels the file.
        if (!printed || !ended || !target.Finish()) {
            target.Cancel();
            return fileNotWritten();
        }
        return true;
    }
    if (!printed || !ended) {
        reportPrintFailure(UnitGrafPrint::msgPrintNotStarted, QString());
        return false;
    }
    return true;
}

} // namespace recordings
