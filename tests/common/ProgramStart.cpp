/*
 * Brings the program's windows up and down around a test, working on the global QZLogCalls and
 * MainForm. Each start is to be paired with a stop, which also undoes the process-wide miss
 * handler and resets the text settings.
 */
#include "ProgramFolders.h"

#include "link/QZLogCalls.h"
#include "platform/QtTranslations.h"
#include "platform/gui/MessageBox.h"
#include "shell/MainForm.h"
#include "shell/ProgramWindows.h"
#include "shell/ShellValues.h"
#include "shell/WidgetTreeView.h"

#include <QCoreApplication>
#include <QTimer>
#include <gtest/gtest.h>

using namespace qzlink;
using namespace shell;

namespace testprogram {

void FailOnMissingControls(bool on)
{
    if (on)
        WidgetTreeView::SetMissHandler(
            [](Control control) { ADD_FAILURE() << "the main window has no control named " << ControlName(control); });
    else
        WidgetTreeView::SetMissHandler({});
}

void StartProgramWindows()
{
    // Set before any window is made, so that a control missed during creation already fails the
    // test.
    FailOnMissingControls(true);
    if (QZLogCalls) {
        QZLogCalls->RefreshOwnsPort = false;
        QZLogCalls->AppOwnsPort = false;
    }
    InitializeUnitPrgMain();
    CreateProgramWindows();
    MainForm->show();
    QCoreApplication::processEvents();
    // Comes after the event pass, so a timer started by one of those events is stopped too.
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
    // Only now, so misses while the windows are destroyed still count as failures.
    FailOnMissingControls(false);
    platform::SetQtLanguage(QStringLiteral("en"));
    platform::gui::UseBuiltInMessageBoxTexts();
}

} // namespace testprogram
