// Shows the sensor calibration dialog and each tab of the status view
// filled from a simulated display logger that records, in the language named
// on the command line ("DE" by default, "EN", "FR"), for looking at them as a
// user would. The pictures go to the folder named as second argument
// (default: calibration_status_screenshot in the temporary folder); the
// names are printed.
#include "link/FormUlvra.h"
#include "link/QZLogCalls.h"
#include "link/QZLogDecode.h"
#include "platform/AppContext.h"
#include "platform/DateTime.h"
#include "platform/Format.h"
#include "platform/LanguageText.h"
#include "setup/FormSensCal.h"
#include "setup/FormStatusNew.h"
#include "simlogger/SimLogger.h"
#include "simlogger/SimModel.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>

using namespace qzlink;

namespace {
void save(QWidget &window, const QString &file)
{
    // Layout requests travel up one level at a time.
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    window.grab().save(file);
    std::printf("%s\n", qPrintable(file));
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QString language = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("DE");
    const QString out = argc > 2 ? QString::fromLocal8Bit(argv[2])
                                 : QDir::tempPath() + QStringLiteral("/calibration_status_screenshot");
    QDir().mkpath(out);
    const QString programDir = QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/");
    platform::App().ExeDir = programDir;
    platform::SetFormatLocale(language == QLatin1String("DE") ? QStringLiteral("de_DE")
                              : language == QLatin1String("FR") ? QStringLiteral("fr_FR")
                                                                : QStringLiteral("en_GB"));
    platform::SetLanguageFile(programDir + QStringLiteral("Language_") + language + QStringLiteral(".ini"));

    // A display logger with a humidity sensor, calibrated once, recording.
    QTemporaryDir ports;
    qputenv("QUORVEL_PORTS", ports.path().toLocal8Bit());
    simlogger::SimLogger sim;
    simlogger::SimModel model(sim);
    if (!sim.Start(ports.path(), 5)) {
        std::fprintf(stderr, "simulated logger: %s\n", qPrintable(sim.ErrorText()));
        return 1;
    }
    model.SetElement("TIMEAS[0]", -1985);
    model.SetElement("TDIOFS[0]", 15);
    model.SetElement("TIMEAS[1]", 12);
    model.SetElement("TDIOFS[1]", 12);
    model.SetElement("TIMEAS[2]", 6031);
    model.SetElement("TDIOFS[2]", 31);
    model.SetElement("HUMMEAS[1]", 5120);
    model.SetElement("HUMOFS[1]", 120);
    model.GenerateRecords(1200);
    model.SetRecording(true);
    const auto seconds = [](platform::TDateTime t) { return QZLogDecode.DateTimeToLoggerSeconds(t); };
    model.SetElement("LOGSTART", seconds(platform::Now() - 3.5));
    model.SetElement("STARTEDBY", 3);
    model.SetFlag("NOVIRGIN", true);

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

    setup::TFormSensCal calibration;
    calibration.Logic().SetLink(&link);
    calibration.Logic().SetImageHolder(&holder);
    calibration.show();
    save(calibration, QStringLiteral("%1/%2_calibration.png").arg(out, language));
    calibration.hide();

    setup::TFormStatusNew status;
    status.Logic().SetLink(&link);
    status.Logic().SetImageHolder(&holder);
    status.show();
    for (int i = 0; i < status.PageControl1->count(); ++i) {
        if (!status.PageControl1->isTabVisible(i))
            continue;
        status.PageControl1->setCurrentIndex(i);
        save(status, QStringLiteral("%1/%2_status_tab%3.png").arg(out, language).arg(i));
    }
    status.hide();
    link.ClosePort();
    return 0;
}
