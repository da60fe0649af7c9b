#pragma once
// The internal-parameters window's re-read, without widgets: which areas the
// page in view needs, and the read itself with the port claimed for it.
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

    // 255 with "alles lesen ..." ticked; otherwise the areas of the page in view.
    static int AreaMask(FramePage pageInView, bool readAll);

    // Waits (the wait dialog) while the refresh cycle owns the port, claims it
    // (lamp "P"), reads the areas of the mask, reports msgStructureReadError
    // when a read failed, releases the port and lets the refresh cycle read a
    // recording logger again. True when every area was read.
    bool ReadRefresh(int areaMask);

    // Sets TMainForm::OnlineRefreshActive; the main window installs it.
    std::function<void()> AllowOnlineRefresh;

    // The link the window reads through; QZLogCalls unless a test puts in its own.
    void SetLink(TQZLogCalls *link) { m_link = link; }
    TQZLogCalls &Link() const;

private:
    TQZLogCalls *m_link = nullptr;
};

} // namespace qzlink
