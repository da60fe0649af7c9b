// The main window's measurement-file commands without the main window: the
// open decisions, shortened captions, the window commands on an MDI area, the
// screen-copy print, help, general notes and the about box.
#include "tests/common/ScriptedAnswers.h"
#include "platform/AppContext.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "platform/LanguageText.h"
#include "platform/gui/MessageBox.h"
#include "recordings/DBF.h"
#include "recordings/DbfTexts.h"
#include "recordings/EditForm.h"
#include "recordings/GrafTab.h"
#include "recordings/GrafTabForm.h"
#include "shell/MeasurementFiles.h"
#include "shell/PrgMainTexts.h"
#include "shell/ShellValues.h"
#include "shell/WaitMsgsForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <deque>

using namespace recordings;
using namespace shell;

// Readable failure messages.
inline void PrintTo(const QString &text, std::ostream *out) { *out << '"' << text.toStdString() << '"'; }

using shell::MeasurementFiles;
using shell::ShortenPath;

namespace {

// An unreadable file gives the same empty array as an empty one, so callers that need content
// check the size or the bytes. pdfPages therefore counts 0 pages for a file that does not exist.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// WriteOnly truncates an existing file, so a shorter content leaves no tail of the longer one
// before it. The damaged-file test depends on this because it writes its variants over one name. A
// partial write returns false.
bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A measurement file as a read-out writes it, with `records` records one
// minute apart (0 makes a table without records).
void writeMeasurementFile(const QString &path, int records)
{
    recordings::TDBFCreate create;
    create.Init();
    // The order of these calls fixes the field indexes 0 to 4 used by the SetField calls below.
    // The last two arguments are decimals and length, so DATETIME is 18 characters wide with 9
    // decimals. A failed ASSERT here leaves only this helper and the calling test runs on.
    ASSERT_TRUE(create.AddField(QStringLiteral("NUMBER"), 'N', 0, 10));
    ASSERT_TRUE(create.AddField(QStringLiteral("DATETIME"), 'N', 9, 18));
    ASSERT_TRUE(create.AddField(QStringLiteral("DATE"), 'C', 0, 12));
    ASSERT_TRUE(create.AddField(QStringLiteral("TIME"), 'C', 0, 12));
    ASSERT_TRUE(create.AddField(QStringLiteral("TEMPCELS"), 'N', 2, 8));
    create.BuildHeader();
    ASSERT_GT(create.CreateFile(path), 0);
    create.Close();
    if (records == 0)
        return;
    recordings::TDBF writer;
    // The structure is read back from the file just created, so the creating object has to be
    // closed first and the append works with the header as it stands on disk.
    ASSERT_TRUE(writer.ReadStructure(path));
    ASSERT_GT(writer.OpenForAppend(), 0);
    const double start = platform::EncodeDateTime(2024, 3, 5, 9, 0, 0);
    for (int i = 0; i < records; ++i) {
        // Date-times count in days, and a day has 1440 minutes: record i = 1 gets start + 1/1440,
        // which is 09:01:00.
        const double t = start + i / 1440.0;
        const platform::DateTimeParts p = platform::DecodeDateTime(t);
        writer.BlankRecord();
        writer.SetFieldFloat(0, i + 1);
        writer.SetFieldFloat(1, t);
        writer.SetFieldText(2, QString::asprintf("%02d.%02d.%04d", p.day, p.month, p.year));
        // The time is padded with blanks and not with zeros, so 09:00:00 is stored as " 9: 0: 0".
        // The date above uses zeros and gives "05.03.2024".
        writer.SetFieldText(3, QString::asprintf("%2d:%2d:%2d", p.hour, p.minute, p.second));
        // The temperatures climb from 20.00 to 21.50 in steps of 0.25 and start again after seven
        // records, so they fit the field's 8 characters at any record count.
        writer.SetFieldFloat(4, 20.0 + (i % 7) * 0.25);
        // The argument is true for the last record alone, with three records at i = 2. The
        // finished file then has one byte after its records, which the size check in the
        // damaged-file test counts.
        ASSERT_TRUE(writer.AppendRecord(i + 1 == records));
    }
    writer.Close();
}

int pdfPages(const QString &file)
{
    // The lookahead keeps the page tree's "/Type /Pages" out of the count. The bytes are decoded
    // as Latin-1, which turns each byte into one character, so binary streams in the PDF cannot
    // upset the search.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    return int(QString::fromLatin1(readAll(file)).count(page));
}

// Common ground for the command tests: a temporary folder of its own for each test, German texts,
// message boxes answered from a queue, and a window factory that only records its calls. Tests
// replace single callbacks of files where they need other behaviour.
class MeasurementFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        InitializeUnitPrgMain();
        platform::SetFormatLocale(QStringLiteral("de_DE"));
        // The tests compare whole German messages as literals, so the language has to be set
        // before a command builds a text.
        platform::SetLanguageFile(QStringLiteral(QUORVEL_PROGRAM_DIR "/Language_DE.ini"));
        platform::SetMissingKeyLog(QString());
        // Both folders end in a slash because names are appended to them directly. Only the
        // program folder is created, as the help and notes tests write into it.
        platform::App().DataDir = dir.path() + QStringLiteral("/data/");
        platform::App().ExeDir = dir.path() + QStringLiteral("/prog/");
        QDir().mkpath(platform::App().ExeDir);
        platform::gui::ClearAskedMessages();
        // The responder works on the fixture's own queue, so a test can assign answers just before
        // the command that asks.
        test_common::AnswerInTurn(answers, platform::gui::mrOk);
        // A null busy window is allowed, and opening a file then goes on without one.
        files.BusyWindow = [] { return static_cast<TWaitMsgsForm *>(nullptr); };
        // The factory notes what it was asked for and returns a widget that is not null, which the
        // open command takes as success. The same widget serves for each call, so tests count the
        // entries in created and not windows.
        files.CreateWindow = [this](const QString &path, const QString &caption, QSize size) {
            created.push_back({path, caption, size});
            return &dummyWindow;
        };
    }
    void TearDown() override
    {
        // The responder refers to the fixture's answers, so it is removed before they are
        // destroyed.
        platform::gui::SetMessageResponder({});
        platform::gui::ClearAskedMessages();
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    const std::vector<platform::gui::MessageRequest> &asked() const { return platform::gui::AskedMessages(); }

    struct Created {
        QString path, caption;
        QSize size;
    };
    QTemporaryDir dir;
    QStringList openDiagramFiles;
    QString currentFileName, measureFolder;
    // The commands keep references to the three members above and change them in place. Tests read
    // the open-file list, current name and folder there and never ask the object for them.
    MeasurementFiles files{openDiagramFiles, currentFileName, measureFolder};
    std::deque<int> answers;
    std::vector<Created> created;
    QWidget dummyWindow;
};

TEST(ShortenPathTest, CaptionPathsOfTheirCases)
{
    // Each part counts its leading slash: 1 + 19 = 20, 1 + 14 = 15 and 1 + 30 + 4 = 35 characters.
    const QString p20 = QStringLiteral("/") + QString(19, QLatin1Char('a'));
    const QString p15 = QStringLiteral("/") + QString(14, QLatin1Char('b'));
    const QString p35 = QStringLiteral("/") + QString(30, QLatin1Char('c')) + QStringLiteral(".dbf");
    struct Case {
        const char *what;
        QString path;
        int max;
        QString expected;
    };
    // "C:/Quorvel/Measure/" has 19 characters, so the two paths come to 19 + 40 + 4 = 63 and 19 +
    // 41 + 4 = 64, one on each side of the limit.
    const QString of63 = QStringLiteral("C:/Quorvel/Measure/") + QString(40, QLatin1Char('x')) + QStringLiteral(".dbf");
    const QString of64 = QStringLiteral("C:/Quorvel/Measure/") + QString(41, QLatin1Char('x')) + QStringLiteral(".dbf");
    const QString longName = QStringLiteral("C:/Data/") + QString(56, QLatin1Char('n')) + QStringLiteral(".dbf");
    // A path stays as it is while its length is below max, so 64 is already too long. Shortening
    // drops folders after the root and keeps the file name whole. The result can still pass max:
    // the 60-character name exceeds 64 - 6 = 58 and its path keeps all 68 characters, and the
    // network path comes to 11 + 4 + 15 + 35 = 65.
    const Case cases[] = {
        {"63 characters stay", of63, 64, of63},
        {"64 characters are shortened", of64, 64,
         QStringLiteral("C:/.../Measure/") + QString(41, QLatin1Char('x')) + ".dbf"},
        {"a file name longer than max - 6 stays whole", longName, 64, longName},
        {"drive, three parts of 20, 15 and 35", QStringLiteral("C:") + p20 + p15 + p35, 64,
         QStringLiteral("C:/...") + p15 + p35},
        {"a path of this system has no drive", QStringLiteral("/home") + p20 + p15 + p35, 64,
         QStringLiteral("/...") + p15 + p35},
        {"a network path keeps server and share", QStringLiteral("//srv/share") + p20 + p15 + p35, 64,
         QStringLiteral("//srv/share/...") + p15 + p35},
        {"short paths stay", QStringLiteral("/a/b.dbf"), 64, QStringLiteral("/a/b.dbf")},
    };
    for (const Case &c : cases) {
        const QString shortened = ShortenPath(c.path, c.max);
        EXPECT_EQ(shortened, c.expected) << c.what;
    }
    // 2 + 20 + 15 + 35 makes 72. Replacing the first folder by "/..." leaves 6 + 15 + 35 = 56.
    EXPECT_EQ((QStringLiteral("C:") + p20 + p15 + p35).size(), 72);
    EXPECT_EQ(ShortenPath(QStringLiteral("C:") + p20 + p15 + p35, 64).size(), 56);
}

TEST_F(MeasurementFilesTest, SecondWindowQuestionAnsweredBothWays)
{
    const QString file = path(QStringLiteral("A_0001.dbf"));
    writeMeasurementFile(file, 5);

    EXPECT_EQ(files.OpenChosenFile(file), MeasurementFiles::OpenResult::Opened);
    EXPECT_TRUE(asked().empty()) << "a file not shown yet opens without a question";
    EXPECT_EQ(openDiagramFiles, QStringList{file});

    // Declining leaves both the list and the number of windows as they were, and the result
    // differs from a cancelled dialog.
    answers = {platform::gui::mrNo};
    EXPECT_EQ(files.OpenChosenFile(file), MeasurementFiles::OpenResult::NotAgain);
    ASSERT_EQ(asked().size(), 1u);
    EXPECT_EQ(asked()[0].title, QStringLiteral("Diagramm nochmals anzeigen?"));
    EXPECT_EQ(asked()[0].text, UnitPrgMain::msgNewInstanceQuestion);
    EXPECT_EQ(asked()[0].buttons, unsigned(platform::gui::mbYes | platform::gui::mbNo));
    EXPECT_EQ(asked()[0].type, platform::gui::MsgType::Confirmation);
    EXPECT_EQ(openDiagramFiles, QStringList{file});
    EXPECT_EQ(created.size(), 1u);

    answers = {platform::gui::mrYes};
    EXPECT_EQ(files.OpenChosenFile(file), MeasurementFiles::OpenResult::Opened);
    // The list has one entry per window and not per file, so a file shown twice stands in it
    // twice.
    EXPECT_EQ(openDiagramFiles, (QStringList{file, file}));
    EXPECT_EQ(created.size(), 2u);

    // The comparison is exact: another spelling of the name is another file.
    platform::gui::ClearAskedMessages();
    // This path exists only as a string. The question is decided from the list of open files and
    // not from the disk.
    EXPECT_TRUE(files.AskOpenDiagramAgain(path(QStringLiteral("a_0001.dbf"))));
    EXPECT_TRUE(asked().empty());
}

TEST_F(MeasurementFilesTest, TheOpenActionFromItsDialog)
{
    const QString file = path(QStringLiteral("Messung mit langem Namen im Ordner der Messwerte_0001.dbf"));
    writeMeasurementFile(file, 3);
    QWidget background;
    // The window is made 18 pixels smaller than the background both ways: 700 x 500 gives the 682
    // x 482 expected below.
    background.resize(700, 500);
    files.Background = &background;
    QString offeredFolder;
    QString answer = file;
    files.ChooseFile = [&](const QString &folder) {
        offeredFolder = folder;
        return answer;
    };

    EXPECT_EQ(files.Open(), MeasurementFiles::OpenResult::Opened);
    // measureFolder is still empty here, so the command falls back to "Measure/" under the data
    // folder and stores that folder for later.
    EXPECT_EQ(offeredFolder, platform::App().DataDir + QStringLiteral("Measure/"));
    EXPECT_EQ(measureFolder, offeredFolder);
    EXPECT_EQ(currentFileName, file);
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].path, file);
    EXPECT_EQ(created[0].caption, QStringLiteral("Datei: ") + ShortenPath(file, 64));
    EXPECT_EQ(created[0].size, QSize(682, 482));

    // A cancelled dialog does nothing, without a message.
    answer.clear();
    // A marker value shows that cancelling does not even write the current file name; an untouched
    // old name would not prove it.
    currentFileName = QStringLiteral("unchanged");
    EXPECT_EQ(files.Open(), MeasurementFiles::OpenResult::Cancelled);
    EXPECT_EQ(currentFileName, QStringLiteral("unchanged"));
    EXPECT_EQ(created.size(), 1u);
    EXPECT_TRUE(asked().empty());
}

TEST_F(MeasurementFilesTest, AFileWithoutRecordsIsRefusedWithItsNameAndNoWindow)
{
    const QString empty = path(QStringLiteral("leer.dbf"));
    writeMeasurementFile(empty, 0);
    const QString missing = path(QStringLiteral("fehlt.dbf"));
    // A missing file takes the same path as one without records: result Empty, and a message with
    // the bare file name without its folder.
    for (const QString &file : {empty, missing}) {
        SCOPED_TRACE(file.toStdString());
        platform::gui::ClearAskedMessages();
        EXPECT_EQ(files.OpenChosenFile(file), MeasurementFiles::OpenResult::Empty);
        ASSERT_EQ(asked().size(), 1u);
        EXPECT_EQ(asked()[0].text, QFileInfo(file).fileName() + QStringLiteral(": Datei enthält keine Datensätze"));
        EXPECT_TRUE(created.empty());
        EXPECT_TRUE(openDiagramFiles.isEmpty());
    }
}

// A damaged file, or one that is no measurement file, is not called empty:
// the message says so, names the file and what is wrong with it.
TEST_F(MeasurementFilesTest, ADamagedFileIsRefusedSayingWhatIsWrong)
{
    // The texts have to be loaded before the loop below reads them through the pointers in its
    // cases.
    recordings::LoadDbfLanguageTexts();
    const QString sound = path(QStringLiteral("gut.dbf"));
    writeMeasurementFile(sound, 3);
    // Five fields (NUMBER N10, DATETIME N18, DATE C12, TIME C12, TEMPCELS N8):
    // header length 193, record length 61.
    const QByteArray good = readAll(sound);
    // The header is 32 bytes, five descriptors of 32 and a terminator: 32 + 160 + 1 = 193. A
    // record is the deletion flag and the fields: 1 + 10 + 18 + 12 + 12 + 8 = 61. Three records
    // and the end mark give 377 bytes. The offsets patched below are right only for this layout.
    ASSERT_EQ(good.size(), 193 + 3 * 61 + 1);
    // Each variant starts from a fresh copy of the good file, so one damage never carries over
    // into the next. Two-byte values are given low byte first: {0x60, 0xEA} is 0xEA60, or 60000.
    auto patched = [&](int offset, std::initializer_list<int> bytes) {
        QByteArray b = good;
        int at = offset;
        for (int v : bytes)
            b[at++] = char(v);
        return b;
    };
    const QString oneField = path(QStringLiteral("einfeld.dbf"));
    {
        recordings::TDBFCreate create;
        create.Init();
        ASSERT_TRUE(create.AddField(QStringLiteral("NUMBER"), 'N', 0, 10));
        create.BuildHeader();
        ASSERT_GT(create.CreateFile(oneField), 0);
        create.Close();
        QByteArray b = readAll(oneField);
        b.chop(1);   // a record in place of the 0x00
        // The low byte of the record count is enough here. The record appended next is a blank
        // deletion flag and the number right-aligned in its ten characters, so the file is sound
        // except for its missing second field.
        b[4] = 1;
        ASSERT_TRUE(writeAll(oneField, b + "          1" + char(0x1A)));
    }
    struct Case {
        const char *name;
        QByteArray bytes;   // empty: the file is there already
        const QString *reason;
        QString file;
    };
    using namespace recordings;
    // Each case breaks one rule of the format. The text of 20 bytes is shorter than the 32-byte
    // header. A header length of 65535 promises descriptors beyond the 377 bytes there are. A
    // record length of 60000 needs 193 + 3 * 60000 = 180193 bytes, and left(194) keeps a count of
    // three with one byte after the header. A last field of 200 ends at 1 + 52 + 200 = 253, past
    // the record's 61.
    const Case cases[] = {
        {"no dBase file at all", "no dBase file at all", &msgDbfHeaderTruncated, {}},
        {"header length 0", patched(8, {0, 0}), &msgDbfNoFields, {}},
        {"header length 1", patched(8, {1, 0}), &msgDbfNoFields, {}},
        {"header length 31", patched(8, {31, 0}), &msgDbfNoFields, {}},
        {"header length 65535", patched(8, {0xFF, 0xFF}), &msgDbfDescriptorsTruncated, {}},
        {"record length 0", patched(10, {0, 0}), &msgDbfFieldBeyondRecord, {}},
        {"record length beyond the file", patched(10, {0x60, 0xEA}), &msgDbfRecordCountBeyondFile, {}},
        {"records counted but none there", good.left(194), &msgDbfRecordCountBeyondFile, {}},
        {"field length 0", patched(32 + 16, {0}), &msgDbfFieldLengthZero, {}},
        {"field longer than the record", patched(5 * 32 + 16, {200}), &msgDbfFieldBeyondRecord, {}},
        {"month 13", patched(2, {13}), &msgDbfInvalidDate, {}},
        {"one field", QByteArray(), &msgDbfFieldMissing, oneField},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString file = c.file;
        if (file.isEmpty()) {
            // The variants share one file name. None of them opens, so the name never enters the
            // open list and no second-window question can come up.
            file = path(QStringLiteral("kaputt.dbf"));
            ASSERT_TRUE(writeAll(file, c.bytes));
        }
        platform::gui::ClearAskedMessages();
        EXPECT_EQ(files.OpenChosenFile(file), MeasurementFiles::OpenResult::Refused);
        ASSERT_EQ(asked().size(), 1u);
        // The missing-field text takes more than the file name, so it is spelled out here; the
        // others need just their %s replaced. Comparing the pointers picks the case whatever the
        // language.
        const QString reason = c.reason == &msgDbfFieldMissing
                                   ? QStringLiteral("Der Datei %1 fehlt das Feld DATETIME an Stelle 2.").arg(file)
                                   : QString(*c.reason).replace(QStringLiteral("%s"), file);
        EXPECT_EQ(asked()[0].text, QStringLiteral("Die Datei ist beschädigt oder keine Messwertdatei.\r\n") + reason);
        EXPECT_EQ(asked()[0].type, platform::gui::MsgType::Warning);
        EXPECT_TRUE(created.empty());
        EXPECT_TRUE(openDiagramFiles.isEmpty());
    }
    // The sound file beside them opens.
    EXPECT_EQ(files.OpenChosenFile(sound), MeasurementFiles::OpenResult::Opened);
}

TEST_F(MeasurementFilesTest, AWindowThatCannotBeMadeLeavesNoEntry)
{
    const QString file = path(QStringLiteral("B.dbf"));
    writeMeasurementFile(file, 2);
    // If the name stayed in the list after a failed creation, the next attempt would ask whether
    // to show the diagram again although no window shows it.
    files.CreateWindow = [](const QString &, const QString &, QSize) { return static_cast<QWidget *>(nullptr); };
    EXPECT_EQ(files.OpenChosenFile(file), MeasurementFiles::OpenResult::NotCreated);
    EXPECT_TRUE(openDiagramFiles.isEmpty());
}

TEST_F(MeasurementFilesTest, OpensARealMeasurementWindowThatForgetsItsFileWhenClosed)
{
    const QString file = path(QStringLiteral("C1234_0007.dbf"));
    writeMeasurementFile(file, 30);
    QMdiArea area;
    area.resize(900, 700);
    area.show();
    QWidget background;
    background.resize(800, 600);
    // With the real window factory, as the main window has it.
    MeasurementFiles real(openDiagramFiles, currentFileName, measureFolder);
    real.MdiArea = &area;
    real.Background = &background;
    TWaitMsgsForm busy;
    int busyShown = 0;
    // The busy window is hidden again before the open command returns, so visibility alone cannot
    // prove it was shown. The filter counts Show events and returns false to let them through.
    struct ShowCounter : QObject {
        int &count;
        explicit ShowCounter(int &c) : count(c) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Show)
                ++count;
            return false;
        }
    } counter(busyShown);
    busy.installEventFilter(&counter);
    real.BusyWindow = [&busy] { return &busy; };
    // The measurement window reports to this host, so it is set before the window exists. It
    // points to a local object and is therefore reset at the end of the test.
    recordings::SetGrafTabHost(&real);

    EXPECT_FALSE(real.MeasurementWindowOpen());
    ASSERT_EQ(real.OpenChosenFile(file), MeasurementFiles::OpenResult::Opened);
    EXPECT_TRUE(asked().empty());
    ASSERT_EQ(area.subWindowList().size(), 1);
    QMdiSubWindow *sub = area.subWindowList().front();
    auto *form = qobject_cast<recordings::TGrafTabForm *>(sub->widget());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Tab().FileName, file);
    EXPECT_TRUE(form->Tab().FileOpened());
    // A file opened from disk is not growing, so the window neither follows the last row nor runs
    // its refresh timer.
    EXPECT_EQ(form->Tab().FollowLastRow, 0);
    EXPECT_FALSE(form->TimerDispRefresh->isActive());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Datei: ") + ShortenPath(file, 64));
    EXPECT_EQ(sub->size(), QSize(782, 582));
    EXPECT_EQ(openDiagramFiles, QStringList{file});
    EXPECT_TRUE(real.MeasurementWindowOpen());
    EXPECT_EQ(busyShown, 1);
    EXPECT_EQ(busy.WaitKind, 1) << "the busy window says a measurement file is loading";
    EXPECT_FALSE(busy.isVisible());

    // The guard turns null when the window is destroyed, which a plain pointer could not show.
    QPointer<QMdiSubWindow> guard(sub);
    real.WindowClose1Execute();
    // Closing only posts the deletion. No event loop runs in the test, so the deferred deletes are
    // delivered by hand before the guard is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull()) << "a closed measurement window is freed";
    EXPECT_TRUE(openDiagramFiles.isEmpty());
    recordings::SetGrafTabHost(nullptr);
}

// An MDI child that records its closing and may refuse it.
class ChildWindow : public QWidget {
public:
    // The log is held by reference and shared by the children, so it shows the order in which they
    // were asked to close.
    ChildWindow(const QString &name, std::vector<QString> &log, bool refuse = false)
        : m_log(log), m_refuse(refuse)
    {
        setWindowTitle(name);
    }

protected:
    // The title is logged before the decision, so a window that refuses appears in the log too.
    // Ignoring the event makes the MDI subwindow stay open.
    void closeEvent(QCloseEvent *event) override
    {
        m_log.push_back(windowTitle());
        if (m_refuse)
            event->ignore();
        else
            event->accept();
    }

private:
    std::vector<QString> &m_log;
    bool m_refuse;
};

// Adds a visible MDI area with three children to the file fixture. The children log their closing,
// and the weak pointers in subs show which subwindows still exist.
class WindowCommandsTest : public MeasurementFilesTest {
protected:
    void SetUp() override
    {
        MeasurementFilesTest::SetUp();
        area.resize(900, 600);
        area.show();
        files.MdiArea = &area;
        for (const char *name : {"eins", "zwei", "drei"}) {
            // refuseTwo is read here once, while the children are made; changing it after SetUp
            // has no effect.
            auto *child = new ChildWindow(QString::fromLatin1(name), closed, QByteArray(name) == "zwei" && refuseTwo);
            QMdiSubWindow *sub = area.addSubWindow(child);
            // Without this attribute a closed subwindow would only be hidden, and the tests that
            // expect null pointers would fail.
            sub->setAttribute(Qt::WA_DeleteOnClose);
            sub->resize(300, 200);
            sub->show();
            subs << sub;
        }
        // Pending show and layout events are handled first, so the commands find windows with
        // settled geometry.
        QCoreApplication::processEvents();
    }
    QMdiArea area;
    QList<QPointer<QMdiSubWindow>> subs;
    std::vector<QString> closed;
    bool refuseTwo = false;
};

TEST_F(WindowCommandsTest, TileCascadeMinimiseAndArrange)
{
    // The subwindows lie in the area's viewport, so its rectangle is the measure for their sizes
    // and positions.
    const QRect client = area.viewport()->rect();
    // Tiling horizontally gives rows: full width, a third of the height and different y. Vertical
    // tiling below gives columns with the roles swapped.
    files.WindowTileHorizontal();
    for (QMdiSubWindow *sub : subs) {
        EXPECT_EQ(sub->width(), client.width());
        EXPECT_EQ(sub->height(), client.height() / 3);
    }
    EXPECT_NE(subs[0]->y(), subs[1]->y());

    files.WindowTileVertical();
    for (QMdiSubWindow *sub : subs) {
        EXPECT_EQ(sub->height(), client.height());
        EXPECT_EQ(sub->width(), client.width() / 3);
    }
    EXPECT_NE(subs[0]->x(), subs[1]->x());

    files.WindowCascade();
    EXPECT_NE(subs[0]->pos(), subs[1]->pos());

    files.WindowMinimizeAll();
    for (QMdiSubWindow *sub : subs)
        EXPECT_TRUE(sub->isMinimized());
    files.WindowArrange();
    // Despite its name this holds the rightmost edge so far, starting left of the area at -1.
    // QRect::right() is x + width - 1, so a window may begin at that column or later, which shows
    // that the icons run from left to right in the order of subs.
    int bottom = -1;
    for (QMdiSubWindow *sub : subs) {
        EXPECT_EQ(sub->geometry().bottom(), client.bottom()) << "minimised windows line up at the bottom";
        EXPECT_GT(sub->x() + 1, bottom);
        bottom = std::max(bottom, sub->geometry().right());
    }
}

TEST_F(WindowCommandsTest, CloseAllGoesFromTheLastWindowToTheFirst)
{
    // Activation sets the stacking order that decides the closing order, so it must have taken
    // effect before the close command runs.
    area.setActiveSubWindow(subs[2]);   // "drei" on top: first in the window list
    QCoreApplication::processEvents();
    files.WindowClose1Execute();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(closed.size(), 3u);
    EXPECT_EQ(closed.back(), QStringLiteral("drei")) << "the top window closes last";
    for (const auto &sub : subs)
        EXPECT_TRUE(sub.isNull());
}

class RefusingWindowTest : public WindowCommandsTest {
protected:
    void SetUp() override
    {
        // The flag has to be set before the base SetUp, which builds the children from it.
        refuseTwo = true;
        WindowCommandsTest::SetUp();
    }
};

TEST_F(RefusingWindowTest, AWindowThatRefusesStaysOpen)
{
    files.WindowClose1Execute();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // One refusal does not stop the run: the log has three entries although just two windows went
    // away.
    EXPECT_EQ(closed.size(), 3u) << "each window is asked";
    ASSERT_EQ(area.subWindowList().size(), 1);
    EXPECT_EQ(area.subWindowList().front()->widget()->windowTitle(), QStringLiteral("zwei"));
}

TEST_F(WindowCommandsTest, ScreenCopyPrintAskedAndPrintedToPdf)
{
    QAction print;
    // The menu's opening handler sets the action's enabled state from the windows present at that
    // moment, so it is called again after they are closed.
    files.Datei1Click(&print);
    EXPECT_TRUE(print.isEnabled());

    const QString pdf = path(QStringLiteral("copy.pdf"));
    // The command prints through this same printer object, so setting it to PDF output beforehand
    // makes the result a file that can be counted.
    files.Printer().setOutputFormat(QPrinter::PdfFormat);
    files.Printer().setOutputFileName(pdf);
    // The question names the active window, so "zwei" is brought forward first; its title opens
    // the expected text.
    area.setActiveSubWindow(subs[1]);
    QCoreApplication::processEvents();

    answers = {platform::gui::mrCancel};
    files.DateiDruckenExecute();
    ASSERT_EQ(asked().size(), 1u);
    EXPECT_EQ(asked()[0].title, QStringLiteral("Bildschirmkopie drucken"));
    EXPECT_EQ(asked()[0].text, QStringLiteral("zwei Jetzt drucken?"));
    EXPECT_EQ(asked()[0].buttons, unsigned(platform::gui::mbOK | platform::gui::mbCancel));
    // Cancelling ends the command before printing starts, so not even an empty file is made.
    EXPECT_FALSE(QFileInfo::exists(pdf));

    answers = {platform::gui::mrOk};
    files.DateiDruckenExecute();
    EXPECT_EQ(pdfPages(pdf), 1);

    // With no window the command is disabled and does nothing.
    files.WindowClose1Execute();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    files.Datei1Click(&print);
    EXPECT_FALSE(print.isEnabled());
    platform::gui::ClearAskedMessages();
    // The command checks for a window itself and does not rely on the disabled menu item, since it
    // can be called directly.
    files.DateiDruckenExecute();
    EXPECT_TRUE(asked().empty());
}

TEST_F(MeasurementFilesTest, HelpFileShownOrAMissingOneReported)
{
    QList<QUrl> shown;
    bool viewerTakes = true;
    files.OpenUrl = [&](const QUrl &url) {
        shown << url;
        return viewerTakes;
    };
    const QString help = platform::App().ExeDir + QStringLiteral("Help/Quorvel_DE.chm");

    files.ShowHelpFile(help);
    // A missing help file is reported before the viewer is tried, so no address is passed on.
    EXPECT_TRUE(shown.isEmpty());
    ASSERT_EQ(asked().size(), 1u);
    EXPECT_EQ(asked()[0].type, platform::gui::MsgType::Error);
    EXPECT_EQ(asked()[0].text, QStringLiteral("Die Hilfedatei wurde nicht gefunden:\r\n") + help);

    QDir().mkpath(QFileInfo(help).absolutePath());
    ASSERT_TRUE(writeAll(help, "help"));
    platform::gui::ClearAskedMessages();
    // The contents command takes its file from this global, while ShowHelpFile above was given it
    // directly.
    ApplicationHelpFile = help;
    files.HelpTableContents1Execute();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], QUrl::fromLocalFile(help));
    EXPECT_TRUE(asked().empty());

    // The file exists now, so the message comes from the viewer's refusal and has another text
    // than the one for a missing file.
    viewerTakes = false;
    files.HelpTableContents1Execute();
    ASSERT_EQ(asked().size(), 1u);
    EXPECT_TRUE(asked()[0].text.startsWith(QStringLiteral("Die Hilfedatei kann nicht angezeigt werden:")));
}

TEST_F(MeasurementFilesTest, GeneralNotesEditedInTheProgramFolder)
{
    TEditForm editor;
    QListWidget comLog;
    comLog.addItems({QStringLiteral("LOG:IDN"), QStringLiteral("OK")});
    files.SetCommunicationList(&comLog);
    // The notes lie in the program folder under the running executable's name with its last suffix
    // replaced by .txt, so here the name follows the test program.
    const QString notes = platform::App().ExeDir +
                          QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() +
                          QStringLiteral(".txt");
    EXPECT_EQ(MeasurementFiles::GeneralNotesFile(), notes);

    int kindSeen = 0;
    // The timer is set before the command because the command shows the editor and returns after
    // it closes. The callback runs in between, edits, saves and closes the editor; without it the
    // test would wait for a user.
    QTimer::singleShot(0, &editor, [&] {
        kindSeen = editor.Kind;
        editor.Memo1->setPlainText(QStringLiteral("Allgemeine Notiz"));
        editor.FileSaveExecute();
        editor.close();
    });
    files.HelpNotesEditExecute();
    EXPECT_EQ(kindSeen, TEditForm::kGeneralNotes);
    EXPECT_EQ(editor.FileName, notes);
    // Saving ends the last line with CR LF although the memo text has no line end.
    EXPECT_EQ(readAll(notes), QByteArray("Allgemeine Notiz\r\n"));

    // The editor takes the communication list's lines through the main window's list.
    editor.FileName = path(QStringLiteral("device.txt"));
    editor.Kind = 0;
    editor.show();
    editor.EditListEntriesExecute();
    EXPECT_EQ(TEditForm::MemoText(editor.Memo1), QStringLiteral("LOG:IDN\nOK"));
    answers = {platform::gui::mrNo};
    editor.close();
    // The list is local to this test, so the source that reads it is taken away before it is
    // destroyed.
    SetCommunicationListSource({});
}

TEST_F(MeasurementFilesTest, HostFlagsTextsAndAbout)
{
    // Sixteen flags make 0 to 15 the valid indexes. The calls with 16 and -1 test both sides of
    // that range and must return false without touching the array.
    unsigned char flags[16] = {};
    files.ViewRefreshFlags = flags;
    flags[3] = 1;
    EXPECT_TRUE(files.TakeViewRefreshFlag(3));
    EXPECT_FALSE(files.TakeViewRefreshFlag(3)) << "taking the flag clears it";
    EXPECT_FALSE(files.TakeViewRefreshFlag(16));
    EXPECT_FALSE(files.TakeViewRefreshFlag(-1));

    // The texts land in the UnitPrgMain globals, where other code reads them, so the test looks
    // there and not in files.
    files.SetMainWindowTexts(QStringLiteral("%rH"), QStringLiteral("Min"), QStringLiteral("Max"));
    EXPECT_EQ(UnitPrgMain::msgUnitHumidity, QStringLiteral("%rH"));
    EXPECT_EQ(UnitPrgMain::msgMinimum, QStringLiteral("Min"));

    int abouts = 0;
    files.ShowAbout = [&] { ++abouts; };
    files.HelpAboutExecute();
    EXPECT_EQ(abouts, 1);
}

TEST_F(MeasurementFilesTest, ItsTextsAreInAllThreeLanguageFiles)
{
    for (const char *language : {"EN", "DE", "FR"}) {
        // The language is switched for one pass of the loop, so a key missing in one file cannot
        // be covered by the language before it.
        platform::LanguageScope scope(
            QStringLiteral(QUORVEL_PROGRAM_DIR "/Language_%1.ini").arg(QLatin1String(language)));
        // A missing key is returned as its own name, so a result different from the key proves
        // that the file has a text for it.
        for (const char *key : {"msgHelpFileNotFound", "msgHelpNotShown"})
            EXPECT_NE(platform::ReadLanguageText(QStringLiteral("UnitPrgMain_Files"), QString::fromLatin1(key)),
                      QString::fromLatin1(key))
                << language << " " << key;
    }
}

} // namespace
