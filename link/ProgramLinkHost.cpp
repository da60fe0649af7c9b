/*
 * Forwards the link's requests to wait, show a message, process events or beep to the wait form
 * and the platform layer. Without a wait form, waiting returns at once.
 */
#include "link/ProgramLinkHost.h"

#include "link/FormWaitForService.h"
#include "platform/Events.h"
#include "platform/MessageBox.h"

void ProgramLinkHost::WaitWhileRefreshOwnsPort(TQZLogCalls &link)
{
    (void)link;
    if (FormWaitForService)
        FormWaitForService->WaitWhileRefreshOwnsPort();
}

void ProgramLinkHost::Report(const QString &text)
{
    platform::ShowMessage(text);
}

void ProgramLinkHost::Yield()
{
    platform::ProcessMessages();
}

void ProgramLinkHost::Beep()
{
    platform::MessageBeep();
}
