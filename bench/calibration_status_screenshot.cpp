// Shows the sensor calibration dialog and each tab of the status view
// filled from a simulated display logger that records, in the language named
// on the command line ("DE" by default, "EN", "FR"), for looking at them as a
// user would. The pictures go to the folder named as second argument
// (default: calibration_status_screenshot in the temporary folder); the
// names are printed.
#include "ScreenshotSession.h"

#include "platform/DateTime.h"
#include "setup/FormSensCal.h"
#include "setup/FormStatusNew.h"

#include <QApplication>
#include <QTabWidget>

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
    bench::ScreenshotSession session(argc, argv, "calibration_status_screenshot");
    if (!session.StartLogger())
        return 1;
    // A display logger with a humidity sensor, calibrated once, recording.
    simlogger::SimModel &model = session.Model;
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
    model.SetElement("LOGSTART", QZLogDecode.DateTimeToLoggerSeconds(platform::Now() - 3.5));
    model.SetElement("STARTEDBY", 3);
    model.SetFlag("NOVIRGIN", true);
    if (!session.Connect())
        return 1;
    TFormUlvra &holder = session.Holder;
    TQZLogCalls &link = session.Link;

    setup::TFormSensCal calibration;
    calibration.Logic().SetLink(&link);
    calibration.Logic().SetImageHolder(&holder);
    calibration.show();
    save(calibration, session.File(QStringLiteral("calibration")));
    calibration.hide();

    setup::TFormStatusNew status;
    status.Logic().SetLink(&link);
    status.Logic().SetImageHolder(&holder);
    status.show();
    for (int i = 0; i < status.PageControl1->count(); ++i) {
        if (!status.PageControl1->isTabVisible(i))
            continue;
        status.PageControl1->setCurrentIndex(i);
        save(status, session.File(QStringLiteral("status_tab%1").arg(i)));
    }
    status.hide();
    link.ClosePort();
    return 0;
}
