/*
 * Drives the real program windows against a simulated logger and lets a test script act on modal
 * dialogs while they are open. SetUp prepares the folders, starts the simulator and fills its
 * model; a test then calls StartProgram, and TearDown undoes this in reverse. The script is polled
 * by a timer, so it advances inside the nested event loops that dialogs run. The simulator's
 * handlers run on its own thread and share the list of noted count writes with the test through a
 * mutex.
 */
#include "ReadoutFixture.h"

#include "tests/common/ProgramFolders.h"

#include "link/ElementMap.h"
#include "link/FormUlvra.h"
#include "link/Penta.h"
#include "link/QZLogCalls.h"
#include "platform/AppContext.h"
#include "platform/Environment.h"
#include "platform/Events.h"
#include "platform/Format.h"
#include "platform/LanguageText.h"
#include "recordings/FormLogDump.h"
#include "shell/MainForm.h"
#include "shell/ProgramWindows.h"
#include "shell/ShellValues.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

using namespace qzlink;
using namespace recordings;
using namespace shell;

// ---------------------------------------------------------------- script

ModalScript::ModalScript(int limitMs) : m_limitMs(limitMs)
{
    m_poll.setInterval(5);
    QObject::connect(&m_poll, &QTimer::timeout, this, [this] { tick(); });
    m_clock.start();
    m_poll.start();
}

void ModalScript::Add(const QString &name, std::function<bool()> ready, std::function<void()> act)
{
    m_steps.push_back({name, std::move(ready), std::move(act)});
}

void ModalScript::Press(QPushButton *button)
{
    if (!button) {
        ADD_FAILURE() << "no such button";
        return;
    }
    // The button is also the timer's context object, so a button destroyed before the event loop
    // gets here drops the call. Visibility and enabling are judged at the moment of the click, not
    // when Press was called.
    QTimer::singleShot(0, button, [button] {
        if (button->isVisible() && button->isEnabled())
            button->click();
        else
            ADD_FAILURE() << button->objectName().toStdString() << " cannot be pressed";
    });
}

void ModalScript::tick()
{
    // At most one step is taken per tick. It leaves the queue before its action runs, so a tick
    // from an event loop nested in that action would see the next step, not this one again.
    if (!m_steps.empty() && m_steps.front().ready()) {
        Step step = std::move(m_steps.front());
        m_steps.pop_front();
        Taken << step.name;
        if (step.act)
            step.act();
        // The limit therefore counts from the last step taken, not over the whole script.
        m_clock.restart();
        return;
    }
    if (m_clock.elapsed() < m_limitMs)
        return;
    // Reported once. Clearing the steps makes Finished() true as well, so only TimedOut tells a
    // stalled script from a completed one.
    if (!TimedOut) {
        TimedOut = true;
        ADD_FAILURE() << "script stalled before "
                      << (m_steps.empty() ? std::string("its end") : m_steps.front().name.toStdString())
                      << " (taken: " << Taken.join(QStringLiteral(", ")).toStdString() << ")";
        m_steps.clear();
    }
    // Runs again on later ticks, closing one dialog at a time, so stacked dialogs go from the
    // innermost outwards.
    if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
        dialog->reject();
}

// ---------------------------------------------------------------- fixture

void ReadoutFixture::SetUp()
{
    ASSERT_TRUE(m_root.isValid());
    ASSERT_NO_FATAL_FAILURE(testprogram::LayOutInstalledProgram(m_root.path(), QStringLiteral(QUORVEL_PROGRAM_DIR)));
    testprogram::UseProgramFolder(Prog(), Answers);
    // The link's pauses pace a real logger; the simulated one needs a tenth.
    TQZLogCalls::PausePercent = 10;
    ASSERT_TRUE(sim.Start(PortsFolder(), kLoggerCom)) << sim.ErrorText().toStdString();

    model.Reset(simlogger::Model::Corvik);
    // Lot 12 and serial 345 make up the 00120345 in NamePrefix(); change them together.
    model.SetElement("LongS.SERIAL", 345);
    model.SetElement("LongS.LOT", 12);
    model.SetElementText("NAME", QStringLiteral("Kühlraum 3"));
    model.GenerateRecords(kRecords);
    // What the last read-out left: a count that must be replaced, not kept.
    model.SetElement("ERRCNT", 17);
}

void ReadoutFixture::TearDown()
{
    // The program goes first, so its timers no longer run when the simulator stops. The pause
    // percentage outlives the fixture and has to be put back for later tests.
    StopProgram();
    sim.Stop();
    TQZLogCalls::PausePercent = 100;
    testprogram::ReleaseProgramFolder();
}

void ReadoutFixture::StartProgram()
{
    testprogram::StartProgramWindows();
    m_programRunning = true;
    // The delayed start now rather than after its timer; the refresh cycle
    // then runs by its own timer, as in the program.
    MainForm->TimerDelayedProgStartTimer();
    // The read-out's own pauses at a tenth, as the link's.
    FormLogDump->Logic.Sleep = [](int ms) { platform::SleepProcessing(ms / 10); };
}

void ReadoutFixture::StopProgram()
{
    // Lets a test stop the program itself, and lets TearDown run when it was never started.
    if (!m_programRunning)
        return;
    testprogram::StopProgramWindows();
    m_programRunning = false;
}

QString ReadoutFixture::MeasureFolder() const
{
    return platform::App().DataDir + QStringLiteral("Measure/");
}

QStringList ReadoutFixture::MeasureFiles() const
{
    // Hidden and system files count too, so a stray leftover shows up. A missing folder gives an
    // empty list.
    return QDir(MeasureFolder()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

QStringList ReadoutFixture::SetCommands() const
{
    QStringList sets;
    for (const QString &line : sim.TranscriptText())
        if (line.startsWith(QLatin1String("LOG:SET")))
            sets << line;
    return sets;
}

QString ReadoutFixture::SetCommandOf(const char *element) const
{
    const uint32_t address = model.AreaAddress(ImageArea::LongS) + ElementMap::get(element).offset;
    // The closing blank keeps address 102 from also matching 1024.
    return QStringLiteral("LOG:SET %1 ").arg(address);
}

void ReadoutFixture::WatchCountWrites(const QString &stem)
{
    for (const char *element : {"ERRCNT", "FLCNT"}) {
        const QByteArray prefix = SetCommandOf(element).trimmed().toLatin1();
        const uint32_t address = model.AreaAddress(ImageArea::LongS) + ElementMap::get(element).offset;
        // Runs on the simulator's thread; stores and echoes as the logger does.
        sim.SetHandler(prefix, [this, stem, element, address](simlogger::SimLogger &logger, const QByteArray &,
                                                               const QByteArray &args) {
            // A refused value is neither noted nor stored.
            if (!qzlink::IsPentaValue(args))
                return simlogger::Reply::refuse();
            const uint32_t value = qzlink::DecodePenta(args);
            // Checked before the reply is returned, so the note shows the files as they stood when
            // the command came in; one missing extension is enough for "no files".
            bool files = true;
            for (const char *ext : {".bin", ".set", ".dbf"})
                files = files && QFileInfo::exists(stem + QLatin1String(ext));
            {
                std::lock_guard<std::mutex> lock(m_writesMutex);
                m_countWrites << QStringLiteral("%1 %2 %3")
                                     .arg(QLatin1String(element))
                                     .arg(value)
                                     .arg(files ? QStringLiteral("files") : QStringLiteral("no files"));
            }
            logger.SetGroup(address, value);
            return simlogger::Reply::payload(logger.ValueText(logger.Group(address), logger.OutputFormat()));
        });
    }
}

QStringList ReadoutFixture::CountWrites() const
{
    std::lock_guard<std::mutex> lock(m_writesMutex);
    return m_countWrites;
}

QStringList ReadoutFixture::MessagesAsked() const
{
    QStringList texts;
    for (const platform::gui::MessageRequest &r : platform::gui::AskedMessages())
        texts << r.title + QStringLiteral(" | ") + r.text;
    return texts;
}
