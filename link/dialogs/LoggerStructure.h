#pragma once
// The internal-parameters window's re-read, without widgets: which areas the
// page in view needs, and the read itself with the port claimed for it. The
// status view re-reads its areas through it as well.
#include "link/dialogs/FrameUlvraPages.h"
#include "link/dialogs/PortTurn.h"

#include <QString>
#include <functional>

namespace qzlink {

class TQZLogCalls;

// Shared with the status views, whose loader replaces it too.
extern QString msgStructureReadError;

class LoggerStructureLogic {
public:
    static constexpr int kReadAllMask = 255;
    // How long a re-read that waits for the port lets the event loop run before it looks again.
    static constexpr int kPortWaitMs = PortTurn::kPortWaitMs;

    // 255 with "alles lesen ..." ticked; otherwise the areas of the page in view.
    static int AreaMask(FramePage pageInView, bool readAll);

    // Starts a re-read of the mask's areas in the window's turn on the port;
    // Done(ok) follows once it has run. While the refresh cycle owns the port
    // the re-read goes on from the event loop once the tick has returned.
    // Cancel() drops a re-read that still waits.
    void StartRefresh(int areaMask);
    void Cancel() { m_turn.Cancel(); }
    bool Pending() const { return m_turn.Pending(); }
    std::function<void(bool ok)> Done;

    // With the port free (StartRefresh has seen to it): claims it (lamp "P"), reads the areas of the mask,
    // reports msgStructureReadError when a read failed, releases the port and
    // lets the refresh cycle read a recording logger again. True when every
    // area was read.
    bool ReadRefresh(int areaMask);

    // Sets TMainForm::OnlineRefreshActive; the main window installs it.
    std::function<void()> AllowOnlineRefresh;

    // The link the window reads through; QZLogCalls unless a test puts in its own.
    void SetLink(TQZLogCalls *link) { m_turn.SetLink(link); }
    TQZLogCalls &Link() const { return m_turn.Link(); }

private:
    PortTurn m_turn;
};

} // namespace qzlink
