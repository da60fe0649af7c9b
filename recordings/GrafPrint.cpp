/*
 * Works out, without widgets, what a print of the measurement window covers: how many lines a page
 * holds, where the chart sits, which records fall on which page, and the texts the dialog shows
 * for it. PageProps is the shared state, and the steps build on each other: ComputePageLayout
 * measures the page, PlaceChart moves the table's start below the chart, CountPages turns the
 * record range into a page count, and ShowRecordsAndPages turns the chosen pages back into
 * records. Each handler reruns the chain from the first step its change affects. ButtonPrintClick
 * finally copies the choices into PageProps and marks the print as confirmed.
 */
#include "recordings/GrafPrint.h"
#include "platform/Format.h"
#include "platform/gui/MessageBox.h"
#include "recordings/GrafTabHost.h"
#include "recordings/NotesDocument.h"

#include <QFileInfo>
#include <algorithm>

namespace recordings {

namespace UnitGrafPrint {
QString msgAllRecords = QStringLiteral("Alle %d Datensätze");
QString msgAllPages = QStringLiteral("Alle %d Seiten");
QString msgErrorOnEdit = QStringLiteral("Falsche Eingabe");
// Filled with the first record, the last record and the number of pages, in that order; a text
// that replaces it needs the same three placeholders.
QString msgPrintPageRecords = QStringLiteral("Drucke die Datensätze %d bis %d (Seiten: %d).");
QString msgNoHeadlinesCreated = QStringLiteral("Es wurden noch keine Kopfzeilen definiert.\r\nKopfzeilen anlegen?");
QString msgCreateHeadlines = QStringLiteral("Kopfzeilen anlegen?");
QString msgNoPrinter = QStringLiteral(
    "Es ist kein Drucker eingerichtet.\r\nUnter \"Einrichten\" kann in eine PDF-Datei gedruckt werden.");
QString msgPrintNotStarted = QStringLiteral("Der Ausdruck kann nicht gestartet werden.");
QString msgPrintFileNotWritten = QStringLiteral("Die Datei kann nicht geschrieben werden:");
QString msgNothingToPrint =
    QStringLiteral("Es wird nichts gedruckt: Im gewählten Bereich (Datensatz %d bis %d) liegt kein Datensatz.");
} // namespace UnitGrafPrint

// ---------------------------------------------------------------- pages

PageCapacity PageCapacityOf(const PagePropStructure &pp)
{
    PageCapacity c;
    // A page below the headlines: the table titles and its records.
    c.LaterPages = std::max(pp.LinesPerPage - pp.HeaderLines - 1, 1);
    // The statistics (titles and rows), an empty line and the table titles
    // above the records of the page that carries them.
    const int32_t withStatistics = pp.LinesPerPage - pp.HeaderLines - pp.StatsRows - 2;
    // Without a chart, page 1 carries the statistics, so only that page is shortened.
    // FirstTableLine is not read here, so a value left from an earlier chart does no harm.
    if (!pp.PrintChart) {
        c.FirstPage = std::max(withStatistics, 1);
        c.SecondPage = c.LaterPages;
        return c;
    }
    // With a chart, the table gets what is left below it: 48 lines per page, FirstTableLine 38 and
    // 4 statistics rows leave 48 - 38 - 4 - 1 = 5 records.
    c.FirstPage = pp.LinesPerPage - pp.FirstTableLine - pp.StatsRows - 1;
    c.SecondPage = c.LaterPages;
    // When not even one record fits below the chart, statistics and table move to page 2 together.
    // With 9 statistics rows in the example above, 48 - 38 - 9 - 1 = 0, so page 1 holds only the
    // chart and, with 5 header lines, page 2 takes 48 - 5 - 9 - 2 = 32 records.
    if (c.FirstPage < 1 && pp.PrintTable) {
        c.FirstPage = 0;
        c.SecondPage = std::max(withStatistics, 1);
        c.TablesOnSecondPage = true;
    }
    // Still negative here when a tall chart is printed without the table; the record arithmetic
    // needs zero or more.
    c.FirstPage = std::max(c.FirstPage, 0);
    return c;
}

int32_t PageCapacity::PagesFor(int32_t records, bool chart) const
{
    // A chart takes a page even with no records; a table without records takes none.
    if (records <= 0)
        return chart ? 1 : 0;
    if (records <= FirstPage)
        return 1;
    // Computed in 64 bits, so that the rounding up below cannot overflow for a very large record
    // count.
    const int64_t beyondSecond = int64_t(records) - FirstPage - SecondPage;
    if (beyondSecond <= 0)
        return 2;
    // Rounds up to whole pages. With capacities 10, 40 and 40, 100 records leave 50 beyond page 2,
    // and 2 + (50 + 39) / 40 gives 4 pages.
    return int32_t(2 + (beyondSecond + LaterPages - 1) / LaterPages);
}

int32_t PageCapacity::RecordsOn(int32_t page) const
{
    return page <= 1 ? FirstPage : page == 2 ? SecondPage : LaterPages;
}

int32_t PageCapacity::FirstRecordOf(int32_t page, int32_t r0) const
{
    // r0 is the first record of the printed range, not necessarily record 1.
    if (page <= 1)
        return r0;
    if (page == 2)
        return r0 + FirstPage;
    // With capacities 10, 40 and 40 and r0 = 1, page 4 starts at 1 + 10 + 40 + 40 = 91. The result
    // is capped rather than wrapped, as callers also ask for the page after the last one.
    const int64_t first = int64_t(r0) + FirstPage + SecondPage + int64_t(page - 3) * LaterPages;
    return int32_t(std::min<int64_t>(first, INT32_MAX));
}

// ---------------------------------------------------------------- up-downs

int32_t PrintUpDown::Position() const
{
    // A number in the edit counts at once, clamped to the range, but m_position stays as it was.
    // While the text is empty or no number, the last position set is used.
    int typed = 0;
    if (platform::TryStrToInt(Text.trimmed(), typed))
        return std::clamp(typed, Min, Max);
    return m_position;
}

void PrintUpDown::SetPosition(int32_t position)
{
    m_position = std::clamp(position, Min, Max);
    Text = QString::number(m_position);
}

void PrintUpDown::SetRange(int32_t min, int32_t max)
{
    Min = min;
    // std::clamp requires the lower bound not to exceed the upper one, so a reversed range
    // collapses to min.
    Max = std::max(min, max);
    const int32_t clamped = std::clamp(m_position, Min, Max);
    // The text is rewritten only when the held position falls outside the new range; otherwise
    // what the user is typing stays untouched.
    if (clamped != m_position)
        SetPosition(clamped);
}

// ---------------------------------------------------------------- dialog

GrafPrint::GrafPrint()
{
    PageProps.PrintChart = 1;
    PageProps.PrintTable = 1;
    PageProps.UseFirstChartSize = 0;
    PageProps.PrintGridLines = 1;
    PageProps.RecordCount = 0;
    PageFromState.SetPosition(1);
    PageToState.SetPosition(1);
    FormatCountCaptions();
}

QString GrafPrint::HeadlineFileName() const
{
    return NotesFileOf(FileName);
}

void GrafPrint::FormatCountCaptions()
{
    AllRecordsCaption = platform::FormatNumbers(UnitGrafPrint::msgAllRecords, {PageProps.RecordCount});
    AllPagesCaption = platform::FormatNumbers(UnitGrafPrint::msgAllPages, {PageProps.PageCount});
}

void GrafPrint::FormActivate()
{
    // The order matters: ComputePageLayout resets FirstTableLine, PlaceChart then moves it below
    // the chart, and CountPages needs both that line and the record range.
    FormatCountCaptions();
    ComputePageLayout();
    PlaceChart();
    InitRecordRange();
    CountPages();
    // What the edits' change handlers show once the range is set.
    ShowRecordsAndPages();
}

void GrafPrint::FormClick()
{
    CountPages();
    ShowRecordsAndPages();
}

int32_t GrafPrint::CountHeadlineLines(const QString &file)
{
    NotesDocument document;
    // A missing or unreadable file counts as no headlines and raises no message here.
    if (!QFileInfo::exists(file) || !document.Load(file))
        return 0;
    return int32_t(document.Lines().size());
}

void GrafPrint::ComputePageLayout()
{
    PagePropStructure &pp = PageProps;
    const PageMetrics m = MeasurePage ? MeasurePage() : PageMetrics{};
    pp.PageHeight = m.PageHeight;
    // Any kind of headline costs one line beyond its own text: the standard headline and a file of
    // 3 lines give 1 + 1 + 3 = 5.
    pp.HeaderLines = (StandardHeadlines || UserHeadlines) ? 1 : 0;
    if (StandardHeadlines)
        pp.HeaderLines += 1;
    if (UserHeadlines)
        pp.HeaderLines += CountHeadlineLines(HeadlineFileName());
    pp.FooterLines = 2;
    // At least 1, because the line counts below divide by it, also when MeasurePage is unset or
    // reports no height.
    pp.LineHeight = std::max(m.LineHeight, 1);
    pp.BodyHeight = pp.PageHeight - (pp.HeaderLines + pp.FooterLines) * pp.LineHeight;
    // Counts the header lines but not the footer: height 1000, line height 20, 5 header and 2
    // footer lines give a body of 860 and 43 + 5 = 48 lines. PageCapacityOf relies on this and
    // subtracts HeaderLines again.
    pp.LinesPerPage = pp.BodyHeight / pp.LineHeight + pp.HeaderLines;
    pp.PageLines = pp.PageHeight / pp.LineHeight;
    pp.PageWidth = m.PageWidth;
    pp.LeftMargin = m.MarginWidth;
    pp.BodyWidth = pp.PageWidth - 2 * pp.LeftMargin;
    pp.RightEdge = pp.PageWidth - pp.LeftMargin;
    // Holds for a page without a chart; FitChart replaces it, so PlaceChart has to run after this
    // method.
    pp.FirstTableLine = pp.HeaderLines + 1;
}

void GrafPrint::PlaceChart()
{
    if (!PageProps.PrintChart)
        return;
    // Index 0 is the first chart size, index 1 the other one.
    const int i = PageProps.UseFirstChartSize ? 0 : 1;
    FitChart(ChartWidth[i], ChartHeight[i]);
}

void GrafPrint::FitChart(int32_t width, int32_t height)
{
    PagePropStructure &pp = PageProps;
    // Without a usable size the chart rectangle and FirstTableLine keep their values; this also
    // avoids a division by zero.
    if (width <= 0 || height <= 0)
        return;
    int32_t cw = pp.BodyWidth;
    // Fits the width first and, if that is too tall, shrinks both sides to the body height, so the
    // proportions stay. A chart of 800 x 600 on a body of 1000 x 600 becomes 1000 x 750, then 800
    // x 600.
    int32_t ch = int32_t(height * (double(pp.BodyWidth) / width));
    if (ch > pp.BodyHeight) {
        cw = int32_t(pp.BodyWidth * (double(pp.BodyHeight) / ch));
        ch = pp.BodyHeight;
    }
    pp.ChartRect.Left = pp.LeftMargin;
    pp.ChartRect.Top = pp.HeaderLines * pp.LineHeight;
    pp.ChartRect.Right = pp.ChartRect.Left + cw;
    pp.ChartRect.Bottom = pp.ChartRect.Top + ch;
    // Converts the chart's lower edge to a line number and leaves a gap: bottom 700 at line height
    // 20 gives 35 + 3 = 38.
    pp.FirstTableLine = pp.ChartRect.Bottom / pp.LineHeight + 3;
}

void GrafPrint::InitRecordRange()
{
    RecordFrom = 1;
    RecordTo = RecordMax = PageProps.RecordCount;
    // Replaces whatever was typed before: the range starts from the whole file or from the
    // selection at every activation.
    if (!AllRecords) {
        RecordFrom = SelectionFirst;
        RecordTo = SelectionLast;
    }
    RecordFromText = QString::number(RecordFrom);
    RecordToText = QString::number(RecordTo);
    AllRecordsCaption = platform::FormatNumbers(UnitGrafPrint::msgAllRecords, {PageProps.RecordCount});
}

void GrafPrint::CountPages()
{
    PagePropStructure &pp = PageProps;
    pp.PrintTable = PrintContents == Contents::DiagramOnly ? 0 : 1;
    int32_t n = 0;
    // A range whose end lies before its start counts as no records.
    if (pp.PrintTable)
        n = std::max(LastRangeRecord() - FirstRangeRecord() + 1, 0);
    const int32_t pages = PageCapacityOf(pp).PagesFor(n, pp.PrintChart != 0);
    // The up-downs are touched only when the count changes, so typing in a page edit does not
    // overwrite its own text.
    if (pages == pp.PageCount)
        return;
    pp.PageCount = pages;
    // Sets the lower bound back to 1, which UpDownPageFromMouseUp may have raised. The upper bound
    // stays at least 1 even when there are no pages.
    PageToState.SetRange(1, std::max(pages, 1));
    if (AllPages) {
        PageToState.SetPosition(pages);
        PageFromState.SetPosition(1);
    }
    // Comes after the last page is settled, since that page is the upper limit of the first one.
    PageFromState.SetRange(PageFromState.Min, PageToState.Position());
    PagesGroupVisible = pages >= 2;
    if (PagesGroupVisible)
        AllPagesCaption = platform::FormatNumbers(UnitGrafPrint::msgAllPages, {pages});
}

void GrafPrint::ShowRecordsAndPages()
{
    PagePropStructure &pp = PageProps;
    const int32_t fp = AllPages ? 1 : PageFromState.Position();
    const int32_t lp = AllPages ? pp.PageCount : PageToState.Position();
    const int32_t r0 = pp.PrintTable ? FirstRangeRecord() : 1;
    const PageCapacity c = PageCapacityOf(pp);
    pp.SecondPageRecord = c.FirstRecordOf(2, r0);
    const int32_t first = c.FirstRecordOf(fp, r0);
    // The last record is the one before the following page starts, but never beyond the range.
    // With capacities 10, 40 and 40 and records 1 to 100, pages 2 to 3 show records 11 to 90.
    const int32_t last = std::min(c.FirstRecordOf(lp + 1, r0) - 1, LastRangeRecord());
    pp.LastRecord = last;
    RecordsAndPagesText = platform::FormatNumbers(UnitGrafPrint::msgPrintPageRecords, {first, last, lp - fp + 1});
}

QString GrafPrint::NothingToPrintText() const
{
    const PagePropStructure &pp = PageProps;
    // Taken from PrintContents, as PrintTable is only brought up to date by CountPages.
    const bool table = PrintContents != Contents::DiagramOnly;
    const int32_t records = table ? std::max(LastRangeRecord() - FirstRangeRecord() + 1, 0) : 0;
    // Any chart gives at least one page, so the message appears only for a table alone whose range
    // is empty.
    if (PageCapacityOf(pp).PagesFor(records, pp.PrintChart != 0) > 0)
        return QString();
    return platform::FormatNumbers(UnitGrafPrint::msgNothingToPrint, {FirstRangeRecord(), LastRangeRecord()});
}

void GrafPrint::ButtonPrintClick()
{
    PagePropStructure &pp = PageProps;
    ShowRecordsAndPages();
    // Has to follow ShowRecordsAndPages, which leaves in LastRecord the last record of the chosen
    // pages. The print gets the whole record range here and the page limits separately.
    pp.FirstRecord = FirstRangeRecord();
    pp.LastRecord = LastRangeRecord();
    pp.FirstPage = AllPages ? 1 : PageFromState.Position();
    pp.LastPage = AllPages ? pp.PageCount : PageToState.Position();
    pp.HeadlineFile = UserHeadlines ? HeadlineFileName() : QString();
    pp.StandardHeadline = StandardHeadlines ? 1 : 0;
    pp.HeadlineAlignment = int16_t(HeadlineAlign);
    pp.PrintGridLines = UseGridLines ? 1 : 0;
    pp.PrintConfirmed = 1;
}

// ---------------------------------------------------------------- controls

void GrafPrint::EnableTableOptions(bool on)
{
    TableOptionsEnabled = on;
    // The range edits need both: a table in the print and the choice of selected records.
    EnableRecordRange(on && !AllRecords);
}

void GrafPrint::afterContentsChoice()
{
    // The page itself is unchanged, so the layout is not measured again; only chart, page count
    // and texts follow.
    PlaceChart();
    CountPages();
    ShowRecordsAndPages();
}

void GrafPrint::RadioButtonDiagramAndTableClick()
{
    PrintContents = Contents::DiagramAndTable;
    SetPrintChart(1);
    EnableTableOptions(true);
    afterContentsChoice();
}

void GrafPrint::RadioButtonDiagramOnlyClick()
{
    PrintContents = Contents::DiagramOnly;
    SetPrintChart(1);
    EnableTableOptions(false);
    afterContentsChoice();
}

void GrafPrint::RadioButtonTableOnlyClick()
{
    PrintContents = Contents::TableOnly;
    SetPrintChart(0);
    EnableTableOptions(true);
    afterContentsChoice();
}

void GrafPrint::RadioButtonAllRecordsClick()
{
    AllRecords = true;
    EnableRecordRange(false);
    CountPages();
    ShowRecordsAndPages();
}

void GrafPrint::RadioButtonSelectedRecordsClick()
{
    AllRecords = false;
    // With the diagram alone the edits stay disabled; EnableTableOptions enables them once a table
    // is printed again.
    EnableRecordRange(TableOptionsEnabled);
    CountPages();
    ShowRecordsAndPages();
}

void GrafPrint::RadioButtonAllPagesClick()
{
    // The page positions are kept, so choosing selected pages again brings them back.
    AllPages = true;
    EnablePageRange(false);
    ShowRecordsAndPages();
}

void GrafPrint::RadioButtonSelectedPagesClick()
{
    AllPages = false;
    EnablePageRange(true);
    ShowRecordsAndPages();
}

void GrafPrint::EditRecordFromChange(const QString &text)
{
    // Runs while the user types, so a wrong text raises no message here and RecordFrom stays;
    // EditRecordFromExit checks the text and takes the number.
    RecordFromText = text;
    CountPages();
    ShowRecordsAndPages();
}

void GrafPrint::EditRecordToChange(const QString &text)
{
    RecordToText = text;
    CountPages();
    ShowRecordsAndPages();
}

void GrafPrint::EditPageFromChange(const QString &text)
{
    PageFromState.Text = text;
    CountPages();
    ShowRecordsAndPages();
}

void GrafPrint::EditPageToChange(const QString &text)
{
    PageToState.Text = text;
    CountPages();
    ShowRecordsAndPages();
}

void GrafPrint::ReportEditError(const QString &message)
{
    platform::gui::MessageRequest request;
    request.title = UnitGrafPrint::msgErrorOnEdit;
    request.text = message;
    request.type = platform::gui::MsgType::Warning;
    request.buttons = platform::gui::mbOK;
    platform::gui::ShowMessageBox(request);
}

bool GrafPrint::readRecordEdit(const QString &text, int32_t &value, QString &shown)
{
    int typed = 0;
    const bool ok = platform::TryStrToInt(text.trimmed(), typed);
    if (ok) {
        // A record beyond the file prints nothing: the range stays within it.
        value = std::clamp(typed, 1, std::max(RecordMax, 1));
    } else {
        // The value stays at its last good number, which then replaces the wrong text.
        ReportEditError(platform::InvalidIntegerText(text));
    }
    shown = QString::number(value);
    return ok;
}

bool GrafPrint::EditRecordFromExit(const QString &text)
{
    const bool ok = readRecordEdit(text, RecordFrom, RecordFromText);
    CountPages();
    ShowRecordsAndPages();
    return ok;
}

bool GrafPrint::EditRecordToExit(const QString &text)
{
    const bool ok = readRecordEdit(text, RecordTo, RecordToText);
    CountPages();
    ShowRecordsAndPages();
    return ok;
}

bool GrafPrint::readPageEdit(const QString &text, PrintUpDown &upDown)
{
    int typed = 0;
    const bool ok = platform::TryStrToInt(text.trimmed(), typed);
    if (ok) {
        upDown.SetPosition(typed);
    } else {
        ReportEditError(platform::InvalidIntegerText(text));
        upDown.SetPosition(upDown.Position());   // the position held, not the wrong text
    }
    return ok;
}

bool GrafPrint::EditPageFromExit(const QString &text)
{
    // Stored before the check: Position() then finds the wrong text unreadable and falls back on
    // the held position, which readPageEdit writes back.
    PageFromState.Text = text;
    const bool ok = readPageEdit(text, PageFromState);
    UpDownPageFromMouseUp();
    return ok;
}

bool GrafPrint::EditPageToExit(const QString &text)
{
    PageToState.Text = text;
    const bool ok = readPageEdit(text, PageToState);
    UpDownPageToMouseUp();
    return ok;
}

void GrafPrint::UpDownRecordFromChangingEx(bool upward)
{
    if (upward) {
        // Stops at the end of the range, so stepping never moves the first record past the last
        // one.
        if (RecordFrom < RecordMax && RecordFrom < RecordTo)
            ++RecordFrom;
    } else if (RecordFrom > 1) {
        --RecordFrom;
    }
    EditRecordFromChange(QString::number(RecordFrom));
}

void GrafPrint::UpDownRecordToChangingEx(bool upward)
{
    if (upward) {
        if (RecordTo < RecordMax)
            ++RecordTo;
    } else if (RecordTo > RecordFrom) {
        --RecordTo;
    }
    EditRecordToChange(QString::number(RecordTo));
}

void GrafPrint::UpDownPageFromMouseUp()
{
    // Each page up-down limits the other: the first page becomes the minimum of the last, and
    // UpDownPageToMouseUp makes the last page the maximum of the first.
    PageToState.SetRange(PageFromState.Position(), PageToState.Max);
    ShowRecordsAndPages();
}

void GrafPrint::UpDownPageToMouseUp()
{
    PageFromState.SetRange(PageFromState.Min, PageToState.Position());
    ShowRecordsAndPages();
}

void GrafPrint::afterHeadlineChange()
{
    // Headlines take lines from the body, which changes the chart's room and the records per page,
    // so the chain runs from the start.
    ComputePageLayout();
    PlaceChart();
    CountPages();
    ShowRecordsAndPages();
}

void GrafPrint::CheckBoxUserHeadlinesClick(bool checked)
{
    UserHeadlines = checked;
    PageProps.HeadlineFile = checked ? HeadlineFileName() : QString();
    afterHeadlineChange();
}

void GrafPrint::CheckBoxStandardHeadlinesClick(bool checked)
{
    StandardHeadlines = checked;
    afterHeadlineChange();
}

void GrafPrint::ButtonIndividualHeadlinesClick()
{
    const QString file = HeadlineFileName();
    if (!QFileInfo::exists(file)) {
        platform::gui::MessageRequest request;
        request.title = UnitGrafPrint::msgCreateHeadlines;
        request.text = UnitGrafPrint::msgNoHeadlinesCreated;
        request.type = platform::gui::MsgType::Confirmation;
        request.buttons = platform::gui::mbYes | platform::gui::mbNo;
        // Escape counts as No, and then neither the editor opens nor the layout changes.
        request.escapeButton = platform::gui::mbNo;
        if (platform::gui::ShowMessageBox(request) != platform::gui::mrYes)
            return;
    }
    // -3 is the editor's kind for print headlines (TEditForm::kPrintHeadlines). Without an
    // installed editor the call is skipped.
    if (NotesEditorFunction editor = NotesEditor())
        editor(file, -3);
    // The number of headline lines may have changed in the editor. This relies on the editor
    // returning only after it is closed, as a modal one does.
    afterHeadlineChange();
}

void GrafPrint::PrinterSetupConfirmed()
{
    // Another printer or paper can change every page measure, so everything is computed again; the
    // record range the user entered stays.
    ComputePageLayout();
    PlaceChart();
    CountPages();
    ShowRecordsAndPages();
}

} // namespace recordings
