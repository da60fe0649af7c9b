// Every command of the main window that talks to the logger, chosen from the
// visible menus while a refresh tick is inside a query that the slow logger
// makes it repeat: the command waits in the port-wait window, which closes by
// itself once the tick has returned, and then runs; none of its commands goes
// out before the tick's last one, and none between the tick's.
#include "OnlineFixture.h"

#include "link/QZLogCalls.h"
#include "link/dialogs/FormLoggerStructure.h"
#include "link/dialogs/FormQZ_LogTest.h"
#include "link/dialogs/FormSetLoggerDateTime.h"
#include "link/dialogs/FormWaitForService.h"
#include "platform/Events.h"
#include "recordings/FormLogDump.h"
#include "setup/FormDefineNames.h"
#include "setup/FormSensCal.h"
#include "setup/FormSetupNew.h"
#include "setup/FormStatusNew.h"
#include "shell/LoggerActions.h"
#include "shell/MainForm.h"
#include "shell/WaitMsgsForm.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include <cctype>

using namespace qzlink;
using namespace recordings;
using namespace setup;
using namespace shell;

namespace {

// The item of the main window's menu bar, as a user finds it: in a visible
// menu (or one of its submenus), visible and enabled.
QAction *visibleMenuItem(const QString &name)
{
    std::function<QAction *(QMenu *)> search = [&](QMenu *menu) -> QAction * {
        for (QAction *a : menu->actions()) {
            if (!a->isVisible())
                continue;
            if (a->menu()) {
                if (QAction *found = search(a->menu()))
                    return found;
            } else if (a->objectName() == name) {
                return a->isEnabled() ? a : nullptr;
            }
        }
        return nullptr;
    };
    for (QAction *top : MainForm->menuBar()->actions())
        if (top->isVisible() && top->menu())
            if (QAction *found = search(top->menu()))
                return found;
    return nullptr;
}

void waitUntil(const std::function<bool()> &done, int limitMs = 15000)
{
    for (int waited = 0; waited < limitMs && !done(); waited += 20)
        platform::SleepProcessing(20);
}

struct Case {
    const char *name;
    const char *menuItem;
    bool recording;
    bool expert;
    // The window the command opens (none: it sends its commands itself) and
    // what the user does in it, up to closing it.
    QDialog *(*window)();
    std::function<void(QDialog *)> user;
    const char *firstCommand;
};

void closeIt(QDialog *dialog) { dialog->reject(); }

// The names dialog reads the logger's names while it shows: it is closed once
// they are read.
void closeNamesOnceRead(QDialog *)
{
    if (!FormDefineNames->Logic().NamesLoaded) {
        QTimer::singleShot(20, FormDefineNames, [] { closeNamesOnceRead(nullptr); });
        return;
    }
    FormDefineNames->reject();
}

const Case kCases[] = {
    {"setup", "ActionLoggerSetup", true, false, [] { return static_cast<QDialog *>(FormSetupNew); }, closeIt,
     "LOG:GET 0"},
    {"status", "ActionLoggerStatus", true, false, [] { return static_cast<QDialog *>(FormStatusNew); }, closeIt,
     "LOG:GET 0"},
    {"read-out", "ActionLoggerAuslesen", false, false, [] { return static_cast<QDialog *>(FormLogDump); }, closeIt,
     "LOG:GET 0"},
    {"names", "ActionLoggerDescriptions", true, false, [] { return static_cast<QDialog *>(FormDefineNames); },
     closeNamesOnceRead, "LOG:GET 0"},
    {"calibration", "mnuSensCal", true, false, [] { return static_cast<QDialog *>(FormSensCal); },
     [](QDialog *) { FormSensCal->ButtonCancel->click(); }, "LOG:GET 0"},
    {"start", "mnuLogStart", false, false, nullptr, nullptr, "LOG:CMD 3 1"},
    {"stop", "ActionLoggerStoppen", true, false, nullptr, nullptr, "LOG:CMD 3 0"},
    {"stop and read out", "ActionLoggerStoppAndRead", true, false, nullptr, nullptr, "LOG:CMD 3 0"},
    {"clock", "EinstellungZeitsteuerung", false, false,
     [] { return static_cast<QDialog *>(FormSetLoggerDateTime); },
     [](QDialog *) { FormSetLoggerDateTime->ButtonTransmitDateTime->click(); }, "LOG:CMD 21"},
    {"console", "QZLOGTest1", true, true, [] { return static_cast<QDialog *>(FormQZ_LogTest); },
     [](QDialog *) {
         FormQZ_LogTest->EditCommand->setText("*TST?");
         FormQZ_LogTest->ButtonSend->click();
         waitUntil([] { return FormQZ_LogTest->ButtonSend->isEnabled(); });
         FormQZ_LogTest->reject();
     },
     "*TST?"},
    {"internal parameters", "ActionLoggerDiag", true, true,
     [] { return static_cast<QDialog *>(FormLoggerStructure); },
     [](QDialog *) {
         FormLoggerStructure->ButtonReadRefresh->click();
         waitUntil([] { return FormLoggerStructure->ButtonReadRefresh->isEnabled(); });
         FormLoggerStructure->reject();
     },
     "LOG:GET 0"},
};

void PrintTo(const Case &c, std::ostream *out) { *out << c.name; }

// What came of a command chosen inside a tick.
struct TickRun {
    bool chosenInsideTheTick = false;
    bool waitShown = false;
    bool weiterInsideTheTick = false;   // "Weiter ..." pressed while the tick still ran
    bool forced = false;
    bool opened = false;
    QStringList tickCommands;   // what the tick alone sends
    QStringList sentByTheTick;  // the simulator's commands when the tick had returned
    QStringList sent;           // and when the command had ended
};

class CommandsDuringATick : public OnlineFixture {
protected:
    // The program connected to a logger of the case's state; a tick whose
    // query the logger leaves unanswered once, and the case's command chosen
    // from the menu while the tick repeats that query. weiter: the user
    // presses "Weiter ..." as soon as the port-wait window shows.
    TickRun Run(const Case &c, bool weiter)
    {
        TickRun run;
        model.GenerateRecords(40);
        model.SetRecording(c.recording);
        StartProgram();
        if (c.expert)
            MainForm->SetExpertMode(true);
        DelayedStart();
        EXPECT_EQ(ConnectionTag(), 1);

        // The unanswered query: the status read's current values of a
        // recording logger (a new record came in, and the first tick after the
        // connection reads nothing), the status flags of an idle one.
        const QString flags = GetCommand(ImageArea::ByteS, 12);
        QString slowQuery;
        if (c.recording) {
            Tick();
            model.AppendRecords(1);
            slowQuery = GetCommand(ImageArea::DataS, 0);
            // All of DataS: the first values read take the logger's own minimum and maximum.
            run.tickCommands = {flags, GetCommand(ImageArea::LongS, 40), slowQuery};
            for (int offset = 0; offset < kDataSSize; offset += 4)
                run.tickCommands << GetCommand(ImageArea::DataS, offset);
        } else {
            slowQuery = flags;
            run.tickCommands = {flags, flags};
        }
        simlogger::Fault silence;
        silence.kind = simlogger::FaultKind::Silence;
        silence.prefix = slowQuery.toLatin1();
        sim.AddFault(silence);

        if (c.window) {
            QDialog *window = c.window();
            WhenShown(window, [&run, &c, window] {
                run.opened = true;
                c.user(window);
            });
        }
        bool inTick = false;
        QTimer choose;
        choose.setInterval(1);
        QObject::connect(&choose, &QTimer::timeout, [&] {
            if (!Commands().contains(slowQuery))
                return;
            choose.stop();
            run.chosenInsideTheTick = QZLogCalls->RefreshOwnsPort;
            QAction *item = visibleMenuItem(QString::fromLatin1(c.menuItem));
            ASSERT_NE(item, nullptr) << "the menu item is not there to choose";
            item->trigger();
        });
        QTimer watch;
        watch.setInterval(5);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!FormWaitForService->isVisible())
                return;
            run.waitShown = true;
            if (weiter && !run.weiterInsideTheTick) {
                run.weiterInsideTheTick = inTick;
                FormWaitForService->Button1->click();
            }
        });
        // Without its turn the command would wait inside the tick for ever;
        // the user's "Weiter ..." (or the flag it clears) ends that here.
        QTimer::singleShot(8000, MainForm, [&] {
            if (FormWaitForService->isVisible()) {
                run.forced = true;
                FormWaitForService->Button1->click();
            } else if (QZLogCalls->RefreshOwnsPort) {
                run.forced = true;
                QZLogCalls->RefreshOwnsPort = false;
            }
        });
        sim.ClearTranscript();
        choose.start();
        watch.start();
        inTick = true;
        Tick();
        inTick = false;
        run.sentByTheTick = Commands();
        waitUntil([&] { return !MainForm->Actions()->Turn().Busy() && (!c.window || run.opened); });
        watch.stop();
        MainForm->TimerWaitForDump->stop();
        if (WaitMsgsForm->isVisible())
            WaitMsgsForm->close();
        run.sent = Commands();
        return run;
    }

    // The command ran once the tick had returned, and alone.
    static void ExpectRunAfterTheTick(const Case &c, const TickRun &run)
    {
        EXPECT_TRUE(run.chosenInsideTheTick);
        EXPECT_TRUE(run.waitShown) << "the command waits in the port-wait window";
        EXPECT_FALSE(run.forced) << "the port-wait window did not close by itself";
        EXPECT_FALSE(FormWaitForService->isVisible());
        EXPECT_EQ(run.sentByTheTick.join(", ").toStdString(), run.tickCommands.join(", ").toStdString())
            << "the tick's commands alone, up to its end";
        EXPECT_EQ(run.opened, c.window != nullptr);
        ASSERT_GT(run.sent.size(), run.tickCommands.size()) << "the command sent nothing";
        EXPECT_EQ(run.sent.mid(0, run.tickCommands.size()), run.tickCommands);
        EXPECT_TRUE(run.sent[run.tickCommands.size()].startsWith(QLatin1String(c.firstCommand)))
            << run.sent.mid(run.tickCommands.size()).join(", ").toStdString();
        EXPECT_FALSE(QZLogCalls->AppOwnsPort);
        EXPECT_FALSE(QZLogCalls->RefreshOwnsPort);
    }
};

class ActionsAfterTheTick : public CommandsDuringATick, public ::testing::WithParamInterface<Case> {};

} // namespace

TEST_P(ActionsAfterTheTick, TheCommandWaitsForTheTickAndThenRunsAlone)
{
    const Case &c = GetParam();
    ExpectRunAfterTheTick(c, Run(c, false));
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, ActionsAfterTheTick, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case> &info) {
                             std::string name;
                             for (const char *p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p)))
                                     name += *p;
                             return name;
                         });

// "Weiter ..." ends the wait at once and takes the port from the refresh
// cycle, but the tick is still below on the stack: the command still starts
// only once it has returned.
TEST_F(CommandsDuringATick, WeiterEndsTheWaitButTheCommandStillFollowsTheTick)
{
    const Case &stop = kCases[6];
    ASSERT_STREQ(stop.name, "stop");
    const TickRun run = Run(stop, true);
    EXPECT_TRUE(run.weiterInsideTheTick);
    ExpectRunAfterTheTick(stop, run);
}
