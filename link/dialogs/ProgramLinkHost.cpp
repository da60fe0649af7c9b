/*
 * Connects the link's host callbacks to the program's dialogs, message box, event loop and sound.
 */
#include "link/dialogs/ProgramLinkHost.h"

#include "link/dialogs/FormWaitForService.h"
#include "platform/Events.h"
#include "platform/gui/Beep.h"
#include "platform/gui/MessageBox.h"

namespace qzlink {

void ProgramLinkHost::WaitWhileRefreshOwnsPort(TQZLogCalls &link)
{
    (void)link;
    // Without the wait dialog this returns at once, even if the refresh cycle still owns the port.
    if (FormWaitForService)
        FormWaitForService->WaitWhileRefreshOwnsPort();
}

void ProgramLinkHost::Report(const QString &text)
{
    platform::gui::ShowMessage(text);
}

void ProgramLinkHost::Yield()
{
    platform::ProcessMessages();
}

void ProgramLinkHost::Beep()
{
    platform::gui::MessageBeep();
}

} // namespace qzlink
