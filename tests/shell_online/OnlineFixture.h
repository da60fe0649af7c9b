#pragma once
// Quorvel as its start code makes it (every window of the start order, the
// real main window) on folders prepared in a temporary directory, with the
// simulated logger linked as a COM port into the only ports folder. The tests
// drive the delayed start and the refresh tick directly instead of waiting for
// their timers, and read what the online panel's controls show.
#include "platform/gui/MessageBox.h"
#include "simlogger/SimLogger.h"
#include "simlogger/SimModel.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

using namespace qzlink;

class QAbstractButton;
class QWidget;

class OnlineFixture : public ::testing::Test {
protected:
    static constexpr int kLoggerCom = 5;

    void SetUp() override;
    void TearDown() override;

    // The program's windows, made and shown as at a program start (the
    // delayed start not yet run), and freed again as at its end.
    void StartProgram();
    void StopProgram();
    // The delayed start (first connection), then one tick of the refresh
    // cycle; each leaves the refresh timer stopped so that no tick runs by
    // itself inside a later query.
    void DelayedStart();
    void Tick();

    // What a control of the main window shows.
    QString Text(const char *control) const;
    bool Shown(const char *control) const;
    int ConnectionTag() const;
    QString StatusPanel(int panel) const;
    // The simulator's commands since the last ClearTranscript.
    QStringList Commands() const { return sim.TranscriptText(); }
    // "LOG:GET <address>" of a group of an area, as the link sends it.
    QString GetCommand(ImageArea area, int offset) const;

    // Runs f once the modal dialog has appeared.
    static void WhenShown(QDialog *dialog, std::function<void()> f);

    // A click on a dialog's button delivered from inside a query of one
    // refresh tick, then a wait (5 s at most) until the button is enabled
    // again. forced: the port had to be freed as "Weiter ..." does, because
    // the button's work waited inside the tick.
    struct TickClick {
        bool clickedInsideTheTick = false;
        bool forced = false;
        QStringList sentByTheTick;   // the simulator's commands when the tick had returned
        QStringList sent;            // and when the button was enabled again
    };
    TickClick ClickDuringARefreshTick(QAbstractButton *button);
    QStringList MessagesAsked() const;

    QString Prog() const { return m_root.path() + QStringLiteral("/prog/"); }
    QString UserIni() const { return m_root.path() + QStringLiteral("/appdata/Quorvel/ini/Quorvel.ini"); }
    QString PortsFolder() const { return m_root.path() + QStringLiteral("/ports"); }

    // Answers of the next message boxes, in order; otherwise the first button.
    std::deque<int> Answers;

    QTemporaryDir m_root;
    simlogger::SimLogger sim;
    simlogger::SimModel model{sim};

private:
    bool m_programRunning = false;
};
