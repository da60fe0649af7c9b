/*
 * Guards the modal clock dialog with a recording check; button and dialog come in as callbacks,
 * and either may be empty.
 */
#include "setup/SetClock.h"

#include "setup/SetupTexts.h"

#include "link/FormUlvra.h"
#include "link/QZLogCalls.h"
#include "link/dialogs/FormSetLoggerDateTime.h"
#include "platform/gui/MessageBox.h"

namespace setup {

bool ShowLoggerClockDialog()
{
    // Without a dialog this counts as no clock sent, so LoggerClock is not read again.
    if (!qzlink::FormSetLoggerDateTime)
        return false;
    qzlink::FormSetLoggerDateTime->exec();
    return qzlink::FormSetLoggerDateTime->Transmitted != 0;
}

void SetLoggerClockUnlessRecording(qzlink::TQZLogCalls &link, const qzlink::TFormUlvra &image,
                                   const SetClockButton &button)
{
    if (button.SetEnabled)
        button.SetEnabled(false);
    // Tests ReadImage as it stands; the logger is not queried first.
    if (qzlink::GetFlag(image.ReadImage, "ISLOG")) {
        platform::gui::ShowMessage(msgNoTimeSetWhileRunning);
    } else if (button.ShowClockDialog && button.ShowClockDialog()) {
        link.LoggerClock = link.ReadLoggerClock();
    }
    if (button.SetEnabled)
        button.SetEnabled(true);
}

} // namespace setup
