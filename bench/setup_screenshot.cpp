// Shows the display-logger setup dialog filled from a simulated display
// logger, one picture per tab, the clock dialog and the display loggers'
// names dialog, then the small-logger setup dialog (both tabs) and names
// dialog filled from a simulated Bervik logger, in the language named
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
#include "setup/FormDefAlvik.h"
#include "setup/FormDefineNames.h"
#include "setup/FormSetupAlvik.h"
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

    auto save = [&](QWidget &w, const QString &name) {
        QApplication::processEvents();
        const QString file = QStringLiteral("%1/%2_%3.png").arg(out, language, name);
        w.grab().save(file);
        std::printf("%s\n", qPrintable(file));
    };
    setup::TFormDefineNames names;
    names.Logic().SetLink(&link);
    names.Logic().SetImageHolder(&holder);
    names.show();
    save(names, QStringLiteral("names"));
    names.hide();

    // A small logger of the humidity kind with its own settings.
    model.Reset(simlogger::Model::Bervik);
    model.SetElement("RTCMEAS", 300);
    model.SetElement("ALARMHIGH_TINT", 2500);
    model.SetFlag("ALARMTINTHI", true);
    model.SetElement("ALARMLOW_HUM", 2000);
    model.SetFlag("ALARMHUMIDITYLO", true);
    model.SetElement("ALARMDELAY", 900);
    model.SetElement("RTCLCDON", 30);
    model.SetElementText("StringS.COMPANY", QStringLiteral("QZ Messtechnik"));
    model.SetElementText("HISTORY 0", QStringLiteral("Kühlhaus 3"));
    if (!link.ReadAreas(255)) {
        std::fprintf(stderr, "the simulated logger did not answer\n");
        return 1;
    }
    holder.CopyEditableAreasToEdit();
    LoggerModelCode = TLoggerModel::Bervik;
    LoggerMemorySize = 20480;
    IsDisplayLogger = 0;
    LoggerModelSuffix = QStringLiteral(" Bervik");
    setup::TFormSetupAlvik small;
    small.Logic().SetLink(&link);
    small.Logic().SetImageHolder(&holder);
    small.show();
    small.TimerStartUpTimer();
    small.ShowLoggerClock(platform::DateTimeToStr(link.LoggerNow()));
    auto *smallPages = qobject_cast<QTabWidget *>(small.Widget(setup::SetupControl::PageControl1));
    for (int i = 0; i < smallPages->count(); ++i) {
        smallPages->setCurrentIndex(i);
        save(small, QStringLiteral("small_tab%1").arg(i));
    }
    small.hide();
    setup::TFormDefAlvik smallNames;
    smallNames.Logic().SetLink(&link);
    smallNames.Logic().SetImageHolder(&holder);
    smallNames.show();
    save(smallNames, QStringLiteral("small_names"));
    smallNames.hide();
    FormSetLoggerDateTime = nullptr;
    link.ClosePort();
    return 0;
}
