// The options of the command line, the installer's name and switches, the
// failures of an installation attempt, and the log file.
#include "FakeSystem.h"
#include "KelmarTestSupport.h"
#include "kelmar/Kelmar.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

using namespace kelmar;
using kelmar::test::InCurrentFolder;
using kelmar::test::MakeSystem;

namespace {

// Version 6.1, product type 1, build 7601: the system for tests whose result depends on the
// options rather than on Windows.
std::shared_ptr<test::FakeSystem> amd64System()
{
    return MakeSystem(6, 1, 1, kArchitectureAmd64, 7601);
}

// calls counts every start, while file and arguments keep only the latest one.
struct StartRecord {
    int calls = 0;
    QString file;
    QStringList arguments;
};

// The record is captured by reference and must outlive the Kelmar that holds the starter. The
// result is copied and returned on each call; by default it reports a successful start without an
// error text.
InstallerStarter recordingStarter(StartRecord &record, StartResult result = {true, {}})
{
    return [&record, result](const QString &file, const QStringList &arguments) {
        ++record.calls;
        record.file = file;
        record.arguments = arguments;
        return result;
    };
}

} // namespace

TEST(KelmarOptions, FlagsAndFirstLogLines)
{
    // Options count in upper or lower case but need their slash: "AUTO" and "-S" change nothing.
    // /S switches on silent and automatic mode together, while /LM and /LOG leave automatic mode
    // off.
    const struct {
        QStringList arguments;
        bool autoMode, silent, legacy, log, dpSim;
    } cases[] = {
        {{}, false, false, false, false, false},
        {{"/AUTO"}, true, false, false, false, false},
        {{"/s"}, true, true, false, false, false},
        {{"/Silent"}, true, true, false, false, false},
        {{"/Something"}, true, true, false, false, false},  // any argument beginning with /S
        {{"/lm"}, false, false, true, false, false},
        {{"/log", "/DpSim"}, false, false, false, true, true},
        {{"x/auto/lmy"}, true, false, true, false, false},  // found anywhere in the line
        {{"AUTO", "-S", "LM", "\\LOG"}, false, false, false, false, false},
        {{"/S", "/LM", "/LOG", "/DPSIM", "/AUTO"}, true, true, true, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        // Constructing is enough: the flags and the first log lines are there before any
        // installation is attempted.
        const Kelmar kelmar(c.arguments, amd64System());
        EXPECT_EQ(kelmar.AutoMode, c.autoMode);
        EXPECT_EQ(kelmar.SilentMode, c.silent);
        EXPECT_EQ(kelmar.LegacyMode, c.legacy);
        EXPECT_EQ(kelmar.LogMode, c.log);
        EXPECT_EQ(kelmar.DpSimMode, c.dpSim);
        EXPECT_TRUE(kelmar.BasePath.isEmpty());
        auto tf = [](bool b) { return QString::fromLatin1(b ? "True" : "False"); };
        QStringList expected{"LogMode: " + tf(c.log), "AutoMode: " + tf(c.autoMode), "SilentMode: " + tf(c.silent),
                             "Legacymode: " + tf(c.legacy)};
        // The first four lines appear with either value, but this one only when the mode is on.
        if (c.dpSim)
            expected << "DpSimMode: True";
        EXPECT_EQ(kelmar.LogLines, expected);
    }
}

TEST(KelmarOptions, SwitchesByMode)
{
    // Each expected text begins with a space, so it can follow a file name directly:
    // "dpinstamd64.exe" and " /F /S" give "dpinstamd64.exe /F /S". /F is present in every mode.
    const struct {
        QStringList arguments;
        const char *switches;
    } cases[] = {
        {{}, " /F"}, {{"/AUTO"}, " /F"}, {{"/S"}, " /F /S"}, {{"/LM"}, " /F /LM"},
        // Legacy wins: the installer then runs with its window.
        {{"/SILENT", "/LM"}, " /F /LM"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Kelmar(c.arguments, amd64System()).InstallerSwitches().toStdString(), c.switches)
            << c.arguments.join(' ').toStdString();
}

// The installer is looked for in the current folder, so these tests need one that they can fill
// themselves.
class KelmarInstall : public InCurrentFolder {};

TEST_F(KelmarInstall, StartsTheInstallerOfTheArchitectureWithItsSwitches)
{
    // The architecture picks amd64 or x86 and /DPSIM puts "qz" in front. The two are independent,
    // so each architecture appears with and without it.
    const struct {
        QStringList arguments;
        std::uint16_t architecture;
        const char *file;
        QStringList switches;
    } cases[] = {
        {{"/s"}, kArchitectureAmd64, "dpinstamd64.exe", {"/F", "/S"}},
        {{}, kArchitectureIntel, "dpinstx86.exe", {"/F"}},
        {{"/DPSIM", "/lm"}, kArchitectureAmd64, "qzdpinstamd64.exe", {"/F", "/LM"}},
        {{"/dpsim", "/auto"}, kArchitectureIntel, "qzdpinstx86.exe", {"/F"}},
    };
    // All four files exist for every case, so the name that was started shows the choice and not
    // merely what was available. Plain text is enough, as the recording starter runs nothing.
    for (const char *name : {"dpinstamd64.exe", "dpinstx86.exe", "qzdpinstamd64.exe", "qzdpinstx86.exe"})
        writeFile(QLatin1String(name), "stub");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        StartRecord record;
        Kelmar kelmar(c.arguments, MakeSystem(6, 1, 1, c.architecture), recordingStarter(record));
        EXPECT_EQ(kelmar.InstallDriver(), Kelmar::InstallResult::Started);
        EXPECT_EQ(record.calls, 1);
        EXPECT_EQ(record.file, QLatin1String(c.file));
        EXPECT_EQ(record.arguments, c.switches);
        // The log joins the arguments with blanks, for example "started as: dpinstamd64.exe /F
        // /S".
        EXPECT_EQ(kelmar.LogLines.last(),
                  QStringLiteral("started as: ") + c.file + QLatin1Char(' ') + c.switches.join(QLatin1Char(' ')));
    }
    // Messages add up over the loop, so this one check covers all cases.
    EXPECT_TRUE(askedTexts().isEmpty());
}

TEST_F(KelmarInstall, FailedAttemptsShowTheirMessageAndStartNothing)
{
    // Only the x86 installer is a real file. The amd64 cases therefore fail before the starter is
    // reached, and the x86 case gets as far as the starter, which reports the error.
    writeFile(QStringLiteral("dpinstx86.exe"), "stub");
    QDir(folder.path()).mkdir(QStringLiteral("dpinstamd64.exe"));  // a folder is no installer
    const struct {
        const char *name;
        std::uint16_t architecture;
        StartResult start;
        Kelmar::InstallResult result;
        const char *message;
        const char *reason;
    } cases[] = {
        {"missing file", kArchitectureAmd64, {true, {}}, Kelmar::InstallResult::FileMissing,
         "File dpinstamd64.exedoesn't exist!", "dpinstamd64.exe /F (the file does not exist)"},
        {"unknown architecture", 5, {true, {}}, Kelmar::InstallResult::UnknownArchitecture,
         "Unknown processor architecture arm (5) found.\n\rA driver can not be installed!",
         "no driver for the processor architecture arm (5)"},
        {"ia64 is not installable", kArchitectureIa64, {true, {}}, Kelmar::InstallResult::UnknownArchitecture,
         "Unknown processor architecture ia64 (6) found.\n\rA driver can not be installed!",
         "no driver for the processor architecture ia64 (6)"},
        {"start failed", kArchitectureIntel, {false, QStringLiteral("Permission denied")},
         Kelmar::InstallResult::StartFailed, "File dpinstx86.exe could not be started: Permission denied",
         "dpinstx86.exe /F (Permission denied)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The messages are shared by the whole process; without this each case would also see
        // those of the cases before it.
        platform::gui::ClearAskedMessages();
        StartRecord record;
        Kelmar kelmar({"/LOG"}, MakeSystem(6, 1, 1, c.architecture), recordingStarter(record, c.start));
        const int linesBefore = kelmar.LogLines.size();
        EXPECT_EQ(kelmar.InstallDriver(), c.result);
        EXPECT_EQ(askedTexts(), QStringList{QString::fromLatin1(c.message)});
        // The architecture and the file are checked before the start, so the starter is called
        // only in the case where the start itself fails.
        EXPECT_EQ(record.calls, c.result == Kelmar::InstallResult::StartFailed ? 1 : 0);
        // A failed InstallDriver only keeps its reason in FailureReason. The line in the log comes
        // from the separate call to LogFailedStart below.
        EXPECT_EQ(kelmar.LogLines.size(), linesBefore);  // never "started as:"
        EXPECT_EQ(kelmar.FailureReason, QLatin1String(c.reason));
        kelmar.LogFailedStart();
        EXPECT_EQ(kelmar.LogLines.last(), QStringLiteral("could not be started: ") + QLatin1String(c.reason));
    }
}

TEST_F(KelmarInstall, RealStartRunsTheFileFromTheCurrentFolder)
{
    writeStubInstaller(QStringLiteral("dpinstamd64.exe"));
    // No starter is passed, so the file is really run; the record written by the stub is the
    // proof.
    Kelmar kelmar({"/SILENT"}, amd64System());
    ASSERT_EQ(kelmar.InstallDriver(), Kelmar::InstallResult::Started);
    // The installer is not waited for; wait for its record here.
    QDeadlineTimer deadline(10000);
    while (!QFileInfo::exists(folder.filePath(QStringLiteral("installer-args.txt"))) && !deadline.hasExpired())
        QThread::msleep(20);
    EXPECT_EQ(readFile(QStringLiteral("installer-args.txt")), QByteArray("dpinstamd64.exe\n/F\n/S\n"));
}

TEST_F(KelmarInstall, AnInstallerThatCannotRunIsReported)
{
    // Without the execute permission the file exists but cannot be started, which takes
    // InstallDriver past its check for a missing file. StartDetached is tried directly first, then
    // through Kelmar, where its failure becomes a box.
    writeStubInstaller(QStringLiteral("dpinstamd64.exe"), false);
    const StartResult result = StartDetached(QStringLiteral("dpinstamd64.exe"), {QStringLiteral("/F")});
    EXPECT_FALSE(result.started);
    EXPECT_FALSE(result.error.isEmpty());

    Kelmar kelmar({}, amd64System());
    EXPECT_EQ(kelmar.InstallDriver(), Kelmar::InstallResult::StartFailed);
    // Stops the test here if no box was shown, because first() must not be called on an empty
    // list.
    ASSERT_EQ(askedTexts().size(), 1);
    EXPECT_TRUE(askedTexts().first().startsWith(QLatin1String("File dpinstamd64.exe could not be started: ")));
}

TEST_F(KelmarInstall, LogIsWrittenOnlyWithTheOptionAndReplacesTheLastOne)
{
    writeFile(QStringLiteral("dpinstamd64.exe"), "stub");
    StartRecord record;

    Kelmar quiet({"/AUTO"}, amd64System(), recordingStarter(record));
    ASSERT_EQ(quiet.InstallDriver(), Kelmar::InstallResult::Started);
    // FormClose also returns true when there is nothing to write.
    EXPECT_TRUE(quiet.FormClose());
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("KelmarLog.txt"))));

    // Longer than the new log, which has 122 bytes. If the old file were overwritten without being
    // emptied, the rest of the z's would remain and the comparison would fail.
    writeFile(QStringLiteral("KelmarLog.txt"), QByteArray(500, 'z'));
    Kelmar logged({"/log", "/s", "/dpsim"}, amd64System(), recordingStarter(record));
    // Written after the constructor has run, which is early enough because the file is needed only
    // by InstallDriver.
    writeFile(QStringLiteral("qzdpinstamd64.exe"), "stub");
    ASSERT_EQ(logged.InstallDriver(), Kelmar::InstallResult::Started);
    EXPECT_TRUE(logged.FormClose());
    EXPECT_EQ(readFile(QStringLiteral("KelmarLog.txt")),
              QByteArray("LogMode: True\r\nAutoMode: True\r\nSilentMode: True\r\nLegacymode: False\r\n"
                         "DpSimMode: True\r\nstarted as: qzdpinstamd64.exe /F /S\r\n"));
}

TEST_F(KelmarInstall, ALogThatCannotBeWrittenIsShown)
{
    // A folder with the log's name cannot be opened for writing, whatever rights the user running
    // the test has.
    QDir(folder.path()).mkdir(QStringLiteral("KelmarLog.txt"));
    Kelmar kelmar({"/LOG"}, amd64System());
    EXPECT_FALSE(kelmar.FormClose());
    ASSERT_EQ(askedTexts().size(), 1);
    EXPECT_TRUE(askedTexts().first().contains(QLatin1String("KelmarLog.txt")));
}
