// The main window's commands that plain classes carry out: the port scan and
// connection, the online panel and its refresh cycle, the logger actions, and
// the measurement windows, help and notes. The window binds them and hands
// each command over; the windows the commands open are the program's own.
#include "shell/MainForm.h"

#include "link/dialogs/FormLogComSet.h"
#include "link/dialogs/FormLoggerStructure.h"
#include "link/dialogs/FormModify.h"
#include "link/dialogs/FormQZ_LogTest.h"
#include "link/dialogs/FormSetLoggerDateTime.h"
#include "recordings/FormLoadSetAndDisplay.h"
#include "recordings/FormLogDump.h"
#include "setup/FormDefAlvik.h"
#include "setup/FormDefineNames.h"
#include "setup/FormSensCal.h"
#include "setup/FormSetupAlvik.h"
#include "setup/FormSetupNew.h"
#include "setup/FormStatusNew.h"
#include "setup/SetupHost.h"
#include "shell/LoggerActions.h"
#include "shell/MainReadoutHost.h"
#include "shell/LoggerConnection.h"
#include "shell/WidgetTreeView.h"
#include "shell/MeasurementFiles.h"
#include "shell/OnlinePanel.h"
#include "shell/PictureLabel.h"
#include "shell/ShellValues.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>

using namespace qzlink;
using namespace recordings;
using namespace setup;

namespace shell {

namespace {
// Shows a window made at start modally; nothing while it is not made (tests
// that make the main window alone).
template <class Form>
void execIfMade(Form *form)
{
    if (form)
        form->exec();
}

// A window whose own exchanges would wait for the port opens in the logger
// actions' turn: never inside a refresh tick, whose end it would block.
void inTurn(LoggerActions *actions, std::function<void()> open)
{
    // Before BindLoggerLogic has run there are no actions and no panel to run a refresh tick, so
    // nothing has to be waited for and the window opens directly.
    if (actions)
        actions->RunInTurn(std::move(open));
    else
        open();
}

// The refresh tick's logger clock in the clock fields of the open setup
// dialogs and of the clock dialog.
void showClockInOtherWindows(const QString &loggerTime)
{
    // One visible setup dialog is enough for both to take the clock: the block below tests only
    // whether each was made, so a hidden one is kept up to date as well.
    const bool setupShown = (FormSetupNew && FormSetupNew->isVisible()) || (FormSetupAlvik && FormSetupAlvik->isVisible());
    if (setupShown) {
        if (FormSetupNew)
            FormSetupNew->ShowLoggerClock(loggerTime);
        if (FormSetupAlvik)
            FormSetupAlvik->EditLoggerDateTime->setText(loggerTime);
    }
    // The clock dialog has a test of its own and gets the time whether or not a setup dialog is
    // shown.
    if (FormSetLoggerDateTime && FormSetLoggerDateTime->isVisible())
        FormSetLoggerDateTime->ShowClocks(loggerTime);
}

// What the refresh tick read of the logger, into the open setup and name dialogs.
void followLoggerStateInOpenDialogs()
{
    // Hidden dialogs are skipped here, unlike in the clock update above, so a dialog that is
    // opened later cannot rely on this call for its state.
    if (FormSetupNew && FormSetupNew->isVisible())
        FormSetupNew->Logic().FollowLoggerState();
    if (FormSetupAlvik && FormSetupAlvik->isVisible())
        FormSetupAlvik->Logic().FollowLoggerState();
    if (FormDefineNames && FormDefineNames->isVisible())
        FormDefineNames->Logic().FollowLoggerState();
    if (FormDefAlvik && FormDefAlvik->isVisible())
        FormDefAlvik->Logic().FollowLoggerState();
}
} // namespace

// Builds the logger logic as a chain in which each object holds references to the ones before it:
// view, link and prober, then connection, panel, actions and the read-out host. The order of the
// steps follows from that. The commands further down test m_connection, m_panel or m_actions and
// do nothing while these are null.
void TMainForm::BindLoggerLogic()
{
    // m_connection doubles as the mark that binding is done, so a second call changes nothing. If
    // the port settings dialog is not made yet, nothing is built at all and a later call can still
    // bind.
    if (m_connection || !FormLogComSet)
        return;
    m_view = std::make_unique<WidgetTreeView>(this);
    // The hooks of the view capture this as a plain pointer, so the view must not be used after
    // the window is gone.
    m_view->StatusPanel = [this](int panel, const QString &text) { SetStatusPanelText(panel, text); };
    m_view->RedrawStatus = [this] { StatusBarMain->repaint(); };
    // An index outside the image list leaves the old picture standing, but the Tag property takes
    // the index in either case.
    m_view->ConnectionPicture = [this](int index) {
        if (index >= 0 && index < ImageListState.size())
            ImageConnected->SetPicture(ImageListState[index]);
        ImageConnected->setProperty("Tag", index);
    };
    m_view->GridColumns = [this](int columns) { StringGridCurrentValues->setColumnCount(columns); };
    m_view->GridCell = [this](int column, int row, const QString &text) { SetCurrentValuesCell(column, row, text); };
    // start() without an argument keeps the interval set on the timer; on a running timer it
    // begins the interval anew.
    m_view->RefreshTimer = [this](bool on) {
        if (on)
            TimerRefreshOnline->start();
        else
            TimerRefreshOnline->stop();
    };
    m_view->ComLogClear = [this] { ListBoxComLog->clear(); };
    m_view->LoggerMenus = [this](bool on) { EnableLoggerMenus(on); };

    m_link = std::make_unique<QZLogCallsLink>();
    m_prober = std::make_unique<SystemPortProber>();
    // MainWindowFields holds references, so the logic reads and writes the window's own fields
    // directly and no copying back is needed. The values are matched by position and must stay in
    // the order of the struct.
    m_connection = std::make_unique<LoggerConnection>(
        *m_link, *m_view, *FormLogComSet, *m_prober,
        MainWindowFields{OnlineRefreshActive, ReidentifyRequested, ComPortNumber, BaudRate, TempNow, TempMin, TempMax,
                         HumNow, HumMin, HumMax});
    m_panel = std::make_unique<OnlinePanel>(*m_connection);
    // Both hooks are free functions that look up the dialogs through their global pointers at each
    // call, so dialogs made after the binding are still served.
    m_panel->ShowClockInOtherWindows = showClockInOtherWindows;
    m_panel->LoggerStateRead = followLoggerStateInOpenDialogs;

    ActionWindows windows;
    // The interval comes from the actions with each start; starting again while the timer runs
    // replaces the old interval.
    windows.StartDumpTimer = [this](int ms) { TimerWaitForDump->start(ms); };
    windows.StopDumpTimer = [this] { TimerWaitForDump->stop(); };
    // These hooks capture nothing and test the global form pointer when they are called, not now,
    // so a dialog may be made or missing at any later time.
    windows.SetSetupNewExpertTabs = [](bool visible) {
        if (FormSetupNew)
            FormSetupNew->SetExpertTabs(visible);
    };
    windows.SetupNewSettingsToControls = [] {
        if (FormSetupNew)
            FormSetupNew->SettingsToControls();
    };
    windows.SetupAlvikSettingsToControls = [] {
        if (FormSetupAlvik)
            FormSetupAlvik->SettingsToControls();
    };
    // The Show hooks run the window modally: the action that calls one goes on only after the
    // window has closed.
    windows.ShowSetupNew = [] { execIfMade(FormSetupNew); };
    windows.ShowSetupAlvik = [] { execIfMade(FormSetupAlvik); };
    windows.ShowStatusNew = [] { execIfMade(FormStatusNew); };
    windows.ShowLogDump = [] { execIfMade(FormLogDump); };
    windows.ShowDefineNames = [] { execIfMade(FormDefineNames); };
    windows.ShowDefAlvik = [] { execIfMade(FormDefAlvik); };
    windows.ShowSensCal = [] { execIfMade(FormSensCal); };
    // The local windows is emptied by the move. That is why the busy hooks below are copied from
    // m_actions->Windows, and why they can be copied only after this line.
    m_actions = std::make_unique<LoggerActions>(*m_panel, std::move(windows));
    // The setup and name dialogs show the main window's busy window.
    MainWindowForSetup.ShowBusy = m_actions->Windows.ShowBusy;
    MainWindowForSetup.CloseBusy = m_actions->Windows.CloseBusy;
    // m_files is dereferenced here without a test, so it must have been created before the binding
    // runs.
    m_readoutHost = std::make_unique<MainReadoutHost>(*this, *m_actions, *m_files);
    // The dialog gets a bare pointer while m_readoutHost keeps the ownership. As the binding runs
    // through only once, the dialog must already exist here to receive its host.
    if (FormLogDump)
        FormLogDump->SetHost(m_readoutHost.get());
}

// ---- port scan and connection
bool TMainForm::ReadComSettings() { return m_connection && m_connection->ReadComSettings(); }
// The commands without a result simply return while their object is missing, so menus and buttons
// may be wired up before the binding.
void TMainForm::TakeComSettings()
{
    if (m_connection)
        m_connection->TakeComSettings();
}
void TMainForm::SaveComSettings()
{
    if (m_connection)
        m_connection->SaveComSettings();
}
// Without a connection object the result is 0, whatever map asks for.
int TMainForm::ScanComPorts(int map) { return m_connection ? m_connection->ScanComPorts(map) : 0; }
void TMainForm::FillPortList(int map)
{
    if (m_connection)
        m_connection->FillPortList(map);
}
bool TMainForm::ProbePort(int portNumber) { return m_connection && m_connection->ProbePort(portNumber); }
bool TMainForm::ConnectLogger(bool &recording, bool &changed)
{
    // Both outputs are cleared first because the && below may skip the call; the caller then still
    // reads defined values next to the false result.
    recording = false;
    changed = false;
    return m_connection && m_connection->ConnectLogger(recording, changed);
}
void TMainForm::ConnectAndShowValues()
{
    if (m_connection)
        m_connection->ConnectAndShowValues();
}

// ---- online panel and refresh cycle
bool TMainForm::ReadLoggerStatus(bool &recording, bool &changed)
{
    // Cleared for the same reason as in ConnectLogger: without a panel the call is skipped and the
    // outputs would stay unset.
    recording = false;
    changed = false;
    return m_panel && m_panel->ReadLoggerStatus(recording, changed);
}
void TMainForm::ShowStatusTexts(bool recording)
{
    if (m_panel)
        m_panel->ShowStatusTexts(recording);
}
void TMainForm::ShowConnected()
{
    if (m_panel)
        m_panel->ShowConnected();
}
void TMainForm::ShowDisconnected()
{
    if (m_panel)
        m_panel->ShowDisconnected();
}
void TMainForm::ShowSearching()
{
    if (m_panel)
        m_panel->ShowSearching();
}
void TMainForm::TimerRefreshOnlineTimer()
{
    // With no panel to handle it, the tick switches its own timer off instead of firing again and
    // again for nothing.
    if (m_panel)
        m_panel->TimerRefreshOnlineTimer();
    else
        TimerRefreshOnline->stop();
}
void TMainForm::mnuAutoRefreshClick()
{
    if (m_panel)
        m_panel->mnuAutoRefreshClick();
}
void TMainForm::SetAutoRefresh(bool on)
{
    if (m_panel)
        m_panel->SetAutoRefresh(on);
}
void TMainForm::ShowBatteryGauge(unsigned millivolts)
{
    if (m_panel)
        m_panel->ShowBatteryGauge(millivolts);
}
void TMainForm::ImageBatteryVoltageClick()
{
    if (m_panel)
        m_panel->ImageBatteryVoltageClick();
}
void TMainForm::TakeCurrentValues()
{
    if (m_panel)
        m_panel->TakeCurrentValues();
}
void TMainForm::TrackMinMax()
{
    if (m_panel)
        m_panel->TrackMinMax();
}
void TMainForm::ShowCurrentValues()
{
    if (m_panel)
        m_panel->ShowCurrentValues();
}
void TMainForm::StringGridCurrentValuesDblClick()
{
    if (m_panel)
        m_panel->StringGridCurrentValuesDblClick();
}
void TMainForm::CheckBoxDispMinMaxClick()
{
    if (m_panel)
        m_panel->CheckBoxDispMinMaxClick();
}

// ---- logger actions
void TMainForm::ActionLoggerSetupExecute()
{
    if (m_actions)
        m_actions->ActionLoggerSetupExecute();
}
void TMainForm::ActionLoggerStatusExecute()
{
    if (m_actions)
        m_actions->ActionLoggerStatusExecute();
}
void TMainForm::ActionLoggerAuslesenExecute()
{
    if (m_actions)
        m_actions->ActionLoggerAuslesenExecute();
}
void TMainForm::ActionLoggerDescriptionsExecute()
{
    if (m_actions)
        m_actions->ActionLoggerDescriptionsExecute();
}
void TMainForm::mnuSensCalClick()
{
    if (m_actions)
        m_actions->mnuSensCalClick();
}
void TMainForm::ActionLoggerStartenExecute()
{
    if (m_actions)
        m_actions->ActionLoggerStartenExecute();
}
void TMainForm::ActionLoggerStoppenExecute()
{
    if (m_actions)
        m_actions->ActionLoggerStoppenExecute();
}
void TMainForm::ActionLoggerStoppAndReadExecute()
{
    if (m_actions)
        m_actions->ActionLoggerStoppAndReadExecute();
}
void TMainForm::TimerWaitForDumpTimer()
{
    // As with the refresh timer, a tick that nobody can handle ends the timer.
    if (m_actions)
        m_actions->TimerWaitForDumpTimer();
    else
        TimerWaitForDump->stop();
}
void TMainForm::WriteRecordCount()
{
    if (m_actions)
        m_actions->WriteRecordCount();
}
void TMainForm::ClearRecordCount()
{
    if (m_actions)
        m_actions->ClearRecordCount();
}

// The clock commands run the small-logger setup dialog's set-clock handler,
// which refuses while the logger records and otherwise opens the clock dialog.
void TMainForm::EinstellungZeitsteuerungExecute()
{
    // The handler is called on the setup dialog's object, which need not be shown for it. The
    // pointer is tested inside the lambda because the lambda may run later than this call.
    inTurn(m_actions.get(), [] {
        if (FormSetupAlvik)
            FormSetupAlvik->BitBtnSetRtcClick();
    });
}
void TMainForm::BitBtnSetRtcClick()
{
    // The button takes the menu command's path, so both wait for their turn behind a refresh tick.
    EinstellungZeitsteuerungExecute();
}

// The expert windows open without connecting: at once, unless a refresh tick
// holds the port (those that talk to the logger open after it).
void TMainForm::ActionLoggerDiagExecute()
{
    // The form pointer is read when the lambda runs, which may be after the current tick, not when
    // the command is given.
    inTurn(m_actions.get(), [] { execIfMade(FormLoggerStructure); });
}
void TMainForm::mnuFormUlvraClick()
{
    ActionLoggerDiagExecute();
}
void TMainForm::LoggerSonstigeParameter1Click()
{
    // Opens at once and not through inTurn, so this window can appear while a refresh tick is
    // still under way.
    execIfMade(FormModify);
}
void TMainForm::QZLOGTest1Click()
{
    inTurn(m_actions.get(), [] { execIfMade(FormQZ_LogTest); });
}
void TMainForm::mnuLoadSetAndDisplayClick()
{
    execIfMade(FormLoadSetAndDisplay);
}

// ---- measurement windows, help and notes
void TMainForm::DateiMesswerteLadenExecute() { m_files->Open(); }
// The commands from here on use m_files without a null test: they do not depend on
// BindLoggerLogic, but m_files must exist before any of them is called.
bool TMainForm::AskOpenDiagramAgain(const QString &path) { return m_files->AskOpenDiagramAgain(path); }
// The shell:: prefix is needed: without it the name would find this member itself and the call
// would recurse without end.
QString TMainForm::ShortenPath(const QString &path, int maximum) { return shell::ShortenPath(path, maximum); }
QString TMainForm::DefaultMeasureFolder() const { return m_files->DefaultMeasureFolder(); }
void TMainForm::DateiDruckenExecute() { m_files->DateiDruckenExecute(); }
// The print action is passed along so that its enabled state can follow whether a measurement
// window is open.
void TMainForm::Datei1Click() { m_files->Datei1Click(DateiDrucken); }
void TMainForm::WindowClose1Execute() { m_files->WindowClose1Execute(); }
void TMainForm::HelpTableContents1Execute() { m_files->HelpTableContents1Execute(); }
void TMainForm::HelpNotesEditExecute() { m_files->HelpNotesEditExecute(); }
void TMainForm::HelpAboutExecute() { m_files->HelpAboutExecute(); }

} // namespace shell
