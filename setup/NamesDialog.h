#pragma once
// The two name dialogs without their widgets: TFormDefineNames (display
// loggers, eight texts) and TFormDefAlvik (small loggers, four texts). Each
// showing reads StringS from the logger into EditImage and shows the texts;
// the transfer writes the changed 4-byte groups of StringS back with the
// shared group write and marks the logger as configured ("LOG:CMD 7 1").
// The name dialogs never start the logger.
//
// The small loggers' dialog keeps the name and the mode digits (slots 0 and
// 7) that EditImage held before the read, as the setup dialogs do (the name
// of a settings file loaded but not transferred, say), and counts any
// difference of the editable areas as a change; the display loggers' dialog
// shows the logger's name and counts StringS alone.
#include "setup/SetupNewView.h"

#include "link/dialogs/PortTurn.h"

#include <cstdint>

namespace qzlink {
class TQZLogCalls;
class TFormUlvra;
}

namespace setup {

class NamesDialog {
public:
    enum class Kind { DisplayLogger, SmallLogger };

    NamesDialog(SetupNewView &view, Kind kind);

    void SetLink(qzlink::TQZLogCalls *link)
    {
        m_link = link;
        m_turn.SetLink(link);
    }
    void SetImageHolder(qzlink::TFormUlvra *holder) { m_image = holder; }
    qzlink::TQZLogCalls &Link() const;
    qzlink::TFormUlvra &Image() const;
    // The dialog's turn on the port: the names read and the transfer each run
    // alone; a second press while one runs does nothing, closing waits for it.
    qzlink::PortTurn &Turn() { return m_turn; }

    uint32_t TransferValue = 0;   // the group being written
    // Set by the first successful read of the run and never cleared: a
    // later failed read leaves the edits showing EditImage, written back.
    uint8_t NamesLoaded = 0;
    uint8_t WrittenAreasMask = 0;

    void FormShow();
    void ButtonCloseClick();
    void ButtonExecuteTransmissionClick();
    void LoadLanguageTexts();
    void ReadNamesArea();
    // The edits into their slots of EditImage, only once the names were read.
    void ControlsToSettings();
    // What ReadImage now says of the logger: EditImage takes the logger's own
    // elements, and a recording state that changed since the dialog was
    // shown is said on the status line.
    void FollowLoggerState();

private:
    bool changed() const;
    // Every edit's text can be stored in its slot (else told).
    bool namesFit() const;

    // The recording state when the dialog was shown or last followed.
    bool m_shownRecording = false;

    void readAndShowNames();
    void askToTransferAndClose();
    void transmit();

    SetupNewView &m_view;
    Kind m_kind;
    qzlink::TQZLogCalls *m_link = nullptr;
    qzlink::TFormUlvra *m_image = nullptr;
    qzlink::PortTurn m_turn;
};

} // namespace setup
