// Prints a whole logger memory (60416 records, four series) from a measurement
// window into a PDF file through its print command: chart, statistics and
// table on every page. Prints the time, the page count and the peak memory of
// the print, first for a tenth of the pages and then for all of them: the
// peak stays the same when the pages are streamed one by one.
#include "bench/BenchApp.h"
#include "bench/ProcStatus.h"
#include "recordings/GrafPrintForm.h"
#include "recordings/GrafTabForm.h"
#include "recordings/GrafTabHost.h"
#include "platform/Format.h"
#include "platform/LanguageText.h"
#include "tests/common/WhenShown.h"
#include "tests/recordings_graf/GrafFixtures.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>

namespace {

// Starts a new peak: the kernel sets VmHWM back to the present VmRSS.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

} // namespace

int main(int argc, char **argv)
{
    bench::UseOffscreenDisplay();
    QApplication app(argc, argv);
    platform::SetFormatLocale(QStringLiteral("de_DE"));
    // The dialog's texts from the language file beside the program.
    platform::SetLanguageFile(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/Language_DE.ini"));

    const QString dir = QDir::tempPath() + QStringLiteral("/graf_print_bench");
    QDir().mkpath(dir);
    const QString file = dir + QStringLiteral("/SN_1234_00042_1.dbf");
    const QString pdf = dir + QStringLiteral("/print.pdf");
    const int records = argc > 1 ? atoi(argv[1]) : 60416;
    recordings::TGrafTabForm *w = bench::OpenRecordingWindow(file, records, QSize(1000, 600));
    if (!w)
        return 1;
    w->setWindowTitle(QStringLiteral("Datei: ") + QFileInfo(file).fileName());
    w->AnsichtBeideLeftRightExecute();
    w->show();
    w->FormActivate();

    recordings::TGrafPrintForm &dialog = recordings::GrafPrintDialog();
    QPrinter &printer = dialog.Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);

    // One print of pages 1 to `lastPage` (0: all of them).
    auto print = [&](int lastPage, const char *what) {
        test_common::WhenShown(&dialog, [&dialog, lastPage] {
            if (lastPage > 0) {
                dialog.RadioButtonSelectedPages->click();
                dialog.EditPageTo->setText(QString::number(lastPage));
                dialog.EditPageFrom->setText(QStringLiteral("1"));
            } else {
                dialog.RadioButtonAllPages->click();
            }
            dialog.ButtonPrint->click();
        });
        resetPeak();
        const long before = bench::StatusKb("VmRSS");
        QElapsedTimer timer;
        timer.start();
        w->ExportPrintTabelleExecute();
        const double seconds = timer.nsecsElapsed() / 1e9;
        const recordings::PagePropStructure &pp = dialog.PageProps;
        std::printf("%-10s %6.2f s, pages %d to %d of %d, PDF %lld kB, memory %ld kB before, peak %ld kB "
                    "(+%ld kB); %s\n",
                    what, seconds, pp.FirstPage, pp.LastPage, pp.PageCount, QFileInfo(pdf).size() / 1024, before,
                    bench::StatusKb("VmHWM"), bench::StatusKb("VmHWM") - before, qPrintable(dialog.RecordsAndPagesText));
        return pp.PageCount;
    };
    const int pages = print(0, "all pages");
    print(std::max(pages / 10, 1), "tenth");
    print(0, "all again");
    std::printf("target: %d records in at most 15 s, the peak not growing with the pages\n", records);
    w->close();
    delete w;
    return 0;
}
