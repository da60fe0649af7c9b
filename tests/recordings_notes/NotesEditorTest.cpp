// The notes editor as its callers use it: a file and a kind set, shown, edited,
// saved, closed with or without the question, and shown again.
#include "NotesTestSupport.h"

#include "recordings/EditForm.h"
#include "recordings/GrafTabHost.h"
#include "recordings/NotesDocument.h"
#include "tests/common/WriteFaults.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QStatusBar>
#include <QTest>
#include <QTextCursor>
#include <QTimer>
#include <QToolBar>

using namespace recordings;

using namespace notes_test;

namespace {

// Each test gets a new editor, built on the base fixture. The base also holds the queue of answers
// to message boxes and the list of boxes asked, so a test sets `answers` before the step that
// opens a box and checks `asked()` after it.
class EditFormTest : public NotesFixture {
protected:
    void SetUp() override
    {
        NotesFixture::SetUp();
        form = std::make_unique<TEditForm>();
    }
    void TearDown() override
    {
        // The form goes first, while what the base set up still stands. The communication list
        // source is then replaced because a test may have installed one that reads a local list by
        // reference, and that list is gone by now.
        form.reset();
        SetCommunicationListSource({});
        NotesFixture::TearDown();
    }
    // Shows the editor on a file as a caller does (not modally, so the test goes on).
    void open(const QString &file, int kind)
    {
        // The text is loaded on showing, so a form still visible from an earlier call has to be
        // hidden first, or show() would do nothing. hide() sends no close event: a changed text is
        // dropped here without the question. File and kind must be set before show().
        form->hide();
        form->FileName = file;
        form->Kind = kind;
        form->show();
    }
    // The text has its lines joined by \n and no line end after the last one: a file holding
    // "alt\r\n" gives "alt".
    QString memo() const { return TEditForm::MemoText(form->Memo1); }
    // With an empty text this only moves the caret to the end, which the tests use before pressing
    // Return to start a new last line.
    void appendTyped(const QString &text)
    {
        QTextCursor cursor = form->Memo1->textCursor();
        cursor.movePosition(QTextCursor::End);
        form->Memo1->setTextCursor(cursor);
        typeText(form->Memo1, text);
    }

    std::unique_ptr<TEditForm> form;
};

TEST_F(EditFormTest, EditSaveAndReopenTheNotesOfAMeasurementFileAndTheGeneralNotes)
{
    struct Case {
        int kind;
        QString file;
    };
    // The three kinds for which the protocol command stays hidden. Two of the paths are derived
    // from a measurement file, whose .dbf becomes .txt.
    const Case cases[] = {
        {TEditForm::kMeasurementNotes, recordings::NotesFileOf(path(QStringLiteral("A1234_0001.dbf")))},
        {TEditForm::kGeneralNotes, path(QStringLiteral("Quorvel.txt"))},
        {TEditForm::kPrintHeadlines, recordings::NotesFileOf(path(QStringLiteral("A1234_0002.dbf")))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        open(c.file, c.kind);
        EXPECT_EQ(memo(), QString()) << "a missing file is edited as an empty text";
        EXPECT_EQ(form->StatusBarFile->currentMessage(), c.file);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Quorvel Editor"));
        EXPECT_FALSE(form->EditListEntries->isVisible());
        typeText(form->Memo1, QStringLiteral("Kühlraum 3, Tür offen"));
        pressKey(form->Memo1, Qt::Key_Return);
        typeText(form->Memo1, QStringLiteral("Messung € 2"));
        ASSERT_TRUE(form->FileSaveExecute());
        // One byte per character as in Windows-1252 (ü is FC, € is 80), CR LF between lines, and a
        // line end after the last line though none was typed. In such a literal a hex digit right
        // after the escape would be read as part of it; here h, r and a blank follow.
        EXPECT_EQ(readAll(c.file), QByteArray("K\xfchlraum 3, T\xfcr offen\r\nMessung \x80 2\r\n"));
        EXPECT_FALSE(form->TextChanged());
        form->close();
        EXPECT_FALSE(form->isVisible());
        // The list is not cleared between the cases, so it has to stay empty through all three
        // rounds.
        EXPECT_TRUE(asked().empty()) << "a saved text closes without a question";

        // The next showing reads the file again.
        open(c.file, c.kind);
        // The line end that the save put after the last line must not come back as an empty third
        // line.
        EXPECT_EQ(memo(), QStringLiteral("Kühlraum 3, Tür offen\nMessung € 2"));
        form->close();
    }
    EXPECT_EQ(recordings::NotesFileOf(path(QStringLiteral("A1234_0001.dbf"))),
              path(QStringLiteral("A1234_0001.txt")));
}

TEST_F(EditFormTest, ShownModallyThroughTheMeasurementWindowsNotesCommand)
{
    const QString file = path(QStringLiteral("B.txt"));
    ASSERT_TRUE(writeAll(file, "erste Zeile\r\n"));
    ASSERT_EQ(recordings::NotesEditor(), &ShowNotesEditor) << "the editor installs itself for the windows";
    QString seen;
    bool wasModal = false;
    // The notes command blocks in the modal loop until the editor closes, so the checks are queued
    // before the call and run inside that loop. The callback has to end the editor itself, or the
    // call would never return.
    QTimer::singleShot(0, form.get(), [&] {
        seen = memo();
        wasModal = form->isModal() && form->isVisible();
        form->FileTerminateExecute();
    });
    recordings::NotesEditor()(file, TEditForm::kMeasurementNotes);
    EXPECT_TRUE(wasModal);
    // The text was read from the fixture's own form, which shows that the command uses the
    // existing editor and makes no second one.
    EXPECT_EQ(seen, QStringLiteral("erste Zeile"));
    EXPECT_EQ(form->Kind, TEditForm::kMeasurementNotes);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(EditFormTest, CloseQuestionWithEachAnswer)
{
    struct Case {
        int answer;
        bool closes;
        QByteArray fileAfter;
    };
    const Case cases[] = {
        {platform::gui::mrYes, true, "alt\r\nneu\r\n"},
        {platform::gui::mrNo, true, "alt\r\n"},
        {platform::gui::mrCancel, false, "alt\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer);
        // A file for each answer, so that what one case saved cannot pass for the result of the
        // next.
        const QString file = path(QStringLiteral("close%1.txt").arg(c.answer));
        ASSERT_TRUE(writeAll(file, "alt\r\n"));
        open(file, TEditForm::kGeneralNotes);
        appendTyped(QString());
        pressKey(form->Memo1, Qt::Key_Return);
        typeText(form->Memo1, QStringLiteral("neu"));
        platform::gui::ClearAskedMessages();
        answers = {c.answer};
        form->close();
        // An assertion that ends the test, since the lines below index the first box.
        ASSERT_EQ(asked().size(), 1u);
        EXPECT_EQ(asked()[0].title, QStringLiteral("Editor beenden"));
        EXPECT_EQ(asked()[0].text, QStringLiteral("Änderungen wurden noch nicht gespeichert!\r\n\r\n"
                                                  "Änderungen vor dem Verlassen speichern?"));
        EXPECT_EQ(asked()[0].type, platform::gui::MsgType::Warning);
        EXPECT_EQ(asked()[0].buttons, unsigned(platform::gui::mbYes | platform::gui::mbNo | platform::gui::mbCancel));
        EXPECT_EQ(form->isVisible(), !c.closes);
        EXPECT_EQ(readAll(file), c.fileAfter);
        if (!c.closes) {
            EXPECT_EQ(memo(), QStringLiteral("alt\nneu")) << "Cancel keeps the text being edited";
        }
        // After Cancel the editor is still open with its changed text; answering No now closes it
        // and leaves the file as it was.
        answers = {platform::gui::mrNo};
        form->close();
    }
}

// The comparison is between the lines in the editor and the saved ones. A flag set by keystrokes
// would ask in the first half, where the text ends as it began.
TEST_F(EditFormTest, TheChangeTestComparesLinesNotKeystrokes)
{
    const QString file = path(QStringLiteral("c.txt"));
    ASSERT_TRUE(writeAll(file, "Zeile\r\n"));

    // Typing and deleting the same character leaves the saved text: no question.
    open(file, TEditForm::kGeneralNotes);
    appendTyped(QStringLiteral("x"));
    pressKey(form->Memo1, Qt::Key_Backspace);
    form->close();
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(asked().empty());

    // An empty line added at the end changes the line count: the question comes.
    open(file, TEditForm::kGeneralNotes);
    appendTyped(QString());
    // "Zeile" becomes two lines, "Zeile" and an empty one, so the count goes from 1 to 2 though no
    // character was typed.
    pressKey(form->Memo1, Qt::Key_Return);
    answers = {platform::gui::mrNo};
    form->close();
    EXPECT_EQ(asked().size(), 1u);
    EXPECT_FALSE(form->isVisible());
}

TEST_F(EditFormTest, SaveCopyLeavesTheEditedFileAndTheQuestion)
{
    const QString file = path(QStringLiteral("orig.txt"));
    const QString copy = path(QStringLiteral("sub/kopie.txt"));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("sub")));
    ASSERT_TRUE(writeAll(file, "eins\r\n"));
    QString offeredName, offeredFolder;
    // Stands in for the file dialog: it records the name and folder offered and returns the chosen
    // path. An empty return means cancelled, as used further down.
    form->ChooseCopyFile = [&](const QString &name, const QString &folder) {
        offeredName = name;
        offeredFolder = folder;
        return copy;
    };
    open(file, TEditForm::kMeasurementNotes);
    appendTyped(QStringLiteral(" zwei"));
    form->FileSaveCopyAsExecute();
    EXPECT_EQ(offeredName, file);
    // The folder offered is that of the edited file, not the subfolder the copy goes to.
    EXPECT_EQ(offeredFolder, dir.path());
    EXPECT_EQ(readAll(copy), QByteArray("eins zwei\r\n"));
    EXPECT_EQ(readAll(file), QByteArray("eins\r\n"));
    EXPECT_EQ(form->FileName, file);
    answers = {platform::gui::mrCancel};
    form->close();
    EXPECT_EQ(asked().size(), 1u) << "the copy is not the edited file: closing still asks";
    EXPECT_TRUE(form->isVisible());

    // A cancelled copy dialog writes nothing.
    form->ChooseCopyFile = [](const QString &, const QString &) { return QString(); };
    // The first copy is removed so that a file found there afterwards could only come from the
    // cancelled command.
    QFile::remove(copy);
    form->FileSaveCopyAsExecute();
    EXPECT_FALSE(QFile::exists(copy));
    answers = {platform::gui::mrNo};
    form->close();
}

TEST_F(EditFormTest, AFileThatCannotBeWrittenIsReportedAndTheTextKept)
{
    // A folder that is a regular file: no user, not even root, can write there.
    ASSERT_TRUE(writeAll(path(QStringLiteral("plain")), "x"));
    const QString file = path(QStringLiteral("plain/notes.txt"));
    open(file, TEditForm::kMeasurementNotes);
    typeText(form->Memo1, QStringLiteral("wichtig"));
    EXPECT_FALSE(form->FileSaveExecute());
    ASSERT_EQ(asked().size(), 1u);
    EXPECT_EQ(asked()[0].type, platform::gui::MsgType::Error);
    EXPECT_TRUE(asked()[0].text.startsWith(QStringLiteral("Die Datei kann nicht geschrieben werden:")));
    EXPECT_TRUE(asked()[0].text.contains(file));
    EXPECT_EQ(memo(), QStringLiteral("wichtig"));
    EXPECT_TRUE(form->TextChanged()) << "a failed save is no save";

    // Yes to the question with a file that cannot be written keeps the editor open.
    platform::gui::ClearAskedMessages();
    // Two boxes follow each other: the question, answered Yes, and then the error of the save it
    // started, answered OK. Closing must stop there, as the text exists nowhere but in the editor.
    answers = {platform::gui::mrYes, platform::gui::mrOk};
    form->close();
    EXPECT_EQ(asked().size(), 2u);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(memo(), QStringLiteral("wichtig"));
    answers = {platform::gui::mrNo};
    form->close();
    EXPECT_FALSE(form->isVisible());
}

// The general notes in a program folder where no file can be made, the file
// itself writable: the save writes it in place. A full disk fails the save
// and leaves the old notes; a kill half way leaves them once the next start
// has recovered; a save that goes through leaves nothing beside the file.
TEST_F(EditFormTest, NotesWrittenInPlaceAreOldOrNewAfterAKillOrAFullDisk)
{
    test_common::UserDirScope user(path(QStringLiteral("user/")));
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("program"))));
    const QString file = path(QStringLiteral("program/Quorvel.txt"));
    const QByteArray old = "Kalibrierung am 3. Mai\r\nRaum 12\r\n";
    ASSERT_TRUE(writeAll(file, old));
    // Locked only after the notes were written into it; from here on no file can be made beside
    // them.
    test_common::ReadOnlyFolderScope readOnly(path(QStringLiteral("program")));
    QWidget *saveButton = form->ToolBarQuorvelEdit->widgetForAction(form->FileSave);
    ASSERT_NE(saveButton, nullptr);
    // One round: load the file afresh, add a line at the end, then save by the tool button under
    // the given fault. Returns whether the fault was met, so a round in which it never struck
    // cannot pass as a success.
    auto save = [&](platform::WriteFault::Kind fault) {
        open(file, TEditForm::kGeneralNotes);
        appendTyped(QString());
        pressKey(form->Memo1, Qt::Key_Return);
        typeText(form->Memo1, QStringLiteral("neue Zeile mit etwas mehr Text als vorher"));
        // Cleared after the typing, so that the boxes counted below are those of the save alone.
        platform::gui::ClearAskedMessages();
        // The old notes are 33 bytes and the new text 76, so the limit of 43 falls inside the
        // added line. The scope has to live through the click and until Met() is read.
        test_common::WriteFaultScope scope(fault, old.size() + 10, true);
        QTest::mouseClick(saveButton, Qt::LeftButton);
        return scope.Met();
    };

    ASSERT_TRUE(save(platform::WriteFault::Kind::DiskFull));
    ASSERT_EQ(asked().size(), 1u);
    EXPECT_EQ(asked()[0].type, platform::gui::MsgType::Error);
    EXPECT_EQ(readAll(file), old);
    EXPECT_TRUE(form->TextChanged());
    EXPECT_TRUE(QDir(platform::RecoveryFolder()).isEmpty());

    ASSERT_TRUE(save(platform::WriteFault::Kind::Kill));
    // Proves that the kill left the file itself changed; otherwise the recovery below would have
    // nothing to restore and the check after it would prove nothing.
    EXPECT_NE(readAll(file), old);
    platform::RecoverInterruptedWrites();   // the next start
    EXPECT_EQ(readAll(file), old);

    // The result is not checked, as there is no fault to meet. The round loads the recovered
    // notes, so exactly one added line is expected.
    save(platform::WriteFault::Kind::None);
    EXPECT_TRUE(asked().empty());
    EXPECT_EQ(readAll(file), old + "neue Zeile mit etwas mehr Text als vorher\r\n");
    EXPECT_FALSE(form->TextChanged());
    EXPECT_EQ(QDir(path(QStringLiteral("program"))).entryList(QDir::Files | QDir::Hidden), QStringList{"Quorvel.txt"});
    EXPECT_TRUE(QDir(platform::RecoveryFolder()).isEmpty());
    answers = {platform::gui::mrNo};
    form->close();
}

// A save removes the temporary file that a killed save left beside the notes.
TEST_F(EditFormTest, ASaveRemovesWhatAKilledSaveLeftInItsFolder)
{
    const QString file = recordings::NotesFileOf(path(QStringLiteral("A1234_0001.dbf")));
    open(file, TEditForm::kMeasurementNotes);
    typeText(form->Memo1, QStringLiteral("erste Fassung"));
    {
        // The text is 15 bytes, well under the limit of 1000, so the temporary file is complete
        // when the kill comes but has not taken the place of the notes. The block ends the fault
        // before the second save.
        test_common::WriteFaultScope kill(platform::WriteFault::Kind::Kill, 1000, false);
        form->FileSave->trigger();
    }
    // The leftover's name begins with a dot, so it is listed only with hidden files included.
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(left.size(), 1);
    ASSERT_TRUE(left[0].startsWith(QLatin1String(".quorvel-")));
    EXPECT_EQ(readAll(path(left[0])), "erste Fassung\r\n");
    // The leftover is made an hour old before the next save; the removal is shown for such an old
    // file, not for a fresh one.
    ASSERT_TRUE(test_common::MakeHourOld(path(left[0])));
    QTest::mouseClick(form->ToolBarQuorvelEdit->widgetForAction(form->FileSave), Qt::LeftButton);
    EXPECT_EQ(readAll(file), "erste Fassung\r\n");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(file).fileName()});
    form->close();
}

TEST_F(EditFormTest, ReactivationAfterItsOwnBoxNeitherReloadsNorAsksAgain)
{
    // A folder in place of the notes file: it exists but cannot be read.
    const QString file = path(QStringLiteral("notes.txt"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("notes.txt")));
    answers = {platform::gui::mrOk};
    open(file, TEditForm::kMeasurementNotes);
    ASSERT_EQ(asked().size(), 1u);
    EXPECT_TRUE(asked()[0].text.startsWith(QStringLiteral("Die Datei kann nicht gelesen werden:")));
    EXPECT_EQ(memo(), QString());

    typeText(form->Memo1, QStringLiteral("getippt"));
    // The closing box and a return from another program activate the editor again.
    for (int i = 0; i < 3; ++i) {
        // The events are sent by hand, so the test does not depend on the window system really
        // changing the active window.
        QEvent deactivate(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(form.get(), &deactivate);
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(form.get(), &activate);
        form->activateWindow();
        QCoreApplication::processEvents();
    }
    // The one box is that of the first load. A reload would have failed again with a second box
    // and emptied the typed text.
    EXPECT_EQ(asked().size(), 1u);
    EXPECT_EQ(memo(), QStringLiteral("getippt"));
    answers = {platform::gui::mrNo};
    form->close();
}

TEST_F(EditFormTest, ProtocolLinesAreAppendedAfterTheLastLine)
{
    const QString file = path(QStringLiteral("device.txt"));
    ASSERT_TRUE(writeAll(file, "eins\r\nzwei\r\n"));
    QStringList comLog;
    // The source reads the local list by reference, so assigning to it later changes what the next
    // command appends.
    SetCommunicationListSource([&comLog] { return comLog; });

    open(file, 0);   // notes of a device: the protocol command is offered
    EXPECT_TRUE(form->EditListEntries->isVisible());
    EXPECT_TRUE(form->EditParams->isVisible());
    EXPECT_FALSE(form->EditParams->isEnabled());

    form->EditListEntriesExecute();
    EXPECT_EQ(memo(), QStringLiteral("eins\nzwei")) << "an empty list appends nothing";

    comLog = {QStringLiteral("LOG:IDN"), QStringLiteral("OK")};
    QTextCursor top = form->Memo1->textCursor();
    // The caret is put inside the first line to show that the lines go to the end of the text, not
    // to the caret.
    top.setPosition(1);
    form->Memo1->setTextCursor(top);
    form->EditListEntriesExecute();
    EXPECT_EQ(memo(), QStringLiteral("eins\nzwei\nLOG:IDN\nOK"));

    // Into an empty text the first line goes on line one.
    open(path(QStringLiteral("new.txt")), 3);
    form->EditListEntriesExecute();
    EXPECT_EQ(memo(), QStringLiteral("LOG:IDN\nOK"));
    answers = {platform::gui::mrNo};
    form->close();
}

TEST_F(EditFormTest, EveryTextTheEditorLooksUpIsInAllThreeLanguageFiles)
{
    std::vector<std::pair<QString, QString>> lookups;
    {
        // Collects each section and key looked up while it lives. It ends with the block, so the
        // lookups of the loop below are not added.
        platform::LanguageLookupRecorder recorder;
        form->LoadLanguageTexts();
        lookups = recorder.lookups();
    }
    // Keeps the test from passing on an empty or nearly empty list, for which the loops would
    // check little or nothing.
    ASSERT_GE(lookups.size(), 30u);
    for (const char *language : {"EN", "DE", "FR"}) {
        SCOPED_TRACE(language);
        const QString file = QStringLiteral(QUORVEL_PROGRAM_DIR "/Language_%1.ini").arg(QLatin1String(language));
        platform::LanguageScope scope(file);
        for (const auto &[section, key] : lookups) {
            EXPECT_EQ(section, QStringLiteral("UnitEdit"));
            // A lookup that gives back its own key counts as missing, so a text spelled exactly
            // like its key would fail here too.
            EXPECT_NE(platform::ReadLanguageText(section, key), key) << key.toStdString();
        }
    }
    // Texts with blanks or line ends at their edges keep them.
    EXPECT_EQ(UnitEdit::msgPageNo, QStringLiteral("Seite "));
    EXPECT_EQ(UnitEdit::msgPrintPagesStart, QStringLiteral("\r\n\r\nAusdruck starten?"));
}

} // namespace
