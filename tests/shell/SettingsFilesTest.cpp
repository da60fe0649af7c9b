// The shell's folders and settings files: what a start reads and writes in
// ini/Access.ini and the per-user ini/Quorvel.ini, byte by byte, and how the
// registry default of the language is taken.
#include "ShellFixture.h"

#include "platform/AppContext.h"
#include "platform/IniFile.h"
#include "platform/LanguageText.h"
#include "shell/MainForm.h"
#include "shell/PrgMainTexts.h"
#include "shell/ShellSettings.h"
#include "shell/ShellValues.h"
#include "tests/common/WriteFaults.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

using namespace shell;

namespace {

// Everything a first start writes after the [Access] section. The values are zeros and not the
// defaults for missing keys, where UseLimits is on and DeltaHMolK is 83,144.
const QByteArray kFirstStartSettings =
    "[Permission]\r\nCheck=1\r\n\r\n"
    "[Start]\r\nOnline=0\r\nUseLimits=0\r\n\r\n"
    "[MKT]\r\nShowStdAviation=0\r\nShowVariance=0\r\nShowLifetime=0\r\nShowRefMarks=0\r\nShowMKTResult=0\r\n"
    "TempUnitIdx=0\r\nTempUnitCaption=\r\nDeltaHMolK=0\r\nStdRefTemp=0\r\n"
    "RefTemp0=0\r\nRefTemp1=0\r\nRefTemp2=0\r\nRefDays0=0\r\nRefDays1=0\r\nRefDays2=0\r\n";

// The four numbers of the window place all differ, so a swap of two keys would be noticed. There
// is no Caption key; closing the window adds it.
const QByteArray kUserIni = "[Settings]\r\nLanguage=1\r\n\r\n"
                            "[Form]\r\nTop=30\r\nLeft=40\r\nHeight=500\r\nWidth=700\r\nInitMax=0\r\n\r\n"
                            "[COM]\r\nPort=3\r\nBaud=9600\r\nDefault=00\r\n";

} // namespace

// A calculation on two strings, so it needs no fixture, no folders and no window.
TEST(ShellFolders, ProfileSuffixOfAppDataGoesIntoTheAllUsersFolder)
{
    struct Case {
        const char *appData, *allUsers, *userFolder, *allUsersFolder;
    };
    // The suffix runs from the last slash to the end. For "/home/anna/AppData/Roaming" it is
    // "/Roaming", which goes between "/ProgramData" and "/Quorvel/". For "/a/b/" it is the closing
    // slash alone, hence the double slash in "/P//Quorvel/".
    const Case cases[] = {
        {"/home/anna/AppData/Roaming", "/ProgramData", "/home/anna/AppData/Roaming/Quorvel/",
         "/ProgramData/Roaming/Quorvel/"},
        // No APPDATA: the user folder is "/Quorvel/" alone, a path relative to nothing.
        {"", "/ProgramData", "/Quorvel/", "/ProgramData/Quorvel/"},
        // The only '/' is the first character: no suffix.
        {"/Roaming", "/ProgramData", "/Roaming/Quorvel/", "/ProgramData/Quorvel/"},
        {"relative/dir", "", "relative/dir/Quorvel/", "/dir/Quorvel/"},
        {"/a/b/", "/P", "/a/b//Quorvel/", "/P//Quorvel/"},
    };
    for (const Case &c : cases) {
        const ShellFolderSet f = ComputeShellFolders(QString::fromLatin1(c.appData), QString::fromLatin1(c.allUsers));
        // Compared as std::string so that a failure prints readable paths.
        EXPECT_EQ(f.UserFolder.toStdString(), c.userFolder) << c.appData;
        EXPECT_EQ(f.AllUsersFolder.toStdString(), c.allUsersFolder) << c.appData;
    }
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class SettingsFilesTest : public ShellFixture {};

TEST_F(SettingsFilesTest, FirstStartWritesAccessIniForTheMeasureFolderBesideTheProgram)
{
    struct Case {
        bool measureFolder;
        const char *mode;
    };
    for (const Case c : {Case{true, "AppDir"}, Case{false, "AllUsersDir"}}) {
        SCOPED_TRACE(c.mode);
        // Wipes the Access.ini of the round before, so that each round is a first start again.
        QDir(Prog()).removeRecursively();
        QDir().mkpath(Prog());
        if (c.measureFolder)
            QDir().mkpath(Prog() + "Measure");
        // The main window of the round before goes first, since StartMainWindow() puts a new one
        // in its place.
        delete MainForm;
        TMainForm *w = StartMainWindow();
        ASSERT_NE(w, nullptr);

        // Only the mode depends on the Measure folder; the sections after it are the same in both
        // rounds.
        EXPECT_EQ(ReadFile(AccessIni()), "[Access]\r\nMode=" + QByteArray(c.mode) + "\r\n\r\n" + kFirstStartSettings);
        const QString dataDir = c.measureFolder ? Prog() : ExpectedAllUsersFolder();
        EXPECT_EQ(DataDir, dataDir);
        EXPECT_EQ(platform::App().DataDir, dataDir);
        // The log of missing language keys follows the data folder, not the program folder.
        EXPECT_EQ(platform::MissingKeyLog(), dataDir + "ini/Language.log");
        EXPECT_EQ(UserFolder, ExpectedUserFolder());
        EXPECT_EQ(AllUsersFolder, ExpectedAllUsersFolder());
        EXPECT_EQ(UserIniFile, UserIni());
        EXPECT_EQ(AccessIniFile, AccessIni());
        EXPECT_EQ(ExeDir, Prog());
        // Nothing is written per user before the close.
        EXPECT_FALSE(QFileInfo::exists(UserIni()));
    }
}

// A file that is already there is only read: the short ones below do not even gain the sections
// that a first start would write.
TEST_F(SettingsFilesTest, EachDataFolderModeGivesItsFolderAndLeavesTheFileAsItWas)
{
    struct Case {
        QByteArray access;
        QString dataDir;
    };
    // The mode is compared with regard to case, so "appdir" is not "AppDir" and ends in the fixed
    // folder. An empty value is not the same as a missing key either: the first gives the fixed
    // folder, the second the all-users folder.
    const Case cases[] = {
        {"[Access]\r\nMode=AllUsersDir\r\n", ExpectedAllUsersFolder()},
        {"[Access]\r\nMode=UserDir\r\n", ExpectedUserFolder()},
        {"[Access]\r\nMode=AppDir\r\n", Prog()},
        {"[Access]\r\nMode=FreeDataDir\r\nPath=/srv/messwerte/\r\n", "/srv/messwerte/"},
        // A free folder without a path, and any other mode, give the fixed folder.
        {"[Access]\r\nMode=FreeDataDir\r\n", kFixedDataFolder},
        {"[Access]\r\nMode=\r\n", kFixedDataFolder},
        {"[Access]\r\nMode=appdir\r\n", kFixedDataFolder},
        // No mode at all reads as the default, the all-users folder.
        {"[Use]\r\nPcSound=1\r\n", ExpectedAllUsersFolder()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.access.toStdString());
        WriteFile(AccessIni(), c.access);
        delete MainForm;
        StartMainWindow();
        EXPECT_EQ(DataDir, c.dataDir);
        EXPECT_EQ(platform::MissingKeyLog(), c.dataDir + "ini/Language.log");
        // Read after the start, to show that neither the fallback nor the default was written
        // back.
        EXPECT_EQ(ReadFile(AccessIni()), c.access);
    }
}

TEST_F(SettingsFilesTest, ProgramSettingsAreReadWithTheirDefaultsAndWrittenBackInTheLocaleFormat)
{
    // The literal is broken after \xB0 because the F that follows is a hexadecimal digit and would
    // be read as part of the escape. Sections follow each other without blank lines, which the
    // write further down keeps.
    WriteFile(AccessIni(), "[Access]\r\nMode=UserDir\r\n[Use]\r\nPcSound=0\r\n"
                           "[Start]\r\nOnline=0\r\n"
                           "[MKT]\r\nTempUnitIdx=65537\r\nTempUnitCaption=\xB0" "F (Fahrenheit) and more\r\n"
                           "RefTemp1=2,5\r\nRefDays2=x\r\n");
    TMainForm *w = StartMainWindow();
    EXPECT_FALSE(PcSound);
    EXPECT_FALSE(platform::App().PcSound);
    EXPECT_FALSE(w->Online);
    // From here on, missing keys take their defaults, and those are not all alike: the limits and
    // the standard deviation are on, the variance is off.
    EXPECT_TRUE(w->UseLimits);
    EXPECT_TRUE(w->ShowStdAviation);
    EXPECT_FALSE(w->ShowVariance);
    // Only the low 16 bits of the index count: 65537 is 65536 + 1 and is read as 1.
    EXPECT_EQ(w->TempUnitIdx, 1);
    EXPECT_EQ(w->TempUnitCaption, QString::fromUtf8("°F (Fahrenheit)"));
    EXPECT_DOUBLE_EQ(w->DeltaHMolK, 83.144);
    EXPECT_DOUBLE_EQ(w->StdRefTemp, 4.0);
    // "2,5" is read with the decimal comma.
    EXPECT_DOUBLE_EQ(w->RefTemp[1], 2.5);
    // "x" is no number and gives 0, which the write below then stores in its place.
    EXPECT_DOUBLE_EQ(w->RefDays[2], 0);

    // What the data-folder dialog does after its choice.
    SetDataDir("/srv/daten/");
    // The path written is that of the current data folder, so the folder has to be set before this
    // call.
    w->WriteAccessIni("FreeDataDir");
    // Keys that were there keep their place, as RefTemp1 does before ShowStdAviation; missing ones
    // are added at the end of their section, and the missing [Permission] section at the end of
    // the file. The file now holds what was read, so 65537 has become 1 and the long unit is cut.
    EXPECT_EQ(ReadFile(AccessIni()),
              QString::fromUtf8("[Access]\r\nMode=FreeDataDir\r\nPath=/srv/daten/\r\n[Use]\r\nPcSound=0\r\n"
                                "[Start]\r\nOnline=0\r\nUseLimits=1\r\n"
                                "[MKT]\r\nTempUnitIdx=1\r\nTempUnitCaption=°F (Fahrenheit)\r\n"
                                "RefTemp1=2,5\r\nRefDays2=0\r\nShowStdAviation=1\r\nShowVariance=0\r\n"
                                "ShowLifetime=0\r\nShowRefMarks=0\r\nShowMKTResult=0\r\nDeltaHMolK=83,144\r\n"
                                "StdRefTemp=4\r\nRefTemp0=0\r\nRefTemp2=0\r\nRefDays0=0\r\nRefDays1=0\r\n"
                                "\r\n[Permission]\r\nCheck=1\r\n")
                  .toLatin1());
}

// Two sources are tried in a fixed order: the per-user file if it exists, otherwise the registry
// value.
TEST_F(SettingsFilesTest, WithoutPerUserFileTheRegistryChoosesTheLanguage)
{
    CopyLanguageFiles();
    struct Case {
        const char *registry;   // nullptr: no key file
        bool userFileWithoutLanguage;
        int language;
        const char *fileMenu;
    };
    // 7 stands for German and 12 for French; 0x0C is the same 12 in hexadecimal. Any other number,
    // a text or no value at all gives English.
    const Case cases[] = {
        {"7", false, 1, "&Datei"},
        {"12", false, 2, "&Fichier"},
        {"9", false, 0, "&File"},
        {"0x0C", false, 2, "&Fichier"},
        {"Deutsch", false, 0, "&File"},
        {nullptr, false, 0, "&File"},
        // A per-user file wins; without its key the language is German.
        {"12", true, 1, "&Datei"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.registry ? c.registry : "no registry");
        // Both sources are removed at the start of each round, so that nothing from the round
        // before can choose the language.
        QFile::remove(RegistryFile());
        if (c.registry)
            WriteRegistry(QString::fromLatin1(c.registry));
        QFile::remove(UserIni());
        if (c.userFileWithoutLanguage)
            WriteFile(UserIni(), "[Form]\r\nTop=10\r\n");
        delete MainForm;
        TMainForm *w = StartMainWindow();
        EXPECT_EQ(LanguageIndex, c.language);
        // The order follows LanguageIndex: 0 English, 1 German, 2 French.
        const char *suffix[] = {"_EN", "_DE", "_FR"};
        EXPECT_EQ(platform::LanguageFile(), Prog() + "Language" + suffix[c.language] + ".ini");
        EXPECT_EQ(w->Datei1->title().toStdString(), c.fileMenu);
    }
}

TEST_F(SettingsFilesTest, PerUserFileSetsLanguageAndWindowPlace)
{
    CopyLanguageFiles();
    // Four different numbers, so that exchanged keys would show: Left and Top become the point
    // (44, 33), Width and Height the size 566 by 455.
    WriteFile(UserIni(), "[Settings]\r\nLanguage=2\r\n[Form]\r\nTop=33\r\nLeft=44\r\nHeight=455\r\nWidth=566\r\n");
    TMainForm *w = StartMainWindow();
    EXPECT_EQ(LanguageIndex, 2);
    EXPECT_EQ(w->pos(), QPoint(44, 33));
    EXPECT_EQ(w->size(), QSize(566, 455));
    EXPECT_FALSE(w->isMaximized());
    EXPECT_TRUE(ApplicationHelpFile.endsWith("Help/Quorvel_FR.chm"));

    // No place is stored this time, so the window takes the default one as its normal geometry
    // although it comes up maximised.
    WriteFile(UserIni(), "[Settings]\r\nLanguage=5\r\n[Form]\r\nInitMax=1\r\n");
    delete MainForm;
    w = StartMainWindow();
    // An index of no language reads the English file.
    EXPECT_EQ(LanguageIndex, 5);
    EXPECT_EQ(platform::LanguageFile(), Prog() + "Language_EN.ini");
    EXPECT_TRUE(w->isMaximized());
    EXPECT_EQ(w->normalGeometry(), QRect(10, 10, 640, 480));
}

// A maximised window comes back maximised, covering its screen, with its
// normal place kept; a stored place that no screen shows in full gives the
// design size, centred.
TEST_F(SettingsFilesTest, TheStoredWindowStateComesBackOnAScreen)
{
    CopyLanguageFiles();
    // Taken from the screen the test runs on, so the cases hold for any desktop on which the
    // stored place of 720 by 500 and the design size fit.
    const QRect desk = QGuiApplication::primaryScreen()->availableGeometry();
    // 900 by 734 is the design size. On a free area of 1920 by 1080 starting at the origin this
    // gives (510, 173).
    const QPoint centred(desk.x() + (desk.width() - 900) / 2, desk.y() + (desk.height() - 734) / 2);
    // The arguments come in the order of the ini keys, while QRect takes left, top, width, height:
    // form(30, 40, 500, 720, false) belongs to QRect(40, 30, 720, 500).
    const auto form = [](int top, int left, int height, int width, bool max) {
        return QByteArray("[Settings]\r\nLanguage=0\r\n[Form]\r\nTop=") + QByteArray::number(top) + "\r\nLeft="
            + QByteArray::number(left) + "\r\nHeight=" + QByteArray::number(height) + "\r\nWidth="
            + QByteArray::number(width) + "\r\nInitMax=" + (max ? "1" : "0") + "\r\n";
    };
    struct Case {
        const char *what;
        QByteArray ini;
        bool maximised;
        QRect normal;   // as the window is placed before it is shown
    };
    // Each rejected place fails for one reason: beyond the right edge, above the top, one pixel
    // too wide, or without a size. The last case shows that the check also applies to the normal
    // place kept behind a maximised window.
    const Case cases[] = {
        {"maximised, no place stored", "[Settings]\r\nLanguage=0\r\n[Form]\r\nInitMax=1\r\n", true, QRect(10, 10, 640, 480)},
        {"maximised, a place stored", form(30, 40, 500, 720, true), true, QRect(40, 30, 720, 500)},
        {"on the screen", form(30, 40, 500, 720, false), false, QRect(40, 30, 720, 500)},
        {"right of every screen", form(30, desk.right() + 100, 500, 720, false), false, QRect(centred, QSize(900, 734))},
        {"above every screen", form(desk.top() - 600, 40, 500, 720, false), false, QRect(centred, QSize(900, 734))},
        {"wider than the screen", form(30, 40, 500, desk.width() + 1, false), false, QRect(centred, QSize(900, 734))},
        {"no size", form(30, 40, 0, 0, false), false, QRect(centred, QSize(900, 734))},
        {"maximised, its place off the screens", form(-4000, -4000, 500, 720, true), true,
         QRect(centred, QSize(900, 734))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(UserIni(), c.ini);
        delete MainForm;
        TMainForm *w = StartMainWindow();
        EXPECT_EQ(w->isMaximized(), c.maximised);
        // Checked before the window is shown, when no window manager can have changed the geometry
        // yet.
        EXPECT_EQ(w->normalGeometry(), c.normal);
        w->show();
        QCoreApplication::processEvents();
        // Asked again once the events of showing have run, because that is when a maximised state
        // could be lost.
        EXPECT_EQ(w->isMaximized(), c.maximised);
        if (c.maximised)
            EXPECT_TRUE(w->frameGeometry().contains(desk)) << "covers the screen";
        else
            EXPECT_EQ(w->pos(), c.normal.topLeft());
    }
}

// The window has the size its contents need by the time it is mapped: a
// window manager un-maximises a window that resizes itself once it is on the
// screen, which a layout that grew during the first show did to a maximised
// start.
TEST_F(SettingsFilesTest, TheWindowHasItsSizeWhenItIsMapped)
{
    CopyLanguageFiles();
    // The texts differ in length from language to language, and so does the room the contents
    // need.
    for (const char *language : {"0", "1", "2"}) {
        SCOPED_TRACE(language);
        WriteFile(UserIni(), QByteArray("[Settings]\r\nLanguage=") + language +
                                 "\r\n[Form]\r\nTop=30\r\nLeft=40\r\nHeight=200\r\nWidth=300\r\nInitMax=0\r\n");
        delete MainForm;
        TMainForm *w = StartMainWindow();
        w->show();
        // Taken directly after show(), before any event is handled; a layout that still grew the
        // window would do so in the processEvents() that follows.
        const QSize shown = w->size();
        QCoreApplication::processEvents();
        EXPECT_EQ(w->size(), shown);
    }
}

TEST_F(SettingsFilesTest, CloseWritesThePerUserFileInNormalAndMaximisedState)
{
    CopyLanguageFiles();
    struct Case {
        bool maximised;
        QByteArray expected;
    };
    // The window is moved to 41, 31 and sized to 701 by 501 in both cases, each value one more
    // than the stored one. The numbers in the file thus tell whether the new place was written or
    // the old one kept.
    const Case cases[] = {
        {false, "[Settings]\r\nLanguage=1\r\n\r\n"
                "[Form]\r\nTop=31\r\nLeft=41\r\nHeight=501\r\nWidth=701\r\nInitMax=0\r\nCaption=Quorvel\r\n\r\n"
                "[COM]\r\nPort=3\r\nBaud=9600\r\nDefault=00\r\n"},
        // A maximised window keeps the place of its last normal close.
        {true, "[Settings]\r\nLanguage=1\r\n\r\n"
               "[Form]\r\nTop=30\r\nLeft=40\r\nHeight=500\r\nWidth=700\r\nInitMax=1\r\nCaption=Quorvel\r\n\r\n"
               "[COM]\r\nPort=3\r\nBaud=9600\r\nDefault=00\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.maximised ? "maximised" : "normal");
        WriteFile(UserIni(), kUserIni);
        delete MainForm;
        TMainForm *w = StartMainWindow();
        // Done before the window is maximised, so the second case has a changed normal place that
        // must not reach the file.
        w->move(41, 31);
        w->resize(701, 501);
        if (c.maximised)
            w->setWindowState(Qt::WindowMaximized);
        bool closed = false;
        // The signal is checked besides the result of close(), as the sign for the rest of the
        // program that the main window has gone.
        QObject::connect(w, &TMainForm::mainWindowClosed, [&closed] { closed = true; });
        EXPECT_TRUE(w->close());
        EXPECT_TRUE(closed);
        EXPECT_EQ(ReadFile(UserIni()), c.expected);
    }
}

TEST_F(SettingsFilesTest, FirstCloseCreatesThePerUserFolderAndFile)
{
    CopyLanguageFiles();
    // There is no per-user file yet, so the language written at the close is the one the registry
    // gave.
    WriteRegistry("12");
    TMainForm *w = StartMainWindow();
    w->setWindowState(Qt::WindowMaximized);
    EXPECT_TRUE(w->close());
    // With no earlier normal close to keep, a maximised window stores no place at all: Top, Left,
    // Height and Width are absent.
    EXPECT_EQ(ReadFile(UserIni()), "[Form]\r\nCaption=Quorvel\r\nInitMax=1\r\n\r\n[Settings]\r\nLanguage=2\r\n");
}

TEST_F(SettingsFilesTest, WriteFailuresAreReportedAndTheProgramGoesOn)
{
    CopyLanguageFiles();
    WriteRegistry("7");
    // A file where the ini folders belong: neither ini file can be written.
    WriteFile(Prog() + "ini", "not a folder");
    // A plain file in the way makes the write fail whatever the permissions of the account running
    // the test.
    WriteFile(ExpectedUserFolder() + "ini", "not a folder");
    TMainForm *w = StartMainWindow();
    // One message and not two: the start writes Access.ini only, and the per-user file is not
    // written before the close.
    ASSERT_EQ(Asked().size(), 1u);
    EXPECT_EQ(Asked()[0].type, platform::gui::MsgType::Error);
    EXPECT_TRUE(Asked()[0].text.contains(AccessIni())) << Asked()[0].text.toStdString();
    // Start-up went on: the registry's language, the folder chosen.
    EXPECT_EQ(LanguageIndex, 1);
    EXPECT_EQ(w->Datei1->title(), "&Datei");
    EXPECT_EQ(DataDir, ExpectedAllUsersFolder());

    // Cleared so that the count after the close covers the close alone.
    platform::gui::ClearAskedMessages();
    bool closed = false;
    QObject::connect(w, &TMainForm::mainWindowClosed, [&closed] { closed = true; });
    // The failed write is reported but does not keep the window open.
    EXPECT_TRUE(w->close());
    EXPECT_TRUE(closed);
    ASSERT_EQ(Asked().size(), 1u);
    EXPECT_EQ(Asked()[0].title, QString::fromUtf8("Ini Datei Schreibfehler"));
    EXPECT_EQ(Asked()[0].text,
              QString::fromUtf8("Die Datei Quorvel.ini kann nicht geschrieben werden (schreibgeschützt)!\r\n\"") +
                  UserIni() + "\"");
}

TEST_F(SettingsFilesTest, DamagedSettingsFilesReadAsDefaults)
{
    // Each number is broken in its own way: no digits, a value far beyond 32 bits, a lone minus
    // sign, a doubled equals sign, and a digit followed by a letter.
    static const char raw[] = "\x00\xff[Access\r\nMode\r\n=AppDir\r\n\x01\x02[Form]]\r\nTop=abc\r\n"
                              "Width=99999999999999\r\nHeight=-\r\nLeft==7\r\n[Settings]\r\nLanguage=1x\r\n";
    // The length is given explicitly because the data begins with a zero byte, at which a plain C
    // string would end; the minus one leaves out the terminator added by the compiler.
    QByteArray garbage(raw, sizeof(raw) - 1);
    // A single line of 70000 characters without an end, longer than 65535.
    garbage += QByteArray(70000, 'x');
    WriteFile(AccessIni(), garbage);
    WriteFile(UserIni(), garbage);
    TMainForm *w = StartMainWindow();
    EXPECT_EQ(DataDir, ExpectedAllUsersFolder());
    // German is the default as soon as a per-user file exists, even an unreadable one; the
    // registry is not asked.
    EXPECT_EQ(LanguageIndex, 1);
    EXPECT_EQ(w->pos(), QPoint(10, 10));
    EXPECT_EQ(w->size(), QSize(640, 480));
}

// A program folder and a per-user ini folder that take no new file: both ini
// files are written in place. A kill half way through either write leaves a
// file that is neither the old nor the new; the next start puts the old one
// back before it reads it, so the data folder, the language and the window
// place are those chosen before.
TEST_F(SettingsFilesTest, AKillWhileAnIniFileIsWrittenInPlaceLosesNothingAtTheNextStart)
{
    CopyLanguageFiles();
    const QByteArray access = "[Access]\r\nMode=FreeDataDir\r\nPath=/srv/messwerte/\r\n";
    WriteFile(AccessIni(), access);
    WriteFile(UserIni(), kUserIni);
    {
        // Both scopes end with this block, after the first window has been deleted, so the second
        // start runs without them.
        test_common::ReadOnlyFolderScope programIni(Prog() + "ini");
        test_common::ReadOnlyFolderScope userIni(ExpectedUserFolder() + "ini");
        TMainForm *w = StartMainWindow();
        ASSERT_EQ(DataDir, "/srv/messwerte/");
        {
            test_common::WriteFaultScope kill(platform::WriteFault::Kind::Kill, 60, true);
            // Called directly, the write passes its error on to the caller; in the close below
            // nothing is thrown out to the test.
            EXPECT_THROW(w->WriteAccessIni("AppDir"), platform::IniWriteError);
            // Makes sure that the write was really cut short; otherwise the test could pass
            // without any damage.
            ASSERT_TRUE(kill.Met());
        }
        {
            test_common::WriteFaultScope kill(platform::WriteFault::Kind::Kill, 60, true);
            // Gives the close a new place to write, so the file would differ from the old one even
            // if the write went through.
            w->move(300, 200);
            w->close();
            ASSERT_TRUE(kill.Met());
        }
        // The files must be damaged at this point, or finding the old contents later would prove
        // nothing.
        EXPECT_NE(ReadFile(AccessIni()), access);
        EXPECT_NE(ReadFile(UserIni()), kUserIni);
        // One copy of the old contents for each of the two files.
        EXPECT_EQ(QDir(platform::RecoveryFolder()).entryList(QDir::Files).size(), 2);
        delete MainForm;
    }
    // Drops the messages of the interrupted run, so that the check at the end speaks for the
    // second start only.
    platform::gui::ClearAskedMessages();
    TMainForm *w = StartMainWindow();
    EXPECT_EQ(ReadFile(AccessIni()), access);
    EXPECT_EQ(ReadFile(UserIni()), kUserIni);
    EXPECT_EQ(DataDir, "/srv/messwerte/");
    EXPECT_EQ(LanguageIndex, 1);
    // The place from before the move to 300, 200, which was never stored completely.
    EXPECT_EQ(w->pos(), QPoint(40, 30));
    // The copies are removed once they have been put back, so a later start cannot overwrite newer
    // settings with them.
    EXPECT_TRUE(QDir(platform::RecoveryFolder()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(Asked().empty());
}
