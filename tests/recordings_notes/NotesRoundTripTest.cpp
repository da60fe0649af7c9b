// Notes files pass through the editor as notes files: loaded into the memo
// and saved again, every byte of the text comes back, each line ended by
// CR LF whatever line ends the file had.
#include "NotesTestSupport.h"

#include "recordings/EditForm.h"
#include "recordings/NotesDocument.h"

using namespace recordings;

using namespace notes_test;

namespace {

// Files of known bytes are loaded and saved again, and the result is compared byte for byte. The
// first test goes through the form, where showing loads the file and FileSaveExecute writes it
// even with nothing changed. The second calls NotesDocument directly, with Load before Save, and
// the last checks how a notes path is derived. CR LF, LF and CR alike end one line on loading, and
// saving puts CR LF after each line.
QByteArray everyByteExceptLineEnds()
{
    QByteArray bytes;
    // The counter is an int because an 8-bit one would never reach 256. The result has 254 bytes
    // and includes the zero byte, so it must not be handled as a zero-terminated string.
    for (int b = 0; b < 256; ++b)
        if (b != '\r' && b != '\n')
            bytes.append(char(b));
    return bytes;
}

class NotesRoundTripTest : public NotesFixture {};

TEST_F(NotesRoundTripTest, LoadedAndSavedThroughTheEditorWithCrLfAfterEveryLine)
{
    struct Case {
        const char *name;
        QByteArray bytes;
        QByteArray saved;
    };
    const QByteArray longLine(300000, 'L');
    const QByteArray everyByte = everyByteExceptLineEnds();
    // The line ends are counted as pairs first: "\r\n\n\r" is CR LF, LF and CR, three empty lines,
    // and is saved as three CR LF. An empty file has no line and stays empty.
    const Case cases[] = {
        {"notes as written here", "eins\r\nzwei\r\n", "eins\r\nzwei\r\n"},
        {"no line end at all", "nur eine Zeile ohne Zeilenende", "nur eine Zeile ohne Zeilenende\r\n"},
        {"no line end after the last line", "eins\r\nzwei", "eins\r\nzwei\r\n"},
        {"every byte but CR and LF", everyByte + "\r\n" + everyByte, everyByte + "\r\n" + everyByte + "\r\n"},
        {"bytes above 0x7F, no-break space and the unassigned 0x81 0x8D 0x8F 0x90 0x9D",
         "\x80\x81\x8d\x8f\x90\x9d\xa0\xa0\xe4\xf6\xfc\xdf\xff\r\n", "\x80\x81\x8d\x8f\x90\x9d\xa0\xa0\xe4\xf6\xfc\xdf\xff\r\n"},
        {"one very long line", longLine, longLine + "\r\n"},
        {"a very long line among short ones", "a\r\n" + longLine + "\r\nb\r\n", "a\r\n" + longLine + "\r\nb\r\n"},
        {"Unix line ends", "a\nb", "a\r\nb\r\n"},
        {"Unix line ends after every line", "eins\nzwei\n", "eins\r\nzwei\r\n"},
        {"old Mac line ends", "eins\rzwei\r", "eins\r\nzwei\r\n"},
        {"mixed line ends", "a\r\nb\nc\rd", "a\r\nb\r\nc\r\nd\r\n"},
        {"empty lines only", "\r\n\n\r", "\r\n\r\n\r\n"},
        {"one line end only", "\n", "\r\n"},
        {"empty file", "", ""},
        {"tabs and blanks at the ends", "\t Einzug \t\n  \n", "\t Einzug \t\r\n  \r\n"},
    };
    // One form serves all cases, so text or state left from one file would show up in the next.
    TEditForm form;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QStringLiteral("roundtrip.txt"));
        ASSERT_TRUE(writeAll(file, c.bytes));
        form.hide();
        form.FileName = file;
        form.Kind = TEditForm::kMeasurementNotes;
        form.show();
        // Line ends that differ from CR LF, or a missing last one, do not count as a change by the
        // user.
        EXPECT_FALSE(form.TextChanged());
        ASSERT_TRUE(form.FileSaveExecute());
        const QByteArray back = readAll(file);
        EXPECT_EQ(back.size(), c.saved.size());
        // Comparing inside EXPECT_TRUE keeps 300000 bytes out of a failure message; the sizes
        // above give the first hint.
        EXPECT_TRUE(back == c.saved);
    }
    EXPECT_TRUE(asked().empty());
}

TEST_F(NotesRoundTripTest, EditedTextIsWrittenWithCrLfAfterEveryLine)
{
    struct Case {
        QByteArray before;
        QString edited;
        QByteArray after;
    };
    // The edited text uses "\n" between lines, as the memo does. So "neu\n" is two lines, the
    // second one empty, and is saved with two CR LF.
    const Case cases[] = {
        {"eins\nzwei\n", QStringLiteral("eins\nzwei\ndrei"), "eins\r\nzwei\r\ndrei\r\n"},
        {"eins\r\nzwei", QStringLiteral("eins\nzwei\ndrei"), "eins\r\nzwei\r\ndrei\r\n"},
        {"a\rb", QStringLiteral("a\nb\nc"), "a\r\nb\r\nc\r\n"},
        // A new file gets CR LF after every line; an emptied file is empty.
        {QByteArray(), QStringLiteral("neu\n"), "neu\r\n\r\n"},
        {"eins\r\n", QString(), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.before.toStdString());
        const QString file = path(QStringLiteral("edited.txt"));
        QFile::remove(file);
        // A null array means that no file exists, which differs from an empty file. Load must
        // succeed for it too.
        if (!c.before.isNull()) {
            ASSERT_TRUE(writeAll(file, c.before));
        }
        recordings::NotesDocument document;
        ASSERT_TRUE(document.Load(file));
        ASSERT_TRUE(document.Save(file, c.edited));
        EXPECT_EQ(readAll(file), c.after);
    }
}

TEST(NotesPathTest, NotesFileOfAMeasurementFile)
{
    struct Case {
        QString path;
        QString notes;
    };
    // Only a suffix of the file name itself is replaced, from its last dot: a.b.dbf gives a.b.txt.
    // The dot in the folder v1.2 is not a suffix, so .txt is added to messung.
    const Case cases[] = {
        {QStringLiteral("/data/Measure/A1234_0001.dbf"), QStringLiteral("/data/Measure/A1234_0001.txt")},
        {QStringLiteral("/data/Measure/A1234_0001"), QStringLiteral("/data/Measure/A1234_0001.txt")},
        {QStringLiteral("/data/v1.2/messung"), QStringLiteral("/data/v1.2/messung.txt")},
        {QStringLiteral("/data/a.b.dbf"), QStringLiteral("/data/a.b.txt")},
        {QStringLiteral("/opt/Quorvel/Quorvel"), QStringLiteral("/opt/Quorvel/Quorvel.txt")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(recordings::NotesFileOf(c.path), c.notes) << c.path.toStdString();
}

} // namespace
