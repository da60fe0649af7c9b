// The main window's logger actions with the real windows of the start order
// (connection sequence, port wait, busy window) against the simulated logger.
#include "OnlineFixture.h"

#include "link/dialogs/FormStartConnection.h"
#include "link/FormUlvra.h"
#include "link/QZLogCalls.h"
#include "recordings/FormLogDump.h"
#include "setup/FormSensCal.h"
#include "setup/FormStatusNew.h"
#include "shell/LoggerActions.h"
#include "shell/MainForm.h"
#include "shell/PrgMainTexts.h"
#include "shell/WaitMsgsForm.h"

#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

using namespace qzlink;
using namespace recordings;
using namespace setup;
using namespace shell;

namespace {
// The start, stop and write commands of a transcript.
QStringList actionCommands(const QStringList &transcript)
{
    QStringList c;
    for (const QString &line : transcript)
        if (line.startsWith("LOG:CMD 3") || line.startsWith("LOG:CMD 7") || line.startsWith("LOG:SET"))
            c << line;
    return c;
}

// Notes each caption the window shows while it is visible.
class WindowWatch {
public:
    explicit WindowWatch(QWidget *window) : m_window(window)
    {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            if (m_window->isVisible() && !Captions.contains(m_window->windowTitle()))
                Captions << m_window->windowTitle();
        });
        m_poll.start();
    }
    QStringList Captions;
private:
    QWidget *m_window;
    QTimer m_poll;
};
} // namespace

class LoggerActionsEndToEnd : public OnlineFixture {
protected:
    void SetUp() override
    {
        OnlineFixture::SetUp();
        model.GenerateRecords(40);
    }
    // Closes the dialog as soon as it appears and counts how often it did.
    int closeWhenShown(QDialog *dialog)
    {
        const int before = m_opened[dialog];
        WhenShown(dialog, [this, dialog] {
            ++m_opened[dialog];
            dialog->reject();
        });
        return before;
    }
    int opened(QDialog *dialog) { return m_opened[dialog]; }

private:
    std::map<QDialog *, int> m_opened;
};

// The sequence before a dialog: clean, it closes by itself at 150; a failing
// row greys, its message shows, the port closes and nothing opens; once the
// logger answers again and the main window has reconnected, it succeeds.
TEST_F(LoggerActionsEndToEnd, ConnectionSequenceCleanFailedAndRetried)
{
    StartProgram();
    DelayedStart();
    ASSERT_TRUE(QZLogCalls->PortOpen);
    ASSERT_EQ(FormUlvra->ImageValid, 0) << "no sequence has run yet";

    closeWhenShown(FormStatusNew);
    MainForm->ActionLoggerStatusExecute();
    EXPECT_EQ(opened(FormStatusNew), 1);
    EXPECT_EQ(FormStartConnection->ProgressBarRead->value(), 150);
    EXPECT_EQ(FormStartConnection->CheckListBoxProgress->count(), 11);
    EXPECT_FALSE(FormStartConnection->ButtonStartConnection->isVisible()) << "it closed without a click";
    EXPECT_FALSE(FormStartConnection->isVisible());
    EXPECT_EQ(FormUlvra->ImageValid, 1);
    EXPECT_FALSE(QZLogCalls->AppOwnsPort);

    // Every read of BeepS refused: the calibration always runs the sequence.
    simlogger::Fault refuse;
    refuse.kind = simlogger::FaultKind::Refuse;
    refuse.prefix = GetCommand(ImageArea::BeepS, 0).toLatin1();
    refuse.count = 3;
    sim.AddFault(refuse);
    platform::gui::ClearAskedMessages();
    bool greyedRowShown = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QPushButton *button = FormStartConnection->ButtonStartConnection;
        if (FormStartConnection->isVisible() && button->isVisible()) {
            poll.stop();
            QListWidgetItem *last = FormStartConnection->CheckListBoxProgress->item(10);
            greyedRowShown = last && last->checkState() == Qt::PartiallyChecked;
            EXPECT_EQ(button->text(), "neuer Versuch ...");
            FormStartConnection->reject();   // the close box
        }
    });
    poll.start();
    closeWhenShown(FormSensCal);
    MainForm->mnuSensCalClick();
    EXPECT_TRUE(greyedRowShown);
    EXPECT_EQ(MessagesAsked(), QStringList({"Fehler beim Lesen von BeepS", "Es sind Fehler aufgetreten"}));
    EXPECT_EQ(opened(FormSensCal), 0);
    EXPECT_FALSE(QZLogCalls->PortOpen);
    EXPECT_EQ(FormUlvra->ImageValid, 0);
    EXPECT_FALSE(QZLogCalls->AppOwnsPort);
    EXPECT_EQ(MainForm->OnlineRefreshActive, 1);

    // The logger answers again; the refresh cycle reconnects; the retry runs clean.
    sim.ClearFaults();
    Tick();
    ASSERT_TRUE(QZLogCalls->PortOpen);
    MainForm->mnuSensCalClick();
    EXPECT_EQ(opened(FormSensCal), 1);
    EXPECT_EQ(FormStartConnection->ProgressBarRead->value(), 150);
    EXPECT_EQ(FormUlvra->ImageValid, 1);
}

// Start with the protection against a second start answered both ways, stop,
// and stop-and-read up to the read-out dialog, with the real busy window.
TEST_F(LoggerActionsEndToEnd, StartStopAndStopAndReadTranscripts)
{
    model.SetFlag("ONLYONCE", true);
    StartProgram();
    DelayedStart();
    ASSERT_TRUE(QZLogCalls->PortOpen);
    WindowWatch busy(WaitMsgsForm);

    Answers = {platform::gui::mrNo};
    sim.ClearTranscript();
    MainForm->ActionLoggerStartenExecute();
    EXPECT_EQ(MessagesAsked().value(0), "Der Logger ist gegen Mehrfachstart gesichert!\r\nDennoch jetzt starten?");
    EXPECT_TRUE(actionCommands(Commands()).isEmpty()) << "No: nothing is sent";
    EXPECT_FALSE(model.Recording());
    EXPECT_EQ(model.Element("FLCNT"), 40);

    Answers = {platform::gui::mrYes};
    sim.ClearTranscript();
    MainForm->ActionLoggerStartenExecute();
    const QStringList started = actionCommands(Commands());
    ASSERT_EQ(started.size(), 3) << started.join(", ").toStdString();
    EXPECT_TRUE(started[0].startsWith(QStringLiteral("LOG:SET %1 ").arg(model.AreaAddress(ImageArea::LongS) + 40)));
    EXPECT_EQ(started.mid(1), QStringList({"LOG:CMD 3 1", "LOG:CMD 7 1"}));
    EXPECT_TRUE(model.Recording());
    EXPECT_EQ(model.Element("FLCNT"), 0);
    EXPECT_EQ(busy.Captions, QStringList{"Logger wurde gestartet"});
    EXPECT_FALSE(WaitMsgsForm->isVisible());
    // The start reads the status again: the panel shows the recording.
    EXPECT_EQ(Text("StaticTextIsLog"), "... zeichnet auf");
    EXPECT_FALSE(QZLogCalls->AppOwnsPort);
    EXPECT_EQ(MainForm->OnlineRefreshActive, 1);

    platform::gui::ClearAskedMessages();
    sim.ClearTranscript();
    MainForm->ActionLoggerStoppenExecute();
    EXPECT_EQ(actionCommands(Commands()), QStringList({"LOG:CMD 3 0", "LOG:CMD 7 1"}));
    EXPECT_EQ(MessagesAsked(), QStringList{"Logger wurde gestoppt"});
    EXPECT_FALSE(model.Recording());

    model.SetRecording(true);
    MainForm->SetAutoRefresh(true);
    ASSERT_EQ(Text("StaticTextIsLog"), "... zeichnet auf");
    busy.Captions.clear();
    sim.ClearTranscript();
    MainForm->ActionLoggerStoppAndReadExecute();
    EXPECT_EQ(actionCommands(Commands()), QStringList({"LOG:CMD 3 0", "LOG:CMD 7 1"}));
    EXPECT_TRUE(MainForm->TimerWaitForDump->isActive());
    EXPECT_EQ(MainForm->TimerWaitForDump->interval(), 5000);
    EXPECT_TRUE(WaitMsgsForm->isVisible());
    EXPECT_EQ(WaitMsgsForm->windowTitle(), "Logger wurde gestoppt");

    // Meanwhile the refresh cycle reads the stopped state; then the read-out.
    Tick();
    Tick();
    EXPECT_EQ(Text("StaticTextIsLog"), "programmierbar");
    closeWhenShown(FormLogDump);
    MainForm->TimerDelayedProgStart->stop();
    MainForm->TimerWaitForDump->stop();
    MainForm->TimerWaitForDumpTimer();
    EXPECT_FALSE(WaitMsgsForm->isVisible());
    EXPECT_FALSE(MainForm->TimerWaitForDump->isActive());
    EXPECT_EQ(opened(FormLogDump), 1);
    EXPECT_EQ(FormStartConnection->ProgressBarRead->value(), 150) << "the read-out always runs the sequence";
}

// A refused write is reported and the action does not go on.
TEST_F(LoggerActionsEndToEnd, RefusedWritesAreReportedAndStopTheAction)
{
    model.SetFlag("ONLYONCE", true);
    StartProgram();
    DelayedStart();
    ASSERT_TRUE(QZLogCalls->PortOpen);
    simlogger::Fault refuse;
    refuse.kind = simlogger::FaultKind::Refuse;
    refuse.prefix = "LOG:SET";
    refuse.count = 1000;
    sim.AddFault(refuse);

    Answers = {platform::gui::mrYes};
    sim.ClearTranscript();
    MainForm->ActionLoggerStartenExecute();
    EXPECT_FALSE(actionCommands(Commands()).contains("LOG:CMD 3 1"));
    EXPECT_FALSE(model.Recording());
    EXPECT_TRUE(MessagesAsked().contains(msgRecordCountNotCleared));

    // Clearing the count after a read-out: the count stays in the logger.
    platform::gui::ClearAskedMessages();
    MainForm->ClearRecordCount();
    EXPECT_EQ(MessagesAsked(), QStringList{msgRecordCountNotCleared});
    EXPECT_EQ(model.Element("FLCNT"), 40);
    EXPECT_FALSE(QZLogCalls->AppOwnsPort);
}
