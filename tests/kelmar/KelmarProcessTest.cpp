// Kelmar as the user starts it: the built program, run offscreen in a folder
// with a simulated Windows and a stub installer that records its arguments.
// Message boxes are answered by script (KELMAR_ANSWER_BOXES) and recorded.
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// QUORVEL_PROGRAM_DIR must expand to a string literal, since "/Kelmar" is joined to it at compile
// time.
const QString kKelmar = QStringLiteral(QUORVEL_PROGRAM_DIR "/Kelmar");

// Architecture is 0 here but NativeArchitecture is 9. The runs on this system expect
// dpinstamd64.exe, so they also show that the native value decides.
const char *const kWindows7x64 =
    "[Platform]\nMajorVersion=6\nMinorVersion=1\nBuildNumber=7601\nPlatformId=2\nCSDVersion=Service Pack 1\n"
    "ServicePackMajor=1\nSuiteMask=0x0100\nProductType=1\nArchitecture=0\nNativeArchitecture=9\nProductInfo=48\n";
// There is no NativeArchitecture line, so Architecture=0 decides and the x86 installer is
// expected.
const char *const kWindowsXpX86 =
    "[Platform]\nMajorVersion=5\nMinorVersion=1\nBuildNumber=2600\nPlatformId=2\nCSDVersion=Service Pack 3\n"
    "SuiteMask=0x0200\nProductType=1\nArchitecture=0\n";
const char *const kVistaX86 =
    "[Platform]\nMajorVersion=6\nMinorVersion=0\nBuildNumber=6002\nProductType=1\nArchitecture=0\n"
    "NativeArchitecture=0\nProductInfo=3\n";
// Code 5 is reported as "arm (5)" and has no installer, which makes this the system for the
// refused case.
const char *const kArmSystem = "[Platform]\nMajorVersion=6\nMinorVersion=2\nProductType=1\nArchitecture=5\n";

// One run of Kelmar in a folder of its own.
struct KelmarRun {
    // Declared before process and so destroyed after it: the folder is removed only once the
    // program that works in it is gone.
    QTemporaryDir folder;
    QProcess process;

    // Prepares the folder and environment but starts nothing, so a test can still remove
    // installers, change their permissions or set another program before start(). A null
    // platformFile leaves KELMAR_PLATFORM unset.
    KelmarRun(const char *platformFile, const QStringList &installers, const QString &program = kKelmar)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // The record lies in the run's own folder, so runs that overlap do not mix their boxes.
        environment.insert(QStringLiteral("KELMAR_ANSWER_BOXES"), path("boxes.jsonl"));
        // A value inherited from the shell that runs the tests would otherwise decide the runs
        // that pass no platform file.
        environment.remove(QStringLiteral("KELMAR_PLATFORM"));
        if (platformFile) {
            write("platform.ini", platformFile);
            environment.insert(QStringLiteral("KELMAR_PLATFORM"), path("platform.ini"));
        }
        for (const QString &installer : installers) {
            // The stub writes its own name and each argument on a line of its own, so
            // "dpinstamd64.exe /F /S" becomes "dpinstamd64.exe\n/F\n/S\n". It writes to args.tmp
            // and renames that at the end, so whoever polls for installer-args.txt never reads
            // half a record.
            write(installer,
                  "#!/bin/sh\n"
                  "{ printf '%s\\n' \"$0\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > args.tmp\n"
                  "mv args.tmp installer-args.txt\n");
            // A newly written file has no execute permission, and without it the start of the stub
            // would fail.
            QFile::setPermissions(path(installer), QFile::permissions(path(installer)) | QFileDevice::ExeOwner);
        }
        process.setProcessEnvironment(environment);
        // Installers are named without a path and KelmarLog.txt is read back from this folder, so
        // the program has to run in it.
        process.setWorkingDirectory(folder.path());
        m_program = program;
    }

    void setProgram(const QString &program) { m_program = program; }
    void start(const QStringList &arguments)
    {
        // A failed start is recorded without ending the test. waitForExit() then returns -1,
        // because there is no process to wait for.
        process.start(m_program, arguments);
        EXPECT_TRUE(process.waitForStarted(10000)) << process.errorString().toStdString();
    }

    QString path(const QString &name) const { return folder.filePath(name); }

    // Waits for Kelmar to end by itself: its exit code, or -1 when it did not
    // end (or crashed).
    int waitForExit()
    {
        // Exit codes on Linux lie between 0 and 255, so -1 cannot be mistaken for one. A program
        // still running after 20 seconds is left alone here and killed by the destructor.
        if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit)
            return -1;
        return process.exitCode();
    }

    void write(const QString &name, const QByteArray &contents) const
    {
        QFile file(path(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(contents);
    }

    // A missing file reads as empty, which is how boxes() returns an empty list when no box was
    // recorded.
    QByteArray read(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The installer is not waited for by Kelmar; its record may come after Kelmar ended.
    QByteArray installerArguments() const
    {
        // Polls every 20 ms for at most 10 seconds. On a timeout the result is empty, so the
        // caller's comparison fails rather than hangs.
        QDeadlineTimer deadline(10000);
        while (!QFileInfo::exists(path("installer-args.txt")) && !deadline.hasExpired())
            QThread::msleep(20);
        return read("installer-args.txt");
    }

    QStringList boxes() const
    {
        // The record holds one JSON object per line. Splitting also yields an empty piece after
        // the last line break, which is skipped.
        QStringList texts;
        for (const QByteArray &line : read("boxes.jsonl").split('\n'))
            if (!line.isEmpty())
                texts << QJsonDocument::fromJson(line).object().value(QStringLiteral("text")).toString();
        return texts;
    }

    QStringList waitForBoxes(int count) const
    {
        QDeadlineTimer deadline(15000);
        while (boxes().size() < count && !deadline.hasExpired())
            QThread::msleep(50);
        return boxes();
    }

    ~KelmarRun()
    {
        // Reached with a live process when a check failed early or the program hung. Waiting after
        // the kill makes sure it has ended before the folder is deleted.
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }

private:
    QString m_program;
};

class KelmarProcess : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps gtest from running the test body, so an unbuilt program
        // gives one clear message instead of many start errors.
        if (!QFileInfo(kKelmar).isExecutable())
            FAIL() << "the Kelmar program is not built: " << kKelmar.toStdString();
    }
};

} // namespace

TEST_F(KelmarProcess, AutoModesStartTheInstallerWithTheirSwitchesAndLog)
{
    // The flags are logged as given, while the switches follow from them. With /LM and /S the log
    // says SilentMode: True and Legacymode: True, yet the installer gets only /F /LM. /S alone
    // also turns AutoMode on.
    const struct {
        const char *name;
        const char *platform;
        QStringList arguments;
        const char *installer;
        const char *installerArguments;
        const char *log;  // nullptr: no log file
    } cases[] = {
        {"auto on 7 x64", kWindows7x64, {"/AUTO"}, "dpinstamd64.exe", "dpinstamd64.exe\n/F\n", nullptr},
        {"silent logged", kWindows7x64, {"/s", "/log"}, "dpinstamd64.exe", "dpinstamd64.exe\n/F\n/S\n",
         "LogMode: True\r\nAutoMode: True\r\nSilentMode: True\r\nLegacymode: False\r\n"
         "started as: dpinstamd64.exe /F /S\r\n"},
        {"silent dpsim on xp", kWindowsXpX86, {"/Silent", "/DPSIM", "/LOG"}, "qzdpinstx86.exe",
         "qzdpinstx86.exe\n/F\n/S\n",
         "LogMode: True\r\nAutoMode: True\r\nSilentMode: True\r\nLegacymode: False\r\nDpSimMode: True\r\n"
         "started as: qzdpinstx86.exe /F /S\r\n"},
        {"auto legacy on vista", kVistaX86, {"/auto", "/lm", "/LOG"}, "dpinstx86.exe", "dpinstx86.exe\n/F\n/LM\n",
         "LogMode: True\r\nAutoMode: True\r\nSilentMode: False\r\nLegacymode: True\r\n"
         "started as: dpinstx86.exe /F /LM\r\n"},
        {"silent and legacy", kWindows7x64, {"/LOG", "/LM", "/S"}, "dpinstamd64.exe", "dpinstamd64.exe\n/F\n/LM\n",
         "LogMode: True\r\nAutoMode: True\r\nSilentMode: True\r\nLegacymode: True\r\n"
         "started as: dpinstamd64.exe /F /LM\r\n"},
    };
    // All runs at once: each waits its second after the first paint.
    std::vector<std::unique_ptr<KelmarRun>> runs;
    // Starting and checking are separate loops so that the runs overlap. QProcess can be neither
    // copied nor moved, hence the pointers in the vector.
    for (const auto &c : cases) {
        runs.push_back(std::make_unique<KelmarRun>(
            c.platform, QStringList{"dpinstamd64.exe", "dpinstx86.exe", "qzdpinstamd64.exe", "qzdpinstx86.exe"}));
        // Only the expected installer may answer.
        for (const char *other : {"dpinstamd64.exe", "dpinstx86.exe", "qzdpinstamd64.exe", "qzdpinstx86.exe"})
            if (QLatin1String(other) != QLatin1String(c.installer))
                QFile::remove(runs.back()->path(QLatin1String(other)));
        runs.back()->start(c.arguments);
    }
    // runs[i] belongs to cases[i], as the first loop adds one run per case in the same order.
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const auto &c = cases[i];
        KelmarRun &run = *runs[i];
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run.waitForExit(), 0);
        EXPECT_EQ(run.installerArguments().toStdString(), c.installerArguments);
        // Only the expected installer was left in the folder, so a wrong choice would show up here
        // as a box about a missing file.
        EXPECT_TRUE(run.boxes().isEmpty());
        if (c.log)
            EXPECT_EQ(run.read("KelmarLog.txt").toStdString(), c.log);
        else
            EXPECT_FALSE(QFileInfo::exists(run.path("KelmarLog.txt")));
    }
}

TEST_F(KelmarProcess, OptionsInTheProgramsOwnPathDoNotCountAndLinuxIsTheDefault)
{
    // Only these two processors have an installer to expect when the real machine is described, so
    // the test is skipped on others.
    const QString cpu = QSysInfo::currentCpuArchitecture();
    if (cpu != QLatin1String("x86_64") && cpu != QLatin1String("i386"))
        GTEST_SKIP() << "no installer architecture on " << cpu.toStdString();
    // A folder path such as .../s/lm/dpsim/ must not switch on silent, legacy
    // or installer-simulation mode. No KELMAR_PLATFORM: this machine is described.
    KelmarRun run(nullptr, {"dpinstamd64.exe", "dpinstx86.exe"});
    const QString folder = run.path("s/lm/dpsim");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The link lets the same program start under a path that contains "/s", "/lm" and "/dpsim",
    // the texts that would count as options among the arguments.
    ASSERT_TRUE(QFile::link(kKelmar, folder + "/Kelmar"));
    run.setProgram(folder + "/Kelmar");
    run.start({"/AUTO", "/LOG"});
    EXPECT_EQ(run.waitForExit(), 0);
    const QByteArray installer = cpu == QLatin1String("x86_64") ? "dpinstamd64.exe" : "dpinstx86.exe";
    EXPECT_EQ(run.installerArguments(), installer + "\n/F\n");
    // If the path counted, SilentMode or Legacymode would be True, a DpSimMode line would appear
    // and the installer's name would begin with "qz".
    EXPECT_EQ(run.read("KelmarLog.txt"), "LogMode: True\r\nAutoMode: True\r\nSilentMode: False\r\n"
                                         "Legacymode: False\r\nstarted as: " + installer + " /F\r\n");
}

// Unattended, an attempt that starts nothing is reported once and logged,
// and Kelmar ends with an error instead of showing its box every second.
TEST_F(KelmarProcess, AutoModeReportsAFailedStartOnceAndEndsWithAnError)
{
    // box and logLine are only beginnings, because the system's own error text can follow them.
    // The unknown architecture has a file with a matching name, "dpinstarm (5).exe", so its
    // refusal cannot come from a missing file.
    const struct {
        const char *name;
        const char *platform;
        QStringList installers;
        bool executable;
        QStringList arguments;
        const char *box;       // the start of the one box
        const char *logLine;   // the start of the log's last line
    } cases[] = {
        {"installer missing", kWindows7x64, {}, true, {"/AUTO", "/LOG"}, "File dpinstamd64.exedoesn't exist!",
         "could not be started: dpinstamd64.exe /F (the file does not exist)"},
        {"unknown architecture", kArmSystem, {"dpinstamd64.exe", "dpinstx86.exe", "dpinstarm (5).exe"}, true,
         {"/S", "/LOG"}, "Unknown processor architecture arm (5) found.\n\rA driver can not be installed!",
         "could not be started: no driver for the processor architecture arm (5)"},
        {"installer not executable", kWindowsXpX86, {"dpinstx86.exe"}, false, {"/silent", "/log"},
         "File dpinstx86.exe could not be started: ", "could not be started: dpinstx86.exe /F /S ("},
    };
    std::vector<std::unique_ptr<KelmarRun>> runs;
    for (const auto &c : cases) {
        runs.push_back(std::make_unique<KelmarRun>(c.platform, c.installers));
        // Sets read and write for the owner as the whole permission set, which takes away the
        // execute permission given by the constructor.
        if (!c.executable)
            for (const QString &installer : c.installers)
                QFile::setPermissions(runs.back()->path(installer), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        runs.back()->start(c.arguments);
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const auto &c = cases[i];
        KelmarRun &run = *runs[i];
        SCOPED_TRACE(c.name);
        const int exitCode = run.waitForExit();
        // Has to come first: -1 also differs from 0 and would pass the next check.
        ASSERT_NE(exitCode, -1) << "Kelmar did not end by itself";
        EXPECT_NE(exitCode, 0);
        const QStringList boxes = run.boxes();
        // Guards boxes[0] below and catches a box that is shown again by a repeated attempt.
        ASSERT_EQ(boxes.size(), 1) << boxes.join(" | ").toStdString();
        EXPECT_TRUE(boxes[0].startsWith(QLatin1String(c.box))) << boxes[0].toStdString();
        const QList<QByteArray> lines = run.read("KelmarLog.txt").split('\n');
        // The log ends with a line break, so the last piece of the split is empty and the last
        // line is the one before it: "a\r\nb\r\n" gives "a\r", "b\r" and "".
        ASSERT_GE(lines.size(), 2);
        EXPECT_TRUE(lines[lines.size() - 2].startsWith(c.logLine)) << lines[lines.size() - 2].toStdString();
        EXPECT_FALSE(QFileInfo::exists(run.path("installer-args.txt")));
    }
}
