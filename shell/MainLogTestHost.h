#pragma once
// The main window as the test console sees it: its communication list, which
// the console switches on and fills with the logger's status text.
#include "link/dialogs/LogTest.h"

namespace shell {

class MainLogTestHost : public qzlink::LogTestHost {
public:
    void ShowComLog() override;
    void SetComLogLines(const QStringList &lines) override;
};

} // namespace shell
