/*
 * Gives each test its own temporary program layout and undoes the process-wide state afterwards.
 * SetUp creates the folders and points environment variables at them, so it has to run before any
 * start method initialises the shell. Tests then write their input files, start either the main
 * window alone or the whole set of windows, and TearDown picks the matching way to destroy them.
 */
#include "ShellFixture.h"

#include "tests/common/ProgramFolders.h"

#include "link/QZLogCalls.h"
#include "platform/Environment.h"
#include "platform/Format.h"
#include "platform/LanguageText.h"
#include "platform/QtTranslations.h"
#include "platform/gui/MessageBox.h"
#include "shell/MainForm.h"
#include "shell/ProgramWindows.h"
#include "shell/ShellValues.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

using namespace qzlink;
using namespace shell;

void ShellFixture::SetUp()
{
    // A failure here ends SetUp at once; GoogleTest then skips the test body but still runs
    // TearDown.
    ASSERT_TRUE(m_root.isValid());
    QDir().mkpath(Prog());
    QDir().mkpath(AppData());
    QDir().mkpath(AllUsersProfile());
    qputenv("APPDATA", AppData().toLocal8Bit());
    qputenv("ALLUSERSPROFILE", AllUsersProfile().toLocal8Bit());
    qputenv("QUORVEL_REGISTRY", RegistryFile().toLocal8Bit());
    // No real serial device is ever probed: the port folder is empty.
    QDir().mkpath(m_root.path() + "/ports");
    qputenv("QUORVEL_PORTS", (m_root.path() + "/ports").toLocal8Bit());
    testprogram::UseProgramFolder(Prog(), Answers);
    testprogram::FailOnMissingControls(true);
    if (QZLogCalls) {
        QZLogCalls->RefreshOwnsPort = false;
        QZLogCalls->AppOwnsPort = false;
    }
}

void ShellFixture::TearDown()
{
    // StartProgram sets this flag; after StartMainWindow it stays false and just the one form is
    // deleted.
    if (m_programStarted)
        DestroyProgramWindows();
    else
        delete MainForm;
    if (QZLogCalls)
        QZLogCalls->RefreshOwnsPort = false;
    testprogram::FailOnMissingControls(false);
    // Qt's own texts go back to English, the message boxes' to German, for
    // the next test.
    platform::SetQtLanguage(QStringLiteral("en"));
    platform::gui::UseBuiltInMessageBoxTexts();
    testprogram::ReleaseProgramFolder();
}

void ShellFixture::CopyLanguageFiles()
{
    testprogram::CopyLanguageFiles(QStringLiteral(QUORVEL_PROGRAM_DIR), Prog());
}

void ShellFixture::WriteRegistry(const QString &value)
{
    // Replaces the whole file, so the last value written counts; "7" gives the line
    // Application_LanguageID=7.
    WriteFile(RegistryFile(),
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\QZ_OEM\\Quorvel]\r\nApplication_LanguageID=" + value.toLatin1() + "\r\n");
}

void ShellFixture::WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failed open leaves this function only, so the caller carries on without the file.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

QByteArray ShellFixture::ReadFile(const QString &path)
{
    QFile f(path);
    // A file that can't be opened and an empty one both give an empty result.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

TMainForm *ShellFixture::StartMainWindow()
{
    InitializeUnitPrgMain();
    return new TMainForm();
}

void ShellFixture::StartProgram()
{
    InitializeUnitPrgMain();
    CreateProgramWindows();
    m_programStarted = true;
}

void ShellFixture::StartShownGermanProgram()
{
    // Written before the start so that the language is in place when the initialisation runs.
    WriteRegistry("7");
    StartProgram();
    MainForm->show();
    QCoreApplication::processEvents();
}

bool ShellFixture::WaitFor(const std::function<bool()> &condition, int limitMs)
{
    QDeadlineTimer deadline(limitMs);
    // The condition is tested before the deadline, so a limit of 0 still checks it once.
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}
