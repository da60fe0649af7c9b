// Opens a whole logger memory (60416 records, four series) in a measurement
// window and prints the time of each stage until chart, table and statistics
// are shown: writing the file is not counted.
#include "recordings/GrafTabForm.h"
#include "recordings/GrafTabHost.h"
#include "platform/Format.h"
#include "platform/chart/Chart.h"
#include "tests/recordings_graf/GrafFixtures.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTableView>
#include <cstdio>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::SetFormatLocale(QStringLiteral("de_DE"));
    const QString dir = QDir::tempPath() + QStringLiteral("/graf_open_bench");
    QDir().mkpath(dir);
    const QString file = dir + QStringLiteral("/SN_1234_00042_1.dbf");
    const int records = argc > 1 ? atoi(argv[1]) : 60416;
    if (!graf_fixtures::WriteLoggerRecording(file, records)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return 1;
    }

    QElapsedTimer total, stage;
    total.start();
    stage.start();
    auto lap = [&stage](const char *what) {
        std::printf("%-40s %8.1f ms\n", what, stage.nsecsElapsed() / 1e6);
        stage.restart();
    };
    recordings::InstalledGrafTabHost().SetCurrentFileName(file);
    auto *w = new recordings::TGrafTabForm();
    w->SetFileName(file);
    w->resize(1280, 760);
    w->StopAutomaticRefresh();
    lap("create (file read, columns, table)");
    w->AnsichtBeideLeftRightExecute();
    w->show();
    lap("show side-by-side view");
    w->FormActivate();
    lap("first activation (series, statistics)");
    w->ChartMeas->RepaintNow();
    w->StringGridMeas->viewport()->repaint();
    w->StringGridMinMax->viewport()->repaint();
    lap("paint chart, table, statistics");
    const double ms = total.nsecsElapsed() / 1e6;
    std::printf("%-40s %8.1f ms (target 300 ms)\n", "total", ms);
    std::printf("points: Tint %d, Fint %d, Dint %d, Text %d; table rows %d; MKT %s\n",
                w->Tab().SeriesTint.Count(), w->Tab().SeriesFint.Count(), w->Tab().SeriesDint.Count(),
                w->Tab().SeriesText.Count(), w->Tab().TableRowCount() - 1,
                qPrintable(w->Tab().StatsCell(1, 5)));
    w->close();
    return 0;
}
