#pragma once
// Notes files without widgets: reading and writing the text, the change test
// of the editor, and the page layout of its print.
//
// A notes file is Windows-1252 text, one line per text line, CR LF between
// lines and after the last one. Files written elsewhere may use other line
// ends (CR LF, a lone CR or a lone LF each end a line when read) or none
// after the last line; a save always writes the notes form.
#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

namespace recordings {

// The notes file of a file: its path with the extension (the part after the
// last '.' of the name) replaced by ".txt", or ".txt" appended to a name
// without one. The notes and own print headlines of a measurement file are
// this one file beside it; the general notes that of the program file.
QString NotesFileOf(const QString &path);

// The lines of an editor text: lines separated by '\n'; an empty text has no line.
QStringList NotesLinesOf(const QString &text);
// The editor's change test: the line counts differ or any line differs.
bool NotesLinesDiffer(const QStringList &a, const QStringList &b);

class NotesDocument {
public:
    // Reads the file. A missing file is an empty text (true); a file that
    // exists but cannot be read gives false with the reason in *error, and
    // the document is then empty.
    bool Load(const QString &path, QString *error = nullptr);
    // Starts over with an empty text.
    void Clear();

    // The text as the editor shows it: the lines joined with '\n'.
    QString Text() const { return m_text; }
    QStringList Lines() const { return NotesLinesOf(m_text); }

    // The bytes an editor text is written as: CR LF after every line; an
    // empty text is an empty file, unless the file read was one empty line.
    QByteArray Encode(const QString &text) const;
    // Writes the text whole through a temporary file, so that a failed write
    // leaves the old file as it was. False with the reason in *error.
    bool Save(const QString &path, const QString &text, QString *error = nullptr) const;

private:
    QString m_text;
    bool m_loadedSingleEmptyLine = false;   // the file was one line end and nothing else
};

// Page layout of the editor's print. A page has L lines of the text height
// (page height / text height); line 0 holds the caption, line 1 the date and
// time, lines 3 to L - 3 the text, line L - 1 the page number.
struct NotesPageLayout {
    int LinesPerPage = 0;   // L

    int TextLinesPerPage() const { return LinesPerPage - 5; }
    // Pages for n text lines (at least one text line per page is assumed).
    int PagesFor(int lineCount) const;
    static constexpr int kCaptionLine = 0;
    static constexpr int kDateLine = 1;
    static constexpr int kFirstTextLine = 3;
    int LastTextLine() const { return LinesPerPage - 3; }
    int PageNumberLine() const { return LinesPerPage - 1; }
};

// The lines one print covers: memo lines First .. First + Count - 1 (a line
// beyond the text prints empty), the first page numbered FirstPage.
struct NotesPrintRange {
    int First = 0;
    int Count = 0;
    int FirstPage = 1;
};

NotesPrintRange NotesRangeAll(int lineCount);
// Pages from .. to of the whole text.
NotesPrintRange NotesRangePages(const NotesPageLayout &layout, int fromPage, int toPage);
// The selection: k selected lines ending on line c.
NotesPrintRange NotesRangeSelection(int lastSelectedLine, int selectedLineCount);

// One printed page: its number and the memo line of each text line (-1 for a
// line beyond the text, printed empty).
struct NotesPrintPage {
    int Number = 1;
    std::vector<int> Lines;
};
std::vector<NotesPrintPage> NotesPaginate(const NotesPageLayout &layout, const NotesPrintRange &range,
                                          int lineCount);

// What one page shows, in printer pixels: the head (caption right-aligned on
// line 0 and the date and time on line 1, both ending at Right; the page
// number centred between Margin and Right on line L - 1) and the text lines
// at Margin from line 3 on.
struct NotesPrintItem {
    QRect Rect;   // one line high
    int Alignment = 0;   // Qt::Alignment flags
    QString Text;
};
struct NotesPrintMetrics {
    int LineHeight = 1;
    int Margin = 0;
    int Right = 0;
};
std::vector<NotesPrintItem> NotesPagePlan(const NotesPageLayout &layout, const NotesPrintMetrics &metrics,
                                          const NotesPrintPage &page, const QStringList &lines,
                                          const QString &caption, const QString &dateTime,
                                          const QString &pageNoText);

} // namespace recordings
