// The setup dialogs' transfer with every group of the image changed (all six
// areas, less the LongS groups a transfer never sends), against the simulated
// logger paced as a 115200-baud line in both directions: the group writes,
// the configured command, the read check and the clock read. Prints the time
// from the click to the end against what the line and the protocol take at
// the least: the line time of every byte sent and received (10 bits a byte)
// plus the link's fixed pauses of each query (5 ms after the send, 50 ms
// before the reply, 1 ms after its first byte, 10 ms after its line). A short
// reply crosses the line while the link still waits before reading it, so
// the ratio may come out below 1.
#include "bench/BenchApp.h"
#include "link/FormUlvra.h"
#include "link/QZLogCalls.h"
#include "link/QZLogDecode.h"
#include "link/dialogs/ProgramLinkHost.h"
#include "platform/AppContext.h"
#include "platform/Format.h"
#include "platform/gui/MessageBox.h"
#include "setup/SettingsTransfer.h"
#include "simlogger/SimLogger.h"
#include "simlogger/SimModel.h"

#include <QApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

using namespace qzlink;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kCom = 9;
constexpr int kLineBaud = 115200;
constexpr int kQueryPausesMs = 5 + 50 + 1 + 10;

// The transfer as a dialog drives it, with the controls already in EditImage.
class BenchDialog : public setup::SetupTransferDialog {
public:
    int groups = 0;
    bool closed = false;
    void SetStatusText(const QString &) override {}
    void GroupDone(int32_t, uint32_t, bool written) override { groups += written ? 1 : 0; }
    void ControlsToSettings() override {}
    void SettingsToControls() override {}
    bool StartImmediately() const override { return false; }
    void SetTransmissionEnabled(bool) override {}
    void CloseDialog() override { closed = true; }
    unsigned char AskLoggerInUse() override { return 255; }
    // Every group stays changed, the logger's own elements too.
    void FollowLoggerState() override {}
};

struct Run {
    bool ok = false;
    int groups = 0;
    int queries = 0;
    qint64 bytesToLogger = 0;
    qint64 bytesFromLogger = 0;
    double seconds = 0;
};

Run transfer(int baud)
{
    Run run;
    QTemporaryDir ports;
    qputenv("QUORVEL_PORTS", ports.path().toLocal8Bit());
    simlogger::SimLogger sim;
    simlogger::SimModel model(sim);
    if (!sim.Start(ports.path(), kCom)) {
        std::fprintf(stderr, "simulated logger: %s\n", sim.ErrorText().toLocal8Bit().constData());
        return run;
    }
    model.Reset(simlogger::Model::Corvik);
    LoggerModelCode = TLoggerModel::CorvikDorvik;

    TFormUlvra image;
    TQZLogCalls link;
    ProgramLinkHost host;
    link.SetImageHolder(&image);
    link.SetHost(&host);
    link.SetPortParameters(kCom, kLineBaud, true, 1);
    link.OpenPort();
    image.AddrS[0] = -1;
    if (!link.PortOpen || !link.ReadAreas(255)) {
        std::fprintf(stderr, "the logger could not be read\n");
        return run;
    }
    image.CopyEditableAreasToEdit();
    // Every group changed in its last byte; ByteS byte 12 (the recording
    // flag) stays, so the record count is sent too.
    for (const setup::TransferArea &area : setup::kSetupTransferAreas) {
        auto bytes = image.EditImage.area(area.area);
        for (size_t offset = 0; offset + kGroupSize <= bytes.size(); offset += kGroupSize)
            bytes[offset + 3] ^= 0x5A;
    }

    sim.SetBaudRate(baud);
    sim.ClearTranscript();
    const qint64 sentBefore = sim.BytesSent();
    BenchDialog dialog;
    uint32_t transferValue = 0;
    uint8_t writtenAreas = 0;
    const Clock::time_point start = Clock::now();
    setup::ExecuteSetupTransfer(link, image, dialog, transferValue, writtenAreas);
    run.seconds = std::chrono::duration<double>(Clock::now() - start).count();

    const std::vector<QByteArray> lines = sim.Transcript();
    run.queries = int(lines.size());
    for (const QByteArray &line : lines)
        run.bytesToLogger += line.size() + 2;   // with its CR LF
    run.bytesFromLogger = sim.BytesSent() - sentBefore;
    run.groups = dialog.groups;
    run.ok = dialog.closed && writtenAreas == (1 | 2 | 4 | 8 | 64 | 128) && !image.IsModified();
    link.ClosePort();
    return run;
}

} // namespace

int main(int argc, char **argv)
{
    bench::UseOffscreenDisplay();
    QApplication app(argc, argv);
    platform::SetFormatLocale(QStringLiteral("de_DE"));
    platform::App().PcSound = false;
    bench::AnswerBoxesOnStderr();

    struct Variant {
        int baud;
        const char *what;
    };
    const Variant variants[] = {{kLineBaud, "paced at 115200 baud"}, {0, "unpaced"}};
    for (const Variant &v : variants) {
        const Run r = transfer(v.baud);
        if (!r.ok) {
            std::printf("%s: the transfer did not run through\n", v.what);
            return 1;
        }
        const double lineTime = (r.bytesToLogger + r.bytesFromLogger) * 10.0 / kLineBaud;
        const double pauses = r.queries * kQueryPausesMs / 1000.0;
        std::printf("%s: %d groups, %d queries, %lld bytes to and %lld from the logger\n", v.what, r.groups,
                    r.queries, r.bytesToLogger, r.bytesFromLogger);
        std::printf("  transfer %.3f s; line time %.3f s + fixed pauses %.3f s = %.3f s; ratio %.3f\n", r.seconds,
                    lineTime, pauses, lineTime + pauses, r.seconds / (lineTime + pauses));
    }
    return 0;
}
