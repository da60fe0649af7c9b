#pragma once
// Writing changed settings to the logger. EditImage is compared with
// ReadImage in 4-byte groups, area by area, and every changed group is
// written with "LOG:SET"; a group is sent until the logger echoes its value,
// at most 11 times. The setup dialogs, the name dialogs (StringS alone) and
// the calibration dialog (WordS) write through this one piece.
//
// On top of the group write sit the two operations both setup dialogs share:
// the whole transfer with its start or configured command, the read check and
// the clock read, and the stop of a recording logger.
#include "link/ElementMap.h"
#include "link/ParameterImage.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <span>

namespace qzlink {
class TQZLogCalls;
class TFormUlvra;
}

namespace setup {

// One area of a transfer: its name in the messages and its bit of the
// written-areas mask (the area mask of the area reader).
struct TransferArea {
    qzlink::ImageArea area;
    const char *messageName;
    uint8_t maskBit;
};

// The setup dialogs' transfer, in the order the areas are compared and
// written. DataS and IDN are never written.
inline constexpr TransferArea kSetupTransferAreas[] = {
    {qzlink::ImageArea::ByteS, "ByteS", 1},
    {qzlink::ImageArea::WordS, "WordS", 2},
    {qzlink::ImageArea::LongS, "LongS", 4},
    {qzlink::ImageArea::StringS, "StringS", 8},
    {qzlink::ImageArea::BlinkLedRdS, "BlinkAndBeepS", 64},
    {qzlink::ImageArea::BeepS, "BeepS", 128},
};
// The name dialogs write StringS alone.
inline constexpr TransferArea kNamesTransferArea = {qzlink::ImageArea::StringS, "StringS", 8};

// What a transfer shows while it runs.
class TransferView {
public:
    virtual ~TransferView() = default;
    // The dialog's status bar (one text).
    virtual void SetStatusText(const QString &text) = 0;
    // After each group: its logger address (area address + offset) and value,
    // whether it was written. The display-logger dialog logs it in its memo.
    virtual void GroupDone(int32_t address, uint32_t value, bool written)
    {
        (void)address;
        (void)value;
        (void)written;
    }
};

class SettingsTransfer {
public:
    // The first send and up to ten repeats.
    static constexpr int kGroupSends = 11;

    enum class Send {
        StatusFirst,   // the setup dialogs: the status bar shows the group before each send
        Plain,         // the name and calibration dialogs: the write alone
    };

    struct Options {
        Send send = Send::StatusFirst;
        // The first group that fails ends the walk (setup and name dialogs);
        // the calibration dialog writes the remaining groups all the same.
        bool stopAtFailure = true;
        // The box that names a failed area and the status line of each
        // written area (setup and name dialogs).
        bool areaMessages = true;
        // What the status line of a failed group ends with; msgError when empty.
        QString failedSuffix;
        // A group the logger did not answer at all (no refusal, no reply of
        // any kind) ends the walk even where other failures do not: the
        // logger is gone, and each further group would wait as long again.
        bool stopWhenUnanswered = false;
    };

    struct Outcome {
        bool failed = false;         // a group was not written
        bool anyChanged = false;     // a group to be written was found
        bool anyWritten = false;     // at least one group was written
        uint8_t writtenAreas = 0;    // mask bits of the areas written without a failure
        bool unanswered = false;     // the walk ended at a group the logger did not answer
    };

    SettingsTransfer(qzlink::TQZLogCalls &link, qzlink::TFormUlvra &image, TransferView &view);

    // "A, o, v": area address, byte offset and the value as a signed number.
    static QString GroupText(int32_t areaAddress, int32_t byteOffset, uint32_t value);
    // Any of the group's 4 bytes differs between EditImage and ReadImage.
    static bool GroupChanged(const qzlink::TFormUlvra &image, qzlink::ImageArea area, int offset);
    // The groups of LongS a transfer never sends: RTC, FLSTART(R), FLEND(R),
    // and FLCNT(R) while ISLOG(R) is set in EditImage.
    static bool NeverWritten(const qzlink::LoggerEditImage &edit, qzlink::ImageArea area, int offset);

    // One value write: the status line "A, o, v", then "LOG:SET" with the
    // echo check.
    bool WriteValue(int32_t areaAddress, int32_t byteOffset, uint32_t value);
    // The group write: sent again while the logger does not echo it, at most
    // kGroupSends times; true as soon as one send succeeded. GroupAnswered
    // says afterwards whether any send got a reply.
    bool WriteGroup(int32_t areaAddress, int32_t byteOffset, uint32_t value, Send send = Send::StatusFirst);

    // Compares and writes the areas in their order. TransferValue holds the
    // group being written.
    Outcome WriteChangedAreas(std::span<const TransferArea> areas, const Options &options);
    Outcome WriteChangedAreas(std::span<const TransferArea> areas) { return WriteChangedAreas(areas, Options{}); }

    uint32_t TransferValue = 0;
    bool GroupAnswered = false;

private:
    qzlink::TQZLogCalls &m_link;
    qzlink::TFormUlvra &m_image;
    TransferView &m_view;
};

// The elements the logger keeps itself: its start and stop sources, alarm
// type and error byte, its state bits (ISLOG(R), HASDS(R), HASTE(R), ISFULL,
// ARMED), its battery voltage, clock, record memory and counters, and the
// times of its last start, stop, alarm and error. EditImage takes them from
// ReadImage, bit by bit where a byte also holds settings, so that a transfer
// compares them equal and never sends them from an older copy.
void TakeLoggerKeptElements(qzlink::TFormUlvra &image);

// What the transfer and the stop handler need of a setup dialog.
class SetupTransferDialog : public TransferView {
public:
    // The controls into EditImage; throws platform::EConvertError for a field
    // that must hold an integer and does not.
    virtual void ControlsToSettings() = 0;
    virtual void SettingsToControls() = 0;
    // "Sofort (nach Übertragung) starten" is ticked.
    virtual bool StartImmediately() const = 0;
    virtual void SetTransmissionEnabled(bool enabled) = 0;
    virtual void CloseDialog() = 0;
    // The logger-in-use question shown modally; its choice
    // (qzlink::LoggerInUseLogic: 1 stop and read out, 2 stop, 3 go on, 255 cancel).
    virtual unsigned char AskLoggerInUse() = 0;
    // EditImage and the controls follow what ReadImage now says of the
    // logger: its own elements, and its recording state when it changed.
    virtual void FollowLoggerState() = 0;
};

// The transfer of a setup dialog ("Einstellungen übertragen"): the dialog
// follows the logger's state as last read, the controls go into EditImage,
// the changed groups are written, then the start or configured
// command and the read check; the logger clock is read at the end. The dialog
// closes once a command was sent. transferValue and writtenAreas are the
// dialog's fields. A conversion error of the controls ends the transfer
// before anything is sent and is passed on, the button usable again.
void ExecuteSetupTransfer(qzlink::TQZLogCalls &link, qzlink::TFormUlvra &image, SetupTransferDialog &dialog,
                          uint32_t &transferValue, uint8_t &writtenAreas);

// After a clean transfer: the start ("LOG:CMD 3 1") or the configured mark
// ("LOG:CMD 7 1") and its one message, which says whether the logger
// acknowledged it.
void SendTransferCommand(qzlink::TQZLogCalls &link, bool start);

// The close questions of a dialog whose image holds changes: transfer them
// first (Yes), close without (No) or stay (Cancel); after Yes or No whether
// to close now, which runs close on Yes.
void AskToTransferAndClose(const std::function<void()> &transfer, const std::function<void()> &close);

// The stop button of a setup dialog: asks what to do, stops the recording
// with "LOG:CMD 3 0" and reads ByteS again; the dialog then follows the
// state read.
void StopRecordingLogger(qzlink::TQZLogCalls &link, qzlink::TFormUlvra &image, SetupTransferDialog &dialog);

} // namespace setup
