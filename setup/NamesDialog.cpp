// The name dialogs: the names read, the edits, the StringS transfer with
// its command and read check, the close questions and the language texts.
#include "setup/NamesDialog.h"

#include "setup/NameSlots.h"
#include "setup/SettingsTransfer.h"
#include "setup/SetupTexts.h"

#include "link/FormUlvra.h"
#include "link/QZLogCalls.h"
#include "link/QZLogDecode.h"
#include "platform/LanguageText.h"
#include "platform/gui/GuardedApplication.h"
#include "platform/gui/MessageBox.h"

#include <QStringList>

#include <span>

using namespace qzlink;

namespace setup {

using C = SetupControl;

namespace {
const char *const kSection = "UnitFormDefineNames";

// Ties a slot to its edit and its label. Showing, testing, storing and captioning the names all
// walk the same table, so a name added there is handled in each of these steps.
struct NameEdit {
    int slot;
    SetupControl edit;
    SetupControl label;
};
// In the order the edits are written into their slots.
constexpr NameEdit kDisplayNames[] = {
    {kCompanySlot, C::EditCompany, C::LabelCompany},      {kNameSlot, C::EditName, C::LabelName},
    {kLocationSlot, C::EditLocation, C::LabelLocation},   {kOperatorSlot, C::EditOperator, C::LabelOperator},
    {kHistory0Slot, C::EditHistory0, C::LabelHistory0},   {kHistory1Slot, C::EditHistory1, C::LabelHistory1},
    {kDeviceNameSlot, C::EditDeviceName, C::LabelDeviceName},
    {kManufacturerSlot, C::EditManufacturer, C::LabelManufacturer},
};
// The location, operator, manufacturer and device name slots are absent, so this dialog neither
// shows nor changes them; in EditImage they stay as the read left them.
constexpr NameEdit kSmallNames[] = {
    {kCompanySlot, C::EditCompany, C::LabelCompany},
    {kNameSlot, C::EditName, C::LabelName},
    {kHistory0Slot, C::EditHistory0, C::LabelHistory0},
    {kHistory1Slot, C::EditHistory1, C::LabelHistory1},
};

// The span points into tables of static lifetime, so it stays valid after the return.
std::span<const NameEdit> namesOf(NamesDialog::Kind kind)
{
    if (kind == NamesDialog::Kind::DisplayLogger)
        return kDisplayNames;
    return kSmallNames;
}

// The status bar of the dialog, for the group write.
class StatusOnly : public TransferView {
public:
    // Keeps a reference, not a copy: the view must outlive this object, which transmit() creates
    // on its stack for one transfer.
    explicit StatusOnly(SetupNewView &view) : m_view(view) {}
    void SetStatusText(const QString &text) override { m_view.SetStatusText(text); }

private:
    SetupNewView &m_view;
};
} // namespace

NamesDialog::NamesDialog(SetupNewView &view, Kind kind) : m_view(view), m_kind(kind) {}

TQZLogCalls &NamesDialog::Link() const
{
    // Looked up at each call, so without SetLink the global link in place at that moment is used.
    return m_link ? *m_link : *QZLogCalls;
}

TFormUlvra &NamesDialog::Image() const
{
    return m_image ? *m_image : *FormUlvra;
}

void NamesDialog::LoadLanguageTexts()
{
    platform::LanguageScope scope;
    auto read = [](const QString &key) { return platform::ReadLanguageText(QString::fromLatin1(kSection), key); };
    m_view.SetCaption(read(QStringLiteral("FormDefineNamesCaption")));
    // Each key is the control's name followed by "Caption", so a renamed control also looks for
    // another key in the language file.
    std::initializer_list<SetupControl> captions = {C::ButtonExecuteTransmission, C::ButtonClose, C::LabelName,
                                                    C::LabelDefinesHeadline, C::GroupBox6, C::GroupBoxIdentify};
    for (SetupControl c : captions)
        m_view.SetText(c, read(QString::fromLatin1(SetupControlName(c)) + QStringLiteral("Caption")));
    for (const NameEdit &n : namesOf(m_kind))
        if (n.label != C::LabelName)
            m_view.SetText(n.label, read(QString::fromLatin1(SetupControlName(n.label)) + QStringLiteral("Caption")));
    m_view.SetText(C::LabelProgUse, read(QStringLiteral("LabelProgUse")));
    // The suffix is appended to the caption set a few lines above. Loading the texts again
    // therefore starts from the bare caption, and the suffix doesn't pile up.
    m_view.SetText(C::LabelDefinesHeadline, m_view.Text(C::LabelDefinesHeadline) + LoggerModelSuffix);
    LoadNameDialogSharedTexts();
    LoadNameDialogOwnTexts();
    LoadLoggerStateTexts();
}

void NamesDialog::FormShow()
{
    LoadLanguageTexts();
    // The starting point for FollowLoggerState, which reports a recording state only when it
    // differs from this one.
    m_shownRecording = GetFlag(Image().ReadImage, "ISLOG");
    m_turn.Run([this] { readAndShowNames(); });
}

void NamesDialog::readAndShowNames()
{
    ReadNamesArea();
    // Read or not, the edits show what EditImage holds.
    for (const NameEdit &n : namesOf(m_kind))
        m_view.SetText(n.edit, SlotText(Image().EditImage, n.slot));
}

void NamesDialog::ReadNamesArea()
{
    // The small loggers' dialog keeps EditImage's name and mode digits.
    if (ReadStringSIntoEdit(Link(), Image(), m_kind == Kind::SmallLogger))
        NamesLoaded = 1;
}

void NamesDialog::ControlsToSettings()
{
    if (!NamesLoaded)
        return;
    for (const NameEdit &n : namesOf(m_kind))
        SetSlotText(Image().EditImage, n.slot, m_view.Text(n.edit));
}

void NamesDialog::FollowLoggerState()
{
    // Comes before the state comparison, so the logger's elements are taken over even when the
    // recording state is unchanged and the method returns early.
    TakeLoggerKeptElements(Image());
    const bool recording = GetFlag(Image().ReadImage, "ISLOG");
    if (recording == m_shownRecording)
        return;
    // Remembered at once, so one change of state is reported once, however often this is called.
    m_shownRecording = recording;
    m_view.SetStatusText(recording ? msgLoggerStartedRecording : msgLoggerStoppedRecording);
}

bool NamesDialog::namesFit() const
{
    QStringList texts;
    for (const NameEdit &n : namesOf(m_kind))
        texts << m_view.Text(n.edit);
    // NamesFitSlots shows the message itself, so the caller needs to add none before it aborts.
    // All edits are tested together, giving one message for several bad names.
    return NamesFitSlots(texts);
}

bool NamesDialog::changed() const
{
    return m_kind == Kind::DisplayLogger ? Image().StringsModified() : Image().IsModified();
}

void NamesDialog::ButtonExecuteTransmissionClick()
{
    // A text the slots cannot hold is told before anything is sent; the
    // edits keep what was typed.
    if (NamesLoaded && !namesFit())
        throw platform::gui::EAbort();
    m_turn.Start([this] { transmit(); });
}

void NamesDialog::transmit()
{
    // Disabled for the length of the transfer; the paths below all run down to the line that
    // enables it again, which is why none of them returns early.
    m_view.SetEnabled(C::ButtonExecuteTransmission, false);
    FollowLoggerState();
    ControlsToSettings();
    // Decides whether the dialog closes at the end. It stays false when nothing changed or a group
    // failed, so the dialog then remains open with the user's texts.
    bool commandSent = false;
    if (!changed()) {
        platform::gui::ShowMessage(msgNoChangedSettings);
    } else {
        StatusOnly status(m_view);
        SettingsTransfer transfer(Link(), Image(), status);
        SettingsTransfer::Options options;
        options.send = SettingsTransfer::Send::Plain;
        // Cleared before the write, so the mask of an earlier transfer isn't taken for this one's
        // while groups are being sent.
        WrittenAreasMask = 0;
        const SettingsTransfer::Outcome outcome = transfer.WriteChangedAreas({&kNamesTransferArea, 1}, options);
        TransferValue = transfer.TransferValue;
        WrittenAreasMask = outcome.writtenAreas;
        if (outcome.failed) {
            platform::gui::ShowMessage(msgTransmissionFailed);
        } else if (!outcome.anyChanged) {
            // Only other areas differ (the small loggers' change test).
            platform::gui::ShowMessage(msgNoChangedSettings);
        } else {
            // Reached only when at least one group changed and none failed, so a partly written
            // StringS is not followed by the command.
            SendTransferCommand(Link(), false);
            commandSent = true;
            // On success ReadImage takes the names just written; otherwise they would still differ
            // from EditImage and count as changed next time. When this read fails, ReadImage keeps
            // the old names, but the dialog closes all the same because the command went out.
            if (Link().ReadByteS())
                CopyArea(Image().EditImage, Image().ReadImage, ImageArea::StringS);
            else
                platform::gui::ShowMessage(msgErrorOnReadCheck);
        }
    }
    m_view.SetStatusText(QString());
    // Read on every path, even when no group was sent.
    Link().LoggerClock = Link().ReadLoggerClock();
    m_view.SetEnabled(C::ButtonExecuteTransmission, true);
    if (commandSent)
        m_view.CloseDialog();
}

void NamesDialog::ButtonCloseClick()
{
    m_turn.Run([this] { askToTransferAndClose(); });
}

void NamesDialog::askToTransferAndClose()
{
    // The logger's own elements are no change of the user's.
    FollowLoggerState();
    if (!changed()) {
        m_view.CloseDialog();
        return;
    }
    // Calls transmit() directly because this already runs inside the dialog's turn; going through
    // the button's handler would ask for a second turn while the first is still running.
    AskToTransferAndClose([this] { transmit(); }, [this] { m_view.CloseDialog(); });
}

} // namespace setup
