/*
 * Runs the main window's logger commands on the shared COM port. A menu slot hands its body to
 * RunInTurn, which runs it at once or lets it wait until the port is free. Bodies that open a
 * dialog go through ConnectForDialog, while start and stopLogger send commands themselves under a
 * RefreshPause and a PortClaim. They work from the parameter image in m_link and open windows
 * through the replaceable functions in Windows. Stop-and-read takes two turns: the first stops the
 * logger and starts a timer, whose handler then asks for the read-out.
 */
#include "shell/LoggerActions.h"

#include "shell/PrgMainTexts.h"
#include "shell/WaitMsgsForm.h"

#include "link/dialogs/FormStartConnection.h"
#include "link/dialogs/FormWaitForService.h"
#include "platform/AppContext.h"
#include "platform/Events.h"
#include "platform/Format.h"
#include "platform/LanguageText.h"
#include "platform/gui/MessageBox.h"

using namespace qzlink;

namespace shell {

using namespace UnitPrgMain;

// These German texts stand until LoadLoggerActionTexts replaces them from the language file.
QString msgRecordCountNotCleared = QStringLiteral("Der Datensatzzähler des Loggers konnte nicht gelöscht werden!");
QString msgLoggerNotStarted = QStringLiteral("Der Logger hat den Startbefehl nicht angenommen!");

namespace {
const char *const kActionSection = "UnitLoggerActions";
// The reply to "LOG:CMD 7 1" that start and stopLogger take as confirmation; another reply is
// reported as not acknowledged.
const QString kAcknowledge = QStringLiteral("0");
const int32_t kMinimumCalibrationFirmware = 548;

// Window functions the main window has not filled are empty, and calling an empty std::function
// throws.
void call(const std::function<void()> &f)
{
    if (f)
        f();
}

void warn(const QString &text, const QString &title = QString())
{
    platform::gui::MessageRequest box;
    box.title = title;
    box.text = text;
    box.type = platform::gui::MsgType::Warning;
    box.buttons = platform::gui::mbOK;
    platform::gui::ShowMessageBox(box);
}

// Clears OnlineRefreshActive while an action runs and sets it again on every way out.
class RefreshPause {
public:
    // The destructor sets 1, not the former value, so the refresh is on after an action even if it
    // was off before.
    explicit RefreshPause(MainWindowFields &fields) : m_fields(fields) { m_fields.OnlineRefreshActive = 0; }
    ~RefreshPause() { m_fields.OnlineRefreshActive = 1; }
private:
    MainWindowFields &m_fields;
};

// The port claimed for an action, released on every way out.
class PortClaim {
public:
    explicit PortClaim(LoggerActions &actions) : m_actions(actions) { m_actions.Claim(); }
    ~PortClaim() { release(); }
    // Lets an action give the port back before it shows a warning. m_claimed keeps the destructor
    // from releasing a second time, which could take the port from a later claim.
    void release()
    {
        if (m_claimed)
            m_actions.Release();
        m_claimed = false;
    }
private:
    LoggerActions &m_actions;
    bool m_claimed = true;
};
}

void LoadLoggerActionTexts()
{
    platform::LanguageScope scope;
    msgRecordCountNotCleared = platform::ReadLanguageText(kActionSection, "msgRecordCountNotCleared");
    msgLoggerNotStarted = platform::ReadLanguageText(kActionSection, "msgLoggerNotStarted");
}

// The form pointers are read when a function is called, not here, so the defaults may be built
// before the forms exist. Functions not set here stay empty until the main window fills them.
ActionWindows::ActionWindows()
{
    ShowWaitForService = [] {
        if (FormWaitForService)
            FormWaitForService->ShowWhileRefreshOwnsPort();
    };
    CloseWaitForService = [] {
        if (FormWaitForService)
            FormWaitForService->EndWait();
    };
    ShowStartConnection = [] {
        if (FormStartConnection)
            FormStartConnection->exec();
    };
    ShowBusy = [](int kind) {
        if (!WaitMsgsForm)
            return;
        // The kind is set before the window is shown, and events are processed because the caller
        // goes on working without returning to the event loop, which would leave the window
        // unpainted.
        WaitMsgsForm->WaitKind = kind;
        WaitMsgsForm->show();
        platform::ProcessMessages();
    };
    CloseBusy = [] {
        if (WaitMsgsForm)
            WaitMsgsForm->close();
    };
    Sleep = [](int ms) { platform::SleepProcessing(ms); };
}

// m_link and m_view are taken from m_connection, so the members must stay declared in this order.
// The lambda below captures this, so the object must stay at its address.
LoggerActions::LoggerActions(OnlinePanel &panel, ActionWindows windows)
    : Windows(std::move(windows)),
      m_panel(panel),
      m_connection(panel.Connection()),
      m_link(m_connection.Link()),
      m_view(m_connection.View())
{
    // The tick counts as holding the port for as long as it is on the stack:
    // "Weiter ..." in the wait dialog clears its flag while its query may
    // still be running. A query of any other window holds it too.
    m_turn.PortInUse = [this] {
        return m_link.RefreshOwnsPort() || m_link.TransferState() != 0 || m_panel.TickRunning();
    };
}

void LoggerActions::RunInTurn(std::function<void()> action)
{
    // The action is moved into the closure because it may run after RunInTurn has returned. The
    // wait dialog is closed first so that it does not stay up beside the action's own window.
    m_turn.Run([this, action = std::move(action)] {
        call(Windows.CloseWaitForService);
        action();
    });
    // Tested after Run, when it is known whether the action had to wait. Behind a query of another
    // window it waits without this dialog, as the refresh cycle does not own the port then.
    if (m_turn.Pending() && m_link.RefreshOwnsPort())
        call(Windows.ShowWaitForService);
}

// Claims are not counted: one Release ends the claim however often Claim was called.
void LoggerActions::Claim()
{
    m_link.SetAppOwnsPort(true);
    m_view.SetColour(Control::PanelAppCom, PanelColour::Green);
}

void LoggerActions::Release()
{
    m_link.SetAppOwnsPort(false);
    m_view.SetColour(Control::PanelAppCom, PanelColour::ButtonFace);
}

bool LoggerActions::ConnectForDialog(bool alwaysShowSequence)
{
    // Destruction runs in reverse, so the port is released before the refresh is switched on
    // again. Both guards end on return, so the caller's dialog opens with the refresh active and
    // without this claim.
    RefreshPause pause(m_connection.Fields());
    PortClaim claim(*this);
    if (alwaysShowSequence || !m_link.ImageValid() || !m_link.PortOpen())
        call(Windows.ShowStartConnection);
    // Without both, the sequence has already shown what failed.
    return m_link.ImageValid() && m_link.PortOpen();
}

// The bodies may run later from the event loop, so this object must outlive a waiting action or
// its turn be cancelled, as TMainForm::closeEvent does.
void LoggerActions::ActionLoggerSetupExecute() { RunInTurn([this] { setup(); }); }
void LoggerActions::ActionLoggerStatusExecute() { RunInTurn([this] { status(); }); }
void LoggerActions::ActionLoggerAuslesenExecute() { RunInTurn([this] { readOut(); }); }
void LoggerActions::ActionLoggerDescriptionsExecute() { RunInTurn([this] { names(); }); }
void LoggerActions::mnuSensCalClick() { RunInTurn([this] { calibration(); }); }
void LoggerActions::ActionLoggerStartenExecute() { RunInTurn([this] { start(); }); }

void LoggerActions::setup()
{
    if (!ConnectForDialog(false))
        return;
    // Taken after the connection check, so the edit areas are filled from an image known to be
    // valid, and before the settings go to the controls.
    m_link.CopyEditableAreasToEdit();
    if (Windows.SetSetupNewExpertTabs)
        Windows.SetSetupNewExpertTabs(platform::App().ExpertMode);
    call(Windows.SetupNewSettingsToControls);
    if (IsDisplayLogger)
        call(Windows.ShowSetupNew);
    else if (LoggerModelCode == TLoggerModel::Alvik || LoggerModelCode == TLoggerModel::Bervik)
        call(Windows.ShowSetupAlvik);
    // Raised before the connection that should act on it. This follows however the dialog ended,
    // and also for a model that has no setup window here.
    m_connection.Fields().ReidentifyRequested = 1;
    m_connection.ConnectAndShowValues();
}

void LoggerActions::status()
{
    if (ConnectForDialog(false))
        call(Windows.ShowStatusNew);
}

void LoggerActions::readOut()
{
    // A recording logger cannot be read out; the port is not touched.
    if (GetFlag(m_link.ReadImage(), "ISLOG")) {
        warn(msgStoppRecordingCaption, msgStoppRecordingTitle);
        return;
    }
    if (ConnectForDialog(true))
        call(Windows.ShowLogDump);
}

void LoggerActions::names()
{
    if (!ConnectForDialog(false))
        return;
    if (Windows.SetSetupNewExpertTabs)
        Windows.SetSetupNewExpertTabs(platform::App().ExpertMode);
    // Every logger without a display gets the Alvik window here, whereas setup opens one just for
    // Alvik and Bervik.
    if (IsDisplayLogger) {
        call(Windows.SetupNewSettingsToControls);
        call(Windows.ShowDefineNames);
    } else {
        call(Windows.SetupAlvikSettingsToControls);
        call(Windows.ShowDefAlvik);
    }
}

void LoggerActions::calibration()
{
    if (!ConnectForDialog(true))
        return;
    // Elvik skips the firmware checks below, so its firmware text need not be a number.
    if (LoggerModelCode == TLoggerModel::Elvik) {
        call(Windows.ShowSensCal);
        return;
    }
    const QString firmware = GetElementText(m_link.ReadImage(), "IDN.FIRMWARE");
    int number = 0;
    if (!platform::TryStrToInt(firmware, number)) {
        // What the class library's conversion error says.
        platform::gui::MessageDlg(platform::InvalidIntegerText(firmware), platform::gui::MsgType::Error,
                                  platform::gui::mbOK);
        return;
    }
    // Firmware 547 is refused and 548 passes; loggers without a display are not held to the limit.
    if (IsDisplayLogger && number < kMinimumCalibrationFirmware) {
        warn(QStringLiteral("Sorry - Calibration is not supported on any firmware below 0548.\r\n"
                            "The logger, connected, uses firmware ")
                 + firmware + QStringLiteral("!\r\n\r\n"),
             QStringLiteral("Calibration is not supported!"));
        return;
    }
    call(Windows.ShowSensCal);
}

void LoggerActions::start()
{
    {
        // The inner block ends both guards before SetAutoRefresh, so the port is free by then.
        // That call is reached even when the user answers No or the logger refuses.
        RefreshPause pause(m_connection.Fields());
        PortClaim claim(*this);
        LoggerParameterImage &image = m_link.ReadImage();
        bool start = true;
        if (GetFlag(image, "ONLYONCE")) {
            platform::gui::MessageRequest box;
            box.title = msgMultipleStartTitle;
            box.text = msgMultipleStartCaption;
            box.type = platform::gui::MsgType::Warning;
            box.buttons = platform::gui::mbYes | platform::gui::mbNo;
            if (platform::gui::ShowMessageBox(box) == platform::gui::mrYes) {
                SetElement(image, "FLCNT", 0);
                const ImageElement &count = ElementMap::get("FLCNT");
                // A start over an uncleared count would append to the old
                // recording as if it were new: report it and do not start.
                if (!m_link.SetValue(m_link.AreaAddress(ImageArea::LongS), count.offset, 0)) {
                    claim.release();
                    warn(msgRecordCountNotCleared);
                    start = false;
                }
            } else {
                start = false;
            }
        }
        if (start) {
            QString payload;
            // The first command's reply is overwritten; the second's decides. A failed second
            // query shows no message, while a reply other than "0" is reported.
            if (!m_link.Query(QStringLiteral("LOG:CMD 3 1"), payload)) {
                claim.release();
                warn(msgLoggerNotStarted);
            } else if (m_link.Query(QStringLiteral("LOG:CMD 7 1"), payload)) {
                if (payload == kAcknowledge) {
                    if (Windows.ShowBusy)
                        Windows.ShowBusy(12);
                    platform::ProcessMessages();
                    call(Windows.CloseBusy);
                } else {
                    platform::gui::ShowMessage(msgLoggerHasBeenStarted + QStringLiteral(",\r\n") + msgLoggerNoAcknowledge);
                }
            }
        }
    }
    // The logger is identified again and its status read.
    m_panel.SetAutoRefresh(true);
}

// The second command is not sent when the first fails. On true, payload holds the second reply.
bool LoggerActions::sendStopCommands(QString &payload)
{
    return m_link.Query(QStringLiteral("LOG:CMD 3 0"), payload)
        && m_link.Query(QStringLiteral("LOG:CMD 7 1"), payload);
}

// The callback runs while the port is still claimed and the refresh paused, so what it shows or
// waits for prolongs both.
void LoggerActions::stopLogger(const std::function<void()> &acknowledged)
{
    RefreshPause pause(m_connection.Fields());
    PortClaim claim(*this);
    QString payload;
    if (!sendStopCommands(payload))
        return;
    if (payload == kAcknowledge)
        acknowledged();
    else
        platform::gui::ShowMessage(msgLoggerHasBeenStopped + QStringLiteral(",\r\n") + msgLoggerNoAcknowledge);
}

void LoggerActions::ActionLoggerStoppenExecute() { RunInTurn([this] { stop(); }); }
void LoggerActions::ActionLoggerStoppAndReadExecute() { RunInTurn([this] { stopAndRead(); }); }

void LoggerActions::stop()
{
    stopLogger([this] {
        if (Windows.Sleep)
            Windows.Sleep(kStopMessageDelayMs);
        platform::gui::ShowMessage(msgLoggerHasBeenStopped);
    });
}

void LoggerActions::stopAndRead()
{
    stopLogger([this] {
        // The read-out follows once the refresh cycle has read the stopped state.
        if (Windows.StartDumpTimer)
            Windows.StartDumpTimer(kDumpDelayMs);
        // The busy window stays open after this action has ended; TimerWaitForDumpTimer closes it.
        if (Windows.ShowBusy)
            Windows.ShowBusy(11);
        platform::ProcessMessages();
    });
}

void LoggerActions::TimerWaitForDumpTimer()
{
    call(Windows.CloseBusy);
    // Stopped here so that one stop command leads to one read-out. The read-out goes through its
    // slot, not readOut directly, so it waits its turn on the port.
    call(Windows.StopDumpTimer);
    ActionLoggerAuslesenExecute();
}

// Neither this nor ClearRecordCount claims the port or pauses the refresh; that is left to the
// caller. A refused write is not reported here, just returned as false.
bool LoggerActions::WriteRecordCount()
{
    LoggerParameterImage &image = m_link.ReadImage();
    const int32_t start = int32_t(GetElement(image, "FLSTART"));
    const int32_t end = int32_t(GetElement(image, "FLEND"));
    // FLSTART 4096 and FLEND 4136 give 40 / 4 = 10. The 64-bit difference cannot overflow, and its
    // quarter fits 32 bits again. A remainder is dropped, so 42 also gives 10.
    const int32_t count = int32_t((int64_t(end) - int64_t(start)) / 4);
    SetElement(image, "FLCNT", count);
    if (!m_link.SetValue(m_link.AreaAddress(ImageArea::LongS), ElementMap::get("FLCNT").offset, uint32_t(count)))
        return false;
    // The panel would show the old count until the next full status read.
    m_panel.ShowWrittenRecordCount(count, GetFlag(image, "ISLOG"));
    return true;
}

bool LoggerActions::ClearRecordCount()
{
    const LoggerParameterImage &image = m_link.ReadImage();
    const uint32_t count = uint32_t(GetElement(image, "FLCNT"));
    const int32_t longS = m_link.AreaAddress(ImageArea::LongS);
    // With a count of 10, ERRCNT becomes 10 before FLCNT becomes 0. If the second write is
    // refused, the logger holds 10 in both; the reverse order could lose the count.
    if (!m_link.SetValue(longS, ElementMap::get("ERRCNT").offset, count)) {
        warn(msgRecordCountNotCleared);
        return false;
    }
    if (!m_link.SetValue(longS, ElementMap::get("FLCNT").offset, 0)) {
        warn(msgRecordCountNotCleared);
        return false;
    }
    // ReadImage keeps the count read out; the panel shows the logger's.
    m_panel.ShowWrittenRecordCount(0, GetFlag(image, "ISLOG"));
    return true;
}

} // namespace shell
