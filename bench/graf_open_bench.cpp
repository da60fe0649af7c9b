// Opens a whole logger memory (60416 records, four series) in a measurement
// window and prints the time of each stage until chart, table and statistics
// are shown: writing the file is not counted. Then a rectangle zoom over the
// middle half of the time axis, with the marking of its table rows and their
// statistics, and a scroll of the table from top to bottom page by page:
// painting each page, and showing it on the screen with the scroll bar.
//
// Every opening runs in a process of its own (this program started again with
// --one), so that each peak resident figure is that opening's alone: the
// program's idle figure is taken before the window is made, the peak after
// chart, table and statistics are painted, both from /proc/self/status. The
// full memory is opened several times and the median shown; the same opening
// at 6,000, 60,000 and 600,000 records shows how the cost grows.
//
//   bench_graf_open_bench            all figures with their targets
//   bench_graf_open_bench N          one opening of N records, its stages
#include "bench/BenchApp.h"
#include "bench/ProcStatus.h"
#include "recordings/GrafTabForm.h"
#include "recordings/GrafTabHost.h"
#include "platform/Format.h"
#include "platform/chart/Chart.h"
#include "tests/recordings_graf/GrafFixtures.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kFullMemory = 60416;
constexpr double kOpenTargetMs = 120;
constexpr double kBytesPerRecordTarget = 200;

QString fileFor(int records)
{
    const QString dir = QDir::tempPath() + QStringLiteral("/graf_open_bench");
    QDir().mkpath(dir);
    return dir + QStringLiteral("/SN_1234_%1_1.dbf").arg(records);
}

// One opening in this process; prints its stages and, last, a line
// "#result <total ms> <idle kB> <peak kB after the open>" for the driver.
// openOnly: without the zoom and the scroll that follow (the growth runs).
int openOnce(int argc, char **argv, int records, const QString &file, bool openOnly)
{
    bench::UseOffscreenDisplay();
    QApplication app(argc, argv);
    platform::SetFormatLocale(QStringLiteral("de_DE"));
    recordings::InstalledGrafTabHost().SetCurrentFileName(file);
    const long idleKb = bench::StatusKb("VmRSS");

    QElapsedTimer total, stage;
    total.start();
    stage.start();
    auto lap = [&stage](const char *what) {
        std::printf("%-40s %8.1f ms\n", what, stage.nsecsElapsed() / 1e6);
        stage.restart();
    };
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
    const long peakKb = bench::StatusKb("VmHWM");
    std::printf("%-40s %8.1f ms (target %.0f ms at %d records)\n", "total", ms, kOpenTargetMs, kFullMemory);
    std::printf("points: Tint %d, Fint %d, Dint %d, Text %d; table rows %d; MKT %s\n",
                w->Tab().SeriesTint.Count(), w->Tab().SeriesFint.Count(), w->Tab().SeriesDint.Count(),
                w->Tab().SeriesText.Count(), w->Tab().TableRowCount() - 1,
                qPrintable(w->Tab().StatsCell(1, 5)));
    std::printf("resident memory: idle %ld kB, peak %ld kB after the open, %.0f bytes a record above idle\n",
                idleKb, peakKb, (peakKb - idleKb) * 1024.0 / records);
    if (openOnly) {
        std::printf("#result %.3f %ld %ld\n", ms, idleKb, peakKb);
        std::fflush(stdout);
        return 0;
    }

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
    std::printf("resident memory at the end: peak %ld kB\n", bench::StatusKb("VmHWM"));
    w->close();
    std::printf("#result %.3f %ld %ld\n", ms, idleKb, peakKb);
    std::fflush(stdout);
    return 0;
}

struct Opening {
    bool ok = false;
    double ms = 0;
    long idleKb = 0, peakKb = 0;
    std::string output;  // the stage lines
};

Opening runChild(const char *self, int records, const QString &file, bool openOnly)
{
    Opening o;
    const std::string command = std::string("'") + self + (openOnly ? "' --open " : "' --one ") +
                                std::to_string(records) + " '" +
                                file.toStdString() + "' 2>/dev/null";
    FILE *pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return o;
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
        if (std::sscanf(line, "#result %lf %ld %ld", &o.ms, &o.idleKb, &o.peakKb) == 3)
            o.ok = true;
        else
            o.output += line;
    }
    o.ok = ::pclose(pipe) == 0 && o.ok;
    return o;
}

// The openings of one size, sorted by time; the middle one is the median.
std::vector<Opening> openings(const char *self, int records, int runs, bool openOnly)
{
    const QString file = fileFor(records);
    std::vector<Opening> all;
    if (!graf_fixtures::WriteLoggerRecording(file, records)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
        return all;
    }
    for (int i = 0; i < runs; ++i) {
        Opening o = runChild(self, records, file, openOnly);
        if (!o.ok) {
            std::fprintf(stderr, "the opening of %d records failed\n", records);
            return {};
        }
        all.push_back(std::move(o));
    }
    std::sort(all.begin(), all.end(), [](const Opening &a, const Opening &b) { return a.ms < b.ms; });
    return all;
}

double bytesPerRecord(const Opening &o, int records)
{
    return (o.peakKb - o.idleKb) * 1024.0 / records;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (argc > 3 && (mode == "--one" || mode == "--open"))
        return openOnce(argc, argv, std::atoi(argv[2]), QString::fromLocal8Bit(argv[3]), mode == "--open");
    if (argc > 1) {
        const int records = std::atoi(argv[1]);
        const QString file = fileFor(records);
        if (!graf_fixtures::WriteLoggerRecording(file, records)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
        return openOnce(argc, argv, records, file, false);
    }

    // The full memory: the stages of the median opening, and every total.
    constexpr int kRuns = 7;
    const std::vector<Opening> full = openings(argv[0], kFullMemory, kRuns, false);
    if (full.empty())
        return 1;
    const Opening &median = full[full.size() / 2];
    std::printf("opening %d records, the median of %d openings:\n%s", kFullMemory, kRuns, median.output.c_str());
    std::printf("all totals:");
    for (const Opening &o : full)
        std::printf(" %.1f", o.ms);
    std::printf(" ms\n\n");

    // Growth: best and median of each size.
    struct Size {
        int records;
        int runs;
    };
    const Size sizes[] = {{6000, 5}, {60000, 5}, {600000, 3}};
    std::printf("%-10s %12s %12s %16s %14s\n", "records", "best ms", "median ms", "ms per 10000", "bytes/record");
    double perRecord[3] = {};
    double medianMs[3] = {};
    Opening largest;
    for (size_t i = 0; i < std::size(sizes); ++i) {
        const std::vector<Opening> runs = openings(argv[0], sizes[i].records, sizes[i].runs, true);
        if (runs.empty())
            return 1;
        const Opening &m = runs[runs.size() / 2];
        perRecord[i] = m.ms / sizes[i].records;
        medianMs[i] = m.ms;
        std::printf("%-10d %12.1f %12.1f %16.2f %14.0f\n", sizes[i].records, runs.front().ms, m.ms,
                    perRecord[i] * 10000, bytesPerRecord(m, sizes[i].records));
        largest = m;
    }
    std::printf("\nfigures and targets\n");
    std::printf("opening %d records (median)        %8.1f ms   target at most %.0f ms\n", kFullMemory, median.ms,
                kOpenTargetMs);
    // Linear growth: each further record costs the same, from 6k to 60k as
    // from 60k to 600k (the fixed part of an opening drops out).
    const double low = (medianMs[1] - medianMs[0]) / (sizes[1].records - sizes[0].records) * 10000;
    const double high = (medianMs[2] - medianMs[1]) / (sizes[2].records - sizes[1].records) * 10000;
    std::printf("growth: ms per 10000 further records, 6k to 60k %.2f, 60k to 600k %.2f\n", low, high);
    std::printf("growth: the second against the first          %8.2f      target about 1 (linear)\n", high / low);
    std::printf("growth: 600k against 60k, whole openings      %8.2f      (10 at linear cost without a fixed part)\n",
                medianMs[2] / medianMs[1]);
    std::printf("memory at 600000 records: idle %ld kB, peak %ld kB\n", largest.idleKb, largest.peakKb);
    std::printf("memory above idle at 600000 records   %8.0f bytes a record   target at most %.0f\n",
                bytesPerRecord(largest, 600000), kBytesPerRecordTarget);
    std::printf("memory above idle at %d records    %8.0f bytes a record\n", kFullMemory,
                bytesPerRecord(median, kFullMemory));
    return 0;
}
