// The test console opened from the main window's expert menu, with the real
// windows of the start order against the simulated logger: it lists in the
// main window's communication list, keeps the refresh cycle off while a
// terminal command holds the port, waits for a refresh tick it was clicked
// in, and on closing leaves the logger in the Penta format for the main window.
#include "OnlineFixture.h"

#include "link/dialogs/FormQZ_LogTest.h"
#include "link/QZLogCalls.h"
#include "platform/Events.h"
#include "shell/MainForm.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

using namespace qzlink;
using namespace shell;

class ConsoleEndToEnd : public OnlineFixture {};

TEST_F(ConsoleEndToEnd, ClosingTheConsoleLeavesTheLoggerInPentaAndTheRefreshCycleGoesOn)
{
    StartProgram();
    DelayedStart();
    ASSERT_EQ(ConnectionTag(), 1);

    bool listShown = false, listTicked = false, portHeld = false;
    QStringList listed, sentByTheTick, sentOnClose;
    int formatWhileOpen = -1;
    WhenShown(FormQZ_LogTest, [&] {
        FormQZ_LogTest->ButtonStatusDump->click();
        listShown = MainForm->ListBoxComLog->isVisible();
        listTicked = MainForm->AnsichtListe->isChecked();
        for (int i = 0; i < MainForm->ListBoxComLog->count(); ++i)
            listed << MainForm->ListBoxComLog->item(i)->text();

        // The terminal switches the logger to a format the refresh cycle cannot read.
        FormQZ_LogTest->PageControl2->setCurrentWidget(FormQZ_LogTest->TabSheetTerminal);
        FormQZ_LogTest->findChild<QRadioButton *>("RadioGroup1_1")->setChecked(true);
        formatWhileOpen = sim.OutputFormat();
        portHeld = QZLogCalls->AppOwnsPort;
        sim.ClearTranscript();
        Tick();
        sentByTheTick = Commands();
        FormQZ_LogTest->reject();
        sentOnClose = Commands();
    });
    MainForm->QZLOGTest1->trigger();

    QStringList status = QString::fromLatin1(model.StatusDumpText()).split("\r\n");
    status.removeLast();
    EXPECT_TRUE(listShown);
    EXPECT_TRUE(listTicked);
    EXPECT_EQ(listed.join(" | ").toStdString(), status.join(" | ").toStdString());
    EXPECT_EQ(formatWhileOpen, simlogger::kIntegerFormat);
    EXPECT_TRUE(portHeld);
    EXPECT_TRUE(sentByTheTick.isEmpty()) << "the refresh cycle stays off while the terminal holds the port";
    EXPECT_EQ(sentOnClose, (QStringList{"LOG:GET 0", "LOG:CMD 2 0"}));
    EXPECT_EQ(sim.OutputFormat(), simlogger::kPentaFormat);
    EXPECT_FALSE(QZLogCalls->AppOwnsPort);

    // The next tick reads the logger's status as before.
    sim.ClearTranscript();
    Tick();
    EXPECT_TRUE(Commands().contains(GetCommand(ImageArea::ByteS, 12))) << Commands().join(", ").toStdString();
    EXPECT_EQ(ConnectionTag(), 1);
    EXPECT_TRUE(MessagesAsked().isEmpty());
}

// "Senden und Lesen" pressed while a refresh tick is inside its query: the
// click is delivered from inside the tick, and the command goes out once the
// tick has returned, without waiting inside it.
TEST_F(ConsoleEndToEnd, ACommandClickedDuringARefreshTickGoesOutAfterTheTick)
{
    StartProgram();
    DelayedStart();
    ASSERT_EQ(ConnectionTag(), 1);
    TickClick click;
    QString reply;
    WhenShown(FormQZ_LogTest, [&] {
        FormQZ_LogTest->EditCommand->setText("*TST?");
        click = ClickDuringARefreshTick(FormQZ_LogTest->ButtonSend);
        reply = FormQZ_LogTest->EditTextReceived->text();
        FormQZ_LogTest->reject();
    });
    MainForm->QZLOGTest1->trigger();

    EXPECT_TRUE(click.clickedInsideTheTick);
    EXPECT_FALSE(click.forced) << "the command waited inside the tick";
    ASSERT_FALSE(click.sentByTheTick.isEmpty());
    EXPECT_FALSE(click.sentByTheTick.contains("*TST?")) << "nothing of the console is sent inside the tick";
    EXPECT_EQ(click.sent.join(", ").toStdString(), (click.sentByTheTick + QStringList{"*TST?"}).join(", ").toStdString());
    EXPECT_EQ(reply, "0");
    EXPECT_FALSE(QZLogCalls->AppOwnsPort);
    EXPECT_FALSE(QZLogCalls->RefreshOwnsPort);
    EXPECT_TRUE(MessagesAsked().isEmpty());
}
