// Exports the chart of a whole logger memory (60416 records, four series) as
// bitmap, enhanced metafile, Windows metafile and JPEG file through "Speichern
// unter ...", in 2D and in 3D, and prints the time and the size of each file.
#include "bench/BenchApp.h"
#include "recordings/GrafTabForm.h"
#include "recordings/GrafTabHost.h"
#include "platform/AppContext.h"
#include "platform/Format.h"
#include "platform/chart/Chart.h"
#include "tests/recordings_graf/GrafFixtures.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

// Runs eight exports, four formats in each of two views, all from one window. A first argument
// replaces the record count of 60416; atoi turns text that is no number into 0.
int main(int argc, char **argv)
{
    // Comes before QApplication because Qt picks its display platform while that object is
    // constructed.
    bench::UseOffscreenDisplay();
    QApplication app(argc, argv);
    platform::SetFormatLocale(QStringLiteral("de_DE"));
    const QString dir = QDir::tempPath() + QStringLiteral("/picture_export_bench");
    QDir().mkpath(dir);
    platform::App().DataDir = dir + QLatin1Char('/');
    const QString file = dir + QStringLiteral("/SN_1234_00042_1.dbf");
    const int records = argc > 1 ? atoi(argv[1]) : 60416;
    recordings::TGrafTabForm *w = bench::OpenRecordingWindow(file, records, QSize(1280, 760));
    if (!w)
        return 1;
    w->show();
    w->FormActivate();
    w->ChartMeas->RepaintNow();

    std::printf("%d records, chart %dx%d\n", records, w->ChartMeas->width(), w->ChartMeas->height());
    for (bool threeD : {false, true}) {
        // The action is triggered once, on entering the second pass, so 2D has to come first.
        if (threeD) {
            w->Action(QStringLiteral("Ansicht3D"))->trigger();
            w->ChartMeas->RepaintNow();
        }
        for (const char *ext : {"bmp", "emf", "wmf", "jpg"}) {
            const QString path = dir + QStringLiteral("/chart.") + QString::fromLatin1(ext);
            // Both passes write the same names into a folder that outlives the run; without the
            // removal a failed export would report an old file's size instead of 0.
            QFile::remove(path);
            w->SaveDialogResponder = [&path](QFileDialog &, QString &chosen) {
                chosen = path;
                return true;
            };
            QElapsedTimer t;
            t.start();
            w->ExportDateiExecute();
            const double ms = t.nsecsElapsed() / 1e6;
            std::printf("%s %-4s %8.1f ms %10lld bytes (target 500 ms)\n", threeD ? "3D" : "2D", ext, ms,
                        static_cast<long long>(QFileInfo(path).size()));
        }
    }
    // The window has to go before app is destroyed, as Qt widgets may not outlive the
    // QApplication.
    delete w;
    return 0;
}
