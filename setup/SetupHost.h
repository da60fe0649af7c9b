#pragma once
// What the setup and name dialogs need of the main window: its busy window
// (TWaitMsgsForm), shown with a kind without waiting and closed again (the
// close waits for the kind's minimum display time). The main window fills
// it at start; while it is empty nothing is shown.
#include <functional>

namespace setup {

struct SetupHost {
    std::function<void(int kind)> ShowBusy;
    std::function<void()> CloseBusy;

    // The busy window's kind while descriptions are read from the logger.
    static constexpr int kReadingDescriptions = 10;
};

extern SetupHost MainWindowForSetup;

} // namespace setup
