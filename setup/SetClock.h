#pragma once
// The set-clock handler of both setup dialogs (the main window's clock
// commands run the small-logger dialog's): refused while the logger records,
// otherwise the clock dialog; after a clock was sent the logger clock is read
// again. The dialog's set-clock button is disabled meanwhile.
#include <functional>

namespace qzlink {
class TQZLogCalls;
class TFormUlvra;
}

namespace setup {

struct SetClockButton {
    std::function<void(bool enabled)> SetEnabled;
    // Shows the clock dialog modally; true when it sent a clock.
    std::function<bool()> ShowClockDialog;
};

// The clock dialog shown modally; true when it sent a clock.
bool ShowLoggerClockDialog();

void SetLoggerClockUnlessRecording(qzlink::TQZLogCalls &link, const qzlink::TFormUlvra &image,
                                   const SetClockButton &button);

} // namespace setup
