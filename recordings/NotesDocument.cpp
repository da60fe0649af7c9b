#include "recordings/NotesDocument.h"

#include "platform/Cp1252.h"
#include "platform/WholeFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace recordings {

QString NotesFileOf(const QString &path)
{
    const QString extension = QStringLiteral(".txt");
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // Only a dot in the last path part starts an extension: "data/run.dbf" gives "data/run.txt",
    // but "data.old/run" gives "data.old/run.txt".
    if (dot > slash)
        return path.left(dot) + extension;
    return path + extension;
}

QStringList NotesLinesOf(const QString &text)
{
    // split would give one empty line for an empty text; here no text means no lines.
    if (text.isEmpty())
        return {};
    return text.split(QLatin1Char('\n'));
}

bool NotesLinesDiffer(const QStringList &a, const QStringList &b)
{
    if (a.size() != b.size())
        return true;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return true;
    return false;
}

void NotesDocument::Clear()
{
    m_text.clear();
    m_loadedSingleEmptyLine = false;
}

bool NotesDocument::Load(const QString &path, QString *error)
{
    // Cleared before anything can fail, so a failed load leaves empty notes and not those of the
    // previous file. A file that does not exist is no failure and also gives empty notes.
    Clear();
    if (!QFileInfo::exists(path))
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (bytes.isEmpty())
        return true;

    // CR LF, a lone CR and a lone LF each end a line, as text files from any
    // system are read.
    QByteArray normalised;
    normalised.reserve(bytes.size());
    int breaks = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r' || c == '\n') {
            // The LF of a pair is skipped, so "a\r\nb\rc" becomes "a\nb\nc" with two breaks
            // counted.
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            normalised.append('\n');
            ++breaks;
        } else {
            normalised.append(c);
        }
    }
    // The line end after the last line is not a line of its own.
    if (normalised.endsWith('\n')) {
        normalised.chop(1);
        // A file holding just one line end has the same empty text as an empty file. The flag
        // keeps them apart, so that Encode writes the line end back; two line ends leave "\n" as
        // text and need no flag.
        m_loadedSingleEmptyLine = (breaks == 1 && normalised.isEmpty());
    }
    m_text = platform::fromCp1252(normalised);
    return true;
}

QByteArray NotesDocument::Encode(const QString &text) const
{
    const QByteArray lineEnd = QByteArrayLiteral("\r\n");
    if (text.isEmpty())
        return m_loadedSingleEmptyLine ? lineEnd : QByteArray();
    QByteArray bytes = platform::toCp1252(text);
    // Expects breaks as lone LF, as Load makes them; a CR LF in the text would come out as CR CR
    // LF. The end appended afterwards replaces the one Load took off.
    bytes.replace('\n', lineEnd);
    bytes.append(lineEnd);
    return bytes;
}

bool NotesDocument::Save(const QString &path, const QString &text, QString *error) const
{
    // A file that may be written in a folder that may not (the general notes
    // in the program folder of an installation) is written in place rather
    // than not at all, its old contents kept safe meanwhile.
    return platform::WriteWholeFile(path, Encode(text), platform::InPlace::WithRecoveryCopy, error);
}

int NotesPageLayout::PagesFor(int lineCount) const
{
    const int perPage = std::max(1, TextLinesPerPage());
    // Rounds up: with 50 lines a page, 50 lines need 1 page and 51 need 2. The minimum of 1 above
    // prevents a division by zero on a very small page.
    return (lineCount + perPage - 1) / perPage;
}

NotesPrintRange NotesRangeAll(int lineCount)
{
    return {0, lineCount, 1};
}

NotesPrintRange NotesRangePages(const NotesPageLayout &layout, int fromPage, int toPage)
{
    const int perPage = std::max(1, layout.TextLinesPerPage());
    fromPage = std::max(1, fromPage);
    toPage = std::max(fromPage, toPage);
    return {(fromPage - 1) * perPage, (toPage - fromPage + 1) * perPage, fromPage};
}

NotesPrintRange NotesRangeSelection(int lastSelectedLine, int selectedLineCount)
{
    const int first = std::max(0, lastSelectedLine - selectedLineCount + 1);
    return {first, lastSelectedLine - first + 1, 1};
}

std::vector<NotesPrintPage> NotesPaginate(const NotesPageLayout &layout, const NotesPrintRange &range,
                                          int lineCount)
{
    const int perPage = std::max(1, layout.TextLinesPerPage());
    std::vector<NotesPrintPage> pages;
    // The first page is begun with the job, so a print of no lines is one page with its head.
    pages.push_back({range.FirstPage, {}});
    for (int i = 0; i < range.Count; ++i) {
        // Tested before a line is added, so a new page is begun only when a line needs it and an
        // exactly full last page is not followed by an empty one.
        if (int(pages.back().Lines.size()) == perPage)
            pages.push_back({pages.back().Number + 1, {}});
        const int line = range.First + i;
        // Lines past the end become -1, which NotesPagePlan leaves blank while still using up
        // their place.
        pages.back().Lines.push_back(line < lineCount ? line : -1);
    }
    return pages;
}

std::vector<NotesPrintItem> NotesPagePlan(const NotesPageLayout &layout, const NotesPrintMetrics &metrics,
                                          const NotesPrintPage &page, const QStringList &lines,
                                          const QString &caption, const QString &dateTime,
                                          const QString &pageNoText)
{
    const int h = metrics.LineHeight;
    // Positions are counted in text lines and become pixels only here, through the line height.
    auto line = [h](int number, int left, int right) { return QRect(left, number * h, right - left, h); };
    std::vector<NotesPrintItem> items;
    items.push_back({line(NotesPageLayout::kCaptionLine, 0, metrics.Right), int(Qt::AlignRight | Qt::AlignTop),
                     caption});
    items.push_back({line(NotesPageLayout::kDateLine, 0, metrics.Right), int(Qt::AlignRight | Qt::AlignTop),
                     dateTime});
    items.push_back({line(layout.PageNumberLine(), metrics.Margin, metrics.Right),
                     int(Qt::AlignHCenter | Qt::AlignTop), pageNoText + QString::number(page.Number)});
    int y = NotesPageLayout::kFirstTextLine;
    // TextDontClip lets a line wider than the rectangle run on to the right, and the max keeps the
    // width from going negative when the margin lies beyond the right edge.
    for (int index : page.Lines) {
        // A line beyond the text is printed empty: it takes its place and shows nothing.
        if (index >= 0 && index < lines.size())
            items.push_back({line(y, metrics.Margin, std::max(metrics.Margin, metrics.Right)),
                             int(Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip), lines[index]});
        ++y;
    }
    return items;
}

} // namespace recordings
