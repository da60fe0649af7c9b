// Quorvel: sets up and reads out the data loggers.
#include "platform/gui/GuardedApplication.h"
#include "platform/gui/MessageBox.h"
#include "shell/MainForm.h"
#include "shell/ProgramWindows.h"
#include "shell/ShellValues.h"

int main(int argc, char **argv)
{
    platform::gui::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvel"));
    platform::gui::SetApplicationTitle(QStringLiteral("Quorvel"));
    // The program ends when the main window closes, whatever else is open.
    QApplication::setQuitOnLastWindowClosed(false);

    shell::InitializeUnitPrgMain();
    int status = 0;
    try {
        shell::CreateProgramWindows();
        QObject::connect(shell::MainForm, &shell::TMainForm::mainWindowClosed, &app, &QApplication::quit, Qt::QueuedConnection);
        shell::MainForm->show();
        status = app.exec();
    } catch (const std::exception &e) {
        platform::gui::ShowException(QString::fromUtf8(e.what()));
        status = 1;
    } catch (...) {
        platform::gui::ShowException(QString());
        status = 1;
    }
    shell::DestroyProgramWindows();
    return status;
}
