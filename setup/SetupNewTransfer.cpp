// The transfer and the stop button of the display-logger setup dialog, on
// the transfer both setup dialogs share; every written group is logged in
// the expert memo.
#include "setup/SetupNew.h"

#include "setup/SettingsTransfer.h"

#include "link/FormUlvra.h"
#include "link/QZLogCalls.h"

namespace setup {

using C = SetupControl;

namespace {
// Adapts the dialog to the shared transfer: moving values between controls and settings goes to
// the logic, everything else straight to the view. It holds references only, so it must not
// outlive either; the click handlers below create it on the stack for one call.
class TransferThroughView : public SetupTransferDialog {
public:
    TransferThroughView(SetupNew &logic, SetupNewView &view) : m_logic(logic), m_view(view) {}

    void SetStatusText(const QString &text) override { m_view.SetStatusText(text); }
    void GroupDone(int32_t address, uint32_t value, bool) override
    {
        // The value is logged as a signed number, so 0xFFFFFFFF appears as -1.
        m_view.AppendLine(C::Memo1, QStringLiteral("-> ") + QString::number(address) + QStringLiteral(": ")
                                        + QString::number(static_cast<int32_t>(value)));
    }
    void ControlsToSettings() override { m_logic.ControlsToSettings(); }
    void SettingsToControls() override { m_logic.SettingsToControls(); }
    // Read from the button at the moment of the call, so the answer is the tick as it stands then.
    bool StartImmediately() const override { return m_view.IsChecked(C::RadioButtonStartImmediate); }
    void SetTransmissionEnabled(bool enabled) override { m_view.SetEnabled(C::ButtonExecuteTransmission, enabled); }
    void CloseDialog() override { m_view.CloseDialog(); }
    unsigned char AskLoggerInUse() override { return m_view.AskLoggerInUse(); }

private:
    SetupNew &m_logic;
    SetupNewView &m_view;
};
} // namespace

void SetupNew::ButtonExecuteTransmissionClick()
{
    TransferThroughView dialog(*this, m_view);
    ExecuteSetupTransfer(Link(), Image(), dialog, TransferValue, WrittenAreasMask);
}

void SetupNew::ButtonStopLoggerClick()
{
    TransferThroughView dialog(*this, m_view);
    // Unlike the transfer, stopping takes neither TransferValue nor WrittenAreasMask.
    StopRecordingLogger(Link(), Image(), dialog);
}

} // namespace setup
