#include "ShellFixture.h"

#include "link/QZLogCalls.h"
#include "platform/Environment.h"
#include "platform/Format.h"
#include "platform/LanguageText.h"
#include "shell/MainForm.h"
#include "shell/ProgramWindows.h"
#include "shell/ShellValues.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

void ShellFixture::SetUp()
{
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
    platform::SetProgramFolder(Prog());
    platform::SetFormatLocale(QStringLiteral("de_DE"));
    platform::ClearAskedMessages();
    platform::SetMessageResponder([this](const platform::MessageRequest &r) {
        if (!Answers.empty()) {
            const int answer = Answers.front();
            Answers.pop_front();
            return answer;
        }
        if (r.buttons & platform::mbOK)
            return int(platform::mrOk);
        if (r.buttons & platform::mbYes)
            return int(platform::mrYes);
        return int(platform::mrCancel);
    });
    if (QZLogCalls) {
        QZLogCalls->RefreshOwnsPort = false;
        QZLogCalls->AppOwnsPort = false;
    }
}

void ShellFixture::TearDown()
{
    if (m_programStarted)
        DestroyProgramWindows();
    else
        delete MainForm;
    if (QZLogCalls)
        QZLogCalls->RefreshOwnsPort = false;
    platform::SetMessageResponder({});
    platform::ClearAskedMessages();
    platform::SetProgramFolder(QString());
    platform::SetMissingKeyLog(QString());
    qunsetenv("APPDATA");
    qunsetenv("ALLUSERSPROFILE");
    qunsetenv("QUORVEL_REGISTRY");
    qunsetenv("QUORVEL_PORTS");
}

void ShellFixture::CopyLanguageFiles()
{
    for (const char *language : {"EN", "DE", "FR"}) {
        const QString name = QStringLiteral("Language_%1.ini").arg(QLatin1String(language));
        QFile::remove(Prog() + name);
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVEL_PROGRAM_DIR "/") + name, Prog() + name)) << name.toStdString();
    }
}

void ShellFixture::WriteRegistry(const QString &value)
{
    WriteFile(RegistryFile(),
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\QZ_OEM\\Quorvel]\r\nApplication_LanguageID=" + value.toLatin1() + "\r\n");
}

void ShellFixture::WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

QByteArray ShellFixture::ReadFile(const QString &path)
{
    QFile f(path);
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

bool ShellFixture::WaitFor(const std::function<bool()> &condition, int limitMs)
{
    QDeadlineTimer deadline(limitMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}
