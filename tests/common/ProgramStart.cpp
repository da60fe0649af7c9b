#include "ProgramFolders.h"

#include "link/QZLogCalls.h"
#include "platform/QtTranslations.h"
#include "shell/MainForm.h"
#include "shell/ProgramWindows.h"
#include "shell/ShellValues.h"

#include <QCoreApplication>
#include <QTimer>

namespace testprogram {

void StartProgramWindows()
{
    if (QZLogCalls) {
        QZLogCalls->RefreshOwnsPort = false;
        QZLogCalls->AppOwnsPort = false;
    }
    InitializeUnitPrgMain();
    CreateProgramWindows();
    MainForm->show();
    QCoreApplication::processEvents();
    MainForm->TimerDelayedProgStart->stop();
}

void StopProgramWindows()
{
    if (QZLogCalls) {
        QZLogCalls->ClosePort();
        QZLogCalls->RefreshOwnsPort = false;
        QZLogCalls->AppOwnsPort = false;
    }
    DestroyProgramWindows();
    platform::SetQtLanguage(QStringLiteral("en"));
}

} // namespace testprogram
