// A measurement window printed through its print command into PDF files,
// read back with poppler (pdftotext, pdfinfo, pdftoppm): the headlines, the
// page heads with their numbers, the chart drawn as lines and text, the
// statistics, the first and last records; chosen pages and marked rows; the
// busy cursor; an empty table, a cancelled dialog and a file that cannot be
// written.
#include "PrintTestSupport.h"

#include "platform/chart/Chart.h"
#include "recordings/GrafPrintForm.h"
#include "recordings/GrafTabForm.h"
#include "recordings/GrafTabHost.h"
#include "tests/common/WhenShown.h"
#include "tests/common/WriteFaults.h"
#include "tests/recordings_graf/GrafFixtures.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QDir>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace recordings;
using namespace print_test;

namespace {

class PrintWindowTest : public PrintFixture {
protected:
    void SetUp() override
    {
        PrintFixture::SetUp();
        pdf = path(QStringLiteral("print.pdf"));
        dialog = &GrafPrintDialog();
        // The dialog's choices from an earlier test do not carry over here.
        dialog->RadioButtonDiagramAndTableClick();
        dialog->RadioButtonAllPagesClick();
        dialog->CheckBoxUseGridLinesClick(true);
        dialog->CheckBoxStandardHeadlinesClick(true);
        dialog->CheckBoxUserHeadlinesClick(false);
        dialog->HeadlineAlign = GrafPrint::Alignment::Right;
        QPrinter &printer = dialog->Printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
    }
    void TearDown() override
    {
        for (TGrafTabForm *w : windows)
            delete w;
        PrintFixture::TearDown();
    }
    TGrafTabForm *Open(int records, bool withSet = true)
    {
        const QString file = path(QStringLiteral("SN_1234_00042_%1.dbf").arg(windows.size() + 1));
        EXPECT_TRUE(graf_fixtures::WriteLoggerRecording(file, records, withSet));
        InstalledGrafTabHost().SetCurrentFileName(file);
        auto *w = new TGrafTabForm();
        windows.push_back(w);
        w->SetFileName(file);
        w->setWindowTitle(QStringLiteral("Datei: ") + QFileInfo(file).fileName());
        w->resize(1000, 600);
        w->StopAutomaticRefresh();
        w->AnsichtBeideLeftRightExecute();
        w->show();
        w->FormActivate();
        return w;
    }
    // A window on a file of its own, not shown.
    TGrafTabForm *OpenOn(const QString &file)
    {
        InstalledGrafTabHost().SetCurrentFileName(file);
        auto *w = new TGrafTabForm();
        windows.push_back(w);
        w->SetFileName(file);
        w->StopAutomaticRefresh();
        w->FormActivate();
        return w;
    }
    // The print command with the dialog answered by `act` and then "Drucken".
    void Print(TGrafTabForm *w, const std::function<void()> &act = {}, bool confirm = true)
    {
        shown = false;
        test_common::WhenShown(dialog, [this, act, confirm] {
            shown = true;
            if (act)
                act();
            (confirm ? dialog->ButtonPrint : dialog->ButtonCancel)->click();
        });
        w->ExportPrintTabelleExecute();
        // A dialog that was not shown leaves its answer waiting: dropped, so
        // that it cannot answer the next print's dialog.
        qDeleteAll(dialog->findChildren<QTimer *>(Qt::FindDirectChildrenOnly));
    }
    // The cells of a record as the window's table shows them.
    static QStringList Row(TGrafTabForm *w, int record)
    {
        QStringList cells;
        for (int c = 0; c < w->Tab().TableColumnCount(); ++c)
            cells << w->Tab().TableCell(c, record);
        return cells;
    }
    // The words of a page's text, blanks of any length between them.
    static bool HasRow(const QString &text, const QStringList &cells)
    {
        const QString wanted = cells.join(QLatin1Char(' '));
        for (const QString &line : text.split(QLatin1Char('\n')))
            if (line.simplified() == wanted)
                return true;
        return false;
    }

    QString pdf;
    TGrafPrintForm *dialog = nullptr;
    std::vector<TGrafTabForm *> windows;
    bool shown = false;
};

TEST_F(PrintWindowTest, ChartStatisticsAndTableWithHeadsOnEveryPage)
{
    TGrafTabForm *w = Open(400);
    // A chart wider on the screen than in print: the print chooses its own ticks.
    w->resize(1800, 900);
    QCoreApplication::processEvents();
    w->ChartMeas->RepaintNow();
    ASSERT_TRUE(writeFile(path(QStringLiteral("SN_1234_00042_1.txt")), "Labor 3, Kuehlraum B\r\nGeprueft: M. Example\r\n"));
    Qt::CursorShape busy = Qt::ArrowCursor;
    QObject::connect(w->ChartMeas, &platform::chart::TChart::BeforeDrawAxes, w, [&busy] {
        if (QApplication::overrideCursor())
            busy = QApplication::overrideCursor()->shape();
    });
    Print(w, [this] { dialog->CheckBoxUserHeadlines->click(); });
    ASSERT_TRUE(shown);
    EXPECT_TRUE(asked().empty());
    EXPECT_EQ(busy, Qt::WaitCursor) << "the chart is drawn under the busy cursor";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    const PagePropStructure &pp = dialog->PageProps;
    // The chart's place on the page, in printer pixels from the paper's corner.
    const int resolution = dialog->Printer().resolution();
    const QRectF chartOnPaper =
        QRectF(pp.ChartRect.Left, pp.ChartRect.Top, pp.ChartRect.Right - pp.ChartRect.Left,
               pp.ChartRect.Bottom - pp.ChartRect.Top)
            .translated(dialog->Printer().pageLayout().paintRectPixels(resolution).topLeft());
    ASSERT_GE(pp.PageCount, 5);
    EXPECT_EQ(PdfPages(pdf), pp.PageCount);
    const QString first = PdfText(pdf, 1);
    // Headlines: the standard one and the file's two lines.
    EXPECT_TRUE(first.contains(QStringLiteral("Datei: SN_1234_00042_1.dbf Dateidatum: "))) << first;
    EXPECT_TRUE(first.contains(QStringLiteral("Labor 3, Kuehlraum B")));
    EXPECT_TRUE(first.contains(QStringLiteral("Geprueft: M. Example")));
    // The chart as text and lines, not a picture: its title and axis labels are words.
    EXPECT_TRUE(first.contains(QStringLiteral("Verlaufsdiagramm")));
    EXPECT_TRUE(first.contains(QStringLiteral("01.03.24")));
    // The time labels of the chart's time axis (in points) stand apart, none
    // runs into the next.
    std::vector<PdfWord> times = PdfWords(pdf, 1, QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")));
    const double points = 72.0 / resolution;
    std::erase_if(times, [&](const PdfWord &t) { return t.box.top() > chartOnPaper.bottom() * points; });
    ASSERT_GE(times.size(), 3u);
    for (size_t i = 1; i < times.size(); ++i)
        EXPECT_LT(times[i - 1].box.right(), times[i].box.left()) << times[i - 1].text << " " << times[i].text;
    // The statistics with the window's values.
    const TGrafTab &tab = w->Tab();
    for (int row = 0; row < 6; ++row)
        EXPECT_TRUE(first.contains(tab.StatsCell(0, row))) << row;
    for (int column = 1; column < tab.StatsColumnCount(); ++column)
        EXPECT_TRUE(first.contains(tab.StatsCell(column, 2))) << "mean of column " << column;
    EXPECT_TRUE(HasRow(first, Row(w, 1))) << Row(w, 1).join(QLatin1Char('|')).toStdString() << "\n" << first.toStdString();
    for (int page = 1; page <= pp.PageCount; ++page) {
        const QString text = page == 1 ? first : PdfText(pdf, page);
        EXPECT_TRUE(text.contains(QStringLiteral("Seite %1").arg(page))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("Labor 3, Kuehlraum B"))) << page;
        if (page > 1) {
            EXPECT_FALSE(text.contains(QStringLiteral("Mittelwert"))) << page;
        }
    }
    EXPECT_TRUE(HasRow(PdfText(pdf, 2), Row(w, pp.SecondPageRecord)));
    EXPECT_TRUE(HasRow(PdfText(pdf, pp.PageCount), Row(w, 400)));

    // Page 1 rendered: the chart's place is drawn on, in the series' colours.
    const int dpi = 48;
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
                                              QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                              QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                                              path(QStringLiteral("page1"))});
    ASSERT_TRUE(render.waitForFinished(60000));
    const QImage image(path(QStringLiteral("page1.png")));
    ASSERT_FALSE(image.isNull());
    const double scale = double(dpi) / resolution;
    const QRect chart(int(chartOnPaper.left() * scale), int(chartOnPaper.top() * scale),
                      int(chartOnPaper.width() * scale), int(chartOnPaper.height() * scale));
    int inked = 0, red = 0, blue = 0;
    for (int y = chart.top() + 2; y < chart.bottom() - 2; ++y)
        for (int x = chart.left() + 2; x < chart.right() - 2; ++x) {
            const QColor c = image.pixelColor(x, y);
            inked += c.lightness() < 230;
            red += c.red() > 150 && c.green() < 100 && c.blue() < 100;
            blue += c.blue() > 150 && c.red() < 100 && c.green() < 100;
        }
    const int area = (chart.width() - 4) * (chart.height() - 4);
    EXPECT_GT(inked, area / 20) << "the chart area is not blank";
    EXPECT_GT(red, 20);
    EXPECT_GT(blue, 20);
    // Nothing beside the file under its name.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.pdf*")}, QDir::Files),
              QStringList{QStringLiteral("print.pdf")});
}

TEST_F(PrintWindowTest, ChosenPagesAndMarkedRows)
{
    TGrafTabForm *w = Open(400);
    Print(w, [this] {
        dialog->RadioButtonSelectedPages->click();
        dialog->EditPageTo->setText(QStringLiteral("3"));
        dialog->EditPageFrom->setText(QStringLiteral("2"));
    });
    const PagePropStructure &pp = dialog->PageProps;
    ASSERT_EQ(pp.FirstPage, 2);
    ASSERT_EQ(pp.LastPage, 3);
    EXPECT_EQ(PdfPages(pdf), 2);
    const QString second = PdfText(pdf, 1);
    EXPECT_TRUE(second.contains(QStringLiteral("Seite 2")));
    EXPECT_FALSE(second.contains(QStringLiteral("Verlaufsdiagramm"))) << "no chart";
    EXPECT_FALSE(second.contains(QStringLiteral("Mittelwert"))) << "no statistics";
    EXPECT_TRUE(HasRow(second, Row(w, pp.SecondPageRecord)));
    EXPECT_FALSE(HasRow(second, Row(w, pp.SecondPageRecord - 1)));
    EXPECT_TRUE(PdfText(pdf, 2).contains(QStringLiteral("Seite 3")));

    // Marked rows: the dialog starts on them.
    dialog->RadioButtonAllPagesClick();
    w->Tab().SelectTimeRange(w->Tab().RowTime(101), w->Tab().RowTime(150));
    ASSERT_EQ(w->Tab().SelStartRow, 101);
    Print(w, [this] {
        EXPECT_TRUE(dialog->RadioButtonSelectedRecords->isChecked());
        EXPECT_EQ(dialog->EditRecordFrom->text(), QStringLiteral("101"));
        EXPECT_EQ(dialog->EditRecordTo->text(), QStringLiteral("150"));
    });
    const QString marked = PdfText(pdf);
    EXPECT_TRUE(HasRow(marked, Row(w, 101)));
    EXPECT_TRUE(HasRow(marked, Row(w, 150)));
    EXPECT_FALSE(HasRow(marked, Row(w, 100)));
    EXPECT_FALSE(HasRow(marked, Row(w, 151)));
    EXPECT_EQ(PdfPages(pdf), dialog->PageProps.PageCount);
}

TEST_F(PrintWindowTest, TheTableAloneAndALandscapePage)
{
    TGrafTabForm *w = Open(120);
    Print(w, [this] { dialog->RadioButtonTableOnly->click(); });
    const QString table = PdfText(pdf, 1);
    EXPECT_FALSE(table.contains(QStringLiteral("Verlaufsdiagramm")));
    EXPECT_TRUE(table.contains(QStringLiteral("Mittelwert")));
    EXPECT_TRUE(HasRow(table, Row(w, 1)));
    EXPECT_EQ(PdfPages(pdf), dialog->PageProps.PageCount);

    // Landscape: the chart alone on page 1, the tables from page 2.
    dialog->Printer().setPageOrientation(QPageLayout::Landscape);
    Print(w, [this] { dialog->RadioButtonDiagramAndTable->click(); });
    ASSERT_TRUE(PageCapacityOf(dialog->PageProps).TablesOnSecondPage);
    const QString first = PdfText(pdf, 1);
    EXPECT_TRUE(first.contains(QStringLiteral("Verlaufsdiagramm")));
    EXPECT_FALSE(first.contains(QStringLiteral("Mittelwert")));
    const QString second = PdfText(pdf, 2);
    EXPECT_TRUE(second.contains(QStringLiteral("Mittelwert")));
    EXPECT_TRUE(HasRow(second, Row(w, 1)));
    EXPECT_EQ(PdfPages(pdf), dialog->PageProps.PageCount);
    EXPECT_TRUE(HasRow(PdfText(pdf, dialog->PageProps.PageCount), Row(w, 120)));
}

// The printed table rounds each value from its field's text as the table
// does, ties away from zero ("23.950" is 24,0, though its double lies below).
TEST_F(PrintWindowTest, PrintedValuesAreRoundedFromTheirFieldTexts)
{
    using graf_fixtures::Field;
    const std::vector<Field> fields = {{"NUMBER", 'N', 10, 0}, {"DATETIME", 'N', 18, 9}, {"DATE", 'C', 12, 0},
                                       {"TIME", 'C', 12, 0},   {"TEMPCELS", 'N', 8, 3},  {"HUMIDITY", 'N', 8, 3},
                                       {"DEWCELS", 'N', 8, 3}};
    const QString file = path(QStringLiteral("SN_0_ties.dbf"));
    ASSERT_TRUE(writeFile(file, graf_fixtures::MeasurementBytes(
                                    fields, {{"1", graf_fixtures::DateTimeText(45352.5), "", "", "23.950", "52.150",
                                              "15.045"},
                                             {"2", graf_fixtures::DateTimeText(45352.5 + 1.0 / 1440), "", "",
                                              "-23.950", "0.050", "-1.005"}})));
    TGrafTabForm *w = OpenOn(file);
    Print(w, [this] { dialog->RadioButtonTableOnly->click(); });
    ASSERT_TRUE(shown);
    const QString text = PdfText(pdf, 1);
    EXPECT_EQ(Row(w, 1).mid(3), (QStringList{"24,0", "52,2", "15,05"}));
    EXPECT_EQ(Row(w, 2).mid(3), (QStringList{"-24,0", "0,1", "-1,01"}));
    EXPECT_TRUE(HasRow(text, Row(w, 1))) << text;
    EXPECT_TRUE(HasRow(text, Row(w, 2))) << text;
}

// A time range that found no row leaves the dialog on the marked records
// with From after To: the table alone is then no page, and "Drucken" says
// so and leaves the dialog open for another choice.
TEST_F(PrintWindowTest, PrintingNoRecordSaysWhyAndKeepsTheDialogOpen)
{
    TGrafTabForm *w = Open(60);
    TGrafTab &tab = w->Tab();
    tab.SelectTimeRange(tab.RowTime(60) + 1.0, tab.RowTime(60) + 2.0);
    ASSERT_GT(tab.SelStartRow, tab.SelEndRow);
    platform::gui::ClearAskedMessages();
    bool selected = false, stayed = false;
    test_common::WhenShown(dialog, [&] {
        selected = dialog->RadioButtonSelectedRecords->isChecked();
        dialog->RadioButtonTableOnly->click();
        dialog->ButtonPrint->click();
        stayed = dialog->isVisible();
        dialog->ButtonCancel->click();
    });
    w->ToolBarGraphTab->findChild<QToolButton *>(QStringLiteral("ToolButtonPrintData"))->click();
    EXPECT_TRUE(selected);
    EXPECT_TRUE(stayed);
    ASSERT_EQ(asked().size(), 1u);
    EXPECT_EQ(asked()[0].text,
              QStringLiteral("Es wird nichts gedruckt: Im gewählten Bereich (Datensatz 61 bis 60) liegt kein Datensatz."));
    EXPECT_EQ(asked()[0].type, platform::gui::MsgType::Warning);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    dialog->RadioButtonDiagramAndTableClick();
}

TEST_F(PrintWindowTest, NothingIsPrintedForAnEmptyTableOrACancelledDialog)
{
    const QString empty = path(QStringLiteral("SN_0_1.dbf"));
    ASSERT_TRUE(writeFile(empty, graf_fixtures::MeasurementBytes(graf_fixtures::ReadOutFields(true, false), {})));
    TGrafTabForm *w = OpenOn(empty);
    platform::gui::ClearAskedMessages();
    Print(w);
    EXPECT_FALSE(shown);
    ASSERT_EQ(asked().size(), 1u);
    EXPECT_EQ(asked()[0].title, QStringLiteral("Leere Datei"));
    EXPECT_EQ(asked()[0].text, QStringLiteral("Das Diagramm enthält keine Einträge."));
    EXPECT_EQ(asked()[0].type, platform::gui::MsgType::Warning);
    EXPECT_FALSE(QFileInfo::exists(pdf));

    TGrafTabForm *full = Open(50);
    Print(full, {}, false);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(QFileInfo::exists(pdf));
    Print(full);
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const QByteArray printed = [&] {
        QFile f(pdf);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    Print(full, {}, false);
    QFile again(pdf);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), printed) << "a cancelled print after a print leaves its file";
}

TEST_F(PrintWindowTest, AFileThatCannotBeWrittenIsReportedAndNothingHalfIsLeft)
{
    TGrafTabForm *w = Open(50);
    // A folder that does not exist, and a name that is a folder.
    const QString missing = path(QStringLiteral("no/such/folder/print.pdf"));
    const QString folder = path(QStringLiteral("taken.pdf"));
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString &target : {missing, folder}) {
        platform::gui::ClearAskedMessages();
        dialog->Printer().setOutputFileName(target);
        Print(w);
        ASSERT_EQ(asked().size(), 1u) << target;
        EXPECT_EQ(asked()[0].type, platform::gui::MsgType::Error);
        EXPECT_TRUE(asked()[0].text.startsWith(QStringLiteral("Die Datei kann nicht geschrieben werden:\r\n") +
                                               QDir::toNativeSeparators(target)))
            << asked()[0].text;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).filter(QStringLiteral(".pdf")),
              QStringList());

    // A file under the name is replaced whole by a print that succeeds, which
    // also removes what a killed print left under a temporary name of ours,
    // and nothing else.
    ASSERT_TRUE(writeFile(pdf, "old"));
    const QString killed = path(QStringLiteral(".quorvel-Ab3dE9.part"));
    const QString foreign = path(QStringLiteral("print.pdf.Jsumir"));
    for (const QString &left : {killed, foreign}) {
        ASSERT_TRUE(writeFile(left, "%PDF-1.4 whole"));
        ASSERT_TRUE(test_common::MakeHourOld(left));
    }
    dialog->Printer().setOutputFileName(pdf);
    Print(w);
    EXPECT_EQ(PdfPages(pdf), dialog->PageProps.PageCount);
    EXPECT_FALSE(QFileInfo::exists(killed));
    EXPECT_TRUE(QFileInfo::exists(foreign));
}

} // namespace
