// Shows the display-logger setup dialog filled from a simulated display
// logger, one picture per tab, and the clock dialog, in the language named
// on the command line ("DE" by default, "EN", "FR"), for looking at them as
// a user would. The pictures go to the folder named as second argument
// (default: setup_screenshot in the temporary folder); the names are printed.
#include "ScreenshotSession.h"

#include "link/dialogs/FormSetLoggerDateTime.h"
#include "platform/Format.h"
#include "setup/FormSetupNew.h"
#include "tests/setup/SetupImages.h"

#include <QApplication>
#include <QTabWidget>

#include <cstdio>

using namespace qzlink;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    bench::ScreenshotSession session(argc, argv, "setup_screenshot");
    if (!session.StartLogger())
        return 1;
    // A display logger set up with every kind of setting.
    setup_images::ConfigureEverySetting(session.Model);
    if (!session.Connect())
        return 1;
    TFormUlvra &holder = session.Holder;
    TQZLogCalls &link = session.Link;
    link.ReadLoggerClock();

    TFormSetLoggerDateTime clock;
    clock.SetLink(&link);
    FormSetLoggerDateTime = &clock;
    setup::TFormSetupNew form;
    form.Logic().SetLink(&link);
    form.Logic().SetImageHolder(&holder);
    form.SetExpertTabs(true);
    form.show();
    form.TimerStartUpTimer();
    QApplication::processEvents();
    form.ShowLoggerClock(platform::DateTimeToStr(link.LoggerNow()));
    auto *pages = qobject_cast<QTabWidget *>(form.Widget(setup::SetupControl::PageControl1));
    for (int i = 0; i < pages->count(); ++i) {
        if (!pages->isTabVisible(i))
            continue;
        pages->setCurrentIndex(i);
        QApplication::processEvents();
        const QString file = session.File(QStringLiteral("tab%1").arg(i));
        form.grab().save(file);
        std::printf("%s\n", qPrintable(file));
    }
    form.hide();
    clock.show();
    QApplication::processEvents();
    const QString clockFile = session.File(QStringLiteral("clock"));
    clock.grab().save(clockFile);
    std::printf("%s\n", qPrintable(clockFile));
    clock.hide();
    FormSetLoggerDateTime = nullptr;
    link.ClosePort();
    return 0;
}
