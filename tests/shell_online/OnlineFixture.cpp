#include "OnlineFixture.h"

#include "link/QZLogCalls.h"
#include "platform/Environment.h"
#include "platform/Format.h"
#include "platform/LanguageText.h"
#include "shell/MainForm.h"
#include "shell/PictureLabel.h"
#include "shell/ProgramWindows.h"
#include "shell/ShellValues.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>

void OnlineFixture::SetUp()
{
    ASSERT_TRUE(m_root.isValid());
    for (const char *folder : {"/prog/ini", "/appdata", "/allusers", "/ports"})
        QDir().mkpath(m_root.path() + QLatin1String(folder));
    qputenv("APPDATA", (m_root.path() + "/appdata").toLocal8Bit());
    qputenv("ALLUSERSPROFILE", (m_root.path() + "/allusers").toLocal8Bit());
    qputenv("QUORVEL_PORTS", PortsFolder().toLocal8Bit());
    // German, as the installer chose it.
    const QString registry = m_root.path() + "/registry.ini";
    QFile reg(registry);
    ASSERT_TRUE(reg.open(QIODevice::WriteOnly));
    reg.write("[HKEY_LOCAL_MACHINE\\SOFTWARE\\QZ_OEM\\Quorvel]\r\nApplication_LanguageID=7\r\n");
    reg.close();
    qputenv("QUORVEL_REGISTRY", registry.toLocal8Bit());
    for (const char *language : {"EN", "DE", "FR"}) {
        const QString name = QStringLiteral("Language_%1.ini").arg(QLatin1String(language));
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVEL_PROGRAM_DIR "/") + name, Prog() + name));
    }
    // The pictures beside the program, as installed.
    QDir().mkpath(Prog() + "pictures");
    const QDir pictures(QStringLiteral(QUORVEL_PROGRAM_DIR "/pictures"));
    for (const QString &name : pictures.entryList(QDir::Files))
        QFile::copy(pictures.filePath(name), Prog() + "pictures/" + name);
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
    // The link's pauses pace a real logger; the simulated one needs a tenth.
    TQZLogCalls::PausePercent = 10;
    ASSERT_TRUE(sim.Start(PortsFolder(), kLoggerCom)) << sim.ErrorText().toStdString();
}

void OnlineFixture::TearDown()
{
    StopProgram();
    sim.Stop();
    TQZLogCalls::PausePercent = 100;
    platform::SetMessageResponder({});
    platform::ClearAskedMessages();
    platform::SetProgramFolder(QString());
    platform::SetMissingKeyLog(QString());
    for (const char *name : {"APPDATA", "ALLUSERSPROFILE", "QUORVEL_REGISTRY", "QUORVEL_PORTS"})
        qunsetenv(name);
}

void OnlineFixture::StartProgram()
{
    if (QZLogCalls) {
        QZLogCalls->RefreshOwnsPort = false;
        QZLogCalls->AppOwnsPort = false;
    }
    InitializeUnitPrgMain();
    CreateProgramWindows();
    m_programRunning = true;
    MainForm->show();
    QCoreApplication::processEvents();
    // The tests run the delayed start themselves.
    MainForm->TimerDelayedProgStart->stop();
}

void OnlineFixture::StopProgram()
{
    if (!m_programRunning)
        return;
    if (QZLogCalls) {
        QZLogCalls->ClosePort();
        QZLogCalls->RefreshOwnsPort = false;
        QZLogCalls->AppOwnsPort = false;
    }
    DestroyProgramWindows();
    m_programRunning = false;
}

void OnlineFixture::DelayedStart()
{
    MainForm->TimerDelayedProgStartTimer();
    MainForm->TimerRefreshOnline->stop();
}

void OnlineFixture::Tick()
{
    MainForm->TimerRefreshOnlineTimer();
    MainForm->TimerRefreshOnline->stop();
}

QString OnlineFixture::Text(const char *control) const
{
    if (auto *label = MainForm->findChild<QLabel *>(QLatin1String(control)))
        return label->text();
    if (auto *box = MainForm->findChild<QGroupBox *>(QLatin1String(control)))
        return box->title();
    ADD_FAILURE() << "no control " << control;
    return QString();
}

bool OnlineFixture::Shown(const char *control) const
{
    QWidget *w = MainForm->findChild<QWidget *>(QLatin1String(control));
    return w && w->isVisible();
}

int OnlineFixture::ConnectionTag() const
{
    return MainForm->ImageConnected->property("Tag").toInt();
}

QString OnlineFixture::StatusPanel(int panel) const
{
    return MainForm->StatusPanelText(panel);
}

QString OnlineFixture::GetCommand(ImageArea area, int offset) const
{
    return QStringLiteral("LOG:GET %1").arg((model.AreaAddress(area) + uint32_t(offset)) & 0xFFFFu);
}

void OnlineFixture::WhenShown(QDialog *dialog, std::function<void()> f)
{
    auto *poll = new QTimer(dialog);
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, dialog, [dialog, poll, f] {
        if (dialog->isVisible()) {
            poll->stop();
            poll->deleteLater();
            f();
        }
    });
    poll->start();
}

QStringList OnlineFixture::MessagesAsked() const
{
    QStringList texts;
    for (const platform::MessageRequest &r : platform::AskedMessages())
        texts << r.text;
    return texts;
}
