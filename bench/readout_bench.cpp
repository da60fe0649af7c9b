// Reads a full display logger (60416 records) out of the simulated logger
// through the read-out dialog and saves its three files, once paced as on a
// 115200-baud line and once as fast as the pseudo-terminal goes. Prints the
// whole read-out time (from the click to the saved files, without the fixed
// pauses the dialog makes) against the line's physical time for the bytes
// the logger sends (10 bits a byte at 115200 baud).
#include "bench/BenchApp.h"
#include "bench/ProcStatus.h"
#include "link/FormUlvra.h"
#include "link/Penta.h"
#include "link/dialogs/ProgramLinkHost.h"
#include "link/QZLogCalls.h"
#include "platform/AppContext.h"
#include "platform/Events.h"
#include "platform/Format.h"
#include "platform/gui/MessageBox.h"
#include "recordings/FormLogDump.h"
#include "simlogger/SimLogger.h"
#include "simlogger/SimModel.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include <QFile>

#include <chrono>
#include <cstdio>
#include <iterator>
#include <thread>

using namespace qzlink;
using namespace recordings;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kCom = 9;
constexpr int kLineBaud = 115200;

// The paced read-out may take at most this much of the line time.
constexpr double kPacedTarget = 1.01;

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// The dump reply of the simulated logger, paced against one clock for the
// whole reply: each piece leaves when the line would have carried its last
// byte, so the reply takes its line time and no more (pacing piece by piece
// from a fresh start would add the sleep overshoot of every piece).
void installLinePacedDump(simlogger::SimLogger &sim, simlogger::SimModel &model, int baud)
{
    sim.SetHandler("LOG:DUMP", [&model, baud](simlogger::SimLogger &logger, const QByteArray &, const QByteArray &) {
        const std::vector<uint32_t> records = model.Records();
        const size_t count = std::min<size_t>(size_t(model.Element("FLCNT")), records.size());
        QByteArray data;
        data.reserve(qsizetype(count) * 5);
        for (size_t i = 0; i < count; ++i)
            data += qzlink::EncodePenta(records[i]);
        const QByteArray countText = QByteArray::number(qulonglong(count));
        const QByteArray reply = "DUMP LOGGER 0\r\n" + countText + "\r\n" + data + ',' + qzlink::DumpCheckText(data) + ','
            + countText + "\r\n";
        const auto byteTime = std::chrono::nanoseconds(10'000'000'000LL / baud);
        const Clock::time_point start = Clock::now();
        constexpr qsizetype kPiece = 64;
        for (qsizetype at = 0; at < reply.size(); at += kPiece) {
            const QByteArray piece = reply.mid(at, kPiece);
            std::this_thread::sleep_until(start + byteTime * (at + piece.size()));
            if (!logger.StreamFromHandler(piece, ';'))
                break;
        }
        return simlogger::Reply::silent();
    });
}

class BenchHost : public ReadoutHost {
public:
    Clock::time_point saved{};
    bool ClearRecordCount() override
    {
        // Called once the three files are written: the end of the read-out.
        saved = Clock::now();
        return true;
    }
    int LoggerMemorySize() const override { return 60416; }
};

struct Run {
    bool ok = false;
    double total = 0;      // click to saved files, fixed pauses left out
    double transfer = 0;   // click to the end of the dump
    double save = 0;       // the three files
    double fixedPauses = 0;
    qint64 dbfBytes = 0;
};

// baud 0: as fast as the pseudo-terminal goes. simulatorPacing: the
// simulated logger's own pacing instead of the one above.
Run readOut(int baud, bool simulatorPacing)
{
    Run run;
    QTemporaryDir ports;
    QTemporaryDir data;
    qputenv("QUORVEL_PORTS", ports.path().toLocal8Bit());
    platform::App().DataDir = data.path() + QLatin1Char('/');
    platform::App().PcSound = false;

    simlogger::SimLogger sim;
    simlogger::SimModel model(sim);
    if (!sim.Start(ports.path(), kCom)) {
        std::fprintf(stderr, "simulated logger: %s\n", sim.ErrorText().toLocal8Bit().constData());
        return run;
    }
    model.Reset(simlogger::Model::Corvik);
    model.GenerateRecords(60416);
    if (baud > 0 && simulatorPacing)
        sim.SetBaudRate(baud);
    else if (baud > 0)
        installLinePacedDump(sim, model, baud);
    LoggerModelCode = TLoggerModel::CorvikDorvik;

    TFormUlvra image;
    for (ImageArea area : {ImageArea::ByteS, ImageArea::WordS, ImageArea::LongS, ImageArea::StringS}) {
        const QByteArray bytes = model.AreaBytes(area);
        std::copy(bytes.begin(), bytes.end(), image.ReadImage.area(area).begin());
    }
    TQZLogCalls link;
    ProgramLinkHost linkHost;
    link.SetImageHolder(&image);
    link.SetHost(&linkHost);
    link.ParseIdentification(sim.Identity());
    link.SetPortParameters(kCom, kLineBaud, true, 1);
    link.OpenPort();
    if (!link.PortOpen) {
        std::fprintf(stderr, "port not open\n");
        return run;
    }

    BenchHost host;
    TFormLogDump form;
    form.Logic.SetLink(&link);
    form.Logic.SetImageHolder(&image);
    form.SetHost(&host);
    double pauses = 0;
    form.Logic.Sleep = [&](int ms) {
        pauses += ms / 1000.0;
        platform::ProcessMessages();
    };
    Clock::time_point dialogShown{};
    form.SaveDialogResponder = [&](QFileDialog &dialog, QString &chosen) {
        dialogShown = Clock::now();
        chosen = dialog.selectedFiles().value(0);
        return true;
    };
    form.show();

    const Clock::time_point start = Clock::now();
    form.ButtonDumpData->click();
    const Clock::time_point end = host.saved;
    run.ok = !form.Logic.SavedFileName.isEmpty() && end > start;
    if (run.ok) {
        run.total = seconds(end - start);
        run.transfer = seconds(dialogShown - start);
        run.save = seconds(end - dialogShown);
        run.fixedPauses = pauses;
        run.dbfBytes = QFileInfo(form.Logic.SavedFileName).size();
    }
    form.hide();
    link.ClosePort();
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    bench::UseOffscreenDisplay();
    QApplication app(argc, argv);
    platform::SetFormatLocale(QStringLiteral("de_DE"));
    bench::AnswerBoxesOnStderr();

    // What the logger sends for 60416 records: header, count, records, check and count.
    const qint64 records = 60416;
    const qint64 lineBytes = QByteArray("DUMP LOGGER 0\r\n").size() + QByteArray("60416\r\n").size() + records * 5
        + QByteArray(",00000000,60416\r\n").size();
    const double physical = lineBytes * 10.0 / kLineBaud;
    std::printf("read-out of %lld records: %lld bytes from the logger, %.3f s on a %d-baud line\n", records,
                lineBytes, physical, kLineBaud);

    struct Variant {
        int baud;
        bool simulatorPacing;
        const char *what;
    };
    const Variant variants[] = {
        {kLineBaud, false, "paced at 115200 baud"},
        {0, false, "unpaced"},
        // For comparison: the simulator paces each 64-byte piece from a fresh
        // start, which makes its reply itself longer than the line time.
        {kLineBaud, true, "paced by the simulator's own 115200-baud pacing"},
    };
    double ratios[std::size(variants)] = {};
    double totals[std::size(variants)] = {};
    for (const Variant &v : variants) {
        const Run run = readOut(v.baud, v.simulatorPacing);
        const char *what = v.what;
        if (!run.ok) {
            std::printf("%s: read-out failed\n", what);
            return 1;
        }
        std::printf("%s: whole read-out %.3f s (transfer %.3f s, saving %.3f s; fixed pauses of %.2f s left out), "
                    "ratio to the line time %.4f\n",
                    what, run.total, run.transfer, run.save, run.fixedPauses, run.total / physical);
        ratios[&v - variants] = run.total / physical;
        totals[&v - variants] = run.total;
    }
    std::printf("\nfigures and targets\n");
    std::printf("paced read-out against the line time   %.4f   target at most %.2f\n", ratios[0], kPacedTarget);
    std::printf("unpaced read-out                        %.3f s (%.2f us a byte: our own cost around the reads)\n",
                totals[1], totals[1] / double(lineBytes) * 1e6);
    std::printf("peak resident memory                    %ld kB\n", bench::StatusKb("VmHWM"));
    return 0;
}
