// The print dialog's logic on pages of fixed measures: the page layout and
// the headlines, the chart's place, the page arithmetic with the figures the
// dialog shows, the record and page ranges as typed and stepped, and what
// "Drucken" leaves for the print.
#include "PrintTestSupport.h"

#include "recordings/GrafTabHost.h"

using namespace recordings;
using namespace print_test;
using Contents = GrafPrint::Contents;

namespace {

class PrintDialogLogicTest : public PrintFixture {
protected:
    // The dialog as the print command leaves it before showing: a file of
    // `records` records, six statistics rows, the chart of a 600 x 400 window.
    void Prepare(int records, Contents contents, const PageSetup &page = {})
    {
        dialog = std::make_unique<GrafPrint>();
        UsePage(*dialog, page);
        dialog->FileName = path(QStringLiteral("SN_1_1.dbf"));
        dialog->PageProps.RecordCount = records;
        dialog->PageProps.StatsRows = 6;
        for (int i = 0; i < 2; ++i) {
            dialog->ChartWidth[i] = 598;
            dialog->ChartHeight[i] = 344;
        }
        choose(contents);
        dialog->FormActivate();
    }
    void choose(Contents contents)
    {
        switch (contents) {
        case Contents::DiagramOnly: dialog->RadioButtonDiagramOnlyClick(); break;
        case Contents::DiagramAndTable: dialog->RadioButtonDiagramAndTableClick(); break;
        case Contents::TableOnly: dialog->RadioButtonTableOnlyClick(); break;
        }
    }
    void ChoosePages(int from, int to)
    {
        dialog->RadioButtonSelectedPagesClick();
        dialog->EditPageToExit(QString::number(to));
        dialog->EditPageFromExit(QString::number(from));
    }
    QString Label() const { return dialog->RecordsAndPagesText; }
    static QString Records(int first, int last, int pages)
    {
        return QStringLiteral("Drucke die Datensätze %1 bis %2 (Seiten: %3).").arg(first).arg(last).arg(pages);
    }

    std::unique_ptr<GrafPrint> dialog;
};

TEST_F(PrintDialogLogicTest, HeadLinesCountTheHeadlinesAndTheEmptyLineBelowThem)
{
    ASSERT_TRUE(writeFile(path(QStringLiteral("SN_1_1.txt")), "Labor 3\r\nKühlraum B\r\nProbe 17\r\n"));
    struct Case {
        bool standard, own;
        int headerLines;
    };
    for (const Case c : {Case{false, false, 0}, Case{true, false, 2}, Case{false, true, 4}, Case{true, true, 5}}) {
        Prepare(100, Contents::TableOnly);
        dialog->CheckBoxStandardHeadlinesClick(c.standard);
        dialog->CheckBoxUserHeadlinesClick(c.own);
        const PagePropStructure &pp = dialog->PageProps;
        EXPECT_EQ(pp.HeaderLines, c.headerLines) << c.standard << c.own;
        // 620 pixels: the headlines, 58 lines of body and the two footer lines.
        EXPECT_EQ(pp.BodyHeight, 620 - (c.headerLines + 2) * 10);
        EXPECT_EQ(pp.LinesPerPage, pp.BodyHeight / 10 + c.headerLines);
        EXPECT_EQ(pp.PageLines, 62);
        EXPECT_EQ(pp.FirstTableLine, c.headerLines + 1);
        EXPECT_EQ(pp.HeadlineFile, c.own ? path(QStringLiteral("SN_1_1.txt")) : QString());
    }
    // Own headlines ticked without a file: only the empty line below them.
    QFile::remove(path(QStringLiteral("SN_1_1.txt")));
    Prepare(100, Contents::TableOnly);
    dialog->CheckBoxStandardHeadlinesClick(false);
    dialog->CheckBoxUserHeadlinesClick(true);
    EXPECT_EQ(dialog->PageProps.HeaderLines, 1);
    EXPECT_EQ(GrafPrint::CountHeadlineLines(path(QStringLiteral("none.txt"))), 0);

    const PagePropStructure &pp = dialog->PageProps;
    EXPECT_EQ(pp.LeftMargin, 50);
    EXPECT_EQ(pp.BodyWidth, 700);
    EXPECT_EQ(pp.RightEdge, 750);
    EXPECT_EQ(pp.FooterLines, 2);
}

TEST_F(PrintDialogLogicTest, TheChartSpansTheBodyWidthOrTheBodyHeight)
{
    struct Case {
        int pageWidth;
        TRect chart;
        int firstTableLine;
    };
    const Case cases[] = {
        // Portrait: 344 x 700 / 598 = 402 pixels high, below the two headline lines.
        {800, {50, 20, 750, 422}, 45},
        // Landscape: 632 would be higher than the 580 of the body, so the
        // chart takes the body height and 1100 x 580 / 632 = 1009 of the width.
        {1200, {50, 20, 1059, 600}, 63},
    };
    for (const Case &c : cases) {
        Prepare(100, Contents::DiagramAndTable, PageSetup{c.pageWidth});
        EXPECT_EQ(dialog->PageProps.ChartRect, c.chart) << c.pageWidth;
        EXPECT_EQ(dialog->PageProps.FirstTableLine, c.firstTableLine) << c.pageWidth;
    }
    // The table alone leaves the chart where it was; its tables start under the headlines.
    Prepare(100, Contents::TableOnly);
    EXPECT_EQ(dialog->PageProps.FirstTableLine, 3);
}

// LinesPerPage 60 with two headline lines and six statistics rows: the table
// alone holds 50 records on page 1 and 57 on each later page; with the chart
// page 1 holds 60 - 45 - 6 - 1 = 8.
TEST_F(PrintDialogLogicTest, PagesAndTheirRecordsForEveryKindOfPrint)
{
    struct Case {
        Contents contents;
        int records;
        int pages;
        int secondPageRecord;
        const char *why;
    };
    const Case cases[] = {
        {Contents::TableOnly, 1, 1, 51, "one record"},
        {Contents::TableOnly, 50, 1, 51, "the table ends exactly at the end of page 1"},
        {Contents::TableOnly, 51, 2, 51, "one record beyond page 1"},
        {Contents::TableOnly, 100, 2, 51, "100 records: 50 on page 1, 50 on page 2"},
        {Contents::TableOnly, 107, 2, 51, "the table ends exactly at the end of page 2"},
        {Contents::TableOnly, 108, 3, 51, "one record beyond page 2"},
        {Contents::DiagramAndTable, 1, 1, 9, "one record under the chart"},
        {Contents::DiagramAndTable, 8, 1, 9, "page 1 full under the chart"},
        {Contents::DiagramAndTable, 9, 2, 9, "one record beyond the chart's page"},
        {Contents::DiagramAndTable, 65, 2, 9, "the chart's page and one full page"},
        {Contents::DiagramAndTable, 60416, 1061, 9, "a whole logger memory"},
        {Contents::DiagramOnly, 60416, 1, 9, "the chart alone"},
    };
    for (const Case &c : cases) {
        Prepare(c.records, c.contents);
        const PagePropStructure &pp = dialog->PageProps;
        ASSERT_EQ(pp.LinesPerPage, 60);
        EXPECT_EQ(pp.PageCount, c.pages) << c.why;
        EXPECT_EQ(pp.SecondPageRecord, c.secondPageRecord) << c.why;
        EXPECT_EQ(pp.PrintTable, c.contents == Contents::DiagramOnly ? 0 : 1) << c.why;
        // The page group shows from two pages on, with its count.
        EXPECT_EQ(dialog->PagesGroupVisible, c.pages >= 2) << c.why;
        if (c.pages >= 2) {
            EXPECT_EQ(dialog->AllPagesCaption, QStringLiteral("Alle %1 Seiten").arg(c.pages)) << c.why;
        }
        EXPECT_EQ(dialog->PageToState.Position(), c.pages) << c.why;
        EXPECT_EQ(dialog->AllRecordsCaption, QStringLiteral("Alle %1 Datensätze").arg(c.records)) << c.why;
        if (c.contents != Contents::DiagramOnly) {
            EXPECT_EQ(Label(), Records(1, c.records, c.pages)) << c.why;
        }
    }
}

TEST_F(PrintDialogLogicTest, ChosenPagesShowTheirFirstAndLastRecords)
{
    // 200 records with the chart: 8 on page 1, then 57 a page: 5 pages.
    Prepare(200, Contents::DiagramAndTable);
    ASSERT_EQ(dialog->PageProps.PageCount, 5);
    struct Case {
        int from, to;
        QString label;
    };
    const Case cases[] = {
        {1, 1, Records(1, 8, 1)},        // the first page
        {2, 3, Records(9, 122, 2)},      // from the second page's first record
        {5, 5, Records(180, 200, 1)},    // the last page, up to the last record
        {1, 5, Records(1, 200, 5)},
    };
    for (const Case &c : cases) {
        ChoosePages(c.from, c.to);
        EXPECT_EQ(Label(), c.label) << c.from << "-" << c.to;
        dialog->ButtonPrintClick();
        EXPECT_EQ(dialog->PageProps.FirstPage, c.from);
        EXPECT_EQ(dialog->PageProps.LastPage, c.to);
        EXPECT_EQ(dialog->PageProps.FirstRecord, 1);
        EXPECT_EQ(dialog->PageProps.LastRecord, 200);
    }
    // Back to all pages.
    dialog->RadioButtonAllPagesClick();
    EXPECT_EQ(Label(), Records(1, 200, 5));
    EXPECT_FALSE(dialog->PageRangeEnabled);
}

TEST_F(PrintDialogLogicTest, MarkedRowsAreTheRecordRangeAndTypedRangesStayWithinTheFile)
{
    dialog = std::make_unique<GrafPrint>();
    UsePage(*dialog, {});
    dialog->PageProps.RecordCount = 200;
    dialog->PageProps.StatsRows = 6;
    dialog->ChartWidth[1] = 598;
    dialog->ChartHeight[1] = 344;
    dialog->SelectionFirst = 31;
    dialog->SelectionLast = 60;
    dialog->RadioButtonSelectedRecordsClick();
    dialog->FormActivate();
    EXPECT_TRUE(dialog->RecordRangeEnabled);
    EXPECT_EQ(dialog->RecordFromText, QStringLiteral("31"));
    EXPECT_EQ(dialog->RecordToText, QStringLiteral("60"));
    EXPECT_EQ(dialog->PageProps.SecondPageRecord, 39);
    EXPECT_EQ(Label(), Records(31, 60, 2));

    struct Case {
        const char *from, *to;
        int recordFrom, recordTo;
        QString label;
    };
    const Case cases[] = {
        {"31", "500", 31, 200, Records(31, 200, 4)},   // beyond the last record: the last
        {"0", "200", 1, 200, Records(1, 200, 5)},      // below the first: the first
        {"-7", "5", 1, 5, Records(1, 5, 1)},
        {"200", "200", 200, 200, Records(200, 200, 1)},  // one record
    };
    for (const Case &c : cases) {
        EXPECT_TRUE(dialog->EditRecordToExit(QString::fromLatin1(c.to)));
        EXPECT_TRUE(dialog->EditRecordFromExit(QString::fromLatin1(c.from)));
        EXPECT_EQ(dialog->RecordFrom, c.recordFrom) << c.from;
        EXPECT_EQ(dialog->RecordTo, c.recordTo) << c.to;
        EXPECT_EQ(dialog->RecordFromText, QString::number(c.recordFrom));
        EXPECT_EQ(dialog->RecordToText, QString::number(c.recordTo));
        EXPECT_EQ(Label(), c.label) << c.from << "-" << c.to;
    }
    EXPECT_TRUE(asked().empty());

    dialog->ButtonPrintClick();
    EXPECT_EQ(dialog->PageProps.FirstRecord, 200);
    EXPECT_EQ(dialog->PageProps.LastRecord, 200);
    EXPECT_EQ(dialog->PageProps.PrintConfirmed, 1);
}

TEST_F(PrintDialogLogicTest, AnEditThatHoldsNoIntegerIsReportedAndKeepsItsValue)
{
    Prepare(200, Contents::TableOnly);
    dialog->RadioButtonSelectedRecordsClick();
    dialog->EditRecordFromExit(QStringLiteral("17"));
    dialog->EditRecordFromChange(QStringLiteral("17x"));
    EXPECT_FALSE(dialog->EditRecordFromExit(QStringLiteral("17x")));
    ASSERT_EQ(asked().size(), 1u);
    EXPECT_EQ(asked()[0].title, QStringLiteral("Falsche Eingabe"));
    EXPECT_EQ(asked()[0].text, QStringLiteral("'17x' ist kein gültiger Integerwert"));
    EXPECT_EQ(asked()[0].type, platform::gui::MsgType::Warning);
    EXPECT_EQ(dialog->RecordFrom, 17);
    EXPECT_EQ(dialog->RecordFromText, QStringLiteral("17"));

    dialog->RadioButtonSelectedPagesClick();
    dialog->EditPageToExit(QStringLiteral("3"));
    EXPECT_FALSE(dialog->EditPageToExit(QStringLiteral("drei")));
    EXPECT_EQ(dialog->PageToState.Position(), 3);
    EXPECT_EQ(dialog->PageToState.Text, QStringLiteral("3"));
    // Pages beyond the print come back within it.
    EXPECT_TRUE(dialog->EditPageToExit(QStringLiteral("99")));
    EXPECT_EQ(dialog->PageToState.Text, QString::number(dialog->PageProps.PageCount));
    EXPECT_TRUE(dialog->EditPageFromExit(QStringLiteral("0")));
    EXPECT_EQ(dialog->PageFromState.Text, QStringLiteral("1"));
}

TEST_F(PrintDialogLogicTest, TheUpDownsStepWithinTheirBounds)
{
    Prepare(5, Contents::TableOnly);
    dialog->RadioButtonSelectedRecordsClick();
    dialog->EditRecordToExit(QStringLiteral("3"));
    // From steps up to the range's end and down to 1.
    for (int i = 0; i < 5; ++i)
        dialog->UpDownRecordFromChangingEx(true);
    EXPECT_EQ(dialog->RecordFrom, 3);
    EXPECT_EQ(dialog->RecordFromText, QStringLiteral("3"));
    for (int i = 0; i < 5; ++i)
        dialog->UpDownRecordFromChangingEx(false);
    EXPECT_EQ(dialog->RecordFrom, 1);
    // To steps up to the last record and down to the range's start.
    for (int i = 0; i < 5; ++i)
        dialog->UpDownRecordToChangingEx(true);
    EXPECT_EQ(dialog->RecordTo, 5);
    dialog->EditRecordFromExit(QStringLiteral("2"));
    for (int i = 0; i < 5; ++i)
        dialog->UpDownRecordToChangingEx(false);
    EXPECT_EQ(dialog->RecordTo, 2);
    EXPECT_EQ(Label(), Records(2, 2, 1));

    // The page up-downs hold each other's bounds after a click.
    Prepare(400, Contents::TableOnly);
    ASSERT_EQ(dialog->PageProps.PageCount, 8);
    dialog->RadioButtonSelectedPagesClick();
    dialog->EditPageFromChange(QStringLiteral("3"));
    dialog->UpDownPageFromMouseUp();
    EXPECT_EQ(dialog->PageToState.Min, 3);
    dialog->EditPageToChange(QStringLiteral("5"));
    dialog->UpDownPageToMouseUp();
    EXPECT_EQ(dialog->PageFromState.Max, 5);
    EXPECT_EQ(Label(), Records(108, 278, 3));
}

TEST_F(PrintDialogLogicTest, TheContentsChoiceEnablesTheTableOptions)
{
    Prepare(100, Contents::DiagramAndTable);
    EXPECT_TRUE(dialog->TableOptionsEnabled);
    EXPECT_FALSE(dialog->RecordRangeEnabled);
    dialog->RadioButtonSelectedRecordsClick();
    EXPECT_TRUE(dialog->RecordRangeEnabled);
    dialog->RadioButtonDiagramOnlyClick();
    EXPECT_FALSE(dialog->TableOptionsEnabled);
    EXPECT_FALSE(dialog->RecordRangeEnabled);
    EXPECT_EQ(dialog->PageProps.PageCount, 1);
    dialog->RadioButtonTableOnlyClick();
    EXPECT_TRUE(dialog->TableOptionsEnabled);
    EXPECT_TRUE(dialog->RecordRangeEnabled);
    EXPECT_EQ(dialog->PageProps.PrintChart, 0);
}

TEST_F(PrintDialogLogicTest, ALandscapeChartLeavesTheTablesToPageTwo)
{
    // 1100 pixels wide: the chart is 575 high and ends on line 59 of 60, so
    // page 1 takes the chart alone, page 2 the statistics and 50 records,
    // each later page 57.
    Prepare(200, Contents::DiagramAndTable, PageSetup{1100});
    const PageCapacity c = PageCapacityOf(dialog->PageProps);
    EXPECT_TRUE(c.TablesOnSecondPage);
    EXPECT_EQ(c.FirstPage, 0);
    EXPECT_EQ(c.SecondPage, 50);
    EXPECT_EQ(c.LaterPages, 57);
    EXPECT_EQ(dialog->PageProps.PageCount, 5);
    EXPECT_EQ(dialog->PageProps.SecondPageRecord, 1);
    ChoosePages(3, 4);
    EXPECT_EQ(Label(), Records(51, 164, 2));
    // The chart alone on such a page is one page.
    dialog->RadioButtonDiagramOnlyClick();
    EXPECT_EQ(dialog->PageProps.PageCount, 1);
}

TEST_F(PrintDialogLogicTest, PrintTakesTheChoicesIntoTheLayout)
{
    Prepare(100, Contents::DiagramAndTable);
    struct Case {
        GrafPrint::Alignment alignment;
        int16_t stored;
    };
    for (const Case c : {Case{GrafPrint::Alignment::Left, 0}, Case{GrafPrint::Alignment::Right, 1},
                         Case{GrafPrint::Alignment::Center, 2}}) {
        dialog->HeadlineAlign = c.alignment;
        dialog->ButtonPrintClick();
        EXPECT_EQ(dialog->PageProps.HeadlineAlignment, c.stored);
    }
    dialog->CheckBoxUserHeadlinesClick(true);
    dialog->CheckBoxStandardHeadlinesClick(false);
    dialog->CheckBoxUseGridLinesClick(false);
    dialog->ButtonPrintClick();
    const PagePropStructure &pp = dialog->PageProps;
    EXPECT_EQ(pp.HeadlineFile, path(QStringLiteral("SN_1_1.txt")));
    EXPECT_EQ(pp.StandardHeadline, 0);
    EXPECT_EQ(pp.PrintGridLines, 0);
    EXPECT_EQ(pp.FirstPage, 1);
    EXPECT_EQ(pp.LastPage, pp.PageCount);
    EXPECT_EQ(pp.FirstRecord, 1);
    EXPECT_EQ(pp.LastRecord, 100);
    EXPECT_EQ(pp.PrintConfirmed, 1);
}

TEST_F(PrintDialogLogicTest, OwnHeadlinesAreEditedInTheNotesEditor)
{
    static QString editedFile;
    static int editedKind = 0;
    SetNotesEditor([](const QString &file, int kind) {
        editedFile = file;
        editedKind = kind;
        QFile f(file);
        if (f.open(QIODevice::WriteOnly))
            f.write("Zeile 1\r\nZeile 2\r\n");
    });
    Prepare(100, Contents::TableOnly);
    dialog->CheckBoxUserHeadlinesClick(true);
    ASSERT_EQ(dialog->PageProps.HeaderLines, 2);

    // No file yet: asked first; No leaves it.
    answers = {platform::gui::mrNo};
    dialog->ButtonIndividualHeadlinesClick();
    ASSERT_EQ(asked().size(), 1u);
    EXPECT_EQ(asked()[0].title, QStringLiteral("Kopfzeilen anlegen?"));
    EXPECT_EQ(asked()[0].text, QStringLiteral("Es wurden noch keine Kopfzeilen definiert.\r\nKopfzeilen anlegen?"));
    EXPECT_EQ(asked()[0].buttons, unsigned(platform::gui::mbYes | platform::gui::mbNo));
    EXPECT_TRUE(editedFile.isEmpty());

    answers = {platform::gui::mrYes};
    dialog->ButtonIndividualHeadlinesClick();
    EXPECT_EQ(editedFile, path(QStringLiteral("SN_1_1.txt")));
    EXPECT_EQ(editedKind, -3);
    // The two new lines count at once.
    EXPECT_EQ(dialog->PageProps.HeaderLines, 4);
    SetNotesEditor(nullptr);
}

} // namespace
