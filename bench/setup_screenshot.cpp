// Shows the display-logger setup dialog filled from a simulated display
// logger, one picture per tab, and the clock dialog, in the language named
// on the command line ("DE" by default, "EN", "FR"), for looking at them as
// a user would. The pictures go to the folder named as second argument
// (default: setup_screenshot in the temporary folder); the names are printed.
#include "link/FormUlvra.h"
#include "link/QZLogCalls.h"
#include "link/QZLogDecode.h"
#include "link/dialogs/FormSetLoggerDateTime.h"
#include "platform/AppContext.h"
#include "platform/Format.h"
#include "platform/LanguageText.h"
#include "setup/FormSetupNew.h"
#include "simlogger/SimLogger.h"
#include "simlogger/SimModel.h"
#include "tests/setup/SetupImages.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>

using namespace qzlink;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString language = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("DE");
    const QString out = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QDir::tempPath() + QStringLiteral("/setup_screenshot");
    QDir().mkpath(out);
    const QString programDir = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/");
    platform::App().ExeDir = programDir;
    platform::SetFormatLocale(language == QLatin1String("DE") ? QStringLiteral("de_DE")
                              : language == QLatin1String("FR") ? QStringLiteral("fr_FR")
                                                                : QStringLiteral("en_GB"));
    platform::SetLanguageFile(programDir + QStringLiteral("Language_") + language + QStringLiteral(".ini"));

    // A display logger set up with every kind of setting.
    QTemporaryDir ports;
    qputenv("QUORVEL_PORTS", ports.path().toLocal8Bit());
    simlogger::SimLogger sim;
    simlogger::SimModel model(sim);
    if (!sim.Start(ports.path(), 5)) {
        std::fprintf(stderr, "simulated logger: %s\n", qPrintable(sim.ErrorText()));
        return 1;
    }
    setup_images::ConfigureEverySetting(model);

    TFormUlvra holder;
    TQZLogCalls link;
    link.SetImageHolder(&holder);
    TQZLogCalls::PausePercent = 10;
    link.SetPortParameters(5, 115200, true, 1);
    link.OpenPort();
    if (!link.PortOpen || !link.ReadAreas(255)) {
        std::fprintf(stderr, "the simulated logger did not answer\n");
        return 1;
    }
    holder.CopyEditableAreasToEdit();
    LoggerModelCode = TLoggerModel::CorvikDorvik;
    LoggerMemorySize = 60416;
    IsDisplayLogger = 1;
    LoggerModelSuffix = QStringLiteral(" Corvik/Dorvik");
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
        const QString file = QStringLiteral("%1/%2_tab%3.png").arg(out, language).arg(i);
        form.grab().save(file);
        std::printf("%s\n", qPrintable(file));
    }
    form.hide();
    clock.show();
    QApplication::processEvents();
    const QString clockFile = QStringLiteral("%1/%2_clock.png").arg(out, language);
    clock.grab().save(clockFile);
    std::printf("%s\n", qPrintable(clockFile));
    clock.hide();
    FormSetLoggerDateTime = nullptr;
    link.ClosePort();
    return 0;
}
