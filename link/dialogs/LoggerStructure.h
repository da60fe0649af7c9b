#pragma once
// The internal-parameters window's re-read, without widgets: which areas the
// page in view needs, and the read itself with the port claimed for it. The
// status view re-reads its areas through it as well.
#include "link/dialogs/FrameUlvraPages.h"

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
    static constexpr int kPortWaitMs = 100;

    // 255 with "alles lesen ..." ticked; otherwise the areas of the page in view.
    static int AreaMask(FramePage pageInView, bool readAll);

    // Starts a re-read of the mask's areas; Done(ok) follows once it has run.
    // All runs on one thread: while the refresh cycle owns the port its tick
    // lies below this call on the stack (one of its queries let the click in),
    // so the re-read goes on from the event loop once the tick has returned,
    // and looks again then. Cancel() drops a re-read that still waits.
    void StartRefresh(int areaMask);
    void Cancel() { m_pending = false; }
    bool Pending() const { return m_pending; }
    std::function<void(bool ok)> Done;

    // With the port free (StartRefresh has seen to it): claims it (lamp "P"), reads the areas of the mask,
    // reports msgStructureReadError when a read failed, releases the port and
    // lets the refresh cycle read a recording logger again. True when every
    // area was read.
    bool ReadRefresh(int areaMask);

    // Sets TMainForm::OnlineRefreshActive; the main window installs it.
    std::function<void()> AllowOnlineRefresh;
    // Runs a call from the event loop after kPortWaitMs; the window installs it.
    std::function<void(std::function<void()> call)> QueueCall;

    // The link the window reads through; QZLogCalls unless a test puts in its own.
    void SetLink(TQZLogCalls *link) { m_link = link; }
    TQZLogCalls &Link() const;

private:
    void tryRefresh();

    TQZLogCalls *m_link = nullptr;
    bool m_pending = false;
    int m_mask = 0;
};

} // namespace qzlink
