// The group write and the transfer of changed settings, the start or
// configured command after it, the read check, and the stop of a recording
// logger.
#include "setup/SettingsTransfer.h"

#include "setup/SetupTexts.h"

#include "link/FormUlvra.h"
#include "link/QZLogCalls.h"
#include "link/dialogs/FormLoggerInUse.h"
#include "platform/Format.h"
#include "platform/gui/MessageBox.h"

using namespace qzlink;

namespace setup {

namespace {
// The byte offsets in LongS of the groups a transfer never sends: the
// running clock and the logger's own record memory positions.
constexpr int kRtcOffset = 8;
constexpr int kFlStartOffset = 32;
constexpr int kFlEndOffset = 36;
constexpr int kFlCntOffset = 40;   // not while the logger records

// A logger command's reply payload that acknowledges it.
const QByteArray kAcknowledged = "0";

const QString kCrLf = QStringLiteral("\r\n");

// The areas whose whole contents ReadImage takes from EditImage after a
// transfer whose ByteS was read back.
constexpr ImageArea kTakenAfterReadCheck[] = {ImageArea::WordS, ImageArea::LongS, ImageArea::StringS,
                                               ImageArea::BlinkLedRdS, ImageArea::BeepS};

bool recording(const TFormUlvra &image)
{
    return GetFlag(image.ReadImage, "ISLOG");
}

// The logger's own elements, whole; USETE(R) is not among them, since the
// display dialog sets it from its external-sensor box.
constexpr const char *kLoggerKeptElements[] = {
    "STARTEDBY", "STOPPEDBY", "ALARMTYPE", "ERR", "VCC", "RTC", "ALARMTIME", "FLSTART", "FLEND",
    "FLCNT", "ERRTIME", "ERRCNT", "LOGSTART", "LOGSTOP", "LASTRANGEALARM",
};
constexpr const char *kLoggerKeptFlags[] = {"ISLOG", "HASDS", "HASTE", "ISFULL", "ARMED"};

} // namespace

void TakeLoggerKeptElements(TFormUlvra &image)
{
    for (const char *name : kLoggerKeptElements)
        SetElement(image.EditImage, name, GetElement(image.ReadImage, name));
    for (const char *name : kLoggerKeptFlags)
        SetFlag(image.EditImage, name, GetFlag(image.ReadImage, name));
}

void SendTransferCommand(TQZLogCalls &link, bool start)
{
    QByteArray payload;
    const bool answered = link.Query(start ? "LOG:CMD 3 1" : "LOG:CMD 7 1", payload);
    const bool acknowledged = answered && payload == kAcknowledged;
    QString text = msgTransmissionSuccessful;
    if (start) {
        if (acknowledged)
            text += kCrLf + kCrLf + msgLoggerHasBeenStarted;
        else if (answered)
            text += kCrLf + msgLoggerNoAcknowledge;
        else
            text += QLatin1Char(',') + kCrLf + msgLoggerCouldNotBeStarted;
    } else if (!acknowledged) {
        text += QLatin1Char(',') + kCrLf + (answered ? msgLoggerNoAcknowledge : msgGotNoAcknowlegde);
    }
    platform::gui::ShowMessage(text);
}

namespace {
// ByteS read back: the logger's own flags are current in both copies, and
// ReadImage takes the other areas as written.
void readCheck(TQZLogCalls &link, TFormUlvra &image, SetupTransferDialog &dialog)
{
    if (!link.ReadByteS()) {
        platform::gui::ShowMessage(msgErrorOnReadCheck);
        return;
    }
    image.CopyReadToEdit(ImageArea::ByteS);
    for (ImageArea area : kTakenAfterReadCheck)
        CopyArea(image.EditImage, image.ReadImage, area);
    dialog.SettingsToControls();
}
} // namespace

// --- The group write ---

SettingsTransfer::SettingsTransfer(TQZLogCalls &link, TFormUlvra &image, TransferView &view)
    : m_link(link), m_image(image), m_view(view)
{
}

QString SettingsTransfer::GroupText(int32_t areaAddress, int32_t byteOffset, uint32_t value)
{
    return QString::number(areaAddress) + QStringLiteral(", ") + QString::number(byteOffset) + QStringLiteral(", ")
        + QString::number(static_cast<int32_t>(value));
}

bool SettingsTransfer::GroupChanged(const TFormUlvra &image, ImageArea area, int offset)
{
    const auto edit = image.EditImage.area(area);
    const auto read = image.ReadImage.area(area);
    for (int i = offset; i < offset + kGroupSize; ++i)
        if (edit[size_t(i)] != read[size_t(i)])
            return true;
    return false;
}

bool SettingsTransfer::NeverWritten(const LoggerEditImage &edit, ImageArea area, int offset)
{
    if (area != ImageArea::LongS)
        return false;
    if (offset == kRtcOffset || offset == kFlStartOffset || offset == kFlEndOffset)
        return true;
    // A recording logger counts its records itself.
    return offset == kFlCntOffset && GetFlag(edit, "ISLOG");
}

bool SettingsTransfer::WriteValue(int32_t areaAddress, int32_t byteOffset, uint32_t value)
{
    m_view.SetStatusText(GroupText(areaAddress, byteOffset, value));
    return m_link.SetValue(areaAddress, byteOffset, value);
}

bool SettingsTransfer::WriteGroup(int32_t areaAddress, int32_t byteOffset, uint32_t value, Send send)
{
    GroupAnswered = false;
    for (int sends = 0; sends < kGroupSends; ++sends) {
        const bool written = send == Send::StatusFirst ? WriteValue(areaAddress, byteOffset, value)
                                                       : m_link.SetValue(areaAddress, byteOffset, value);
        GroupAnswered = GroupAnswered || m_link.LastQueryAnswered;
        if (written)
            return true;
    }
    return false;
}

SettingsTransfer::Outcome SettingsTransfer::WriteChangedAreas(std::span<const TransferArea> areas,
                                                              const Options &options)
{
    Outcome outcome;
    const LoggerEditImage &edit = m_image.EditImage;
    const QString failedSuffix = options.failedSuffix.isEmpty() ? msgError : options.failedSuffix;
    for (const TransferArea &area : areas) {
        if (outcome.failed && (options.stopAtFailure || (options.stopWhenUnanswered && outcome.unanswered)))
            break;
        const int32_t address = m_image.AreaAddresses[static_cast<size_t>(area.area)];
        const auto bytes = edit.area(area.area);
        bool areaChanged = false;
        bool areaFailed = false;
        for (int offset = 0; offset + kGroupSize <= int(bytes.size()); offset += kGroupSize) {
            if (NeverWritten(edit, area.area, offset) || !GroupChanged(m_image, area.area, offset))
                continue;
            areaChanged = true;
            outcome.anyChanged = true;
            TransferValue = ReadGroup(bytes, offset);
            const bool written = WriteGroup(address, offset, TransferValue, options.send);
            m_view.SetStatusText(GroupText(address, offset, TransferValue)
                                 + (written ? QStringLiteral(": OK") : failedSuffix));
            m_view.GroupDone(address + offset, TransferValue, written);
            if (written) {
                outcome.anyWritten = true;
                continue;
            }
            areaFailed = true;
            outcome.failed = true;
            outcome.unanswered = !GroupAnswered;
            if (options.areaMessages)
                platform::gui::ShowMessage(platform::FormatText(msgTransmissionError, QString::fromLatin1(area.messageName)));
            if (options.stopAtFailure || (options.stopWhenUnanswered && outcome.unanswered))
                break;
        }
        if (areaChanged && !areaFailed) {
            if (options.areaMessages)
                m_view.SetStatusText(platform::FormatText(msgDataSuccessfulChanged, QString::fromLatin1(area.messageName)));
            outcome.writtenAreas |= area.maskBit;
        }
    }
    return outcome;
}

// --- The setup dialogs' transfer and stop ---

void ExecuteSetupTransfer(TQZLogCalls &link, TFormUlvra &image, SetupTransferDialog &dialog, uint32_t &transferValue,
                          uint8_t &writtenAreas)
{
    dialog.SetTransmissionEnabled(false);
    // The logger's own elements as last read, before the controls add the
    // user's settings to the groups that share bytes with them.
    dialog.FollowLoggerState();
    try {
        dialog.ControlsToSettings();
    } catch (...) {
        // Nothing was sent; once the field is corrected the user may try again.
        dialog.SetTransmissionEnabled(true);
        throw;
    }

    // A recording logger is never sent the start command.
    const bool start = dialog.StartImmediately() && !recording(image);
    bool commandSent = false;
    if (!image.IsModified()) {
        if (start) {
            SendTransferCommand(link, true);
            commandSent = true;
        } else {
            platform::gui::ShowMessage(msgNoChangedSettings);
        }
    } else {
        writtenAreas = 0;
        SettingsTransfer transfer(link, image, dialog);
        const SettingsTransfer::Outcome outcome = transfer.WriteChangedAreas(kSetupTransferAreas);
        transferValue = transfer.TransferValue;
        writtenAreas = outcome.writtenAreas;
        if (outcome.failed) {
            platform::gui::ShowMessage(msgTransmissionFailed);
        } else if (!outcome.anyChanged) {
            // Every difference lay in a group that is never written.
            platform::gui::ShowMessage(msgNoChangedSettings);
        } else {
            SendTransferCommand(link, start);
            commandSent = true;
            readCheck(link, image, dialog);
        }
    }

    dialog.SetStatusText(QString());
    link.LoggerClock = link.ReadLoggerClock();
    dialog.SetTransmissionEnabled(true);
    if (commandSent)
        dialog.CloseDialog();
}

void AskToTransferAndClose(const std::function<void()> &transfer, const std::function<void()> &close)
{
    platform::gui::MessageRequest transmit;
    transmit.title = msgTransmitChangedSettings;
    transmit.text = msgSettingsHaveChanged + kCrLf + kCrLf + msgTransmitChanges;
    transmit.type = platform::gui::MsgType::Warning;
    transmit.buttons = platform::gui::mbYes | platform::gui::mbNo | platform::gui::mbCancel;
    transmit.escapeButton = platform::gui::mbCancel;
    const int answer = platform::gui::ShowMessageBox(transmit);
    if (answer != platform::gui::mrYes && answer != platform::gui::mrNo)
        return;
    if (answer == platform::gui::mrYes)
        transfer();

    platform::gui::MessageRequest closing;
    closing.title = msgCloseSettingsWindow;
    closing.text = msgSettingsToCloseNow + kCrLf + kCrLf + msgCloseWindow;
    closing.type = platform::gui::MsgType::Confirmation;
    closing.buttons = platform::gui::mbYes | platform::gui::mbNo;
    closing.escapeButton = platform::gui::mbNo;
    if (platform::gui::ShowMessageBox(closing) == platform::gui::mrYes)
        close();
}

void StopRecordingLogger(TQZLogCalls &link, TFormUlvra &image, SetupTransferDialog &dialog)
{
    const unsigned char choice = dialog.AskLoggerInUse();
    const bool readOut = choice == LoggerInUseLogic::StopAndRead;
    if (!readOut && choice != LoggerInUseLogic::StopOnly)
        return;   // cancelled, or on with the settings without stopping
    if (readOut)
        platform::gui::ShowMessage(msgStoppAndDump);
    QByteArray payload;
    if (link.Query("LOG:CMD 3 0", payload))
        platform::gui::ShowMessage(readOut ? msgStoppedAndStartDump : msgStoppedButNoDump);
    // Also after a failed stop: whatever the logger now says it does.
    link.ReadByteS();
    image.CopyReadToEdit(ImageArea::ByteS);
    dialog.FollowLoggerState();
}

} // namespace setup
