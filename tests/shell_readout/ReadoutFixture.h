#pragma once
// Quorvel as its start code makes it, on folders prepared in a temporary
// directory, with the simulated logger linked as COM5 into the only ports
// folder. The program runs as a user would run it: its timers tick, the menu
// action opens the connection sequence and the read-out dialog modally, and a
// script acts on each modal window as it comes up (button presses by object
// name, the save dialog's answer) while message boxes are answered by the
// message-box service's responder.
#include "platform/gui/MessageBox.h"
#include "simlogger/SimLogger.h"
#include "simlogger/SimModel.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <deque>
#include <functional>
#include <mutex>
#include <gtest/gtest.h>
#include <ostream>

inline std::ostream &operator<<(std::ostream &os, const QString &text)
{
    return os << text.toStdString();
}
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

class QPushButton;
class QWidget;

// Steps run in order, each once its condition holds, from a polling timer
// that keeps running inside every nested event loop (modal dialogs, the
// transfer's message processing). A step never blocks: what opens a modal
// window or runs a long handler is posted to the event loop.
class ModalScript : public QObject {
public:
    struct Step {
        QString name;
        std::function<bool()> ready;
        std::function<void()> act;
    };

    explicit ModalScript(int limitMs = 60000);
    void Add(const QString &name, std::function<bool()> ready, std::function<void()> act);
    // Names of the steps taken, in order.
    QStringList Taken;
    bool Finished() const { return m_steps.empty(); }
    // When the script stalls past its limit, every modal window is closed so
    // that the test ends instead of hanging.
    bool TimedOut = false;

    // Presses a button from the event loop, as a click would.
    static void Press(QPushButton *button);

private:
    void tick();

    std::deque<Step> m_steps;
    QTimer m_poll;
    QElapsedTimer m_clock;
    int m_limitMs;
};

class ReadoutFixture : public ::testing::Test {
protected:
    static constexpr int kLoggerCom = 5;
    static constexpr int kRecords = 300;

    void SetUp() override;
    void TearDown() override;

    // The program's windows as at a program start, shown, with the delayed
    // start (the first connection) run; its timers keep running afterwards.
    void StartProgram();
    void StopProgram();

    // The data folder's Measure/ and the files in it.
    QString MeasureFolder() const;
    QStringList MeasureFiles() const;
    // "SN_" + lot and serial + "_" of the simulated logger.
    QString NamePrefix() const { return QStringLiteral("SN_00120345_"); }
    // Commands since the last ClearTranscript that write a logger value.
    QStringList SetCommands() const;
    // "LOG:SET" of a LongS element of the simulated logger, without its value.
    QString SetCommandOf(const char *element) const;
    QStringList MessagesAsked() const;
    // Notes each write of the logger's FLCNT and ERRCNT as it arrives, as
    // "ERRCNT 300 files" (or "no files"): whether the files of the read-out
    // named by stem (folder and base name) were all there at that moment.
    void WatchCountWrites(const QString &stem);
    QStringList CountWrites() const;

    QString Prog() const { return m_root.path() + QStringLiteral("/prog/"); }
    QString PortsFolder() const { return m_root.path() + QStringLiteral("/ports"); }

    // Answers of the next message boxes, in order; otherwise the first button.
    std::deque<int> Answers;

    QTemporaryDir m_root;
    simlogger::SimLogger sim;
    simlogger::SimModel model{sim};

private:
    bool m_programRunning = false;
    mutable std::mutex m_writesMutex;
    QStringList m_countWrites;
};
