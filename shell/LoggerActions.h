#pragma once
// The logger actions of the main window: each takes the port over from the
// refresh cycle, makes sure the parameter image is valid (the connection
// sequence) and then opens the dialog that does the work, or sends the start
// and stop commands itself. Also the two writes of the stored-record counter
// that the read-out uses.
//
// Every action runs in the main window's one turn on the port (PortTurn): a
// click that comes in while a refresh tick is inside one of its queries never
// runs there, but once the tick has returned, while the wait dialog says why
// nothing happens yet.
#include "shell/OnlinePanel.h"

#include "link/dialogs/PortTurn.h"

#include <QString>
#include <functional>

namespace shell {

// The windows the actions open. The main window fills what it has; an empty
// function opens nothing. The defaults reach the program's own forms:
// FormWaitForService, FormStartConnection and WaitMsgsForm.
struct ActionWindows {
    ActionWindows();

    // Shown without waiting while an action waits for the refresh cycle to
    // release the port; it closes by itself, and when the action starts.
    std::function<void()> ShowWaitForService;
    std::function<void()> CloseWaitForService;
    std::function<void()> ShowStartConnection;
    // The busy window: shown without waiting, and closed (the close waits for
    // the kind's minimum display time).
    std::function<void(int kind)> ShowBusy;
    std::function<void()> CloseBusy;
    // TimerWaitForDump of the main window.
    std::function<void(int ms)> StartDumpTimer;
    std::function<void()> StopDumpTimer;
    // A pause that keeps processing events.
    std::function<void(int ms)> Sleep;

    // TabSheetGarbage and TabSheetBlinkAndBeep of TFormSetupNew.
    std::function<void(bool visible)> SetSetupNewExpertTabs;
    std::function<void()> SetupNewSettingsToControls;
    std::function<void()> SetupAlvikSettingsToControls;
    std::function<void()> ShowSetupNew;
    std::function<void()> ShowSetupAlvik;
    std::function<void()> ShowStatusNew;
    std::function<void()> ShowLogDump;
    std::function<void()> ShowDefineNames;
    std::function<void()> ShowDefAlvik;
    std::function<void()> ShowSensCal;
};

// Texts of these actions beyond the main window's own (section
// "UnitLoggerActions"): what is shown when the logger refuses a write that
// the action depends on.
extern QString msgRecordCountNotCleared;
extern QString msgLoggerNotStarted;
void LoadLoggerActionTexts();

class LoggerActions {
public:
    static constexpr int kDumpDelayMs = 5000;
    static constexpr int kStopMessageDelayMs = 1000;

    explicit LoggerActions(OnlinePanel &panel, ActionWindows windows = ActionWindows());

    ActionWindows Windows;

    // Runs action in the main window's turn: at once when the port is free,
    // otherwise from the event loop once the refresh tick (or another action)
    // has ended, with the wait dialog shown while the tick holds the port.
    void RunInTurn(std::function<void()> action);
    qzlink::PortTurn &Turn() { return m_turn; }

    // Claims the port (lamp "P"); the turn has waited for the refresh cycle.
    void Claim();
    void Release();
    // The connection pattern of the dialog actions; true when the image is
    // valid and the port open, so that the action's dialog may open.
    bool ConnectForDialog(bool alwaysShowSequence);

    void ActionLoggerSetupExecute();
    void ActionLoggerStatusExecute();
    void ActionLoggerAuslesenExecute();
    void ActionLoggerDescriptionsExecute();
    void mnuSensCalClick();
    void ActionLoggerStartenExecute();
    void ActionLoggerStoppenExecute();
    void ActionLoggerStoppAndReadExecute();
    void TimerWaitForDumpTimer();

    // FLCNT := (FLEND - FLSTART) / 4 in ReadImage and in the logger; true when
    // the logger took it.
    bool WriteRecordCount();
    // The count moves to ERRCNT, then the logger's FLCNT is emptied. A refused
    // write is reported; when ERRCNT was not written, FLCNT is kept, so no
    // count is lost. True when both writes were taken.
    bool ClearRecordCount();

private:
    bool sendStopCommands(QString &payload);
    // Stops the recording with the refresh cycle paused and the port claimed;
    // runs acknowledged when the logger confirmed the stop, and otherwise
    // says that it did not. Nothing when the commands fail.
    void stopLogger(const std::function<void()> &acknowledged);

    // The action bodies, run in the turn.
    void setup();
    void status();
    void readOut();
    void names();
    void calibration();
    void start();
    void stop();
    void stopAndRead();

    OnlinePanel &m_panel;
    LoggerConnection &m_connection;
    LoggerLink &m_link;
    MainWindowView &m_view;
    qzlink::PortTurn m_turn;
};

} // namespace shell
