// Shows a measurement window on a whole logger memory (60416 records) for a
// screenshot: side-by-side view with the statistics, or the view named on the
// command line ("chart", "stacked", "3d", "gap"). Stays open for the seconds
// given as second argument (3 by default, so that a run of every bench ends).
#include "recordings/GrafTabForm.h"
#include "recordings/GrafTabHost.h"
#include "platform/Format.h"
#include "platform/LanguageText.h"
#include "link/QZLogDecode.h"
#include "recordings/MeasurementColumns.h"
#include "tests/recordings_graf/GrafFixtures.h"

#include <QAction>
#include <QApplication>
#include <QToolButton>
#include "platform/chart/Chart.h"
#include <QDir>
#include <QFontMetrics>
#include <QTimer>

using namespace qzlink;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    platform::SetFormatLocale(QStringLiteral("de_DE"));
    // As the main window does at start: the language file beside the program
    // and the widths of the date and time columns from sample texts.
    platform::SetLanguageFile(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/Language_DE.ini"));
    QZLogDecode.LoadLanguageTexts();
    recordings::LoadColumnCaptions();
    const QFontMetrics fm(app.font());
    recordings::DateColumnWidth = fm.horizontalAdvance(QStringLiteral("00.00.0000")) + 8;
    recordings::TimeColumnWidth = fm.horizontalAdvance(QStringLiteral("00:00:00")) + 8;
    const QString view = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("side");
    const int seconds = argc > 2 ? atoi(argv[2]) : 3;
    const QString dir = QDir::tempPath() + QStringLiteral("/graf_screenshot");
    QDir().mkpath(dir);
    const QString file = dir + QStringLiteral("/SN_1234_00042_1.dbf");
    graf_fixtures::WriteLoggerRecording(file);
    recordings::InstalledGrafTabHost().SetCurrentFileName(file);
    auto *w = new recordings::TGrafTabForm();
    w->SetFileName(file);
    w->setWindowTitle(QStringLiteral("Datei: ") + file);
    w->resize(1280, 760);
    w->StopAutomaticRefresh();
    if (view == QLatin1String("stacked"))
        w->AnsichtBeideUpDownExecute();
    else if (view != QLatin1String("chart") && view != QLatin1String("3d"))
        w->AnsichtBeideLeftRightExecute();
    if (view == QLatin1String("3d"))
        w->Action(QStringLiteral("Ansicht3D"))->trigger();
    w->show();
    w->FormActivate();
    if (view == QLatin1String("gap")) {
        // Around the gap of the internal temperature (records 20000 to 20299).
        const double start = 45352.0 + 19800 / 1440.0, stop = 45352.0 + 20500 / 1440.0;
        w->ChartMeas->BottomAxis().SetMinMax(start, stop);
        w->Tab().AutoTimeMinDown = w->Tab().AutoTimeMaxDown = false;
        w->SpeedButtonAutoTimeMin->setChecked(false);
        w->SpeedButtonAutoTimeMax->setChecked(false);
    }
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    return app.exec();
}
