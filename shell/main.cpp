// Quorvel: sets up and reads out the data loggers.
#include "platform/GuardedApplication.h"
#include "platform/MessageBox.h"
#include "shell/MainForm.h"
#include "shell/ProgramWindows.h"
#include "shell/ShellValues.h"

int main(int argc, char **argv)
{
    platform::GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvel"));
    platform::SetApplicationTitle(QStringLiteral("Quorvel"));
    // The program ends when the main window closes, whatever else is open.
    QApplication::setQuitOnLastWindowClosed(false);

    InitializeUnitPrgMain();
    int status = 0;
    try {
        CreateProgramWindows();
        QObject::connect(MainForm, &TMainForm::mainWindowClosed, &app, &QApplication::quit, Qt::QueuedConnection);
        MainForm->show();
        status = app.exec();
    } catch (const std::exception &e) {
        platform::ShowException(QString::fromUtf8(e.what()));
        status = 1;
    } catch (...) {
        platform::ShowException(QString());
        status = 1;
    }
    DestroyProgramWindows();
    return status;
}
