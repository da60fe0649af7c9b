// QuorvelSimLogger: a simulated logger on a pseudo-terminal, for trying Quorvel
// without a device. It links the pty as COMn into a ports folder and serves the
// logger's side of the protocol until it is killed (Ctrl+C or SIGTERM), then
// removes the link.
//
//   QuorvelSimLogger [--folder DIR] [--com N] [--model NAME] [--baud RATE]
//                    [--records N] [--memory N] [--recording] [--transcript]
//
//   --folder DIR   where COMn is linked; default $QUORVEL_PORTS, else the
//                  per-user ports folder (~/.local/share/Quorvel/ports)
//   --com N        the COM number, 1 to 256 (default 1)
//   --model NAME   alvik, bervik, corvik (device name "LOGGER") or elvik (default corvik)
//   --baud RATE    pace the replies as a line at this rate; 0 = unpaced (default 115200)
//   --records N    records already stored in the logger (default 0)
//   --memory N     records its memory holds (default: the model's); a
//                  recording that fills it stops by itself
//   --recording    the logger is recording when it starts
//   --transcript   print every command received
//
// While it records, the logger stores one record per interval (RTCMEAS).
// SIGUSR1 presses its key: the stop key while it records, the start key
// while it is idle (kill -USR1 <pid>).
//
// Start Quorvel against it, with both using one ports folder:
//
//   export QUORVEL_PORTS=/tmp/quorvel-ports
//   build/bin/QuorvelSimLogger --com 3 --model bervik --records 500 &
//   build/bin/Quorvel
//
// Without QUORVEL_PORTS both use the per-user ports folder, which Quorvel
// consults before the fixed table of /dev/ttyS*, /dev/ttyUSB* and /dev/ttyACM*.
#include "platform/Environment.h"
#include "simlogger/SimLogger.h"
#include "simlogger/SimModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <pthread.h>
#include <thread>

namespace {

void usage()
{
    std::fprintf(stderr,
                 "usage: QuorvelSimLogger [--folder DIR] [--com N] [--model alvik|bervik|corvik|elvik]\n"
                 "                        [--baud RATE] [--records N] [--memory N] [--recording]\n"
                 "                        [--transcript]\n");
}

QString defaultFolder()
{
    const QString ports = qEnvironmentVariable("QUORVEL_PORTS");
    if (!ports.isEmpty())
        return ports;
    QString base = platform::AppDataFolder();
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base + QStringLiteral("Quorvel/ports");
}

} // namespace

int main(int argc, char **argv)
{
    // Signals are taken by sigwait below, not by whichever thread they hit.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    sigaddset(&stopSignals, SIGUSR1);   // the logger's key, not a stop
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    QCoreApplication app(argc, argv);
    QString folder = defaultFolder();
    int com = 1;
    int baud = 115200;
    int records = 0;
    int memory = 0;
    bool recording = false;
    bool transcript = false;
    simlogger::Model model = simlogger::Model::Corvik;

    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        const bool hasValue = i + 1 < args.size();
        bool ok = true;
        if (a == "--folder" && hasValue) {
            folder = args[++i];
        } else if (a == "--com" && hasValue) {
            com = args[++i].toInt(&ok);
            ok = ok && com >= 1 && com <= 256;
        } else if (a == "--baud" && hasValue) {
            baud = args[++i].toInt(&ok);
            ok = ok && baud >= 0;
        } else if (a == "--records" && hasValue) {
            records = args[++i].toInt(&ok);
            ok = ok && records >= 0;
        } else if (a == "--memory" && hasValue) {
            memory = args[++i].toInt(&ok);
            ok = ok && memory >= 1;
        } else if (a == "--model" && hasValue) {
            ok = simlogger::ModelFromName(args[++i], model);
        } else if (a == "--recording") {
            recording = true;
        } else if (a == "--transcript") {
            transcript = true;
        } else {
            ok = false;
        }
        if (!ok) {
            usage();
            return 2;
        }
    }

    simlogger::SimLogger sim;
    simlogger::SimModel logger(sim);
    logger.Reset(model);
    logger.SetMemorySize(memory);
    logger.SetRecording(recording);
    logger.GenerateRecords(records);
    // The records were taken up to now: the recording began that many
    // intervals ago and, when it is over, ended now.
    const uint32_t now = logger.ClockSeconds();
    const long long interval = logger.Element("RTCMEAS");
    if (records > 0 || recording) {
        logger.SetElement("LOGSTART", static_cast<long long>(now) - static_cast<long long>(records) * interval);
        if (!recording)
            logger.SetElement("LOGSTOP", now);
    }
    sim.SetBaudRate(baud);
    if (!sim.Start(folder, com)) {
        std::fprintf(stderr, "QuorvelSimLogger: %s\n", qPrintable(sim.ErrorText()));
        return 1;
    }
    std::printf("QuorvelSimLogger: %s as %s -> %s\n", qPrintable(simlogger::ModelName(model)),
                qPrintable(sim.LinkPath()), qPrintable(sim.DevicePath()));
    std::fflush(stdout);

    std::thread printer;
    std::atomic<bool> done{false};
    if (transcript) {
        printer = std::thread([&] {
            size_t shown = 0;
            while (!done) {
                sim.WaitForCommands(shown + 1, 200);
                const auto lines = sim.Transcript();
                for (; shown < lines.size(); ++shown)
                    std::printf("<- %s\n", lines[shown].toPercentEncoding(" :*?,;").constData());
                std::fflush(stdout);
            }
        });
    }

    // One record per interval while the logger records.
    std::thread recorder([&] {
        auto last = std::chrono::steady_clock::now();
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const auto now = std::chrono::steady_clock::now();
            const long long interval = std::max<long long>(logger.Element("RTCMEAS"), 1);
            if (!logger.Recording()) {
                last = now;
            } else if (now - last >= std::chrono::seconds(interval)) {
                logger.AppendRecords(1);
                last = now;
            }
        }
    });

    int received = 0;
    for (;;) {
        sigwait(&stopSignals, &received);
        if (received != SIGUSR1)
            break;
        const bool wasRecording = logger.Recording();
        const bool changed = wasRecording ? logger.PressStopKey() : logger.PressStartKey();
        std::printf("QuorvelSimLogger: key pressed: %s\n",
                    !changed ? "not allowed" : wasRecording ? "stopped" : "recording");
        std::fflush(stdout);
    }
    done = true;
    recorder.join();
    if (printer.joinable())
        printer.join();
    sim.Stop();
    return 0;
}
