// The editor's print: pages of L - 5 text lines under a head, the page range,
// the selection, the question before the job, and the job itself into a PDF.
#include "NotesTestSupport.h"
#include "tests/common/WriteFaults.h"

#include "platform/DateTime.h"
#include "recordings/EditForm.h"
#include "recordings/NotesDocument.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>

using namespace recordings;

using namespace notes_test;

namespace {

// Tests the notes editor's print in three layers: the page arithmetic on plain numbers, the step
// from a text cursor's selection to a line range, and whole jobs written to a PDF in a temporary
// folder. The job tests share a fixture that puts a function answering from its own fields in
// place of the printer dialog and feeds the message boxes from a queue. A test therefore opens its
// text, sets those fields and answers, and only then starts the print. The outcome is read from
// the boxes asked and the pages counted in the PDF.
int pdfPages(const QString &file)
{
    // A file that cannot be opened reads as a short placeholder text without page objects, so it
    // counts as 0 pages.
    const QByteArray pdf = readAll(file);
    // The look-ahead refuses a letter after Page, so the page tree's /Type /Pages node is not
    // counted as a page.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    return int(QString::fromLatin1(pdf).count(page));
}

TEST(NotesPageLayoutTest, PagesAndRangesOfASixtySixLinePage)
{
    const NotesPageLayout layout{66};
    EXPECT_EQ(layout.TextLinesPerPage(), 61);
    EXPECT_EQ(layout.LastTextLine(), 63);
    EXPECT_EQ(layout.PageNumberLine(), 65);

    struct Case {
        int lines;
        int pages;
    };
    // The cases sit on both sides of each page border: 61 lines still fit one page, 62 need a
    // second; no text gives no page.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{61, 1}, Case{62, 2}, Case{122, 2}, Case{123, 3}})
        EXPECT_EQ(layout.PagesFor(c.lines), c.pages) << c.lines;

    // All of 122 lines: two full pages, numbered from 1.
    auto pages = NotesPaginate(layout, NotesRangeAll(122), 122);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].Number, 1);
    EXPECT_EQ(pages[1].Number, 2);
    EXPECT_EQ(pages[0].Lines.size(), 61u);
    EXPECT_EQ(pages[1].Lines.front(), 61);
    EXPECT_EQ(pages[1].Lines.back(), 121);

    // Pages 2 to 3 of 100 lines: numbered from 2, the missing lines empty (-1).
    pages = NotesPaginate(layout, NotesRangePages(layout, 2, 3), 100);
    // Page 2 starts at line index 61 and the text ends at index 99, so entry 99 - 61 = 38 is the
    // last real one. Page 3 would start at 122 and is still made, with all its 61 places.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].Number, 2);
    EXPECT_EQ(pages[0].Lines.front(), 61);
    EXPECT_EQ(pages[0].Lines[38], 99);
    EXPECT_EQ(pages[0].Lines[39], -1);
    EXPECT_EQ(pages[1].Number, 3);
    EXPECT_EQ(pages[1].Lines.size(), 61u);

    // Three selected lines ending on line 9: lines 7 to 9 on page 1.
    pages = NotesPaginate(layout, NotesRangeSelection(9, 3), 100);
    // The first line is 9 - 3 + 1 = 7. Unlike a page range, a selection's page is not filled up
    // with -1.
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].Lines, (std::vector<int>{7, 8, 9}));
}

TEST(NotesPageLayoutTest, HeadAndLinesOfAPage)
{
    const NotesPageLayout layout{20};
    // Line height 10, left edge 50 and right edge 750, as the rectangles below show.
    const NotesPrintMetrics metrics{10, 50, 750};
    const NotesPrintPage page{4, {0, 1, -1}};
    const QStringList lines = {QStringLiteral("erste"), QStringLiteral("zweite")};
    const auto items = NotesPagePlan(layout, metrics, page, lines, QStringLiteral("Quorvel Editor"),
                                     QStringLiteral("01.02.2024 10:11:12"), QStringLiteral("Seite "));
    // Three head items and two text lines; the -1 entry adds no item.
    ASSERT_EQ(items.size(), 5u) << "a line beyond the text takes its place but shows nothing";
    EXPECT_EQ(items[0].Text, QStringLiteral("Quorvel Editor"));
    EXPECT_EQ(items[0].Rect, QRect(0, 0, 750, 10));
    EXPECT_TRUE(items[0].Alignment & Qt::AlignRight);
    EXPECT_EQ(items[1].Text, QStringLiteral("01.02.2024 10:11:12"));
    EXPECT_EQ(items[1].Rect.top(), 10);
    EXPECT_EQ(items[1].Rect.right() + 1, 750);
    EXPECT_EQ(items[2].Text, QStringLiteral("Seite 4"));
    // The number stands on the last of 20 lines, 19 * 10 = 190, and is centred between the edges:
    // 750 - 50 = 700 wide.
    EXPECT_EQ(items[2].Rect, QRect(50, 190, 700, 10));
    EXPECT_TRUE(items[2].Alignment & Qt::AlignHCenter);
    EXPECT_EQ(items[3].Text, QStringLiteral("erste"));
    EXPECT_EQ(items[3].Rect.topLeft(), QPoint(50, 30));
    EXPECT_EQ(items[4].Rect.topLeft(), QPoint(50, 40));
}

TEST(NotesSelectionTest, TheSelectionCoversTheLinesItTouches)
{
    // Lines and columns count from 0. The from pair is the anchor and the to pair the moving end,
    // so from may lie behind to.
    struct Case {
        int fromLine, fromColumn, toLine, toColumn;
        int first, count;
    };
    const Case cases[] = {
        {1, 3, 3, 2, 1, 3},   // middle to middle
        {1, 3, 4, 0, 1, 3},   // ends at the start of a line: that line is not selected
        {2, 0, 2, 6, 2, 1},   // one whole line without its line end
        {2, 0, 3, 0, 2, 1},   // one whole line with its line end
        {3, 2, 1, 0, 1, 3},   // selected backwards
    };
    TEditForm form;
    form.Memo1->setPlainText(QStringLiteral("Zeile1\nZeile2\nZeile3\nZeile4\nZeile5"));
    for (const Case &c : cases) {
        auto position = [&](int line, int column) {
            return form.Memo1->document()->findBlockByNumber(line).position() + column;
        };
        QTextCursor cursor(form.Memo1->document());
        cursor.setPosition(position(c.fromLine, c.fromColumn));
        // KeepAnchor leaves the anchor where the first setPosition put it; without it the cursor
        // would move and select nothing.
        cursor.setPosition(position(c.toLine, c.toColumn), QTextCursor::KeepAnchor);
        form.Memo1->setTextCursor(cursor);
        const NotesPrintRange range = form.SelectionRange();
        EXPECT_EQ(range.First, c.first) << c.fromLine << "," << c.fromColumn << " to " << c.toLine;
        EXPECT_EQ(range.Count, c.count) << c.fromLine << "," << c.fromColumn << " to " << c.toLine;
        EXPECT_EQ(range.FirstPage, 1);
    }
}

class NotesPrintTest : public NotesFixture {
protected:
    void SetUp() override
    {
        NotesFixture::SetUp();
        form = std::make_unique<TEditForm>();
        pdf = path(QStringLiteral("notes.pdf"));
        QPrinter &printer = form->Printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        // A fixed paper size keeps the lines per page from depending on the default paper.
        printer.setPageSize(QPageSize(QPageSize::A4));
        // The fields are read when the print calls this, so a test can change them after SetUp.
        form->RunPrintDialog = [this](QPrinter &, NotesPrintDialogSetup &setup) {
            // Copied before the choice is written in, so offered holds what the form itself
            // proposed, also when the dialog is then refused.
            offered = setup;
            if (!dialogAccepts)
                return false;
            setup.Choice = choice;
            setup.FromPage = fromPage;
            setup.ToPage = toPage;
            return true;
        };
    }
    // The text lines a page of the form's printer holds.
    int linesPerPage()
    {
        // Must stay the font the form prints with, measured on the same printer, or the page
        // counts expected below no longer fit.
        QFont font(QStringLiteral("MS Sans Serif"), 8);
        font.setStyleHint(QFont::SansSerif);
        const QFontMetrics metrics(font, &form->Printer());
        return form->Printer().height() / metrics.height() - 5;
    }
    void openWithLines(int count)
    {
        QByteArray bytes;
        for (int i = 0; i < count; ++i)
            bytes += "Zeile " + QByteArray::number(i + 1) + "\r\n";
        const QString file = path(QStringLiteral("print.txt"));
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(writeAll(file, bytes));
        form->FileName = file;
        form->Kind = TEditForm::kGeneralNotes;
        // The name and kind are set before the form is shown, because the tests find the text
        // loaded afterwards.
        form->show();
    }

    std::unique_ptr<TEditForm> form;
    QString pdf;
    NotesPrintDialogSetup offered;
    bool dialogAccepts = true;
    NotesPrintDialogSetup::Range choice = NotesPrintDialogSetup::Range::All;
    int fromPage = 1, toPage = 1;
};

TEST_F(NotesPrintTest, AllPagesIntoAPdfAfterTheQuestion)
{
    const int perPage = linesPerPage();
    ASSERT_GT(perPage, 20);
    // One line more than two full pages, so a third page is needed for it alone.
    openWithLines(2 * perPage + 1);
    answers = {platform::gui::mrOk};
    form->FilePrintExecute();
    EXPECT_FALSE(offered.SelectionOffered);
    EXPECT_EQ(offered.MaxPage, 3);
    EXPECT_EQ(offered.ToPage, 3);
    ASSERT_EQ(asked().size(), 1u);
    EXPECT_EQ(asked()[0].title, QStringLiteral("Drucken"));
    EXPECT_EQ(asked()[0].text, QStringLiteral("Anzahl der zu druckenden Seiten: 3\r\n\r\nAusdruck starten?"));
    EXPECT_EQ(asked()[0].buttons, unsigned(platform::gui::mbOK | platform::gui::mbCancel));
    EXPECT_EQ(pdfPages(pdf), 3);
}

// A PDF gets its name only once every page is in it: an old file under the
// name is replaced whole, what a killed print left under a temporary name of
// ours goes, and a name that cannot be written is reported with nothing left.
TEST_F(NotesPrintTest, APdfIsWrittenWholeAndRemovesWhatAKilledPrintLeft)
{
    openWithLines(5);
    ASSERT_TRUE(writeAll(pdf, "old"));
    const QString killed = path(QStringLiteral(".quorvel-Ab3dE9.part"));
    ASSERT_TRUE(writeAll(killed, "%PDF-1.4 whole"));
    ASSERT_TRUE(test_common::MakeHourOld(killed));
    answers = {platform::gui::mrOk};
    form->FilePrintExecute();
    EXPECT_EQ(asked().size(), 1u);
    EXPECT_EQ(pdfPages(pdf), 1);
    EXPECT_FALSE(QFileInfo::exists(killed));

    const QString taken = path(QStringLiteral("taken.pdf"));
    // A folder under the target's name makes the write fail.
    ASSERT_TRUE(QDir().mkpath(taken));
    form->Printer().setOutputFileName(taken);
    platform::gui::ClearAskedMessages();
    // One answer for the question before the job, one for the box that reports the failure.
    answers = {platform::gui::mrOk, platform::gui::mrOk};
    form->FilePrintExecute();
    ASSERT_EQ(asked().size(), 2u);
    EXPECT_TRUE(asked()[1].text.startsWith(QStringLiteral("Die Datei kann nicht geschrieben werden:\r\n") + taken))
        << asked()[1].text.toStdString();
    EXPECT_TRUE(QFileInfo(taken).isDir());
    // Hidden files are listed too, so a temporary file left under a dotted name would show up
    // here; the folder taken.pdf is not a file and stays out.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"notes.pdf", "print.txt"}));
}

TEST_F(NotesPrintTest, CancelInTheDialogOrTheQuestionPrintsNothing)
{
    openWithLines(5);
    dialogAccepts = false;
    form->FilePrintExecute();
    // A refused dialog ends the print before the question is asked.
    EXPECT_TRUE(asked().empty());
    EXPECT_FALSE(QFileInfo::exists(pdf));

    dialogAccepts = true;
    answers = {platform::gui::mrCancel};
    form->FilePrintExecute();
    EXPECT_EQ(asked().size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

TEST_F(NotesPrintTest, APageRangeBeyondTheTextPrintsItsPages)
{
    openWithLines(3);
    choice = NotesPrintDialogSetup::Range::Pages;
    fromPage = 2;
    toPage = 3;
    answers = {platform::gui::mrOk};
    form->FilePrintExecute();
    ASSERT_EQ(asked().size(), 1u);
    // Three lines fill only part of page 1, yet pages 2 and 3 count and print as empty pages.
    EXPECT_TRUE(asked()[0].text.contains(QStringLiteral(": 2\r\n")));
    EXPECT_EQ(pdfPages(pdf), 2);
}

TEST_F(NotesPrintTest, TheSelectionPrintsTheLinesItTouches)
{
    const int perPage = linesPerPage();
    // Text for three pages, so a result of one page can only come from the selection.
    openWithLines(3 * perPage);
    // From the middle of line 2 to the start of line 5: lines 2 to 4 are selected.
    QTextCursor cursor(form->Memo1->document()->findBlockByNumber(1));
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
    cursor.setPosition(form->Memo1->document()->findBlockByNumber(4).position(), QTextCursor::KeepAnchor);
    form->Memo1->setTextCursor(cursor);
    choice = NotesPrintDialogSetup::Range::Selection;
    answers = {platform::gui::mrOk};
    form->FilePrintExecute();
    EXPECT_TRUE(offered.SelectionOffered);
    // The form proposes the selection by itself when there is one; offered was copied before the
    // test's choice was written.
    EXPECT_EQ(offered.Choice, NotesPrintDialogSetup::Range::Selection);
    ASSERT_EQ(asked().size(), 1u);
    EXPECT_TRUE(asked()[0].text.contains(QStringLiteral(": 1\r\n")));
    EXPECT_EQ(pdfPages(pdf), 1);
}

} // namespace
