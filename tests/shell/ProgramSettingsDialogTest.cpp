// The program-settings dialog on prepared folders: its controls filled from
// ini/Access.ini as the start read it, every control saved back through the
// file and read by the next start, the run-only values, coming back from the
// main window, a save that cannot write the file, and what a measurement
// window opened afterwards takes from the settings.
#include "ShellFixture.h"

#include "platform/IniFile.h"
#include "recordings/GrafTabForm.h"
#include "shell/DataFolderControls.h"
#include "shell/FormProgramSettings.h"
#include "shell/FrameMKT.h"
#include "shell/MainForm.h"
#include "shell/MeasurementFiles.h"
#include "shell/ProgramWindows.h"
#include "shell/ShellValues.h"
#include "tests/recordings_graf/GrafFixtures.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableView>

using namespace shell;

namespace {

// Every test writes its Access.ini first and calls Start() afterwards, because the settings are
// read at the start; Open() then brings up the dialog.
class ProgramSettingsDialogTest : public ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        CopyLanguageFiles();
    }
    void TearDown() override
    {
        // One test takes the write permission from this folder. It is given back before the base
        // class finishes, even when that test has failed half way.
        QFile::setPermissions(Prog() + "ini", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ShellFixture::TearDown();
    }
    // dialog and frame point into the current set of program windows. After
    // DestroyProgramWindows() they are stale until this has run again.
    void Start()
    {
        StartShownGermanProgram();
        dialog = FormProgramSettings;
        frame = dialog->FrameMKTSetup;
    }
    // The main window's menu item; the dialog becomes the active window.
    void Open()
    {
        // Cleared so that the wait below can only be ended by a message of this activation, not by
        // one left from the last.
        dialog->StatusBarSetDataDirectory->clearMessage();
        MainForm->SetExpertMode(true);
        MainForm->mnuProgramSettings->trigger();
        // The message stands for a finished activation. A timeout leaves only this method, which
        // is why the callers wrap it in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(WaitFor([this] { return !dialog->StatusBarSetDataDirectory->currentMessage().isEmpty(); }));
    }
    // Opens the file anew on each call, so it sees what the dialog has just written; a missing key
    // counts as false.
    bool Check() const { return platform::TIniFile(AccessIni()).ReadBool("Permission", "Check", false); }

    TFormProgramSettings *dialog = nullptr;
    TFrameMKT *frame = nullptr;
};

// Several values differ from those used when a key is missing: UseLimits is off, ShowVariance on
// and StdRefTemp 4,5 instead of 4. A control showing them has therefore been filled from the file.
// Numbers carry a decimal comma.
const QByteArray kStored = "[Access]\r\nMode=UserDir\r\n\r\n[Permission]\r\nCheck=1\r\n\r\n"
                           "[Start]\r\nOnline=1\r\nUseLimits=0\r\n\r\n"
                           "[MKT]\r\nShowStdAviation=1\r\nShowVariance=1\r\nShowLifetime=0\r\nShowRefMarks=1\r\n"
                           "ShowMKTResult=0\r\nTempUnitIdx=2\r\nTempUnitCaption=K (Kelvin)\r\nDeltaHMolK=83,144\r\n"
                           "StdRefTemp=4,5\r\nRefTemp0=25\r\nRefTemp1=30\r\nRefTemp2=40\r\n"
                           "RefDays0=730\r\nRefDays1=365\r\nRefDays2=90,5\r\n";

} // namespace

// Runs in four stages that build on each other: the stored file shown, every control changed and
// saved, the dialog opened again in the same run, and a new start from the saved file.
TEST_F(ProgramSettingsDialogTest, EveryControlRoundTripsThroughAccessIniAndTheNextStart)
{
    WriteFile(AccessIni(), kStored);
    Start();
    ASSERT_NO_FATAL_FAILURE(Open());
    // The page shown first, and what the start read.
    EXPECT_EQ(dialog->PageControlProgramSettings->currentWidget(), dialog->TabSheetMKT);
    // Mode=UserDir in the file.
    EXPECT_TRUE(dialog->Controls->RadioButtonCurrentUser->isChecked());
    EXPECT_TRUE(dialog->RadioButtonStartOnline->isChecked());
    EXPECT_FALSE(dialog->CheckBoxUseLimits->isChecked());
    EXPECT_TRUE(dialog->CheckBoxShowStdAviation->isChecked());
    EXPECT_TRUE(dialog->CheckBoxShowVariance->isChecked());
    EXPECT_FALSE(dialog->CheckBoxTabShowMKTResult->isChecked());
    EXPECT_EQ(frame->ComboBoxMKTTempUnit->currentIndex(), 2);
    EXPECT_EQ(frame->ComboBoxMKTTempUnit->currentText(), "K (Kelvin)");
    EXPECT_EQ(frame->EditDeltaHMolK->text(), "83,144");
    EXPECT_EQ(frame->EditStdRefTemp->text(), "4,5");
    EXPECT_EQ(frame->EditRefDays[2]->text(), "90,5");
    EXPECT_TRUE(frame->CheckBoxShowRefMarks->isChecked());
    // ShowLifetime in the file belongs to this box of the frame. The similarly named box on the
    // dialog stands for a value the main window keeps.
    EXPECT_FALSE(frame->CheckBoxTabMKTShowLifetime->isChecked());
    // The probe ran on this dialog's status line.
    EXPECT_EQ(dialog->StatusBarSetDataDirectory->currentMessage(),
              QString::fromUtf8("Administratorrechte liegen vor - Änderungen werden zugelassen."));
    // The file was stored with Check=1, so the probe has turned the value over and written it
    // back.
    EXPECT_FALSE(Check());

    // Every control changed: letters as activation energy, a typed unit that
    // is too long, the program folder as data folder.
    dialog->Controls->RadioButtonProgram->setChecked(true);
    dialog->RadioButtonStartOffline->setChecked(true);
    dialog->CheckBoxUseLimits->setChecked(true);
    dialog->CheckBoxShowStdAviation->setChecked(false);
    dialog->CheckBoxShowVariance->setChecked(false);
    dialog->CheckBoxTabShowMKTResult->setChecked(true);
    dialog->CheckBoxTabShowLifetime->setChecked(true);
    // Stored as "°F (Fahrenheit)", the first 15 characters, and with index -1, because typed text
    // is no entry of the list.
    frame->ComboBoxMKTTempUnit->setEditText(QString::fromUtf8("°F (Fahrenheit) gerundet"));
    // Text that is no number is saved as 0 without a message.
    frame->EditDeltaHMolK->setText("abc");
    frame->EditStdRefTemp->setText("-2,25");
    frame->CheckBoxMKTLowTemperature->setChecked(true);
    for (int i = 0; i < 3; ++i) {
        // Gives 10,5, 11,5 and 12,5 as temperatures and 100, 200 and 300 as days, all different,
        // so that a mixed-up index would show in the file.
        frame->EditRefTemp[i]->setText(QString::number(10 + i) + ",5");
        frame->EditRefDays[i]->setText(QString::number(100 * (i + 1)));
    }
    frame->CheckBoxTabMKTShowLifetime->setChecked(true);
    frame->CheckBoxTabShowStorage->setChecked(true);
    frame->CheckBoxTabShowReduction->setChecked(true);
    frame->CheckBoxShowRefMarks->setChecked(false);
    dialog->ButtonSaveSettings->click();

    // A successful save closes the dialog and asks nothing.
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(Asked().empty());
    EXPECT_EQ(DataDir, Prog());
    // Compared byte by byte, so the order of the keys, the blank lines and the line ends are all
    // fixed here. The conversion to Latin-1 makes the degree sign the single byte it is in the
    // file.
    EXPECT_EQ(ReadFile(AccessIni()),
              QString::fromUtf8("[Access]\r\nMode=AppDir\r\n\r\n[Permission]\r\nCheck=1\r\n\r\n"
                                "[Start]\r\nOnline=0\r\nUseLimits=1\r\n\r\n"
                                "[MKT]\r\nShowStdAviation=0\r\nShowVariance=0\r\nShowLifetime=1\r\nShowRefMarks=0\r\n"
                                "ShowMKTResult=1\r\nTempUnitIdx=-1\r\nTempUnitCaption=°F (Fahrenheit)\r\nDeltaHMolK=0\r\n"
                                "StdRefTemp=-2,25\r\nRefTemp0=10,5\r\nRefTemp1=11,5\r\nRefTemp2=12,5\r\n"
                                "RefDays0=100\r\nRefDays1=200\r\nRefDays2=300\r\n")
                  .toLatin1());
    // These values have no key in the text above; the main window alone carries them until the
    // program ends.
    EXPECT_TRUE(MainForm->MKTLowTemperature);
    EXPECT_TRUE(MainForm->TabShowLifetime && MainForm->TabShowStorage && MainForm->TabShowReduction);

    // In the same run the dialog shows what was saved, the run-only values too.
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_TRUE(frame->CheckBoxMKTLowTemperature->isChecked());
    EXPECT_TRUE(dialog->CheckBoxTabShowLifetime->isChecked());
    EXPECT_EQ(frame->ComboBoxMKTTempUnit->currentText(), QString::fromUtf8("°F (Fahrenheit)"));
    // The "abc" typed before comes back as the number that was stored for it.
    EXPECT_EQ(frame->EditDeltaHMolK->text(), "0");
    dialog->ButtonCancel->click();

    // The next start reads them back; the run-only values are gone.
    DestroyProgramWindows();
    // Fetches the new dialog and frame; the pointers from before the windows were destroyed must
    // not be used any more.
    Start();
    EXPECT_FALSE(MainForm->Online);
    EXPECT_TRUE(MainForm->UseLimits);
    // The index stays -1 over a restart, so a typed unit is not matched to an entry of the list.
    EXPECT_EQ(MainForm->TempUnitIdx, -1);
    EXPECT_DOUBLE_EQ(MainForm->StdRefTemp, -2.25);
    EXPECT_DOUBLE_EQ(MainForm->RefTemp[2], 12.5);
    EXPECT_DOUBLE_EQ(MainForm->RefDays[1], 200);
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_FALSE(frame->CheckBoxMKTLowTemperature->isChecked());
    EXPECT_FALSE(frame->CheckBoxTabShowStorage->isChecked());
    EXPECT_TRUE(frame->CheckBoxTabMKTShowLifetime->isChecked());
    EXPECT_TRUE(dialog->Controls->RadioButtonProgram->isChecked());
}

// A long free data folder loses its leading folders, never its own name:
// on the page the user turns to, each time the user comes back to the dialog
// (which shortens it anew) and at any width of the dialog, which the folder
// never widens.
TEST_F(ProgramSettingsDialogTest, ALongFreeFolderIsShortenedFromTheFront)
{
    // Twelve times 27 characters plus the two ends make 337, too long for the label even after the
    // dialog has been widened below.
    const QString longFolder = "/srv/" + QStringLiteral("Messwerte der Kuehlhaeuser/").repeated(12) + "Halle 7/";
    WriteFile(AccessIni(), "[Access]\r\nMode=FreeDataDir\r\nPath=" + longFolder.toLatin1() + "\r\n");
    Start();
    // The setting keeps the full path; only the text on the page is shortened.
    ASSERT_EQ(DataDir, longFolder);
    ASSERT_NO_FATAL_FAILURE(Open());
    dialog->PageControlProgramSettings->setCurrentWidget(dialog->TabSheetDataDirectory);
    QLabel *path = dialog->Controls->StaticTextFreeDataPath;
    // Events are processed first so that a pending layout settles. The text is then measured in
    // pixels in the label's own font, because a count of characters would say nothing about
    // whether it fits.
    const auto expectTheFolderShown = [path] {
        QCoreApplication::processEvents();
        EXPECT_TRUE(path->text().startsWith("/.../")) << path->text().toStdString();
        EXPECT_TRUE(path->text().endsWith("/Halle 7/")) << path->text().toStdString();
        EXPECT_LE(path->fontMetrics().horizontalAdvance(path->text()), path->contentsRect().width());
    };
    expectTheFolderShown();
    const int width = dialog->width();
    // Several rounds, because a label that pushed the dialog wider by a little on each return
    // would add up; the width is compared with the first one every time.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The dialog has to lose the activation, otherwise the next Open() would not be a return
        // to it.
        MainForm->activateWindow();
        ASSERT_TRUE(WaitFor([] { return QApplication::activeWindow() == MainForm; }));
        ASSERT_NO_FATAL_FAILURE(Open());
        expectTheFolderShown();
        EXPECT_EQ(dialog->width(), width);
    }
    dialog->resize(width + 200, dialog->height());
    expectTheFolderShown();
    dialog->ButtonCancel->click();
}

TEST_F(ProgramSettingsDialogTest, WithoutTheMktSectionTheStartDefaultsAreShown)
{
    // Only the mode is given. The file exists, so this is not a first start, and every other
    // setting has to come from its default.
    WriteFile(AccessIni(), "[Access]\r\nMode=AllUsersDir\r\n");
    Start();
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(frame->EditDeltaHMolK->text(), "83,144");
    // A whole number is shown without a comma or trailing zeros.
    EXPECT_EQ(frame->EditStdRefTemp->text(), "4");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(frame->EditRefTemp[i]->text(), "0");
        EXPECT_EQ(frame->EditRefDays[i]->text(), "0");
    }
    EXPECT_EQ(frame->ComboBoxMKTTempUnit->currentIndex(), 0);
    EXPECT_EQ(frame->ComboBoxMKTTempUnit->currentText(), QString::fromUtf8("°C (Celsius)"));
    EXPECT_TRUE(dialog->RadioButtonStartOnline->isChecked());
    EXPECT_TRUE(dialog->CheckBoxUseLimits->isChecked());
}

// Traces the Check value as well: stored as 1, it is 0 after the first activation and 1 again
// after the second, which proves that the probe ran twice.
TEST_F(ProgramSettingsDialogTest, ComingBackFromTheMainWindowDiscardsChangesAndProbesAgain)
{
    WriteFile(AccessIni(), kStored);
    Start();
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_FALSE(Check());
    // Neither this nor the next change is saved; both have to be gone after the return.
    frame->EditStdRefTemp->setText("99");
    dialog->CheckBoxUseLimits->setChecked(true);

    MainForm->activateWindow();
    ASSERT_TRUE(WaitFor([] { return QApplication::activeWindow() == MainForm; }));
    // The menu item again: the dialog, still shown, comes to the front.
    MainForm->mnuProgramSettings->trigger();
    // Open() is not used here, since the point is that the dialog, never closed, becomes the
    // active window again.
    ASSERT_TRUE(WaitFor([this] { return QApplication::activeWindow() == dialog; }));
    QApplication::processEvents();
    EXPECT_EQ(frame->EditStdRefTemp->text(), "4,5");
    EXPECT_FALSE(dialog->CheckBoxUseLimits->isChecked());
    EXPECT_TRUE(Check());
    // Nothing was stored by leaving.
    EXPECT_EQ(platform::TIniFile(AccessIni()).ReadString("MKT", "StdRefTemp", ""), "4,5");
}

TEST_F(ProgramSettingsDialogTest, ASaveThatCannotWriteTheFileChangesNothing)
{
    WriteFile(AccessIni(), kStored);
    Start();
    ASSERT_NO_FATAL_FAILURE(Open());
    // Read after the dialog was opened, because the probe has already changed the Check value by
    // then.
    const QByteArray before = ReadFile(AccessIni());
    QFile::setPermissions(AccessIni(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // The file's own permission is not enough: with a writable folder it could still be replaced
    // by a new file. Closing both ways makes the save fail for certain.
    QFile::setPermissions(Prog() + "ini", QFile::ReadOwner | QFile::ExeOwner);
    dialog->Controls->RadioButtonProgram->setChecked(true);
    dialog->CheckBoxUseLimits->setChecked(true);
    frame->CheckBoxMKTLowTemperature->setChecked(true);
    frame->EditDeltaHMolK->setText("90");
    dialog->ButtonSaveSettings->click();

    ASSERT_EQ(Asked().size(), 1u);
    // In the program's language, as the class library's own texts are.
    EXPECT_EQ(Asked()[0].text, QString::fromUtf8("Schreiben in ") + AccessIni() + QString::fromUtf8(" nicht möglich."));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(ReadFile(AccessIni()), before);
    // The folder and the main window's values are still the old ones, so a save may take over the
    // new settings only once the file has been written.
    EXPECT_EQ(DataDir, ExpectedUserFolder());
    EXPECT_FALSE(MainForm->UseLimits);
    EXPECT_FALSE(MainForm->MKTLowTemperature);
    EXPECT_DOUBLE_EQ(MainForm->DeltaHMolK, 83.144);
}

TEST_F(ProgramSettingsDialogTest, AMeasurementWindowOpenedAfterASaveTakesNothingFromTheSettings)
{
    // The windows compute their statistics and mean kinetic temperature with
    // their own constants and show every row, whatever the presets say.
    WriteFile(AccessIni(), kStored);
    Start();
    const QString file = Prog() + "SN_00120345_1.dbf";
    ASSERT_TRUE(graf_fixtures::WriteLoggerRecording(file, 200));
    // Opens the recording in a further window on each call and returns its statistics table as one
    // flat list, row by row, so two windows can be compared with a single check.
    auto statistics = [file]() {
        EXPECT_EQ(MainForm->Files()->OpenChosenFile(file), MeasurementFiles::OpenResult::Opened);
        QApplication::processEvents();
        // The list is in order of creation by default, so the last entry is the window just
        // opened.
        QMdiSubWindow *sub = MainForm->MdiArea->subWindowList().constLast();
        auto *form = qobject_cast<recordings::TGrafTabForm *>(sub->widget());
        QStringList cells;
        const QAbstractItemModel *m = form->StringGridMinMax->model();
        for (int row = 0; row < m->rowCount(); ++row)
            for (int column = 0; column < m->columnCount(); ++column)
                cells << m->index(row, column).data().toString();
        return cells;
    };
    const QStringList before = statistics();
    // Guards the comparison at the end: two empty tables would be equal as well.
    ASSERT_TRUE(before.contains("MKT (Mean Kinetic Temp.)"));

    ASSERT_NO_FATAL_FAILURE(Open());
    dialog->CheckBoxShowStdAviation->setChecked(false);
    dialog->CheckBoxTabShowMKTResult->setChecked(false);
    dialog->CheckBoxUseLimits->setChecked(false);
    frame->ComboBoxMKTTempUnit->setCurrentIndex(1);
    frame->EditDeltaHMolK->setText("120");
    frame->EditStdRefTemp->setText("15");
    frame->CheckBoxMKTLowTemperature->setChecked(true);
    dialog->ButtonSaveSettings->click();
    // Proves that the save took place; without it, equal statistics would say nothing about the
    // settings.
    ASSERT_EQ(platform::TIniFile(AccessIni()).ReadString("MKT", "DeltaHMolK", ""), "120");

    EXPECT_EQ(statistics(), before);
}
