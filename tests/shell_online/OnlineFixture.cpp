/*
 * Runs the program's windows against a simulated logger in a temporary folder and lets a test step
 * through them by hand. SetUp prepares the folder and the simulator but opens no window. A test
 * then calls StartProgram, DelayedStart and as many Ticks as it needs, in that order, because the
 * steps and the reading helpers work on the global MainForm. TearDown takes everything down in
 * reverse and also ends a program the test left running.
 */
#include "OnlineFixture.h"

#include "tests/common/ProgramFolders.h"
#include "tests/common/WhenShown.h"

#include "link/QZLogCalls.h"
#include "platform/Environment.h"
#include "platform/Format.h"
#include "platform/LanguageText.h"
#include "shell/MainForm.h"
#include "shell/PictureLabel.h"
#include "shell/ProgramWindows.h"
#include "shell/ShellValues.h"

#include "platform/Events.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>

using namespace qzlink;
using namespace shell;

// A failed ASSERT here skips the test body, but TearDown still runs, so it has to cope with a
// half-finished setup.
void OnlineFixture::SetUp()
{
    ASSERT_TRUE(m_root.isValid());
    // A fatal failure inside a called function leaves only that function; the macro makes it end
    // SetUp as well.
    ASSERT_NO_FATAL_FAILURE(testprogram::LayOutInstalledProgram(m_root.path(), QStringLiteral(QUORVEL_PROGRAM_DIR)));
    // The pictures beside the program, as installed.
    QDir().mkpath(Prog() + "pictures");
    const QDir pictures(QStringLiteral(QUORVEL_PROGRAM_DIR "/pictures"));
    for (const QString &name : pictures.entryList(QDir::Files))
        QFile::copy(pictures.filePath(name), Prog() + "pictures/" + name);
    testprogram::UseProgramFolder(Prog(), Answers);
    // The link's pauses pace a real logger; the simulated one needs a tenth.
    TQZLogCalls::PausePercent = 10;
    ASSERT_TRUE(sim.Start(PortsFolder(), kLoggerCom)) << sim.ErrorText().toStdString();
}

// The windows go first, while the simulated logger and the folder they use still exist.
// PausePercent is static and would otherwise keep its 10 for later tests in the same process.
void OnlineFixture::TearDown()
{
    StopProgram();
    sim.Stop();
    TQZLogCalls::PausePercent = 100;
    testprogram::ReleaseProgramFolder();
}

void OnlineFixture::StartProgram()
{
    // The tests run the delayed start themselves.
    testprogram::StartProgramWindows();
    m_programRunning = true;
}

void OnlineFixture::StopProgram()
{
    // Tests that start the program several times stop it themselves, so the call from TearDown may
    // find nothing to do.
    if (!m_programRunning)
        return;
    testprogram::StopProgramWindows();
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
    // The failure does not end the test; the caller goes on with a null string.
    ADD_FAILURE() << "no control " << control;
    return QString();
}

// A control that does not exist counts as not shown, without the failure Text() reports. A control
// inside a hidden parent is not shown either.
bool OnlineFixture::Shown(const char *control) const
{
    QWidget *w = MainForm->findChild<QWidget *>(QLatin1String(control));
    return w && w->isVisible();
}

// The tests expect -1 before the first connection, 1 when connected and 0 when disconnected.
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
    // The sum is kept to 16 bits and written in decimal: 0xFFFE plus offset 4 gives LOG:GET 2.
    return QStringLiteral("LOG:GET %1").arg((model.AreaAddress(area) + uint32_t(offset)) & 0xFFFFu);
}

void OnlineFixture::WhenShown(QDialog *dialog, std::function<void()> f)
{
    test_common::WhenShown(dialog, std::move(f));
}

OnlineFixture::TickClick OnlineFixture::ClickDuringARefreshTick(QAbstractButton *button)
{
    TickClick result;
    sim.ClearTranscript();
    // Queued before Tick(), the click runs as soon as the tick's query processes events;
    // RefreshOwnsPort tells whether the tick still held the port then.
    QTimer::singleShot(0, button, [&result, button] {
        result.clickedInsideTheTick = QZLogCalls->RefreshOwnsPort;
        button->click();
    });
    QTimer::singleShot(5000, MainForm, [&result] {
        if (QZLogCalls->RefreshOwnsPort) {
            result.forced = true;
            QZLogCalls->RefreshOwnsPort = false;
        }
    });
    Tick();
    result.sentByTheTick = Commands();
    // The button stays disabled while its work is pending. At most 100 rounds of 50 ms are waited,
    // and none if it is already enabled.
    for (int i = 0; i < 100 && !button->isEnabled(); ++i)
        platform::SleepProcessing(50);
    result.sent = Commands();
    return result;
}

QStringList OnlineFixture::MessagesAsked() const
{
    QStringList texts;
    for (const platform::gui::MessageRequest &r : platform::gui::AskedMessages())
        texts << r.text;
    return texts;
}
