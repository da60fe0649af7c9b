// The data-folder dialog on prepared folders: each place saved, the rights
// probe of ini/Access.ini, a file that takes no write, a folder that takes no
// new file, an unknown mode, the free folder's browser and the shortening of
// its path.
#include "ShellFixture.h"

#include "platform/IniFile.h"
#include "platform/LanguageText.h"
#include "platform/WholeFile.h"
#include "shell/DataFolderControls.h"
#include "shell/FormSetDataDirectory.h"
#include "shell/MainForm.h"
#include "shell/ShellValues.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>
#include <QTreeView>

using namespace shell;

namespace {

// Sections Start and MKT as a first start writes them.
const QByteArray kFirstStartRest =
    "[Permission]\r\nCheck=1\r\n\r\n"
    "[Start]\r\nOnline=0\r\nUseLimits=0\r\n\r\n"
    "[MKT]\r\nShowStdAviation=0\r\nShowVariance=0\r\nShowLifetime=0\r\nShowRefMarks=0\r\nShowMKTResult=0\r\n"
    "TempUnitIdx=0\r\nTempUnitCaption=\r\nDeltaHMolK=0\r\nStdRefTemp=0\r\n"
    "RefTemp0=0\r\nRefTemp1=0\r\nRefTemp2=0\r\nRefDays0=0\r\nRefDays1=0\r\nRefDays2=0\r\n";

// Status-bar text after an activation that could write ini/Access.ini. Its counterpart kDenied
// appears when the folder takes no write.
const QString kAllowed = QString::fromUtf8("Administratorrechte liegen vor - Änderungen werden zugelassen.");
const QString kDenied = QString::fromUtf8("Änderungen sind nicht erlaubt - keine Zugriffsberechtigung!");

// Drives the data-folder dialog that the program makes at its start, and checks its controls, the
// global DataDir and the bytes of ini/Access.ini. Open shows the dialog without blocking and waits
// for the status message, the sign that the activation and its rights probe are done. Each
// activation that can write flips Permission/Check in the file, so the number of openings matters
// to any test that reads Check. The controls are reached through c, and the free folder's browser
// can be replaced through c->Choice.BrowseFolder.
class DataFolderDialogTest : public ShellFixture {
protected:
    // The language files must be there before the start, and the form pointers are valid only
    // after it.
    void SetUp() override
    {
        ShellFixture::SetUp();
        CopyLanguageFiles();
        StartShownGermanProgram();
        dialog = FormSetDataDirectory;
        c = dialog->Controls;
    }
    // One test takes the write right from the ini folder. It is given back before the base
    // TearDown, because files in a folder without that right cannot be deleted.
    void TearDown() override
    {
        QFile::setPermissions(Prog() + "ini", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ShellFixture::TearDown();
    }
    // Shows the dialog without blocking and lets it become the active window.
    void Open()
    {
        ++opened;
        // The message of an earlier opening would end the wait below at once, so it is cleared
        // before the dialog is shown.
        dialog->StatusBarSetDataDirectory->clearMessage();
        dialog->show();
        ASSERT_TRUE(WaitFor([this] { return !dialog->StatusBarSetDataDirectory->currentMessage().isEmpty(); }))
            << "the dialog's activation did not run";
    }
    QString Status() const { return dialog->StatusBarSetDataDirectory->currentMessage(); }
    // Reads the file afresh on each call. A missing key counts as false, the same as Check=0.
    bool Check() const { return platform::TIniFile(AccessIni()).ReadBool("Permission", "Check", false); }

    TFormSetDataDirectory *dialog = nullptr;
    DataFolderControls *c = nullptr;
    int opened = 0;
};

} // namespace

// Runs all four places through the same program, so each round starts from the folder the round
// before saved. Opening flips Check to 0, yet the file expected after the save has Check=1 again,
// which gives every round the same starting point.
TEST_F(DataFolderDialogTest, EachPlaceSavedWritesAccessIniAndBecomesTheDataFolder)
{
    struct Case {
        const char *mode;
        // A pointer to a member, so the table can name a button without holding the controls
        // object.
        QRadioButton *DataFolderControls::*radio;
        QString folder;
        const char *browsed;   // the folder the browser hands back, for the free place
    };
    const Case cases[] = {
        {"UserDir", &DataFolderControls::RadioButtonCurrentUser, ExpectedUserFolder(), nullptr},
        {"AppDir", &DataFolderControls::RadioButtonProgram, Prog(), nullptr},
        {"AllUsersDir", &DataFolderControls::RadioButtonAllUsers, ExpectedAllUsersFolder(), nullptr},
        {"FreeDataDir", &DataFolderControls::RadioButtonFreeData, "/srv/messwerte/", "/srv/messwerte"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.mode);
        ASSERT_NO_FATAL_FAILURE(Open());
        EXPECT_EQ(c->StaticTextAllUsersPath->text(), ExpectedAllUsersFolder());
        EXPECT_EQ(c->StaticTextCurrentUserPath->text(), ExpectedUserFolder());
        EXPECT_EQ(c->StaticTextProgramPath->text(), Prog());
        QRadioButton *radio = c->*k.radio;
        radio->click();
        if (k.browsed) {
            // Stands in for the folder browser, so no modal window opens. It also checks that the
            // dialog hands over its hint and a start folder.
            c->Choice.BrowseFolder = [&k](const QString &hint, const QString &start) -> std::optional<QString> {
                EXPECT_TRUE(hint.startsWith("Neues Verzeichnis:")) << hint.toStdString();
                EXPECT_FALSE(start.isEmpty());
                return QString::fromLatin1(k.browsed);
            };
            c->ButtonChangeFreePath->click();
            // The browser returns "/srv/messwerte", and the dialog adds the closing slash:
            // "/srv/messwerte/". DataDir and the Path key carry the same form.
            EXPECT_EQ(c->StaticTextFreeDataPath->text(), k.folder);
        }
        // The chosen place's panel shows green with its texts enabled; the others grey.
        for (QFrame *panel : {c->PanelAllUsers, c->PanelCurrentUser, c->PanelProgram, c->PanelFreeData}) {
            // The panel is matched by object name, "RadioButtonProgram" giving "PanelProgram", so
            // the names of a button and its panel must stay paired.
            const bool chosen = panel->objectName() == radio->objectName().replace("RadioButton", "Panel");
            // Comparing with chosen checks both directions: the chosen panel has the colour and
            // the other three do not.
            EXPECT_EQ(panel->palette().color(QPalette::Window) == DataFolderControls::ChosenPanelColor(), chosen)
                << panel->objectName().toStdString();
            for (QLabel *text : panel->findChildren<QLabel *>())
                EXPECT_EQ(text->isEnabled(), chosen) << text->objectName().toStdString();
        }
        EXPECT_EQ(c->ButtonChangeFreePath->isEnabled(), radio == c->RadioButtonFreeData);

        dialog->ButtonSaveSettings->click();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(DataDir, k.folder);
        // The missing-key log moves along with the data folder.
        EXPECT_EQ(platform::MissingKeyLog(), k.folder + "ini/Language.log");
        // Access.ini has a Path line for the free place only; the other three are stored by their
        // mode alone.
        const QByteArray path = k.browsed ? "Path=" + k.folder.toLatin1() + "\r\n" : QByteArray();
        EXPECT_EQ(ReadFile(AccessIni()), "[Access]\r\nMode=" + QByteArray(k.mode) + "\r\n" + path + "\r\n" + kFirstStartRest);
    }
    EXPECT_TRUE(Asked().empty());
}

// The probe tests the right to write by storing the opposite of Check. The value goes from 1 to 0
// at the first opening, back to 1 at the second, and to 0 again when the dialog is reactivated.
TEST_F(DataFolderDialogTest, TheRightsProbeFlipsCheckEachTimeTheDialogIsOpened)
{
    ASSERT_TRUE(Check());
    // Opened by the main window's command, modally.
    bool seen = false;
    // The command below blocks in the modal dialog, so the checks are queued beforehand and run
    // inside the dialog's event loop.
    QTimer::singleShot(0, dialog, [&] {
        ASSERT_TRUE(WaitFor([this] { return !Status().isEmpty(); }));
        seen = true;
        EXPECT_EQ(Status(), kAllowed);
        EXPECT_FALSE(Check());
        // Closing the dialog ends the modal loop and lets trigger() return.
        dialog->ButtonCancel->click();
    });
    MainForm->EinstellungSetDataDirectory->trigger();
    EXPECT_TRUE(seen);
    // "Abbrechen" leaves Check negated, the data folder and the mode as they were.
    EXPECT_FALSE(Check());
    EXPECT_EQ(DataDir, ExpectedAllUsersFolder());
    EXPECT_EQ(platform::TIniFile(AccessIni()).ReadString("Access", "Mode", ""), "AllUsersDir");

    // A second opening flips it back.
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(Status(), kAllowed);
    EXPECT_TRUE(Check());
    // Coming back from a window the dialog did not open counts as an activation again.
    MainForm->activateWindow();
    ASSERT_TRUE(WaitFor([] { return QApplication::activeWindow() == MainForm; }));
    dialog->activateWindow();
    ASSERT_TRUE(WaitFor([this] { return QApplication::activeWindow() == dialog; }));
    // The status bar still holds the message of the last opening, so it cannot show that the
    // activation ran. Handling the waiting events lets the probe finish before Check is read.
    QApplication::processEvents();
    EXPECT_FALSE(Check());
    EXPECT_TRUE(Asked().empty());
}

TEST_F(DataFolderDialogTest, AFileThatTakesNoWriteWarnsOnceAndTheSaveChangesNothing)
{
    const QByteArray before = ReadFile(AccessIni());
    QFile::setPermissions(AccessIni(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    QFile::setPermissions(Prog() + "ini", QFile::ReadOwner | QFile::ExeOwner);
    // Each box shows as a window of its own and goes again, so that the
    // dialog becomes the active window once more after it.
    int boxes = 0;
    platform::gui::SetMessageResponder([this, &boxes](const platform::gui::MessageRequest &) {
        if (++boxes > 3)
            return int(platform::gui::mrOk);   // a loop: enough to see it
        QDialog box;
        box.show();
        WaitFor([&box] { return QApplication::activeWindow() == &box; }, 1000);
        box.close();
        // The window manager gives the focus back to the dialog.
        dialog->activateWindow();
        WaitFor([this] { return QApplication::activeWindow() == dialog; }, 200);
        return int(platform::gui::mrOk);
    });
    ASSERT_NO_FATAL_FAILURE(Open());
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(Status(), kDenied);
    ASSERT_EQ(Asked().size(), 1u);
    EXPECT_EQ(Asked()[0].title, QString::fromUtf8("Zugriffsberechtigung prüfen ..."));
    EXPECT_EQ(Asked()[0].text, QString::fromUtf8("Sie besitzen keine Rechte\r\nzum Änderen der momentanen Einstellungen!"));
    EXPECT_EQ(Asked()[0].type, platform::gui::MsgType::Warning);
    EXPECT_EQ(Asked()[0].buttons, unsigned(platform::gui::mbOK));

    // The save is reported; the data folder, the file and the dialog stay.
    platform::gui::ClearAskedMessages();
    c->RadioButtonProgram->click();
    dialog->ButtonSaveSettings->click();
    ASSERT_EQ(Asked().size(), 1u);
    // In the program's language, as the class library's own texts are.
    EXPECT_EQ(Asked()[0].text, QString::fromUtf8("Schreiben in ") + AccessIni() + QString::fromUtf8(" nicht möglich."));
    EXPECT_EQ(DataDir, ExpectedAllUsersFolder());
    EXPECT_EQ(ReadFile(AccessIni()), before);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(QDir(Prog() + "ini").entryList(QDir::Files), QStringList{"Access.ini"});
    dialog->ButtonCancel->click();
    platform::gui::SetMessageResponder({});
}

// A program folder where no user may make a file, with an Access.ini that
// the users may write: the probe allows changes, and a save writes the file
// in place, whole, and leaves nothing beside it or in the per-user folder.
TEST_F(DataFolderDialogTest, AFolderThatTakesNoNewFileWithAWritableFileIsWrittenInPlace)
{
    QFile::setPermissions(Prog() + "ini", QFile::ReadOwner | QFile::ExeOwner);
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_EQ(Status(), kAllowed);
    EXPECT_TRUE(Asked().empty());
    c->RadioButtonProgram->click();
    dialog->ButtonSaveSettings->click();
    EXPECT_TRUE(Asked().empty());
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(DataDir, Prog());
    EXPECT_EQ(platform::TIniFile(AccessIni()).ReadString("Access", "Mode", ""), "AppDir");
    EXPECT_EQ(QDir(Prog() + "ini").entryList(QDir::Files | QDir::Hidden), QStringList{"Access.ini"});
    EXPECT_TRUE(QDir(platform::RecoveryFolder()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// "Netzlaufwerk" is none of the four known modes. The dialog then ticks nothing and takes the
// program folder as the free path, and a save with no button ticked stores FreeDataDir with that
// path.
TEST_F(DataFolderDialogTest, AnUnknownModeTicksNoButtonAndASaveStoresTheProgramFolderAsFreeFolder)
{
    platform::TIniFile(AccessIni()).WriteString("Access", "Mode", "Netzlaufwerk");
    // A button is ticked before the opening, so the test can see that the opening clears the tick
    // but leaves the panel colours alone.
    c->RadioButtonCurrentUser->setChecked(true);
    ASSERT_NO_FATAL_FAILURE(Open());
    for (QRadioButton *r : {c->RadioButtonAllUsers, c->RadioButtonCurrentUser, c->RadioButtonProgram, c->RadioButtonFreeData})
        EXPECT_FALSE(r->isChecked()) << r->objectName().toStdString();
    // The panels stay as the last ticked button left them.
    EXPECT_EQ(c->PanelCurrentUser->palette().color(QPalette::Window), DataFolderControls::ChosenPanelColor());
    EXPECT_EQ(c->StaticTextFreeDataPath->text(), Prog());

    // A browser that is cancelled keeps the free folder.
    c->Choice.BrowseFolder = [](const QString &, const QString &) { return std::optional<QString>(); };
    // The button for changing the path is enabled only while the free place is ticked.
    c->RadioButtonFreeData->setChecked(true);
    c->ButtonChangeFreePath->click();
    EXPECT_EQ(c->Choice.FreeDataPath, Prog());
    // Qt ignores setChecked(false) on the ticked button of an exclusive group. The rule is lifted
    // for a moment to get back to the state with no button ticked.
    c->RadioButtonFreeData->setAutoExclusive(false);
    c->RadioButtonFreeData->setChecked(false);
    c->RadioButtonFreeData->setAutoExclusive(true);

    dialog->ButtonSaveSettings->click();
    EXPECT_EQ(DataDir, Prog());
    // Opened after the save, so the values come from the file as it was just written.
    const platform::TIniFile ini(AccessIni());
    EXPECT_EQ(ini.ReadString("Access", "Mode", ""), "FreeDataDir");
    EXPECT_EQ(ini.ReadString("Access", "Path", ""), Prog());

    // Opened again, the stored free folder is ticked and shown.
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_TRUE(c->RadioButtonFreeData->isChecked());
    EXPECT_EQ(c->StaticTextFreeDataPath->text(), Prog());
    dialog->ButtonCancel->click();
}

// Leading folders give way to "..." one after another until the text fits the width. A file name
// at the end is kept even when it is too wide, whereas a path that is only folders can shrink to
// nothing.
TEST(DataFolderPaths, LongFolderPathsLoseTheirLeadingFoldersFirst)
{
    struct Case {
        const char *path;
        int width;   // one pixel per character
        const char *shown;
    };
    // The first path has 17 characters and fits 17. At 16, "home" is dropped and
    // "/.../anna/daten/" fits exactly. At 14, "anna" goes too, leaving 11 characters, and at 8
    // only "/.../" remains. At 4 the leading slash falls away, and at 3 nothing fits.
    // "/.../notes.txt" has 14 characters, so at 13 it also loses its slash.
    const Case cases[] = {
        {"/home/anna/daten/", 17, "/home/anna/daten/"},
        {"/home/anna/daten/", 16, "/.../anna/daten/"},
        {"/home/anna/daten/", 14, "/.../daten/"},
        {"/home/anna/daten/", 8, "/.../"},
        {"/home/anna/daten/", 4, ".../"},
        {"/home/anna/daten/", 3, ""},
        {"/a/b/notes.txt", 13, ".../notes.txt"},
        {"/a/b/notes.txt", 5, "notes.txt"},
        {"relative/folder/", 12, ".../folder/"},
    };
    for (const Case &k : cases) {
        // The measuring function is passed in, so the test counts characters and does not depend
        // on any font.
        const QString shown = MinimizeName(QString::fromLatin1(k.path), k.width,
                                           [](const QString &text) { return int(text.size()); });
        EXPECT_EQ(shown.toStdString(), k.shown) << k.path << " in " << k.width;
    }
}

TEST_F(DataFolderDialogTest, TheFolderBrowserStartsOnTheFreeFolderAndHandsBackTheChosenOne)
{
    QDir().mkpath(Prog() + "daten/neu");
    struct Case {
        bool accept;
        std::optional<QString> result;
    };
    for (const Case &k : {Case{true, Prog() + "daten/neu"}, Case{false, std::nullopt}}) {
        bool seen = false;
        // BrowseForFolder blocks until its window closes, so the checks are queued first and run
        // while it is open.
        QTimer::singleShot(0, [&] {
            auto *browser = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_TRUE(browser);
            EXPECT_EQ(browser->objectName(), "FolderBrowser");
            EXPECT_EQ(browser->findChild<QLabel *>("LabelPathSelectHint")->text(), "the hint");
            auto *tree = browser->findChild<QTreeView *>("TreeViewFolders");
            auto *model = qobject_cast<QFileSystemModel *>(tree->model());
            // The start folder was given as "daten/"; the model reports the selected folder
            // without the closing slash.
            EXPECT_EQ(model->filePath(tree->currentIndex()), Prog() + "daten");
            // The selection moves in both cases, so the cancelled one proves that a merely
            // selected folder is not handed back.
            tree->setCurrentIndex(model->index(Prog() + "daten/neu"));
            // Only confirming and cancelling: no button for a new folder.
            auto *buttons = browser->findChild<QDialogButtonBox *>();
            EXPECT_EQ(browser->findChildren<QPushButton *>().size(), 2);
            buttons->button(k.accept ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
            seen = true;
        });
        EXPECT_EQ(BrowseForFolder(MainForm, "the hint", Prog() + "daten/"), k.result);
        EXPECT_TRUE(seen);
    }
}

// A long free folder is shortened from its front to the width of its own
// text: the dialog, of a fixed size, keeps that size however often the main
// window's command opens it, and the folder's own name stays in sight, after
// the browser too.
TEST_F(DataFolderDialogTest, ALongFreeFolderKeepsTheDialogsSizeAtEveryOpening)
{
    const QString longFolder = "/srv/" + QStringLiteral("Messwerte der Kuehlhaeuser/").repeated(12) + "Halle 7/";
    platform::TIniFile(AccessIni()).WriteString("Access", "Mode", "FreeDataDir");
    platform::TIniFile(AccessIni()).WriteString("Access", "Path", longFolder);
    DataDir = longFolder;   // as the start reads it
    const auto expectWholeTail = [this](const char *when) {
        QLabel *path = c->StaticTextFreeDataPath;
        EXPECT_TRUE(path->text().startsWith("/.../")) << when << ": " << path->text().toStdString();
        EXPECT_TRUE(path->text().endsWith("/Halle 7/")) << when << ": " << path->text().toStdString();
        EXPECT_LE(path->fontMetrics().horizontalAdvance(path->text()), path->contentsRect().width()) << when;
    };
    std::vector<std::pair<int, int>> sizes;
    for (int i = 0; i < 5; ++i) {
        dialog->StatusBarSetDataDirectory->clearMessage();
        QTimer::singleShot(0, dialog, [&] {
            ASSERT_TRUE(WaitFor([this] { return !Status().isEmpty(); }));
            sizes.emplace_back(dialog->width(), dialog->height());
            expectWholeTail("opened");
            dialog->ButtonCancel->click();
        });
        MainForm->EinstellungSetDataDirectory->trigger();
    }
    ASSERT_EQ(sizes.size(), 5u);
    EXPECT_EQ(sizes, decltype(sizes)(5, sizes[0]));

    ASSERT_NO_FATAL_FAILURE(Open());
    c->Choice.BrowseFolder = [&longFolder](const QString &, const QString &) {
        return std::optional<QString>(longFolder + "Kammer 3");
    };
    c->ButtonChangeFreePath->click();
    EXPECT_TRUE(c->StaticTextFreeDataPath->text().endsWith("/Halle 7/Kammer 3/"));
    EXPECT_LE(c->StaticTextFreeDataPath->fontMetrics().horizontalAdvance(c->StaticTextFreeDataPath->text()),
              c->StaticTextFreeDataPath->contentsRect().width());
    QCoreApplication::processEvents();
    EXPECT_EQ(std::make_pair(dialog->width(), dialog->height()), sizes[0]) << "the browser's folder widens nothing either";
    dialog->ButtonCancel->click();
}
