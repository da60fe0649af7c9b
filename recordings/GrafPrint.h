#pragma once
// The print dialog of a measurement window without its widgets: the page
// layout PagePropStructure from the printer's page and the print font, the
// headlines, the record and page ranges with the figures the dialog shows,
// and the state of every control that its handlers change. TGrafPrintForm
// builds the widgets, forwards its handlers here and shows what this class
// holds; the print of the window (GrafTabPrint) works on a copy of the layout.
#include <QString>
#include <cstdint>
#include <functional>

namespace recordings {

// Texts of section "UnitGrafPrint" (German until the dialog loads them).
namespace UnitGrafPrint {
extern QString msgAllRecords;
extern QString msgAllPages;
extern QString msgErrorOnEdit;
extern QString msgPrintPageRecords;
extern QString msgNoHeadlinesCreated;
extern QString msgCreateHeadlines;
// No printer to print on; a print that cannot start; a PDF file that cannot be written.
extern QString msgNoPrinter;
extern QString msgPrintNotStarted;
extern QString msgPrintFileNotWritten;
// The chosen records hold none and the table alone is to be printed.
extern QString msgNothingToPrint;
} // namespace UnitGrafPrint

// A rectangle as the printer's canvas takes it: Right and Bottom are the
// first pixels outside.
struct TRect {
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TRect &) const = default;
};

// The page layout of a print, in printer pixels and lines of the print
// font's height (line k is the band from k to k + 1 line heights below the
// top of the printable area).
struct PagePropStructure {
    uint8_t PrintChart = 1;
    uint8_t PrintTable = 1;
    uint8_t UseFirstChartSize = 0;
    uint8_t PrintGridLines = 1;
    int32_t RecordCount = 0;
    int32_t LeftMargin = 0;
    int32_t RightEdge = 0;
    int32_t PageHeight = 0;
    int32_t PageWidth = 0;
    int32_t BodyHeight = 0;
    int32_t BodyWidth = 0;
    int32_t PageCount = 0;
    int32_t LinesPerPage = 0;   // lines 0 to LinesPerPage - 1 carry headlines and content
    int32_t PageLines = 0;
    int32_t HeaderLines = 0;
    int32_t FooterLines = 2;
    int32_t StatsRows = 0;      // the statistics grid's rows, its title row included
    int32_t FirstTableLine = 0;
    int32_t LineHeight = 1;
    TRect ChartRect;
    int32_t FirstPage = 1;
    int32_t LastPage = 1;
    int32_t FirstRecord = 1;
    int32_t SecondPageRecord = 1;
    int32_t LastRecord = 0;
    QString HeadlineFile;
    int16_t HeadlineAlignment = 1;  // 0 left, 1 right, 2 centred
    uint8_t StandardHeadline = 1;
    uint8_t PrintConfirmed = 0;
};

// How many records the pages of a print take, shared by the dialog's counts
// and the print itself. Page 1 holds the chart and the statistics above its
// records; every later page has its table titles below the headlines. When
// the chart leaves no room on page 1 for the statistics and one record
// (a landscape page, many headlines), page 1 carries the chart alone and the
// statistics and the table begin at the top of page 2.
struct PageCapacity {
    int32_t FirstPage = 0;     // records on page 1
    int32_t SecondPage = 0;    // records on page 2
    int32_t LaterPages = 0;    // records on each page from 3
    bool TablesOnSecondPage = false;

    // Pages for n records (the chart on page 1 when it is printed).
    int32_t PagesFor(int32_t records, bool chart) const;
    // The first record of a page for a print that begins with record r0.
    int32_t FirstRecordOf(int32_t page, int32_t r0) const;
    int32_t RecordsOn(int32_t page) const;
};
PageCapacity PageCapacityOf(const PagePropStructure &pp);

// An up-down tied to an edit: the edit's text, when it holds an integer,
// counts as the position (brought into the range), as the user types it.
struct PrintUpDown {
    int32_t Min = 1;
    int32_t Max = 1;
    QString Text = QStringLiteral("1");

    int32_t Position() const;
    void SetPosition(int32_t position);
    void SetRange(int32_t min, int32_t max);

private:
    int32_t m_position = 1;
};

class GrafPrint {
public:
    enum class Contents { DiagramOnly, DiagramAndTable, TableOnly };
    enum class Alignment : int16_t { Left = 0, Right = 1, Center = 2 };

    // The printer's printable page and the print font, as the form measures them.
    struct PageMetrics {
        int32_t PageWidth = 0;
        int32_t PageHeight = 0;
        int32_t LineHeight = 1;   // the height of "Top"
        int32_t MarginWidth = 0;  // the width of "0000000000"
    };

    GrafPrint();  // FormCreate
    virtual ~GrafPrint() = default;

    PagePropStructure PageProps;
    int32_t RecordFrom = 1;
    int32_t RecordTo = 1;
    int32_t RecordMax = 0;
    QString FileName;               // the measurement file
    int32_t ChartWidth[2] = {};     // both pairs set by the print command
    int32_t ChartHeight[2] = {};
    int32_t SelectionFirst = 0;
    int32_t SelectionLast = 0;

    // ---- The controls as the handlers leave them.
    Contents PrintContents = Contents::DiagramAndTable;
    bool AllRecords = true;           // else "nur ausgewählte Datensätze"
    bool AllPages = true;             // else "ausgewählte Seiten"
    bool UseGridLines = true;         // CheckBoxUseGridLines
    bool UserHeadlines = false;       // CheckBoxUserHeadlines
    bool StandardHeadlines = true;    // CheckBoxStandardHeadlines
    Alignment HeadlineAlign = Alignment::Right;
    QString RecordFromText = QStringLiteral("1");
    QString RecordToText = QStringLiteral("1");
    PrintUpDown PageFromState;   // UpDownPageFrom with EditPageFrom
    PrintUpDown PageToState;     // UpDownPageTo with EditPageTo
    bool TableOptionsEnabled = true;
    bool RecordRangeEnabled = false;
    bool PageRangeEnabled = false;
    bool PagesGroupVisible = false;   // else the label "1 Seite" shows
    QString AllRecordsCaption;
    QString AllPagesCaption;
    QString RecordsAndPagesText;      // LabelRecordsAndPages

    // Measures the printer's page with the print font (set by the form).
    std::function<PageMetrics()> MeasurePage;

    // ---- Handlers.
    void FormActivate();
    void FormClick();
    void ButtonPrintClick();
    // Why "Drucken" would print no page with the choices made (the records
    // chosen hold none and no chart goes with them); empty when it prints.
    QString NothingToPrintText() const;
    void RadioButtonDiagramOnlyClick();
    void RadioButtonDiagramAndTableClick();
    void RadioButtonTableOnlyClick();
    void RadioButtonAllRecordsClick();
    void RadioButtonSelectedRecordsClick();
    void RadioButtonAllPagesClick();
    void RadioButtonSelectedPagesClick();
    void EditRecordFromChange(const QString &text);
    void EditRecordToChange(const QString &text);
    void EditPageFromChange(const QString &text);
    void EditPageToChange(const QString &text);
    // Leaving an edit; false when its text was no integer (reported).
    bool EditRecordFromExit(const QString &text);
    bool EditRecordToExit(const QString &text);
    bool EditPageFromExit(const QString &text);
    bool EditPageToExit(const QString &text);
    // A step of a record up-down (it refuses its own change).
    void UpDownRecordFromChangingEx(bool upward);
    void UpDownRecordToChangingEx(bool upward);
    void UpDownPageFromMouseUp();
    void UpDownPageToMouseUp();
    void CheckBoxUserHeadlinesClick(bool checked);
    void CheckBoxStandardHeadlinesClick(bool checked);
    void CheckBoxUseGridLinesClick(bool checked) { UseGridLines = checked; }
    void ButtonIndividualHeadlinesClick();
    // "Einrichten" confirmed: the printer or its page may have changed.
    void PrinterSetupConfirmed();

    // ---- Operations.
    void ComputePageLayout();
    static int32_t CountHeadlineLines(const QString &file);
    void PlaceChart();
    void FitChart(int32_t width, int32_t height);
    void InitRecordRange();
    void CountPages();
    void ShowRecordsAndPages();
    void SetPrintChart(uint8_t on) { PageProps.PrintChart = on; }
    void EnableTableOptions(bool on);
    void EnableRecordRange(bool on) { RecordRangeEnabled = on; }
    void EnablePageRange(bool on) { PageRangeEnabled = on; }
    // The edit error box (the conversion error's text, msgErrorOnEdit as caption).
    static void ReportEditError(const QString &message);
    // Formats the two captions that carry counts ("Alle %d ...") anew.
    void FormatCountCaptions();

    // The headline file of the measurement file (its notes file).
    QString HeadlineFileName() const;
    // The records the chosen range covers: 1 to the count, or the typed range.
    int32_t FirstRangeRecord() const { return AllRecords ? 1 : RecordFrom; }
    int32_t LastRangeRecord() const { return AllRecords ? PageProps.RecordCount : RecordTo; }

private:
    void afterContentsChoice();
    void afterHeadlineChange();
    bool readRecordEdit(const QString &text, int32_t &value, QString &shown);
    bool readPageEdit(const QString &text, PrintUpDown &upDown);
};

} // namespace recordings
