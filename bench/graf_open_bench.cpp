// Opens a whole logger memory (60416 records, four series) in a measurement
// window and prints the time of each stage until chart, table and statistics
// are shown: writing the file is not counted. Then a rectangle zoom over the
// middle half of the time axis, with the marking of its table rows and their
// statistics, and a scroll of the table from top to bottom page by page:
// painting each page, and showing it on the screen with the scroll bar.
#include "recordings/GrafTabForm.h"
#include "recordings/GrafTabHost.h"
#include "platform/Format.h"
#include "platform/chart/Chart.h"
#include "tests/recordings_graf/GrafFixtures.h"

#include <QApplication>
#include <functional>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QScrollBar>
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

    // The zoom as the mouse gives it, without the animation's paints between.
    platform::chart::TChart *chart = w->ChartMeas;
    chart->Model().SetAnimatedZoom(false);
    const QRect r = chart->ChartRect();
    stage.restart();
    chart->ZoomRect(QRect(QPoint(r.left() + r.width() / 4, r.top()), QPoint(r.left() + 3 * r.width() / 4, r.bottom())));
    const double zoomMs = stage.nsecsElapsed() / 1e6;
    const recordings::TGrafTab &tab = w->Tab();
    std::printf("%-40s %8.1f ms (target 50 ms)\n", "rectangle zoom, row marks, statistics", zoomMs);
    std::printf("rows %d to %d marked (%d), selection statistics shown: %s\n", tab.SelStartRow, tab.SelEndRow,
                tab.SelEndRow - tab.SelStartRow + 1, tab.StatsWorkGrid.StatsRows[1].Marked ? "yes" : "no");
    stage.restart();
    chart->RepaintNow();
    w->StringGridMeas->viewport()->repaint();
    w->StringGridMinMax->viewport()->repaint();
    lap("paint after the zoom");
    w->AnsichtUnZoomExecute();
    chart->RepaintNow();

    // The table page by page.
    QTableView *grid = w->StringGridMeas;
    QScrollBar *bar = grid->verticalScrollBar();
    const int page = std::max(w->VisibleRowCount(), 1);
    QImage image(grid->viewport()->size(), QImage::Format_RGB32);
    auto scroll = [&](const char *what, const char *note, const std::function<void()> &show) {
        int pages = 0;
        bar->setValue(0);
        stage.restart();
        for (int top = 0; top <= bar->maximum(); top += page, ++pages) {
            bar->setValue(top);
            show();
        }
        std::printf("%-40s %8.3f ms a page%s, %d pages of %d rows\n", what, stage.nsecsElapsed() / 1e6 / pages, note,
                    pages, page);
    };
    scroll("table scroll, each page painted", " (target 1 ms)", [&]() { grid->viewport()->render(&image); });
    scroll("the same shown with its scroll bar", "", [&]() { grid->viewport()->repaint(); });
    w->close();
    return 0;
}
