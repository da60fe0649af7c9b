#pragma once
// The link's host as the program wires it: messages go to the message
// service, waiting lets the event loop run, the error sound is the system's,
// and the area reader waits in the wait dialog while the refresh cycle owns
// the port. The main window adds its lamps and communication list; read-outs
// without a main window (tests, benchmarks) use it as it stands.
#include "link/QZLogCalls.h"

namespace qzlink {

class ProgramLinkHost : public LinkHost {
public:
    void WaitWhileRefreshOwnsPort(TQZLogCalls &link) override;
    void Report(const QString &text) override;
    void Yield() override;
    void Beep() override;
};

} // namespace qzlink
